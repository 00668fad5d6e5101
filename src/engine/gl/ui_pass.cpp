/*
 * Plays a UiGeometry's commands through one small textured shader, with one DrawArrays call per
 * command. Init builds the program and records the vertex layout in a vertex array, and must have
 * succeeded before Draw. Draw uploads all vertices in one go, then each command binds its texture
 * and draws its own range of that shared buffer, so later commands paint over earlier ones.
 */
#include "engine/gl/ui_pass.h"

#include <cstddef>

namespace engine::gl {

namespace {

// Maps drawable pixels to clip space without flipping y, so positions count from the bottom-left
// corner. At 1280 wide, x = 640 gives 640 / 1280 * 2 - 1 = 0, the centre.
const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kFragmentShader = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 outColor;
void main() { outColor = texture(uTexture, vUv) * vColor; }
)";

}  // namespace

UiPass::~UiPass() {
  // Without a loaded delete function there is nothing to free the objects with.
  if (!DeleteBuffers) return;
  if (vao_) DeleteVertexArrays(1, &vao_);
  if (vertices_) DeleteBuffers(1, &vertices_);
}

bool UiPass::Init(std::string* error) {
  if (!program_.Build("ui", kVertexShader, kFragmentShader, error)) return false;
  uScreen_ = program_.Uniform("uScreen");
  uTexture_ = program_.Uniform("uTexture");
  GenVertexArrays(1, &vao_);
  BindVertexArray(vao_);
  GenBuffers(1, &vertices_);
  // VertexAttribPointer records the buffer bound at that moment, so this bind has to come before
  // the layout calls.
  BindBuffer(GL_ARRAY_BUFFER, vertices_);
  const GLsizei stride = sizeof(UiVertex);
  EnableVertexAttribArray(0);
  VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                      reinterpret_cast<void*>(offsetof(UiVertex, position)));
  EnableVertexAttribArray(1);
  VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                      reinterpret_cast<void*>(offsetof(UiVertex, uv)));
  EnableVertexAttribArray(2);
  VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                      reinterpret_cast<void*>(offsetof(UiVertex, color)));
  BindVertexArray(0);
  return true;
}

void UiPass::Draw(const UiGeometry& geometry, int width, int height) {
  // Reset before the early return, so an empty frame reports 0 instead of the previous count.
  drawCalls_ = 0;
  if (geometry.commands().empty() || width <= 0 || height <= 0) return;
  Viewport(0, 0, width, height);
  Disable(GL_DEPTH_TEST);
  Disable(GL_CULL_FACE);
  Enable(GL_BLEND);
  // Alpha uses GL_ONE as its source factor so an opaque target stays opaque: 0.5 over 1.0 gives
  // 0.5 + 1.0 * 0.5 = 1.0.
  BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  UseProgram(program_.id());
  Uniform1i(uTexture_, 0);
  Uniform2f(uScreen_, static_cast<GLfloat>(width), static_cast<GLfloat>(height));
  BindVertexArray(vao_);
  BindBuffer(GL_ARRAY_BUFFER, vertices_);
  const std::size_t bytes = geometry.vertices().size() * sizeof(UiVertex);
  // Growing to twice the need, say 6000 bytes for 3000, keeps slightly larger frames from growing
  // it again.
  if (bytes > capacity_) capacity_ = bytes * 2;
  // Passing null asks for fresh storage each frame, so the driver need not wait for draws still
  // reading the old contents.
  BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
  BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), geometry.vertices().data());
  ActiveTexture(GL_TEXTURE0);
  for (const UiCommand& c : geometry.commands()) {
    BindTexture(GL_TEXTURE_2D, c.texture);
    DrawArrays(GL_TRIANGLES, static_cast<GLint>(c.firstVertex),
               static_cast<GLsizei>(c.vertexCount));
    ++drawCalls_;
  }
  BindVertexArray(0);
  Disable(GL_BLEND);
}

}  // namespace engine::gl
