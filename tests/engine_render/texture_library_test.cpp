/*
 * Registers pictures under names in the one TextureLibrary of the process and follows what happens
 * to their ids, versions and pixels. A name gets its id when it is first asked for or registered,
 * and later registrations under that name fill or replace the same entry. An on-demand picture is
 * made by the first Get that needs it. Because the library outlives a single test, entries stay
 * behind, and the tests use names of their own where they depend on a fresh one.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/render/mesh_renderer.h"
#include "engine/render/texture_library.h"

using namespace engine;

namespace {

TEST(TextureLibrary, NamesKeepTheirIdThroughLateRegistrationAndReplacement) {
  TextureLibrary& library = TextureLibrary::Instance();
  EXPECT_EQ(library.IdOf(""), 0);
  EXPECT_EQ(library.Get(0), nullptr);

  // A scene may name a texture before the picture is made.
  const int id = library.IdOf("test-late-sign");
  ASSERT_GT(id, 0);
  EXPECT_FALSE(library.Has("test-late-sign"));
  EXPECT_FALSE(library.Get(id)->registered);
  MeshRenderer renderer;
  renderer.SetTexture("test-late-sign");
  EXPECT_EQ(renderer.textureId(), id);

  EXPECT_EQ(library.Register("test-late-sign", MakeSolidImage(2, 2, Vec4(1))), id);
  const TextureEntry* entry = library.Get(id);
  ASSERT_TRUE(entry->registered);
  ASSERT_TRUE(entry->pixels);
  // Copied as a number before the replacement, so the comparison does not depend on what the old
  // entry pointer shows afterwards.
  const std::uint32_t first = entry->version;

  // Replacing it (a file this time) keeps the id and tells the window to upload again.
  EXPECT_EQ(library.RegisterFile("test-late-sign", "/nowhere/sign.png", false, false), id);
  entry = library.Get(id);
  EXPECT_GT(entry->version, first);
  EXPECT_FALSE(entry->pixels);
  EXPECT_EQ(entry->file, "/nowhere/sign.png");
  EXPECT_FALSE(entry->repeat);
  EXPECT_NE(library.IdOf("test-other"), id);
}

TEST(TextureLibrary, BuiltinsAreThereOnceAndKeepAGamesOwnReplacement) {
  TextureLibrary& library = TextureLibrary::Instance();
  library.Register("grass", MakeSolidImage(1, 1, Vec4(0, 1, 0, 1)));
  // Read after the game's own picture is in place: an unchanged version then proves that neither
  // RegisterBuiltins call touched it.
  const std::uint32_t version = library.Get(library.IdOf("grass"))->version;
  library.RegisterBuiltins();
  library.RegisterBuiltins();
  for (const char* name : {"white", "checker", "asphalt", "grass", "gravel", "stripes", "wood"}) {
    EXPECT_TRUE(library.Has(name)) << name;
  }
  EXPECT_EQ(library.Get(library.IdOf("grass"))->version, version);
  EXPECT_EQ(library.Get(library.IdOf("grass"))->pixels->width, 1);
}

TEST(TextureLibrary, AnOnDemandPictureIsMadeOnceWhenFirstAskedForAndNeverIfReplacedFirst) {
  TextureLibrary& library = TextureLibrary::Instance();
  // The maker holds this counter by reference, so it must run while the test is still going. It is
  // atomic because the maker runs on one of the asking threads.
  std::atomic<int> made{0};
  const int id = library.RegisterOnDemand(
      "test-on-demand",
      [&made] {
        ++made;
        return MakeSolidImage(2, 3, Vec4(0, 0, 1, 1));
      },
      false);
  EXPECT_TRUE(library.Has("test-on-demand"));
  EXPECT_EQ(made, 0);

  // The window's scene walk asks from several threads at once.
  std::vector<std::thread> askers;
  std::atomic<int> sawIt{0};
  for (int i = 0; i < 6; ++i) {
    askers.emplace_back([&] {
      const TextureEntry* e = library.Get(id);
      // Every thread must see the finished entry, whether it ran the maker or came while another
      // did. Results are counted here and compared after the joins.
      if (e->pixels && e->pixels->width == 2 && e->averageKnown && e->average == Vec4(0, 0, 1, 1)) {
        ++sawIt;
      }
    });
  }
  for (std::thread& t : askers) t.join();
  EXPECT_EQ(made, 1);
  EXPECT_EQ(sawIt, 6);
  EXPECT_FALSE(library.Get(id)->repeat);

  // Replaced before anyone asked, by a picture or by a file: the maker never runs.
  std::atomic<int> unwanted{0};
  auto unwantedPicture = [&unwanted] {
    ++unwanted;
    return MakeSolidImage(4, 4, Vec4(1));
  };
  const int replaced = library.RegisterOnDemand("test-replaced", unwantedPicture);
  library.Register("test-replaced", MakeSolidImage(1, 1, Vec4(1, 0, 0, 1)));
  // Get is the call that would run a pending maker, so these reads must come before the final
  // check of the counter.
  EXPECT_EQ(library.Get(replaced)->pixels->width, 1);
  EXPECT_EQ(library.Get(replaced)->average, Vec4(1, 0, 0, 1));
  const int toFile = library.RegisterOnDemand("test-to-file", unwantedPicture);
  library.RegisterFile("test-to-file", "/nowhere/picture.png");
  EXPECT_FALSE(library.Get(toFile)->pixels);
  // With only a path and no pixels, there is nothing yet to take an average colour from.
  EXPECT_FALSE(library.Get(toFile)->averageKnown);
  EXPECT_EQ(unwanted, 0);
}

}  // namespace
