#pragma once
// Textures by name. Scene code registers pictures it generates, or PNG files, under a name;
// renderers and UI refer to the name. The window uploads each one on first use and again
// whenever it is replaced. Headless, nothing is ever read or uploaded, so a generated picture
// registered on demand is never even made there.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/pixel_image.h"

namespace engine {

// A generated picture not made yet, and the one-time making of it.
struct PictureOnDemand {
  std::once_flag made;
  std::function<PixelImage()> make;
};

struct TextureEntry {
  std::string name;
  std::shared_ptr<const PixelImage> pixels;  // set for generated pictures
  std::string file;                          // set for PNG files, read by the window
  std::uint32_t version = 0;                 // grows with every registration under the name
  bool registered = false;
  bool repeat = true;  // wrap (tiling) or clamp at the edges
  bool smooth = true;  // linear or nearest filtering
  // The picture's average colour, known for generated pictures (not for files): what a shape
  // too small to show the texture's detail looks like.
  bool averageKnown = false;
  Vec4 average{1.0f};
  // Set while the picture is registered on demand: Get makes it (pixels and average) once.
  std::shared_ptr<PictureOnDemand> onDemand;
};

class TextureLibrary {
 public:
  static TextureLibrary& Instance();

  // Registering again under a name replaces the picture (the id stays).
  int Register(std::string_view name, PixelImage image, bool repeat = true, bool smooth = true);
  int RegisterFile(std::string_view name, std::string path, bool repeat = true, bool smooth = true);
  // As Register, but `make` runs only when the entry is first asked for (from any thread, once).
  int RegisterOnDemand(std::string_view name, std::function<PixelImage()> make, bool repeat = true,
                       bool smooth = true);

  // The id of a name, 0 for the empty name (no texture). A name not registered yet gets an
  // id too, so it may be registered later; it draws untextured until then.
  int IdOf(std::string_view name);
  // Null for 0 and for ids never handed out. Makes an on-demand picture first; safe to call
  // from several threads at once while nothing is registered.
  const TextureEntry* Get(int id);
  bool Has(std::string_view name) const;

  // Pictures every scene may use: "white", "checker", "asphalt", "grass", "gravel",
  // "stripes", "wood". Called by the front ends at start; registering twice does no harm.
  void RegisterBuiltins();

 private:
  // Entry `id` emptied for a new registration: new edges and filtering, its version moved on.
  TextureEntry& Renew(int id, bool repeat, bool smooth);
  static void SetPicture(TextureEntry& e, PixelImage image);
  std::vector<TextureEntry> entries_{TextureEntry{}};  // id 0: no texture
  std::unordered_map<std::string, int> ids_;
};

}  // namespace engine
