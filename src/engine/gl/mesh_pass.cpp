#include "engine/gl/mesh_pass.h"

#include <cstddef>

#include <glm/gtc/type_ptr.hpp>

namespace engine::gl {

namespace {

// Light is worked out per vertex: for the flat faces of boxes and planes that is exact (a
// directional light, one normal a face), for the round shapes close enough, and it keeps the
// per-pixel work of a software renderer small. Fog stays per pixel: a ground plane is two
// triangles a kilometre long.
const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iUv;
uniform mat4 uViewProjection;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCamera;
out vec2 vUv;
out vec4 vColor;
out vec3 vFromCamera;
void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  // Scale and rotation without shear: the inverse transpose is the matrix over each axis's
  // squared length.
  vec3 s2 = vec3(dot(iModel0.xyz, iModel0.xyz), dot(iModel1.xyz, iModel1.xyz), dot(iModel2.xyz, iModel2.xyz));
  vec3 n = normalize(mat3(model) * (aNormal / max(s2, vec3(1e-12))));
  float diffuse = max(dot(n, -uLightDir), 0.0);
  vColor = vec4(iColor.rgb * (uAmbient + uLightColor * diffuse), iColor.a);
  // Mesh v grows upwards on a face, texture rows are stored top first.
  vUv = vec2(aUv.x, 1.0 - aUv.y) * iUv.xy + iUv.zw;
  vFromCamera = world.xyz - uCamera;
  gl_Position = uViewProjection * world;
}
)";

const char* kFragmentShader = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in vec3 vFromCamera;
uniform sampler2D uTexture;
uniform vec4 uFog;  // mode (-1 none, 0 linear, 1 exp, 2 exp2), density, start, end
uniform vec3 uFogColor;
out vec4 outColor;
void main() {
  vec4 c = texture(uTexture, vUv) * vColor;
  float fog = 0.0;
  if (uFog.x >= 0.0) {
    float d = length(vFromCamera);
    if (uFog.x < 0.5) {
      fog = uFog.w > uFog.z ? clamp((d - uFog.z) / (uFog.w - uFog.z), 0.0, 1.0) : step(uFog.w, d);
    } else if (uFog.x < 1.5) {
      fog = 1.0 - exp(-uFog.y * d);
    } else {
      float x = uFog.y * d;
      fog = 1.0 - exp(-x * x);
    }
  }
  outColor = vec4(mix(c.rgb, uFogColor, fog), c.a);
}
)";

constexpr GLsizei kInstanceStride = sizeof(DrawInstance);

}  // namespace

MeshPass::~MeshPass() {
  if (!DeleteBuffers) return;
  for (ShapeBuffers& s : shapes_) {
    if (s.vao) DeleteVertexArrays(1, &s.vao);
    if (s.vertices) DeleteBuffers(1, &s.vertices);
    if (s.indices) DeleteBuffers(1, &s.indices);
  }
  if (instances_) DeleteBuffers(1, &instances_);
}

bool MeshPass::Init(std::string* error) {
  if (!program_.Build("mesh", kVertexShader, kFragmentShader, error)) return false;
  uViewProjection_ = program_.Uniform("uViewProjection");
  uTexture_ = program_.Uniform("uTexture");
  uLightDir_ = program_.Uniform("uLightDir");
  uLightColor_ = program_.Uniform("uLightColor");
  uAmbient_ = program_.Uniform("uAmbient");
  uCamera_ = program_.Uniform("uCamera");
  uFog_ = program_.Uniform("uFog");
  uFogColor_ = program_.Uniform("uFogColor");

  GenBuffers(1, &instances_);
  for (std::size_t i = 0; i < shapes_.size(); ++i) {
    const MeshData& mesh = PrimitiveMesh(static_cast<PrimitiveShape>(i / kMeshDetailCount),
                                         static_cast<MeshDetail>(i % kMeshDetailCount));
    ShapeBuffers& s = shapes_[i];
    GenVertexArrays(1, &s.vao);
    BindVertexArray(s.vao);
    GenBuffers(1, &s.vertices);
    BindBuffer(GL_ARRAY_BUFFER, s.vertices);
    BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
               mesh.vertices.data(), GL_STATIC_DRAW);
    const GLsizei stride = sizeof(MeshVertex);
    EnableVertexAttribArray(0);
    VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    EnableVertexAttribArray(1);
    VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    EnableVertexAttribArray(2);
    VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
    GenBuffers(1, &s.indices);
    BindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.indices);
    BufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
               mesh.indices.data(), GL_STATIC_DRAW);
    s.indexCount = static_cast<GLsizei>(mesh.indices.size());
    BindBuffer(GL_ARRAY_BUFFER, instances_);
    for (GLuint a = 3; a <= 8; ++a) {
      EnableVertexAttribArray(a);
      VertexAttribDivisor(a, 1);
    }
  }
  BindVertexArray(0);
  return true;
}

