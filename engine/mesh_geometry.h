// A mesh's vertex normals, device buffers and device material.
#pragma once

#include "platform/d3d8/d3d8.h"

struct Material;
struct MeshObject;
struct Scene;

// normals[i] := normalise(sum of the unit normals of the faces that use vertex i,
// each face once, in face order); the face normal of a, b, c is
// normalise((p[c] − p[a]) × (p[b] − p[a])). Unused vertices and degenerate or
// cancelling faces give zero normals. Time proportional to the faces.
void ComputeVertexNormals(MeshObject& mesh);

// vertexBuffer (MeshVertex: position − pivot, normal, texture coordinates) and
// indexBuffer (16-bit, three per face), managed. Nothing for a mesh without vertices.
void CreateMeshBuffers(IDirect3DDevice8& device, MeshObject& mesh);

// The last material whose name equals `name` exactly; the scene's first material
// when none does; null for a null name.
Material* FindMaterial(const Scene& scene, const char* name);

// The material a mesh is drawn with: its own, or white diffuse at opacity 1 for a
// mesh without one.
const Material& DrawnMaterial(const MeshObject& mesh);

// Diffuse, 0.4 × ambient, 2.5 × shininessStrength × specular, each with the opacity
// as alpha; no emission; power = shininess (0..100).
D3DMATERIAL8 MakeDeviceMaterial(const Material& material);
