// Updating an emitter: births from the generator in a fixed order, visibility,
// motion along the mesh's up axis, ageing in updates and the spread keys.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/crt/crt.h"
#include "tests/engine/particle_fixture.h"

namespace particle_test {
namespace {

class EngineParticleMotion : public ParticleDeviceTest {
 protected:
  // A world matrix with rotation, scale and translation whose products stay exact.
  static D3DXMATRIX TurnedWorld() {
    // The rows are the images of the local axes: up (0, 1, 0) becomes (-2, 0, 0), so particles
    // here travel towards negative x. A spawn point (x, 1.5, z) lands at (7, 2x + 20, 2z + 30).
    return D3DXMATRIX(0.0f, 2.0f, 0.0f, 0.0f,  //
                      -2.0f, 0.0f, 0.0f, 0.0f,  //
                      0.0f, 0.0f, 2.0f, 0.0f,   //
                      10.0f, 20.0f, 30.0f, 1.0f);
  }
};

// From generator state 1; values computed independently by particle_reference.py.
TEST_F(EngineParticleMotion, SameGeneratorStateGivesTheSameParticles) {
  struct Particle {
    D3DXVECTOR3 position;
    float life;
  };
  const std::vector<D3DXVECTOR3> spawn = {{-3.98999023f, 1.5f, 0.254272461f},
                                          {-2.45361328f, 1.5f, 1.23486328f},
                                          {0.679931641f, 1.5f, -0.0805664062f},
                                          {-1.19775391f, 1.5f, 1.58374023f}};
  // The first particle's spawn x of -3.98999023 gives y = 12.0200195 at birth; at speed 0.5 the
  // second update shifts its x by 0.5 · -2, from 7 to 6, and takes 1 off its life. The last two
  // were born with a negative life, so the second update bears them again: x stays 7 and the life
  // is a new draw.
  const std::vector<std::vector<Particle>> updates = {
      {{{7.0f, 12.0200195f, 30.5085449f}, 63.5629883f},
       {{7.0f, 15.0927734f, 32.4697266f}, 70.7834473f},
       {{7.0f, 21.3598633f, 29.8388672f}, -40.2028809f},
       {{7.0f, 17.6044922f, 33.1674805f}, -28.1118164f}},
      {{{6.0f, 12.2666016f, 30.1826477f}, 62.5629883f},
       {{6.0f, 15.3032532f, 32.4832458f}, 69.7834473f},
       {{7.0f, 21.3598633f, 29.8388672f}, 96.6989746f},
       {{7.0f, 17.6044922f, 33.1674805f}, -100.066162f}}};
  Settings settings;
  settings.count = 4;
  settings.spread = 0.5f;
  settings.lifeRange = 100.0f;
  settings.speed = 0.5f;
  for (int run = 0; run < 2; ++run) {
    // Seeded before MakeEmitter, because creating the emitter draws the spawn points from the same
    // generator; the second run must repeat the first value for value.
    crt::srand(1);
    EmitterMesh mesh("emitter1", {{-4.0f, 1.5f, -2.0f}, {4.0f, 1.5f, 2.0f}, {1.0f, 1.5f, -3.0f}});
    mesh.mesh().worldMatrix = TurnedWorld();
    ParticleEmitter emitter;
    MakeEmitter(emitter, mesh.mesh(), settings);
    ASSERT_EQ(emitter.spawnPoints.size(), 4u);
    for (size_t j = 0; j < 4; ++j) EXPECT_EQ(emitter.spawnPoints[j], spawn[j]) << "run " << run << ", particle " << j;
    for (size_t u = 0; u < updates.size(); ++u) {
      // Both updates pass the same time, so the ageing and motion seen come from the number of
      // updates, not from t.
      Update(emitter, 150.0f);
      const std::vector<PointVertex> points = Points(emitter);
      for (size_t j = 0; j < 4; ++j) {
        const Particle& want = updates[u][j];
        EXPECT_EQ(D3DXVECTOR3(points[j].x, points[j].y, points[j].z), want.position)
            << "run " << run << ", update " << u + 1 << ", particle " << j << ": (" << points[j].x << ", "
            << points[j].y << ", " << points[j].z << ")";
        EXPECT_EQ(emitter.lives[j], want.life) << "run " << run << ", update " << u + 1 << ", particle " << j;
      }
    }
    // The final state also catches a draw too many or too few that leaves the values above
    // unchanged.
    EXPECT_EQ(crt::RandState(), 811474043u) << "run " << run;
  }
}

struct VisibilityRow {
  float t;
  bool visible;
};

class EngineParticleVisibility : public EngineParticleMotion, public ::testing::WithParamInterface<VisibilityRow> {};

// Both bounds are exclusive: with frames 100 to 200, a birth at 100 or 200 gets colour 0, one at
// 100.5 the full colour.
TEST_P(EngineParticleVisibility, BirthsStrictlyBetweenTheFramesAreVisible) {
  const VisibilityRow& row = GetParam();
  EmitterMesh mesh("emitter1", {{1.0f, 0.0f, 1.0f}});
  ParticleEmitter emitter;
  Settings settings;
  settings.count = 8;
  settings.red = 200;
  settings.green = 100;
  settings.blue = 50;
  settings.alpha = 128;
  settings.visibleFrom = 100.0f;
  settings.visibleUntil = 200.0f;
  MakeEmitter(emitter, mesh.mesh(), settings);
  Update(emitter, row.t);  // every particle is born at the first update
  const std::vector<PointVertex> points = Points(emitter);
  ASSERT_EQ(points.size(), 8u) << "t = " << row.t;
  for (const PointVertex& p : points) {
    // 0x80C86432 packs alpha 128, red 200, green 100 and blue 50; a birth outside the frames
    // clears the alpha byte too.
    EXPECT_EQ(p.colour, row.visible ? 0x80C86432u : 0u) << "t = " << row.t;
  }
}

INSTANTIATE_TEST_SUITE_P(Frames, EngineParticleVisibility,
                         ::testing::Values(VisibilityRow{100.0f, false}, VisibilityRow{100.5f, true},
                                           VisibilityRow{150.0f, true}, VisibilityRow{199.0f, true},
                                           VisibilityRow{200.0f, false}, VisibilityRow{-5.0f, false},
                                           VisibilityRow{1.0e6f, false}),
                         d3d8_test::RowName<VisibilityRow>);

TEST_F(EngineParticleMotion, ParticleBornVisibleKeepsItsColourUntilItsNextBirth) {
  EmitterMesh mesh("emitter1", {{1.0f, 0.0f, 1.0f}});
  ParticleEmitter emitter;
  Settings settings;
  settings.count = 1;
  settings.lifeRange = 6.0f;
  settings.red = 10;
  settings.visibleFrom = 100.0f;
  settings.visibleUntil = 200.0f;
  MakeEmitter(emitter, mesh.mesh(), settings);
  // Seeded after MakeEmitter so that the chosen value goes to the birth's first draw, the life,
  // and not to a spawn point.
  crt::srand(SeedGivingNext(24576));  // fraction 0.5: life 3
  Update(emitter, 199.0f);
  const D3DCOLOR visible = Points(emitter)[0].colour;
  EXPECT_EQ(visible, 0xFF0AFFFFu);
  // The life is 3 when drawn, 2 after the birth update, then 1, 0 and -1. A life of exactly 0
  // still counts as alive, so the update at 202 ages the particle once more instead of bearing it
  // outside the frames.
  for (float t : {200.0f, 201.0f, 202.0f}) {
    Update(emitter, t);
    EXPECT_EQ(Points(emitter)[0].colour, visible) << "t = " << t;
  }
  Update(emitter, 203.0f);  // life ran out: born again, now outside the frames
  EXPECT_EQ(Points(emitter)[0].colour, 0u);
}

struct UpAxisRow {
  float speed;
};

class EngineParticleUpAxis : public EngineParticleMotion, public ::testing::WithParamInterface<UpAxisRow> {};

TEST_P(EngineParticleUpAxis, WithoutSpreadMovesAlongTheTransformedUpAxis) {
  const float speed = GetParam().speed;
  EmitterMesh mesh("emitter1", {{2.0f, 1.0f, 4.0f}});
  D3DXMATRIX world(0.5f, 0.0f, -0.25f, 0.0f,  //
                   0.25f, 0.5f, -0.75f, 0.0f,  // the local up axis goes here
                   0.0f, 1.0f, 0.0f, 0.0f,     //
                   3.0f, 4.0f, 5.0f, 1.0f);
  mesh.mesh().worldMatrix = world;
  ParticleEmitter emitter;
  Settings settings;
  settings.count = 1;
  settings.spread = 0.0f;
  settings.speed = speed;
  settings.lifeRange = 100.0f;
  MakeEmitter(emitter, mesh.mesh(), settings);
  crt::srand(SeedGivingNext(24576));  // life 50: no rebirth below
  Update(emitter, 0.0f);
  const D3DXVECTOR3 up(0.25f, 0.5f, -0.75f);
  // The velocity is the world matrix's second row as it stands, neither normalised nor scaled by
  // speed; speed comes in with each move.
  EXPECT_EQ(emitter.velocities[0], up);
  PointVertex born = Points(emitter)[0];
  D3DXVECTOR3 expected;
  // The expected place is worked out from the emitter's own spawn point, so it holds whatever
  // point the creation chose. The birth update places the particle without moving it.
  D3DXVec3TransformCoord(&expected, &emitter.spawnPoints[0], &world);
  EXPECT_EQ(D3DXVECTOR3(born.x, born.y, born.z), expected) << "born at the spawn point in world space";
  for (int k = 1; k <= 4; ++k) {
    Update(emitter, static_cast<float>(k));
    const PointVertex p = Points(emitter)[0];
    const D3DXVECTOR3 want = expected + up * (speed * static_cast<float>(k));
    EXPECT_EQ(D3DXVECTOR3(p.x, p.y, p.z), want) << "speed " << speed << ", update " << k;
  }
}

INSTANTIATE_TEST_SUITE_P(Speeds, EngineParticleUpAxis,
                         ::testing::Values(UpAxisRow{1.0f}, UpAxisRow{0.5f}, UpAxisRow{2.0f}, UpAxisRow{0.0f}),
                         d3d8_test::RowName<UpAxisRow>);

TEST_F(EngineParticleMotion, DrawnLifeOfTwoAndAHalfMovesTwiceThenIsBornAgain) {
  EmitterMesh mesh("emitter1", {{0.0f, 0.0f, 0.0f}});
  D3DXMatrixTranslation(&mesh.mesh().worldMatrix, 1.0f, 2.0f, 3.0f);
  ParticleEmitter emitter;
  Settings settings;
  settings.count = 1;
  settings.lifeRange = 5.0f;
  MakeEmitter(emitter, mesh.mesh(), settings);
  crt::srand(SeedGivingNext(24576));  // fraction 0.5: life 2.5
  Update(emitter, 0.0f);
  // The birth update already takes 1 off the drawn life: 2.5 leaves 1.5, then 0.5 and -0.5 after
  // the two moves.
  EXPECT_EQ(emitter.lives[0], 1.5f);
  const float bornY = Points(emitter)[0].y;
  for (int k = 1; k <= 2; ++k) {
    // A living particle draws nothing, so births alone set how far updates advance the generator.
    const uint32_t before = crt::RandState();
    Update(emitter, 0.0f);
    EXPECT_EQ(Points(emitter)[0].y, bornY + static_cast<float>(k)) << "update " << k;
    EXPECT_EQ(crt::RandState(), before) << "no birth at update " << k;
  }
  EXPECT_EQ(emitter.lives[0], -0.5f);
  const uint32_t before = crt::RandState();
  Update(emitter, 0.0f);
  // Three draws are made even with a spread of 0, where both leans come to nothing; skipping them
  // would shift the values of later births.
  EXPECT_EQ(DrawsBetween(before, crt::RandState()), 3) << "born again: life, then the two leans";
  EXPECT_EQ(Points(emitter)[0].y, 2.0f) << "back at the birth point";
}

TEST_F(EngineParticleMotion, BirthDrawsLifeThenLeanXThenLeanZ) {
  EmitterMesh mesh("emitter1", {{0.0f, 0.0f, 0.0f}});
  ParticleEmitter emitter;
  Settings settings;
  settings.count = 1;
  settings.lifeRange = 8.0f;
  settings.spread = 2.0f;
  MakeEmitter(emitter, mesh.mesh(), settings);
  const uint32_t seed = SeedGivingNext(20480);
  // The first pass only reads off the three values that follow the seed; seeding again lets the
  // update draw the same ones. A single particle keeps other births from mixing in.
  crt::srand(seed);
  const int life = crt::rand();
  const int leanX = crt::rand();
  const int leanZ = crt::rand();
  crt::srand(seed);
  Update(emitter, 0.0f);
  EXPECT_EQ(life, 20480);
  // 20480 gives (20480 - 16384) / 16384 = 0.25, so the life is 0.25 · 8 = 2, less 1 for the birth
  // update: 1.
  EXPECT_EQ(emitter.lives[0], FractionOf(life) * 8.0f - 1.0f);
  EXPECT_EQ(emitter.velocities[0], D3DXVECTOR3(FractionOf(leanX) * 2.0f, 1.0f, FractionOf(leanZ) * 2.0f));
}

TEST_F(EngineParticleMotion, LifeThatIsNotANumberIsBornAgain) {
  EmitterMesh mesh("emitter1", {{0.0f, 0.0f, 0.0f}});
  ParticleEmitter emitter;
  Settings settings;
  settings.count = 1;
  MakeEmitter(emitter, mesh.mesh(), settings);
  // Ordered comparisons with NaN are false, so a plain "life below 0" check would keep such a
  // particle alive for good; the update has to treat it as run out.
  emitter.lives[0] = std::numeric_limits<float>::quiet_NaN();
  const uint32_t before = crt::RandState();
  Update(emitter, 0.0f);
  EXPECT_EQ(DrawsBetween(before, crt::RandState()), 3);
  EXPECT_FALSE(std::isnan(emitter.lives[0]));
}

TEST_F(EngineParticleMotion, HoldingCOrVChangesEveryEmittersSpread) {
  EmitterMesh meshA("emitter1", {{1.0f, 0.0f, 1.0f}});
  EmitterMesh meshB("emitter2", {{1.0f, 0.0f, 1.0f}});
  ParticleEmitter a;
  ParticleEmitter b;
  Settings settings;
  settings.spread = 0.2f;
  MakeEmitter(a, meshA.mesh(), settings);
  settings.spread = 0.0f;
  MakeEmitter(b, meshB.mesh(), settings);
  InputState input{};
  input.keys[kSpreadUpKey] = 1;
  // Each emitter keeps its own spread, so the key acts on an emitter only through that emitter's
  // update. Every update adds 0.01: 60 of them take a from 0.2 to 0.8 and b from 0 to 0.6. The
  // step has no exact binary form, hence the tolerance.
  for (int frame = 0; frame < 60; ++frame) {
    UpdateEmitter(a, static_cast<float>(frame), input);
    UpdateEmitter(b, static_cast<float>(frame), input);
  }
  EXPECT_NEAR(a.spread, 0.8f, 1e-5f);
  EXPECT_NEAR(b.spread, 0.6f, 1e-5f);
  Update(a, 60.0f);
  EXPECT_NEAR(a.spread, 0.8f, 1e-5f) << "the change lasts after the key is let go";
  input.keys[kSpreadUpKey] = 0;
  input.keys[kSpreadDownKey] = 1;
  // The step goes by updates, not by t, which starts again at 0 here: 30 of them take b from 0.6
  // to 0.3.
  for (int frame = 0; frame < 30; ++frame) UpdateEmitter(b, static_cast<float>(frame), input);
  EXPECT_NEAR(b.spread, 0.3f, 1e-5f);
  input.keys[kSpreadUpKey] = 1;  // both held: they cancel
  UpdateEmitter(b, 0.0f, input);
  EXPECT_NEAR(b.spread, 0.3f, 1e-5f);
  input.keys[kSpreadUpKey] = 0;
  input.keys[kSpreadDownKey] = 0;
  input.keys[99] = 1;  // 'c' and 'v': only the virtual-key codes count
  input.keys[118] = 1;
  UpdateEmitter(b, 0.0f, input);
  EXPECT_NEAR(b.spread, 0.3f, 1e-5f);
}

TEST_F(EngineParticleMotion, UpdateLocksTheBufferOnce) {
  EmitterMesh mesh("emitter1", {{1.0f, 0.0f, 1.0f}});
  ParticleEmitter emitter;
  MakeEmitter(emitter, mesh.mesh(), Settings{});
  // Tracing starts after the creation, so its calls stay out of the list; Points() would add a
  // lock of its own and is not used here.
  device_->EnableCallTrace(true);
  Update(emitter, 0.0f);
  const std::vector<std::string> expected = {"Lock(vertexbuffer#1, 0, 0, 0x2000)", "Unlock(vertexbuffer#1)"};
  EXPECT_EQ(device_->CallTrace(), expected);
}

}  // namespace
}  // namespace particle_test
