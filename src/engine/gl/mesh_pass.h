#pragma once
// Draws the scene's shapes for one camera, lit by the scene's light and ambient, fogged by
// distance. The instances of a camera go up once into a texture buffer; each shape's mesh is
// kept copied many times over in one vertex buffer, every copy reading its own instance, so a
// batch of hundreds of small shapes is a draw call or two. (A software renderer runs its whole
// vertex pipeline once per instance of an instanced draw, which costs more than the shapes.)
// Round shapes at their smallest are flat outlines a second shader turns to the camera.
// Every few thousand triangles the driver is flushed: a software renderer's threads only
// rasterise what has been flushed, and so draw while this thread hands over the rest.

#include <array>
#include <cstdint>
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
    GLsizei indexCount = 0;  // of one copy
    std::uint32_t copies = 1;
  };
  // Makes instances [first, first + count) of `list` readable, uploading the stretch from
  // `first` on when they are not; returns where `first` lies in the texture buffer.
  std::uint32_t Reach(const CameraDrawList& list, std::uint32_t first, std::uint32_t count);
  // For the solids and for the outlines that stand for the smallest round shapes, each
  // untextured and textured, each without fog and with each of its three modes.
  struct Program {
    ShaderProgram program;
    GLint uViewProjection = -1, uTexture = -1, uLightDir = -1, uLightColor = -1, uAmbient = -1,
          uCamera = -1, uFog = -1, uFogColor = -1, uInstances = -1, uFirst = -1, uReach = -1,
          uFacing = -1;
    bool Build(const std::string& name, const std::string& vertexSource,
               const std::string& fragmentSource, std::string* error);
  };
  static constexpr int kFogModes = 4;  // none, linear, exponential, squared exponential
  static constexpr std::size_t kProgramCount = 2 * 2 * kFogModes;
  static std::size_t ProgramIndex(bool facing, bool textured, int fogMode);
  // Sets what stays the same for a camera's whole list; the program is in use.
  void SetCameraUniforms(const Program& p, const SceneFrame& frame, const CameraSetup& camera);
  std::array<Program, kProgramCount> programs_;
  // By shape, then detail.
  std::array<ShapeBuffers, kPrimitiveShapeCount * kMeshDetailCount> shapes_{};
  GLuint instances_ = 0, instanceTexture_ = 0;
  std::size_t instanceCapacity_ = 0;  // bytes
  std::uint32_t mostInstances_ = 0;   // that the texture buffer can address
  std::uint32_t uploadedFirst_ = 0, uploadedCount_ = 0;
  int drawCalls_ = 0;
  long long triangles_ = 0;
  // Drawn since the driver was last told to get on with them, over cameras and frames.
  long long unflushedTriangles_ = 0;
};

}  // namespace engine::gl
