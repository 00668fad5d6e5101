/*
 * Checks the packed 64-bit form of a batch key against its plain struct. Unpacking must return the
 * fields that were packed, and helpers that edit the packed integer directly must change one field
 * and leave the rest. Packed keys are then compared as bare integers, for equality and for sort
 * order, so transparency has to outrank shape and texture in the number's value.
 */
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/batch_key.h"

using namespace engine;

namespace {

TEST(BatchKey, PacksAndUnpacksEveryField) {
  // 0x7fffffff is the largest positive 32-bit int, so the texture id needs 31 bits and must not
  // spill into its neighbours.
  const BatchKey cases[] = {
      {PrimitiveShape::Box, 0, false, MeshDetail::High},
      {PrimitiveShape::Plane, 1, true, MeshDetail::High},
      {PrimitiveShape::Capsule, 70000, false, MeshDetail::Minimal},
      {PrimitiveShape::Sphere, 0x7fffffff, true, MeshDetail::Medium, true},
      {PrimitiveShape::Cylinder, 12, false, MeshDetail::Speck, true},
  };
  for (const BatchKey& k : cases) {
    EXPECT_EQ(UnpackBatchKey(PackBatchKey(k)), k);
    EXPECT_EQ(IsTransparentKey(PackBatchKey(k)), k.transparent);
    // Dropping the texture, or changing the detail, changes nothing else.
    BatchKey plain = k;
    plain.textureId = 0;
    EXPECT_EQ(UnpackBatchKey(WithoutTexture(PackBatchKey(k))), plain);
    EXPECT_EQ(HasTexture(PackBatchKey(k)), k.textureId != 0);
    // Setting the detail a key already has, such as High on the Box row, must leave it as it was.
    for (MeshDetail d : {MeshDetail::High, MeshDetail::Low, MeshDetail::Distant,
                         MeshDetail::Minimal, MeshDetail::Speck}) {
      BatchKey expected = k;
      expected.detail = d;
      EXPECT_EQ(UnpackBatchKey(WithDetail(PackBatchKey(k), d)), expected);
    }
    BatchKey unfogged = k;
    unfogged.unfogged = true;
    EXPECT_EQ(UnpackBatchKey(WithoutFog(PackBatchKey(k))), unfogged);
    EXPECT_EQ(IsTransparentKey(WithoutFog(PackBatchKey(k))), k.transparent);
  }
}

TEST(BatchKey, EqualOnlyWhenShapeTextureAndBlendingMatch) {
  const BatchKey base{PrimitiveShape::Cylinder, 3, false};
  EXPECT_EQ(PackBatchKey(base), PackBatchKey(BatchKey{PrimitiveShape::Cylinder, 3, false}));
  EXPECT_NE(PackBatchKey(base), PackBatchKey(BatchKey{PrimitiveShape::Box, 3, false}));
  EXPECT_NE(PackBatchKey(base), PackBatchKey(BatchKey{PrimitiveShape::Cylinder, 4, false}));
  EXPECT_NE(PackBatchKey(base), PackBatchKey(BatchKey{PrimitiveShape::Cylinder, 3, true}));
  EXPECT_NE(PackBatchKey(base),
            PackBatchKey(BatchKey{PrimitiveShape::Cylinder, 3, false, MeshDetail::Low}));
  // The detail is spelled out here only to reach the fifth field behind it.
  EXPECT_NE(PackBatchKey(base),
            PackBatchKey(BatchKey{PrimitiveShape::Cylinder, 3, false, MeshDetail::High, true}));
  // A negative id (never handed out) is the same as no texture rather than a huge one.
  EXPECT_EQ(PackBatchKey({PrimitiveShape::Box, -1, false}),
            PackBatchKey({PrimitiveShape::Box, 0, false}));
}

TEST(BatchKey, SortingPutsEveryOpaqueKeyBeforeAnyTransparentOne) {
  std::vector<std::uint64_t> keys;
  for (int texture : {0, 5, 900000}) {
    for (int shape = 0; shape < kPrimitiveShapeCount; ++shape) {
      // Transparent keys go in first, so the list does not start out in the order checked below.
      for (bool transparent : {true, false}) {
        keys.push_back(PackBatchKey({static_cast<PrimitiveShape>(shape), texture, transparent}));
      }
    }
  }
  std::sort(keys.begin(), keys.end());
  const auto firstTransparent = std::find_if(
      keys.begin(), keys.end(), [](std::uint64_t k) { return UnpackBatchKey(k).transparent; });
  ASSERT_NE(firstTransparent, keys.end());
  // With n shapes there are 6n keys, half of them transparent, so the first transparent one must
  // sit at index 3n.
  EXPECT_EQ(firstTransparent - keys.begin(), static_cast<long>(keys.size() / 2));
  EXPECT_TRUE(std::all_of(firstTransparent, keys.end(),
                          [](std::uint64_t k) { return UnpackBatchKey(k).transparent; }));
}

}  // namespace
