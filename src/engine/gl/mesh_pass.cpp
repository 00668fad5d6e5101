#include "engine/gl/mesh_pass.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include <glm/gtc/type_ptr.hpp>

namespace engine::gl {

namespace {

// Light is worked out per vertex: for the flat faces of boxes and planes that is exact (a
// directional light, one normal a face), for the round shapes close enough, and it keeps the
// per-pixel work of a software renderer small. Fog stays per pixel: a ground plane is two
// triangles a kilometre long.
// What both vertex shaders share: reading an instance, lighting and fogging a vertex.
const char* kVertexCommon = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in float aCopy;  // which copy of the mesh this vertex belongs to
// Six texels an instance: the model matrix's columns, the colour, the uv transform.
uniform samplerBuffer uInstances;
uniform int uFirst;
uniform mat4 uViewProjection;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCamera;
out vec2 vUv;
out vec4 vColor;
out vec3 vFromCamera;
mat4 model;
vec4 iColor;
vec4 iUv;
void ReadInstance() {
  int base = (uFirst + int(aCopy)) * 6;
  model = mat4(texelFetch(uInstances, base), texelFetch(uInstances, base + 1),
               texelFetch(uInstances, base + 2), texelFetch(uInstances, base + 3));
  iColor = texelFetch(uInstances, base + 4);
  iUv = texelFetch(uInstances, base + 5);
}
void Finish(vec3 world, vec3 normal) {
  float diffuse = max(dot(normal, -uLightDir), 0.0);
  vColor = vec4(iColor.rgb * (uAmbient + uLightColor * diffuse), iColor.a);
  // Mesh v grows upwards on a face, texture rows are stored top first.
  vUv = vec2(aUv.x, 1.0 - aUv.y) * iUv.xy + iUv.zw;
  vFromCamera = world - uCamera;
  gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

const char* kSolidVertexMain = R"(
void main() {
  ReadInstance();
  vec4 world = model * vec4(aPosition, 1.0);
  // Scale and rotation without shear: the inverse transpose is the matrix over each axis's
  // squared length.
  vec3 s2 = vec3(dot(model[0].xyz, model[0].xyz), dot(model[1].xyz, model[1].xyz),
                 dot(model[2].xyz, model[2].xyz));
  Finish(world.xyz, normalize(mat3(model) * (aNormal / max(s2, vec3(1e-12)))));
}
)";

// The outline of a round shape, turned about the shape's axis (its local Y) to face the
// camera and stretched to the shape's silhouette from there: its radius across, and along the
// axis the straight wall foreshortened plus a rounded end, an ellipse's reach at that angle.
const char* kFacingVertexMain = R"(
uniform vec2 uReach;   // of the wall and of a rounded end, in lengths of the Y axis
uniform vec4 uFacing;  // xyz: towards an orthographic camera; w: 1 to face uCamera instead
void main() {
  ReadInstance();
  vec3 centre = model[3].xyz;
  vec3 axis = model[1].xyz;
  float axisLength = length(axis);
  vec3 toCamera = normalize(mix(uFacing.xyz, uCamera - centre, uFacing.w));
  float along = dot(axis, toCamera) / max(axisLength, 1e-12);
  vec3 across = cross(axis, toCamera);
  // Looking down the axis, any direction across it will do.
  vec3 anyAcross = cross(abs(toCamera.y) < 0.9 ? vec3(0, 1, 0) : vec3(1, 0, 0), toCamera);
  across = normalize(length(across) > 1e-4 * axisLength ? across : anyAcross);
  vec3 up = cross(toCamera, across);
  float side = sqrt(max(1.0 - along * along, 0.0));
  float radius = 0.5 * max(length(model[0].xyz), length(model[2].xyz));
  float wall = uReach.x * axisLength * side;
  float endAlong = uReach.y * axisLength * side;
  float end = sqrt(endAlong * endAlong + radius * radius * along * along);
  vec3 world = centre + across * (aPosition.x * radius) + up * (aPosition.z * wall + aPosition.y * end);
  // The outline's normals lean out from its middle and towards the camera, so that it
  // lights, on average, as the round solid it stands for.
  vec3 normal = normalize(across * aNormal.x + up * aNormal.y + toCamera * aNormal.z);
  Finish(world, normal);
}
)";

// Built once for each way of texturing and fogging: a software renderer runs the fragment
// shader for every pixel of every shape, and a texture read or a branch on the fog mode there
// costs it more than the rest of the shader. TEXTURED and FOG_MODE are defined before it.
const char* kFragmentBody = R"(
in vec2 vUv;
in vec4 vColor;
in vec3 vFromCamera;
uniform sampler2D uTexture;
uniform vec3 uFog;  // exponential density; linear: the scale and offset from distance to fog
uniform vec3 uFogColor;
out vec4 outColor;
void main() {
#if TEXTURED
  vec4 c = texture(uTexture, vUv) * vColor;
#else
  vec4 c = vColor;
#endif
#if FOG_MODE == 0
  outColor = c;
#else
  float d = length(vFromCamera);
#if FOG_MODE == 1
  float fog = clamp(d * uFog.y + uFog.z, 0.0, 1.0);
#elif FOG_MODE == 2
  float fog = 1.0 - exp(-uFog.x * d);
#else
  float x = uFog.x * d;
  float fog = 1.0 - exp(-x * x);
#endif
  outColor = vec4(mix(c.rgb, uFogColor, fog), c.a);
#endif
}
)";

