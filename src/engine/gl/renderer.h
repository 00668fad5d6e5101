#pragma once
// Draws a frame of the loaded scenes: every camera in depth order into its rectangle, then
// the UI over the whole window, then the front end's overlay text. Needs a current GL 3.3
// core context.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/gl/font_atlas.h"
#include "engine/gl/mesh_pass.h"
#include "engine/gl/texture_cache.h"
#include "engine/gl/ui_pass.h"
#include "engine/render/pixel_image.h"
#include "engine/render/render_scene.h"
#include "engine/render/ui_draw.h"

namespace engine::gl {

struct FrameStats {
  int cameras = 0;
  int drawCalls = 0;
  int instances = 0;  // shapes drawn, over all cameras
  int culled = 0;
};

class Renderer : private UiResources {
 public:
  Renderer();
  ~Renderer() override;
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Shaders, meshes and the default font; false with the reason.
  bool Init(std::string* error);

  // The loaded scenes of `roots` into a window of `width` × `height` pixels.
  void DrawFrame(const std::vector<GameObject*>& roots, const PoseSource& poses, int width,
                 int height);
  // Lines of text in the top-left corner on a dark band (the frame-time overlay).
  void DrawOverlay(const std::vector<std::string>& lines, int width, int height);
  // What the back buffer holds, rows from the top.
  PixelImage ReadPixels(int width, int height);

  const FrameStats& stats() const { return stats_; }

 private:
  std::uint32_t Texture(const Sprite& sprite) override;
  GlyphSource* Font(std::string_view name) override;

  SceneFrame scene_;
  std::vector<CameraDrawList> lists_;
  UiGeometry ui_;
  TextureCache textures_;
  MeshPass meshes_;
  UiPass uiPass_;
  FontAtlas defaultFont_;
  std::map<std::string, std::unique_ptr<FontAtlas>, std::less<>> fonts_;
  FrameStats stats_;
};

}  // namespace engine::gl
