#pragma once
// Draws a frame of the loaded scenes: every camera in depth order into its rectangle, then
// the UI over the whole window, then the front end's overlay text. Needs a current GL 3.3
// core context. Nothing of GL shows through this header, so the front end sees none of it.

#include <memory>
#include <string>
#include <vector>

#include "engine/render/pixel_image.h"
#include "engine/render/render_scene.h"

namespace engine::gl {

struct FrameStats {
  int cameras = 0;
  int drawCalls = 0;
  int instances = 0;  // shapes drawn, over all cameras
  long long triangles = 0;
  int culled = 0;
};

class Renderer {
 public:
  Renderer();
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // The UI's shader and the default font; false with the reason. The 3D shapes' programs and
  // meshes follow with the first piece of warm-up or the first frame with a camera (a failure
  // then is logged, and the frames draw their UI only).
  bool Init(std::string* error);

  // The loaded scenes of `roots` into a window of `width` × `height` pixels.
  void DrawFrame(const std::vector<GameObject*>& roots, const PoseSource& poses, int width,
                 int height);
  // A piece of getting the driver ready for what frames will draw (programs compiled for
  // their states, pictures uploaded), into one pixel the next frame clears: for frames that
  // have time to spare, such as a loading screen's. True once all is done.
  bool WarmUpStep(int width, int height);
  // Lines of text in the top-left corner on a dark band (the frame-time overlay).
  void DrawOverlay(const std::vector<std::string>& lines, int width, int height);
  // Waits until the GPU has done all it was asked, so a benchmark times the drawing too.
  void Finish();
  // What the back buffer holds, rows from the top.
  PixelImage ReadPixels(int width, int height);

  const FrameStats& stats() const;

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine::gl