// Measured on llvmpipe: flushing every 2,500 to 20,000 triangles takes a fifth to a third off
// a race frame, which otherwise is binned whole before a pixel of it is drawn.
constexpr long long kTrianglesPerFlush = 5000;

constexpr std::size_t kTexelsPerInstance = 6;
static_assert(sizeof(DrawInstance) == kTexelsPerInstance * sizeof(Vec4),
              "an instance is read as six RGBA float texels");
// How many vertices one shape's copies add up to at most: enough copies of a small shape for
// a batch of hundreds in one draw, a few megabytes for all the shapes together.
constexpr std::size_t kMostCopiedVertices = 8192;
constexpr std::size_t kMostCopies = 1024;

struct CopiedVertex {
  MeshVertex vertex;
  float copy;
};

}  // namespace

MeshPass::~MeshPass() {
  if (!DeleteBuffers) return;
  for (ShapeBuffers& s : shapes_) {
    if (s.vao) DeleteVertexArrays(1, &s.vao);
    if (s.vertices) DeleteBuffers(1, &s.vertices);
    if (s.indices) DeleteBuffers(1, &s.indices);
  }
  if (instances_) DeleteBuffers(1, &instances_);
  if (instanceTexture_) DeleteTextures(1, &instanceTexture_);
}

bool MeshPass::Program::Build(const std::string& name, const std::string& vertexSource,
                              const std::string& fragmentSource, std::string* error) {
  if (!program.Build(name, vertexSource.c_str(), fragmentSource.c_str(), error)) return false;
  uViewProjection = program.Uniform("uViewProjection");
  uTexture = program.Uniform("uTexture");
  uLightDir = program.Uniform("uLightDir");
  uLightColor = program.Uniform("uLightColor");
  uAmbient = program.Uniform("uAmbient");
  uCamera = program.Uniform("uCamera");
  uFog = program.Uniform("uFog");
  uFogColor = program.Uniform("uFogColor");
  uInstances = program.Uniform("uInstances");
  uFirst = program.Uniform("uFirst");
  uReach = program.Uniform("uReach");
  uFacing = program.Uniform("uFacing");
  return true;
}

std::size_t MeshPass::ProgramIndex(bool facing, bool textured, int fogMode) {
  return (static_cast<std::size_t>(facing) * 2 + static_cast<std::size_t>(textured)) * kFogModes +
         static_cast<std::size_t>(fogMode);
}

