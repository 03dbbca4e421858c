#pragma once
// GLSL sources of the renderer, without their version line (GlProgram adds it).

namespace ft::shaders {

// Lit, instanced meshes: per-vertex position, normal, uv; per-instance model and normal matrices.
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
// The same instances drawn from the sun into the shadow map, depth only.
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
// The sky gradient behind everything, from a full-screen triangle.
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
// A textured, tinted quad (interface items, world texts), with an optional radial fill mask.
extern const char* const kQuadVertex;
extern const char* const kQuadFragment;
// Camera-facing particles, instanced: centre and size, colour.
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;

}  // namespace ft::shaders
