/*
 * Keeps one entry per texture name and hands out its index as a lasting id. The Register methods
 * find or make the entry through IdOf, wipe it with Renew, then give it one source: a picture, a
 * file path or a function that Get runs on first use. Several threads may call Get at once, but
 * nothing here locks the entries, so registering must not overlap with it.
 */
#include "engine/render/texture_library.h"

namespace engine {

TextureLibrary& TextureLibrary::Instance() {
  static TextureLibrary library;
  return library;
}

// A name gets its id on first mention, even before it has a picture; registering it later fills
// the same entry, so ids already handed out stay good. An empty name gives 0, for which Get
// returns null.
int TextureLibrary::IdOf(std::string_view name) {
  if (name.empty()) return 0;
  const auto it = ids_.find(std::string(name));
  if (it != ids_.end()) return it->second;
  const int id = static_cast<int>(entries_.size());
  TextureEntry e;
  e.name = std::string(name);
  entries_.push_back(std::move(e));
  ids_.emplace(std::string(name), id);
  return id;
}

void TextureLibrary::SetPicture(TextureEntry& e, PixelImage image) {
  // Read before the image is moved away below.
  e.average = image.Average();
  e.averageKnown = !image.empty();
  e.pixels = std::make_shared<const PixelImage>(std::move(image));
}

TextureEntry& TextureLibrary::Renew(int id, bool repeat, bool smooth) {
  TextureEntry& e = entries_[static_cast<std::size_t>(id)];
  e.pixels.reset();
  e.onDemand.reset();
  e.file.clear();
  e.averageKnown = false;
  e.average = Vec4(1.0f);
  e.repeat = repeat;
  e.smooth = smooth;
  e.registered = true;
  // Goes up with each registration while the id stays the same, so a copy of the old contents can
  // be told from the new.
  ++e.version;
  return e;
}

int TextureLibrary::Register(std::string_view name, PixelImage image, bool repeat, bool smooth) {
  if (name.empty()) return 0;
  const int id = IdOf(name);
  SetPicture(Renew(id, repeat, smooth), std::move(image));
  return id;
}

int TextureLibrary::RegisterFile(std::string_view name, std::string path, bool repeat,
                                 bool smooth) {
  if (name.empty()) return 0;
  const int id = IdOf(name);
  Renew(id, repeat, smooth).file = std::move(path);
  return id;
}

int TextureLibrary::RegisterOnDemand(std::string_view name, std::function<PixelImage()> make,
                                     bool repeat, bool smooth) {
  if (name.empty()) return 0;
  const int id = IdOf(name);
  auto pending = std::make_shared<PictureOnDemand>();
  pending->make = std::move(make);
  Renew(id, repeat, smooth).onDemand = std::move(pending);
  return id;
}

const TextureEntry* TextureLibrary::Get(int id) {
  if (id <= 0 || id >= static_cast<int>(entries_.size())) return nullptr;
  TextureEntry& e = entries_[static_cast<std::size_t>(id)];
  // The pointer stays once made (resetting it here would race another caller); call_once
  // lets the first caller make the picture and the others wait for it.
  if (PictureOnDemand* pending = e.onDemand.get()) {
    // If make throws, call_once leaves the flag unset and the next caller tries again, with make
    // still in place.
    std::call_once(pending->made, [&e, pending] {
      SetPicture(e, pending->make());
      pending->make = nullptr;
    });
  }
  return &e;
}

bool TextureLibrary::Has(std::string_view name) const {
  const auto it = ids_.find(std::string(name));
  return it != ids_.end() && entries_[static_cast<std::size_t>(it->second)].registered;
}

// A name already registered is left alone, so a "grass" registered earlier stays and a second call
// changes nothing. The pictures are not made until Get asks for them.
void TextureLibrary::RegisterBuiltins() {
  auto once = [this](std::string_view name, std::function<PixelImage()> make) {
    if (!Has(name)) RegisterOnDemand(name, std::move(make));
  };
  once("white", [] { return MakeSolidImage(4, 4, Vec4(1.0f)); });
  once("checker", [] {
    return MakeCheckerImage(64, 8, Vec4(0.9f, 0.9f, 0.9f, 1), Vec4(0.55f, 0.55f, 0.55f, 1));
  });
  once("asphalt", [] { return MakeNoiseImage(128, Vec4(0.8f, 0.8f, 0.8f, 1), 0.12f, 7); });
  once("grass", [] { return MakeNoiseImage(128, Vec4(0.75f, 0.9f, 0.7f, 1), 0.18f, 11); });
  once("gravel", [] { return MakeNoiseImage(64, Vec4(0.85f, 0.82f, 0.78f, 1), 0.3f, 23); });
  once("stripes", [] { return MakeStripeImage(64, 8, Vec4(1.0f), Vec4(0.2f, 0.2f, 0.2f, 1)); });
  once("wood", [] {
    return MakeStripeImage(64, 3, Vec4(0.62f, 0.45f, 0.3f, 1), Vec4(0.55f, 0.38f, 0.24f, 1));
  });
}

}  // namespace engine
