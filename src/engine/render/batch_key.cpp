/*
 * Packs the traits of a batch into 64 bits and reads or alters them in place. From the lowest bit
 * up, the shape takes 5 bits, the detail 3 and the texture id 32, then come the fog bit at 40 and
 * the transparent bit at 63. Higher fields weigh more in a sort, so the fog bit separates keys
 * before the texture does.
 */
#include "engine/render/batch_key.h"

namespace engine {

namespace {
constexpr int kTextureShift = 8;
// IsTransparentKey in the header tests bit 63 by number, so the two must move together.
constexpr std::uint64_t kTransparentBit = std::uint64_t{1} << 63;
constexpr std::uint64_t kTextureMask = (std::uint64_t{1} << 32) - 1;
constexpr int kDetailShift = 5;  // above the shape, below the texture
constexpr std::uint64_t kShapeMask = (std::uint64_t{1} << kDetailShift) - 1;
constexpr std::uint64_t kDetailMask = std::uint64_t{7} << kDetailShift;
constexpr std::uint64_t kUnfoggedBit = std::uint64_t{1} << 40;  // above the texture
}  // namespace

std::uint64_t PackBatchKey(const BatchKey& key) {
  // A negative id counts as no texture; cast directly, -1 would fill all 32 texture bits.
  const auto texture =
      static_cast<std::uint64_t>(static_cast<std::uint32_t>(key.textureId < 0 ? 0 : key.textureId));
  return (key.transparent ? kTransparentBit : 0) | (key.unfogged ? kUnfoggedBit : 0) |
         (texture << kTextureShift) | (static_cast<std::uint64_t>(key.detail) << kDetailShift) |
         static_cast<std::uint64_t>(key.shape);
}

BatchKey UnpackBatchKey(std::uint64_t packed) {
  BatchKey key;
  key.transparent = (packed & kTransparentBit) != 0;
  key.textureId = static_cast<int>((packed >> kTextureShift) & kTextureMask);
  key.shape = static_cast<PrimitiveShape>(packed & kShapeMask);
  key.detail = static_cast<MeshDetail>((packed & kDetailMask) >> kDetailShift);
  key.unfogged = (packed & kUnfoggedBit) != 0;
  return key;
}

std::uint64_t WithDetail(std::uint64_t packed, MeshDetail detail) {
  // The old detail is cleared first, since OR alone would mix the two: 1 over 2 would give 3.
  return (packed & ~kDetailMask) | (static_cast<std::uint64_t>(detail) << kDetailShift);
}

std::uint64_t WithoutTexture(std::uint64_t packed) {
  return packed & ~(kTextureMask << kTextureShift);
}

bool HasTexture(std::uint64_t packed) {
  return ((packed >> kTextureShift) & kTextureMask) != 0;
}

std::uint64_t WithoutFog(std::uint64_t packed) {
  return packed | kUnfoggedBit;
}

}  // namespace engine