bool MeshPass::Init(std::string* error) {
  for (bool facing : {false, true}) {
    const std::string vertex =
        std::string(kVertexCommon) + (facing ? kFacingVertexMain : kSolidVertexMain);
    for (bool textured : {false, true}) {
      for (int fog = 0; fog < kFogModes; ++fog) {
        const std::string fragment = "#version 330 core\n#define TEXTURED " +
                                     std::to_string(textured ? 1 : 0) + "\n#define FOG_MODE " +
                                     std::to_string(fog) + "\n" + kFragmentBody;
        const std::string name = std::string(facing ? "facing outline" : "mesh") +
                                 (textured ? ", textured" : "") + ", fog mode " +
                                 std::to_string(fog);
        if (!programs_[ProgramIndex(facing, textured, fog)].Build(name, vertex, fragment, error))
          return false;
      }
    }
  }

  GLint texels = 0;
  GetIntegerv(GL_MAX_TEXTURE_BUFFER_SIZE, &texels);
  mostInstances_ = static_cast<std::uint32_t>(std::max<GLint>(texels, 0) / kTexelsPerInstance);
  if (mostInstances_ == 0) {
    *error = "the GL context offers no texture buffers";
    return false;
  }
  GenBuffers(1, &instances_);
  GenTextures(1, &instanceTexture_);
  BindBuffer(GL_TEXTURE_BUFFER, instances_);
  BindTexture(GL_TEXTURE_BUFFER, instanceTexture_);
  TexBuffer(GL_TEXTURE_BUFFER, GL_RGBA32F, instances_);
  BindTexture(GL_TEXTURE_BUFFER, 0);

  std::vector<CopiedVertex> vertices;
  std::vector<std::uint32_t> indices;
  for (std::size_t i = 0; i < shapes_.size(); ++i) {
    const auto shape = static_cast<PrimitiveShape>(i / kMeshDetailCount);
    const auto detail = static_cast<MeshDetail>(i % kMeshDetailCount);
    const MeshData& mesh = DrawnMesh(shape, detail);
    ShapeBuffers& s = shapes_[i];
    const std::size_t perCopy = std::max<std::size_t>(mesh.vertices.size(), 1);
    s.copies = static_cast<std::uint32_t>(
        std::clamp<std::size_t>(kMostCopiedVertices / perCopy, 1, kMostCopies));
    vertices.clear();
    indices.clear();
    for (std::uint32_t c = 0; c < s.copies; ++c) {
      const auto offset = static_cast<std::uint32_t>(vertices.size());
      for (const MeshVertex& v : mesh.vertices) vertices.push_back({v, static_cast<float>(c)});
      for (std::uint32_t index : mesh.indices) indices.push_back(offset + index);
    }
    GenVertexArrays(1, &s.vao);
    BindVertexArray(s.vao);
    GenBuffers(1, &s.vertices);
    BindBuffer(GL_ARRAY_BUFFER, s.vertices);
    BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(CopiedVertex)),
               vertices.data(), GL_STATIC_DRAW);
    const GLsizei stride = sizeof(CopiedVertex);
    EnableVertexAttribArray(0);
    VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    EnableVertexAttribArray(1);
    VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    EnableVertexAttribArray(2);
    VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
    EnableVertexAttribArray(3);
    VertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(CopiedVertex, copy)));
    GenBuffers(1, &s.indices);
    BindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.indices);
    BufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
               GL_STATIC_DRAW);
    s.indexCount = static_cast<GLsizei>(mesh.indices.size());
  }
  BindVertexArray(0);
  return true;
}

std::uint32_t MeshPass::Reach(const CameraDrawList& list, std::uint32_t first,
                              std::uint32_t count) {
  if (first < uploadedFirst_ || first + count > uploadedFirst_ + uploadedCount_) {
    // Only a camera with more instances than the buffer can address uploads more than once.
    const auto total = static_cast<std::uint32_t>(list.instances.size());
    uploadedFirst_ = first;
    uploadedCount_ = std::min(total - first, mostInstances_);
    const std::size_t bytes = std::size_t{uploadedCount_} * sizeof(DrawInstance);
    BindBuffer(GL_TEXTURE_BUFFER, instances_);
    // The old contents are orphaned, not waited on.
    if (bytes > instanceCapacity_) instanceCapacity_ = bytes * 2;
    BufferData(GL_TEXTURE_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr,
               GL_STREAM_DRAW);
    BufferSubData(GL_TEXTURE_BUFFER, 0, static_cast<GLsizeiptr>(bytes),
                  list.instances.data() + first);
  }
  return first - uploadedFirst_;
}

