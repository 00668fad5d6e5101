#pragma once
// The driver's first draw with a program in a given state compiles it for that state (a
// software renderer turns it into machine code then: tens of milliseconds each), and a
// texture goes to the driver on its first use. Done a piece a frame while a loading screen
// shows, none of it falls on the first frame of the scene that follows. Each piece draws
// one shape into a single pixel of the back buffer, which the next frame clears.

#include <cstddef>
#include <cstdint>

#include "engine/gl/mesh_pass.h"
#include "engine/gl/texture_cache.h"
#include "engine/gl/ui_pass.h"
#include "engine/render/render_scene.h"
#include "engine/render/ui_geometry.h"

namespace engine::gl {

class PipelineWarmUp {
 public:
  PipelineWarmUp() = default;
  ~PipelineWarmUp();
  PipelineWarmUp(const PipelineWarmUp&) = delete;
  PipelineWarmUp& operator=(const PipelineWarmUp&) = delete;

  // One piece; true once every piece is done (and from then on, at no cost). `meshes` is null
  // when the 3D shapes cannot be drawn.
  bool Step(MeshPass* meshes, UiPass& ui, TextureCache& textures, std::uint32_t fontTexture,
            int width, int height);
  bool done() const { return done_; }

 private:
  // Every mesh program (plain or facing outline, untextured or textured, each fog mode),
  // opaque and then blended; the UI program; then the library's pictures registered by
  // then, one a piece (a first upload of a size may cost the driver a compile too).
  static constexpr std::size_t kMeshPieces = 2 * 2 * 4 * 2;
  static constexpr std::size_t kUiPiece = kMeshPieces;
  void WarmMesh(std::size_t piece, MeshPass& meshes, TextureCache& textures);
  void WarmUi(UiPass& ui, TextureCache& textures, std::uint32_t fontTexture, int width, int height);
  // False when the library has no picture of that id.
  static bool Upload(int libraryId, TextureCache& textures);

  std::size_t next_ = 0;
  bool done_ = false;
  SceneFrame frame_;
  CameraDrawList list_;
  UiGeometry ui_;
  GLuint clampTexture_ = 0;  // stands for pictures drawn unrepeated (the UI's)
};

}  // namespace engine::gl