void MeshPass::Draw(const SceneFrame& frame, const CameraSetup& camera, const CameraDrawList& list,
                    TextureCache& textures) {
  drawCalls_ = 0;
  triangles_ = 0;
  if (list.batches.empty()) return;
  UseProgram(program_.id());
  UniformMatrix4fv(uViewProjection_, 1, GL_FALSE, glm::value_ptr(camera.viewProjection));
  Uniform1i(uTexture_, 0);
  const Vec3 lightColor = frame.hasLight ? frame.lightColor : Vec3(0.0f);
  Uniform3fv(uLightDir_, 1, glm::value_ptr(frame.lightDirection));
  Uniform3fv(uLightColor_, 1, glm::value_ptr(lightColor));
  Uniform3fv(uAmbient_, 1, glm::value_ptr(frame.ambient));
  Uniform3fv(uCamera_, 1, glm::value_ptr(camera.position));
  const Vec4 fog(frame.fog ? static_cast<float>(frame.fogMode) : -1.0f, frame.fogDensity,
                 frame.fogStart, frame.fogEnd);
  Uniform4fv(uFog_, 1, glm::value_ptr(fog));
  Uniform3fv(uFogColor_, 1, glm::value_ptr(frame.fogColor));
  ActiveTexture(GL_TEXTURE0);

  // One upload for every batch of this camera; the old contents are orphaned, not waited on.
  BindBuffer(GL_ARRAY_BUFFER, instances_);
  const std::size_t bytes = list.instances.size() * sizeof(DrawInstance);
  if (bytes > instanceCapacity_) instanceCapacity_ = bytes * 2;
  BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);
  BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), list.instances.data());

  bool blending = false;
  for (const DrawBatch& batch : list.batches) {
    if (batch.key.transparent != blending) {
      blending = batch.key.transparent;
      if (blending) {
        Enable(GL_BLEND);
        DepthMask(GL_FALSE);
      } else {
        Disable(GL_BLEND);
        DepthMask(GL_TRUE);
      }
    }
    const ShapeBuffers& s = shapes_[static_cast<std::size_t>(batch.key.shape) * kMeshDetailCount +
                                    static_cast<std::size_t>(batch.key.detail)];
    BindVertexArray(s.vao);
    BindTexture(GL_TEXTURE_2D,
                batch.key.textureId ? textures.Library(batch.key.textureId) : textures.White());
    const std::size_t base = static_cast<std::size_t>(batch.first) * sizeof(DrawInstance);
    for (GLuint column = 0; column < 4; ++column) {
      VertexAttribPointer(
          3 + column, 4, GL_FLOAT, GL_FALSE, kInstanceStride,
          reinterpret_cast<void*>(base + offsetof(DrawInstance, model) + column * sizeof(Vec4)));
    }
    VertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, kInstanceStride,
                        reinterpret_cast<void*>(base + offsetof(DrawInstance, color)));
    VertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, kInstanceStride,
                        reinterpret_cast<void*>(base + offsetof(DrawInstance, uvTransform)));
    DrawElementsInstanced(GL_TRIANGLES, s.indexCount, GL_UNSIGNED_INT, nullptr,
                          static_cast<GLsizei>(batch.count));
    ++drawCalls_;
    triangles_ += static_cast<long long>(s.indexCount / 3) * batch.count;
  }
  if (blending) {
    Disable(GL_BLEND);
    DepthMask(GL_TRUE);
  }
  BindVertexArray(0);
}

}  // namespace engine::gl
