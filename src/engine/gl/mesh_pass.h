#pragma once
// Draws the scene's shapes for one camera: one instanced draw call per batch, lit by the
// scene's light and ambient, fogged by distance.

#include <array>
#include <string>

#include "engine/gl/shader_program.h"
#include "engine/gl/texture_cache.h"
#include "engine/render/render_scene.h"

namespace engine::gl {

class MeshPass {
 public:
  MeshPass() = default;
  ~MeshPass();
  MeshPass(const MeshPass&) = delete;
  MeshPass& operator=(const MeshPass&) = delete;

  bool Init(std::string* error);
  // Viewport, clearing and depth state are the caller's.
  void Draw(const SceneFrame& frame, const CameraSetup& camera, const CameraDrawList& list,
            TextureCache& textures);
  int drawCalls() const { return drawCalls_; }
  long long triangles() const { return triangles_; }

 private:
  struct ShapeBuffers {
    GLuint vao = 0, vertices = 0, indices = 0;
    GLsizei indexCount = 0;
  };
  ShaderProgram program_;
  // By shape, then detail.
  std::array<ShapeBuffers, kPrimitiveShapeCount * kMeshDetailCount> shapes_{};
  GLuint instances_ = 0;
  std::size_t instanceCapacity_ = 0;
  int drawCalls_ = 0;
  long long triangles_ = 0;
  GLint uViewProjection_ = -1, uTexture_ = -1, uLightDir_ = -1, uLightColor_ = -1, uAmbient_ = -1,
        uCamera_ = -1, uFog_ = -1, uFogColor_ = -1;
};

}  // namespace engine::gl
