#pragma once
// What shapes can share one batch of draws: the same mesh, the same texture and the
// same blending. Packed into one number so that sorting by it groups them, opaque first.

#include <cstdint>

#include "engine/render/primitive_mesh.h"

namespace engine {

struct BatchKey {
  PrimitiveShape shape = PrimitiveShape::Box;
  int textureId = 0;  // TextureLibrary id, 0 for none
  bool transparent = false;
  MeshDetail detail = MeshDetail::High;  // chosen per camera by the size on screen
  // Wholly nearer than where linear fog begins, so drawn without fog; chosen per camera.
  bool unfogged = false;

  bool operator==(const BatchKey&) const = default;
};

// Transparent keys sort after every opaque one; within a blending mode keys group by
// texture, then shape and detail.
std::uint64_t PackBatchKey(const BatchKey& key);
BatchKey UnpackBatchKey(std::uint64_t packed);
inline bool IsTransparentKey(std::uint64_t packed) {
  return (packed >> 63) != 0;
}
// The same key at another detail.
std::uint64_t WithDetail(std::uint64_t packed, MeshDetail detail);
// The same key without its texture.
std::uint64_t WithoutTexture(std::uint64_t packed);
bool HasTexture(std::uint64_t packed);
// The same key, drawn without fog.
std::uint64_t WithoutFog(std::uint64_t packed);

// Colours with alpha below this draw blended.
inline constexpr float kOpaqueAlpha = 0.999f;

}  // namespace engine
