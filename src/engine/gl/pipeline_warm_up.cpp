/*
 * Gets the driver to compile its programs and take its textures ahead of need, one numbered piece
 * a call. Step counts through next_: pieces 0 to 31 draw a shape, 32 draws the UI, and from 33 on
 * each uploads one library picture. The first id the library does not know ends the run. The draws
 * go through the same passes the frames use, because the driver ties its compiled code to them.
 */
#include "engine/gl/pipeline_warm_up.h"

#include "engine/render/batch_key.h"
#include "engine/render/primitive_mesh.h"
#include "engine/render/texture_library.h"

namespace engine::gl {

// Covers a warm-up dropped before its end; the pointer test skips the call when GL's functions
// were never loaded.
PipelineWarmUp::~PipelineWarmUp() {
  if (clampTexture_ && DeleteTextures) DeleteTextures(1, &clampTexture_);
}

bool PipelineWarmUp::Step(MeshPass* meshes, UiPass& ui, TextureCache& textures,
                          std::uint32_t fontTexture, int width, int height) {
  if (done_) return true;
  // Tested before next_ moves on, so a window without size costs no piece.
  if (width <= 0 || height <= 0) return false;
  std::size_t piece = next_++;
  if (piece < kMeshPieces && !meshes) piece = next_ = kUiPiece;  // no 3D to get ready for
  if (piece > kUiPiece) {
    // Piece 33 uploads id 1, piece 34 id 2, and so on.
    done_ = !Upload(static_cast<int>(piece - kUiPiece), textures);
  } else {
    // The pixel in the lower-left corner; the next frame clears the whole buffer anyway.
    Enable(GL_SCISSOR_TEST);
    Scissor(0, 0, 1, 1);
    if (piece < kMeshPieces) {
      WarmMesh(piece, *meshes, textures);
    } else {
      WarmUi(ui, textures, fontTexture, width, height);
    }
    // Left on, the test would confine later clears and draws to that one pixel.
    Disable(GL_SCISSOR_TEST);
  }
  if (done_ && clampTexture_) {
    DeleteTextures(1, &clampTexture_);
    clampTexture_ = 0;
  }
  return done_;
}

void PipelineWarmUp::WarmMesh(std::size_t piece, MeshPass& meshes, TextureCache& textures) {
  // The number is split into its choices. Piece 29 is 16 + 13, so blended; 13 % 4 gives fog mode
  // 1, 13 / 4 = 3 is odd, so textured, and 13 / 8 = 1, so facing.
  const bool transparent = piece >= kMeshPieces / 2;
  const std::size_t program = piece % (kMeshPieces / 2);
  const int fogMode = static_cast<int>(program % 4);
  const bool textured = (program / 4) % 2 == 1;
  const bool facing = program / 8 == 1;

  frame_.fog = fogMode != 0;
  // 0 stands for no fog, so 1 to 3 become the enum's values 0 to 2.
  if (frame_.fog) frame_.fogMode = static_cast<RenderSettings::FogMode>(fogMode - 1);
  frame_.fogStart = 10.0f;
  frame_.fogEnd = 100.0f;
  frame_.fogDensity = 0.01f;

  BatchKey key;
  key.shape = facing ? PrimitiveShape::Sphere : PrimitiveShape::Box;
  key.detail = facing ? MeshDetail::Speck : MeshDetail::High;
  key.textureId = textured ? TextureLibrary::Instance().IdOf("checker") : 0;
  key.transparent = transparent;
  list_.instances.assign(1, DrawInstance{});
  list_.batches.assign(1, DrawBatch{key, 0, 1});

  CameraSetup camera;
  camera.viewport = PixelRect{0, 0, 1, 1};
  // The state a camera's list is drawn in (Renderer::DrawFrame).
  Enable(GL_DEPTH_TEST);
  DepthFunc(GL_LESS);
  Enable(GL_CULL_FACE);
  CullFace(GL_BACK);
  FrontFace(GL_CW);
  BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  meshes.Draw(frame_, camera, list_, textures);
  Disable(GL_DEPTH_TEST);
  Disable(GL_CULL_FACE);
}

void PipelineWarmUp::WarmUi(UiPass& ui, TextureCache& textures, std::uint32_t fontTexture,
                            int width, int height) {
  if (!clampTexture_) {
    const std::uint8_t pixels[4 * 4 * 4] = {};
    // Clamped and smooth, as ForSprite uploads a sprite's own pixels.
    clampTexture_ = TextureCache::Upload(pixels, 4, 4, false, true);
  }
  ui_.Clear();
  const ScreenBox pixel{{0.0f, 0.0f}, {1.0f, 1.0f}};
  const Vec4 faint(1.0f, 1.0f, 1.0f, 0.01f);
  ui_.AddImage(pixel, faint, textures.White());
  if (fontTexture) ui_.AddImage(pixel, faint, fontTexture);
  ui_.AddImage(pixel, faint, clampTexture_);
  ui.Draw(ui_, width, height);
}

bool PipelineWarmUp::Upload(int libraryId, TextureCache& textures) {
  const TextureEntry* entry = TextureLibrary::Instance().Get(libraryId);
  if (!entry) return false;
  // An unregistered entry is passed over but still counts as found, so the ids after it get their
  // turn.
  if (entry->registered) textures.Library(libraryId);
  return true;
}

}  // namespace engine::gl