void MeshPass::SetCameraUniforms(const Program& p, const SceneFrame& frame,
                                 const CameraSetup& camera) {
  UniformMatrix4fv(p.uViewProjection, 1, GL_FALSE, glm::value_ptr(camera.viewProjection));
  Uniform1i(p.uTexture, 0);
  const Vec3 lightColor = frame.hasLight ? frame.lightColor : Vec3(0.0f);
  Uniform3fv(p.uLightDir, 1, glm::value_ptr(frame.lightDirection));
  Uniform3fv(p.uLightColor, 1, glm::value_ptr(lightColor));
  Uniform3fv(p.uAmbient, 1, glm::value_ptr(frame.ambient));
  Uniform3fv(p.uCamera, 1, glm::value_ptr(camera.position));
  // Linear fog as a scale and offset of the distance; when it ends where it starts, a step
  // there.
  const float span = frame.fogEnd - frame.fogStart;
  const float scale = span > 0.0f ? 1.0f / span : 1e6f;
  const float offset = span > 0.0f ? -frame.fogStart / span : -frame.fogEnd * 1e6f;
  Uniform3f(p.uFog, frame.fogDensity, scale, offset);
  Uniform3fv(p.uFogColor, 1, glm::value_ptr(frame.fogColor));
  Uniform1i(p.uInstances, 1);
  if (p.uFacing >= 0) {
    // An orthographic camera sees every shape from the same side: against its view, which is
    // the camera's own Z in GL's view space.
    const Vec3 back = glm::normalize(Vec3(glm::inverse(camera.view)[2]));
    const Vec4 facing = camera.perspective ? Vec4(0, 0, 0, 1) : Vec4(back, 0);
    Uniform4fv(p.uFacing, 1, glm::value_ptr(facing));
  }
}

void MeshPass::Draw(const SceneFrame& frame, const CameraSetup& camera, const CameraDrawList& list,
                    TextureCache& textures) {
  drawCalls_ = 0;
  triangles_ = 0;
  if (list.batches.empty()) return;
  const int fogMode = frame.fog ? static_cast<int>(frame.fogMode) + 1 : 0;
  // A program gets this camera's uniforms when first used for it.
  std::array<bool, kProgramCount> ready{};
  const Program* program = nullptr;
  ActiveTexture(GL_TEXTURE1);
  BindTexture(GL_TEXTURE_BUFFER, instanceTexture_);
  ActiveTexture(GL_TEXTURE0);
  uploadedFirst_ = 0;
  uploadedCount_ = 0;  // every camera's list is a new one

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
    const bool facing = DrawnFacingCamera(batch.key.shape, batch.key.detail);
    const bool textured = batch.key.textureId != 0;
    const std::size_t wanted = ProgramIndex(facing, textured, batch.key.unfogged ? 0 : fogMode);
    if (program != &programs_[wanted]) {
      program = &programs_[wanted];
      UseProgram(program->program.id());
      if (!ready[wanted]) {
        SetCameraUniforms(*program, frame, camera);
        ready[wanted] = true;
      }
    }
    if (facing) {
      const Vec2 reach = FacingReach(batch.key.shape);
      Uniform2f(program->uReach, reach.x, reach.y);
    }
    const ShapeBuffers& s = shapes_[static_cast<std::size_t>(batch.key.shape) * kMeshDetailCount +
                                    static_cast<std::size_t>(batch.key.detail)];
    BindVertexArray(s.vao);
    if (textured) BindTexture(GL_TEXTURE_2D, textures.Library(batch.key.textureId));
    const std::uint32_t most = std::min(s.copies, mostInstances_);
    for (std::uint32_t done = 0; done < batch.count;) {
      const std::uint32_t n = std::min(most, batch.count - done);
      Uniform1i(program->uFirst, static_cast<GLint>(Reach(list, batch.first + done, n)));
      DrawElements(GL_TRIANGLES, s.indexCount * static_cast<GLsizei>(n), GL_UNSIGNED_INT, nullptr);
      ++drawCalls_;
      done += n;
      unflushedTriangles_ += static_cast<long long>(s.indexCount / 3) * n;
      if (unflushedTriangles_ >= kTrianglesPerFlush) {
        Flush();
        unflushedTriangles_ = 0;
      }
    }
    triangles_ += static_cast<long long>(s.indexCount / 3) * batch.count;
  }
  if (blending) {
    Disable(GL_BLEND);
    DepthMask(GL_TRUE);
  }
  BindVertexArray(0);
}

}  // namespace engine::gl
