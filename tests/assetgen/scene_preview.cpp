// assetgen_preview: a software rendering of the generated record player, lit the way
// the fixed-function device lights it (per-vertex lighting, textures modulated by
// the lit colour, specular added, transparent parts blended), for judging the
// model and its cameras before the engine draws it. Not a test.
//   assetgen_preview OUT.png CAMERA(1-6) SECONDS [TRACK]
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>

#include "tools/assetgen/image_files.h"
#include "tools/assetgen/scene_textures.h"
#include "tools/assetgen/scenes.h"
#include "tools/assetgen/tonearm_geometry.h"

using namespace assetgen;

namespace {

constexpr int kW = 1024, kH = 768;

// cosHot and cosFall are cosines of half the cone angles and are read just for spots. A narrower
// cone has the larger cosine, so cosHot is the greater of the two.
struct Light {
  bool spot = false;
  Vec3 position, direction, colour;
  float cosHot = 0, cosFall = 0;
};

// Keys must be non-empty and sorted by frame. Past the last key, or with a single key, the last
// value holds.
template <typename T>
T Sample(const std::vector<Key<T>>& keys, float frame) {
  // Catmull-Rom through the keys (the tracks' spacing is even).
  size_t i = 0;
  while (i + 1 < keys.size() && static_cast<float>(keys[i + 1].frame) <= frame) ++i;
  if (i + 1 >= keys.size()) return keys.back().value;
  const float u = (frame - static_cast<float>(keys[i].frame)) / static_cast<float>(keys[i + 1].frame - keys[i].frame);
  // At either end the missing neighbour is replaced by the end key itself, so the first and last
  // segments need no case of their own.
  const T& p0 = keys[i > 0 ? i - 1 : i].value;
  const T& p1 = keys[i].value;
  const T& p2 = keys[i + 1].value;
  const T& p3 = keys[std::min(i + 2, keys.size() - 1)].value;
  const float u2 = u * u, u3 = u2 * u;
  // The curve meets its keys: u = 0 leaves p1, and at u = 1 the terms in p0, p1 and p3 cancel and
  // leave p2.
  return (p1 * 2.0f + (p2 - p0) * u + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * u2 + (p1 * 3.0f - p0 - p2 * 3.0f + p3) * u3) * 0.5f;
}

// The rotation formula turns anticlockwise, hence the negated angle. With a yaw of 90 degrees
// about the origin, (1, 0) goes to (0, -1). Height stays as it is.
Vec3 Turn(Vec3 v, Vec3 pivot, float yaw) {  // positive yaw clockwise from above
  const float c = std::cos(-yaw), s = std::sin(-yaw);
  const float x = v.x - pivot.x, y = v.y - pivot.y;
  return {pivot.x + x * c - y * s, pivot.y + x * s + y * c, v.z};
}

// The three axes must be perpendicular unit vectors, because ToView gets its coordinates from
// plain dot products. View z is the distance along the line of sight, and focal is in pixels.
struct Camera {
  Vec3 eye, right, up, forward;
  float focal = 1;
  Vec3 ToView(Vec3 p) const { const Vec3 d = p - eye; return {Dot(d, right), Dot(d, up), Dot(d, forward)}; }
};

// Depth holds view-space z, not a scaled 0 to 1 value, and 1e30 means nothing has been drawn
// there. The flares compare against it in the same units.
struct Raster {
  std::vector<Color> colour = std::vector<Color>(kW * kH, Color{0, 0, 0, 1});
  std::vector<float> depth = std::vector<float>(kW * kH, 1e30f);
};

// The position stays in view space until after clipping, since new vertices must be made before
// the divide by z.
struct ShadedVertex {
  Vec3 view;
  Color diffuse, specular;
  Uv uv;
};

// Draws one triangle, clipped against the near plane, perspective-correct.
void DrawTriangle(Raster& r, const Camera& cam, std::array<ShadedVertex, 3> tri, const Image* texture, float alpha,
                  bool blend) {
  std::vector<ShadedVertex> poly(tri.begin(), tri.end());
  std::vector<ShadedVertex> clipped;
  // Every point kept has z of at least 1, so the later divisions by z cannot meet zero or a
  // negative depth.
  const float nearZ = 1.0f;
  for (size_t i = 0; i < poly.size(); ++i) {
    const ShadedVertex& a = poly[i];
    const ShadedVertex& b = poly[(i + 1) % poly.size()];
    if (a.view.z >= nearZ) clipped.push_back(a);
    // The edge crosses the plane, so the two z values differ and t has a nonzero divisor. From z =
    // 3 to z = -1, t is (1 - 3) / (-1 - 3) = 0.5. One corner cut off turns the triangle into a
    // quadrilateral.
    if ((a.view.z >= nearZ) != (b.view.z >= nearZ)) {
      const float t = (nearZ - a.view.z) / (b.view.z - a.view.z);
      ShadedVertex m;
      m.view = a.view + (b.view - a.view) * t;
      m.diffuse = Mix(a.diffuse, b.diffuse, t);
      m.specular = Mix(a.specular, b.specular, t);
      m.uv = {a.uv.u + (b.uv.u - a.uv.u) * t, a.uv.v + (b.uv.v - a.uv.v) * t};
      clipped.push_back(m);
    }
  }
  if (clipped.size() < 3) return;
  // v points into clipped, which must not grow or be reordered once the points are built.
  struct P { float x, y, iz; const ShadedVertex* v; };
  std::vector<P> pts;
  for (const auto& v : clipped)
    pts.push_back({kW * 0.5f + cam.focal * v.view.x / v.view.z, kH * 0.5f - cam.focal * v.view.y / v.view.z, 1.0f / v.view.z, &v});
  // The clipped polygon is convex, so a fan from its first point covers it, with one or two
  // triangles.
  for (size_t k = 1; k + 1 < pts.size(); ++k) {
    const P& a = pts[0]; const P& b = pts[k]; const P& c = pts[k + 1];
    const float area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
    // A zero area is dropped as well, which keeps the divisions by area below defined. The points
    // (0,0), (0,10), (10,10) give -100 and are drawn.
    if (area >= 0) continue;  // back face (counter-clockwise on screen is front, y down)
    // The bounding box is cut to the picture. A triangle wholly outside ends up with its start
    // beyond its end, and the loops do nothing.
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
    const int x1 = std::min(kW - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
    const int y1 = std::min(kH - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
        // For a point inside, the partial areas have the same negative sign as the whole, so the
        // weights come out positive.
        float w0 = ((b.x - px) * (c.y - py) - (c.x - px) * (b.y - py)) / area;
        float w1 = ((c.x - px) * (a.y - py) - (a.x - px) * (c.y - py)) / area;
        float w2 = 1 - w0 - w1;
        if (w0 < 0 || w1 < 0 || w2 < 0) continue;
        // 1/z varies linearly across the screen while z does not, so 1/z is what gets
        // interpolated.
        const float iz = w0 * a.iz + w1 * b.iz + w2 * c.iz;
        const float z = 1.0f / iz;
        const size_t idx = static_cast<size_t>(y) * kW + x;
        if (z >= r.depth[idx]) continue;
        // Weights corrected for perspective, which again sum to 1. Halfway on screen between z =
        // 10 and z = 30, z is 15 and the weights are 0.75 and 0.25, in favour of the nearer end.
        const float k0 = w0 * a.iz * z, k1 = w1 * b.iz * z, k2 = w2 * c.iz * z;
        const auto lerp = [&](float va, float vb, float vc) { return va * k0 + vb * k1 + vc * k2; };
        Color d{lerp(a.v->diffuse.r, b.v->diffuse.r, c.v->diffuse.r), lerp(a.v->diffuse.g, b.v->diffuse.g, c.v->diffuse.g),
                lerp(a.v->diffuse.b, b.v->diffuse.b, c.v->diffuse.b), 1};
        const Color s{lerp(a.v->specular.r, b.v->specular.r, c.v->specular.r), lerp(a.v->specular.g, b.v->specular.g, c.v->specular.g),
                      lerp(a.v->specular.b, b.v->specular.b, c.v->specular.b), 1};
        if (texture) {
          float u = lerp(a.v->uv.u, b.v->uv.u, c.v->uv.u), v = lerp(a.v->uv.v, b.v->uv.v, c.v->uv.v);
          // Keeps the fraction, so the texture repeats in both directions: -0.25 becomes 0.75.
          u -= std::floor(u);
          v -= std::floor(v);
          const Color t = texture->Sample(u * static_cast<float>(texture->width()), v * static_cast<float>(texture->height()));
          d = {d.r * t.r, d.g * t.g, d.b * t.b, 1};
        }
        Color out{std::min(1.0f, d.r) + s.r, std::min(1.0f, d.g) + s.g, std::min(1.0f, d.b) + s.b, 1};
        out = {std::min(1.0f, out.r), std::min(1.0f, out.g), std::min(1.0f, out.b), 1};
        if (blend) {
          const Color& dst = r.colour[idx];
          // Blended pixels leave the depth alone, so a transparent surface does not hide what is
          // drawn behind it later.
          r.colour[idx] = Mix(dst, out, alpha);
        } else {
          r.colour[idx] = out;
          r.depth[idx] = z;
        }
      }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fputs("usage: assetgen_preview OUT.png CAMERA SECONDS [TRACK]\n", stderr);
    return 2;
  }
  const int cameraIndex = std::atoi(argv[2]) - 1;
  const float seconds = static_cast<float>(std::atof(argv[3]));
  const int track = argc > 4 ? std::atoi(argv[4]) : 0;
  // The tracks count 60 frames to the second, so 2.5 seconds is frame 150.
  const float frame = seconds * 60.0f;
  const SceneDef scene = RecordPlayerScene();
  const TonearmGeometry arm = SolveTonearm();
  // The keys must equal the texture names used by the scene's materials, because the drawing loop
  // looks pictures up by that name. The vinyl picture depends on the solved tonearm geometry.
  std::map<std::string, Image> textures = {
      {"table.jpg", TableTexture()}, {"wood.jpg", WalnutTexture()}, {"deck.jpg", DeckTexture()},
      {"platter.jpg", PlatterEnvironment()}, {"vinyl.jpg", VinylTexture(arm)}, {"trim.jpg", TrimAtlas()},
      {"acrylic.jpg", AcrylicTexture()}, {"brass.jpg", BrassTexture()}};
  // Camera.
  const CameraDef& cd = scene.cameras[static_cast<size_t>(cameraIndex)];
  Camera cam;
  cam.eye = Sample(cd.positions, frame);
  const Vec3 target = Sample(cd.targets, frame);
  const float roll = Sample(cd.rolls, frame) * 0.017453292f;
  const float fov = (Sample(cd.fovs, frame) + 1.0f) * 0.017453292f;
  cam.forward = Normalized(target - cam.eye);
  // z is up in this space. A roll of 0 gives (0, 0, 1), and other angles tilt the vector towards
  // x.
  const Vec3 worldUp = Normalized(Vec3{std::sin(roll), 0, std::cos(roll)});
  cam.right = Normalized(Cross(cam.forward, worldUp));
  // Right and forward are already perpendicular unit vectors, so their cross product needs no
  // normalizing.
  cam.up = Cross(cam.right, cam.forward);
  // Makes half the picture height span half the vertical field of view: at 90 degrees the focal
  // length is 384 pixels.
  cam.focal = (kH * 0.5f) / std::tan(fov * 0.5f);
  // Lights, as the device gets them.
  const float a0 = 1.0f, a1 = 0.045f, a2 = 0.0f;
  const Color ambient{44 / 255.0f, 40 / 255.0f, 52 / 255.0f, 1};
  std::vector<Light> lights;
  for (const OmniDef& o : scene.omniLights) {
    // Omni lights whose names start with flr light nothing. They are drawn as glows after the
    // meshes.
    if (o.name.rfind("flr", 0) == 0) continue;
    lights.push_back({false, o.position, {}, o.colours.empty() ? o.colour : Sample(o.colours, frame)});
  }
  for (const SpotDef& s : scene.spotLights) {
    Light l{true, Sample(s.positions, frame), {}, s.colour};
    // Set after construction because it needs the position already sampled for this frame.
    l.direction = Normalized(Sample(s.targets, frame) - l.position);
    // The track holds the full cone angle in degrees, so it is halved first: 60 degrees becomes
    // the cosine of 30, about 0.866.
    l.cosHot = std::cos(Sample(s.hotspots, frame) * 0.5f * 0.017453292f);
    l.cosFall = std::cos(Sample(s.falloffs, frame) * 0.5f * 0.017453292f);
    lights.push_back(l);
  }
  Raster raster;
  // 0.015 radians a frame is 0.9 a second, counted from 300 frames before time zero, so the angle
  // starts at -4.5.
  const float recordYaw = -(seconds * 60.0f + 300.0f) * 0.015f;
  // Each track moves the arm by 0.025 radians: track 0 gives 0.19 and track 9 gives -0.035.
  const float armYaw = 0.19f - 0.025f * static_cast<float>(track);
  // Opaque objects go first and fill the depth buffer, so in the second pass transparent ones
  // blend over finished colours and are still hidden by what stands before them.
  for (int pass = 0; pass < 2; ++pass) {
    for (const ObjectDef& o : scene.objects) {
      // Skips names that continue after the seven letters of emitter, such as emitter1.
      if (o.name.rfind("emitter", 0) == 0 && o.name.size() > 7) continue;
      const MaterialDef* m = nullptr;
      for (const auto& mm : scene.materials) if (mm.name == o.material) m = &mm;
      if (!m) continue;
      const bool transparent = m->transparency > 0 || !m->opacityMap.empty();
      if (transparent != (pass == 1)) continue;
      // Transparency is a percentage, so 70 gives an opacity of 0.3. An opacity-mapped material
      // sits in the second pass but keeps full opacity.
      const float opacity = m->opacityMap.empty() ? 1.0f - static_cast<float>(m->transparency) * 0.01f : 1.0f;
      const auto c = [](uint8_t v) { return static_cast<float>(v) / 255.0f; };
      const Vec3 md{c(m->diffuse.r), c(m->diffuse.g), c(m->diffuse.b)};
      const Vec3 ma = Vec3{c(m->ambient.r), c(m->ambient.g), c(m->ambient.b)} * 0.4f;
      const Vec3 ms = Vec3{c(m->specular.r), c(m->specular.g), c(m->specular.b)} * (2.5f * m->shininessStrength * 0.01f);
      const float power = static_cast<float>(m->shininess);
      // World positions and vertex normals (averaged over the faces of each vertex).
      std::vector<Vec3> pos = o.mesh.positions;
      // The turns come before the normals are computed, so the lighting follows the moved surface.
      if (o.name.rfind("pl", 0) == 0) for (Vec3& p : pos) p = Turn(p, o.pivot, recordYaw);
      if (o.name.rfind("ig", 0) == 0) for (Vec3& p : pos) p = Turn(p, o.pivot, armYaw);
      std::vector<Vec3> nrm(pos.size());
      for (const auto& f : o.mesh.faces) {
        // Each face normal has unit length before it is added, so large faces weigh no more than
        // small ones.
        const Vec3 n = Normalized(Cross(pos[f[1]] - pos[f[0]], pos[f[2]] - pos[f[0]]));
        for (int k = 0; k < 3; ++k) nrm[f[k]] = nrm[f[k]] + n;
      }
      std::vector<ShadedVertex> sv(pos.size());
      for (size_t i = 0; i < pos.size(); ++i) {
        const Vec3 n = Normalized(nrm[i]);
        Vec3 dif = Vec3{ambient.r * ma.x, ambient.g * ma.y, ambient.b * ma.z};
        Vec3 spe{};
        const Vec3 toEye = Normalized(cam.eye - pos[i]);
        for (const Light& l : lights) {
          const Vec3 toL = l.position - pos[i];
          const float d = Length(toL);
          const Vec3 L = toL * (1.0f / d);
          float att = 1.0f / (a0 + a1 * d + a2 * d * d);
          if (l.spot) {
            const float rho = Dot(L * -1.0f, l.direction);
            // rho is the cosine of the angle off the spot's axis. Light is full inside the
            // hotspot, nil outside the falloff and linear in the cosine between: with 0.9 and 0.7
            // as limits, 0.8 gives one half.
            att *= rho > l.cosHot ? 1.0f : rho <= l.cosFall ? 0.0f : (rho - l.cosFall) / (l.cosHot - l.cosFall);
          }
          // The material's ambient colour is added for each light whichever way the surface faces,
          // so sides turned away do not go black.
          dif = dif + Vec3{ma.x, ma.y, ma.z} * att;
          const float ndl = Dot(n, L);
          if (ndl > 0) {
            dif = dif + Vec3{md.x * l.colour.x, md.y * l.colour.y, md.z * l.colour.z} * (40.0f * ndl * att);
            // The highlight uses the direction halfway between light and eye. It sits inside the
            // facing test, so a surface turned from the light gets none.
            const float ndh = std::max(0.0f, Dot(n, Normalized(L + toEye)));
            spe = spe + Vec3{ms.x * l.colour.x, ms.y * l.colour.y, ms.z * l.colour.z} * (3.0f * std::pow(ndh, power) * att);
          }
        }
        sv[i].view = cam.ToView(pos[i]);
        sv[i].diffuse = {dif.x, dif.y, dif.z, 1};
        sv[i].specular = {spe.x, spe.y, spe.z, 1};
        sv[i].uv = o.mesh.uvs[i];
        // Replaces the mesh's own coordinates with the normal as the camera sees it, so the
        // reflection changes with the view. A normal facing the eye lands on the middle of the
        // picture, one pointing up on its top edge.
        if (m->sphereMap) {
          const Vec3 vn = {Dot(n, cam.right), Dot(n, cam.up), 0};
          sv[i].uv = {(vn.x + 1) * 0.5f, 1.0f - (vn.y + 1) * 0.5f};
        }
      }
      const Image* tex = m->textureMap.empty() ? nullptr : &textures[m->textureMap];
      // The opacity-mapped badge is drawn opaque here: the preview does no alpha test.
      for (const auto& f : o.mesh.faces) {
        DrawTriangle(raster, cam, {sv[f[0]], sv[f[1]], sv[f[2]]}, tex, opacity, pass == 1 && m->opacityMap.empty());
      }
    }
  }
  // Flares: the glow picture, 510 pixels wide, added where the flare is not hidden.
  const Image glow = FlareGlow();
  for (const OmniDef& o : scene.omniLights) {
    if (o.name.rfind("flr", 0) != 0) continue;
    const Vec3 v = cam.ToView(o.position);
    if (v.z < 1) continue;
    const float sx = kW * 0.5f + cam.focal * v.x / v.z, sy = kH * 0.5f - cam.focal * v.y / v.z;
    const int cx = static_cast<int>(sx), cy = static_cast<int>(sy);
    // One pixel decides for the whole flare: it vanishes when its centre is off the picture or
    // something lies more than 5 units in front. Blended surfaces wrote no depth, so flares shine
    // through them.
    if (cx < 0 || cy < 0 || cx >= kW || cy >= kH || raster.depth[static_cast<size_t>(cy) * kW + cx] < v.z - 5) continue;
    for (int y = -255; y < 255; ++y)
      for (int x = -255; x < 255; ++x) {
        const int px = cx + x, py = cy + y;
        if (px < 0 || py < 0 || px >= kW || py >= kH) continue;
        // Stretches the 256-unit glow over 510 pixels: x = -255 reads column 0 and x = 0 reads
        // column 128.
        const Color g = glow.Sample((static_cast<float>(x) + 255) * 256 / 510, (static_cast<float>(y) + 255) * 256 / 510);
        Color& d = raster.colour[static_cast<size_t>(py) * kW + px];
        d = {std::min(1.0f, d.r + g.r), std::min(1.0f, d.g + g.g), std::min(1.0f, d.b + g.b), 1};
      }
  }
  Image out(kW, kH);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) out.at(x, y) = raster.colour[static_cast<size_t>(y) * kW + x];
  const Bytes png = EncodePng(out);
  // The stream is a temporary, so the file is flushed and closed at the end of this statement.
  // Binary mode keeps the bytes from being changed as line ends.
  std::ofstream(argv[1], std::ios::binary).write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  return 0;
}
