#pragma once
// Draws UI geometry over the whole window, in order, with alpha blending and no depth.

#include <string>

#include "engine/gl/shader_program.h"
#include "engine/render/ui_geometry.h"

namespace engine::gl {

class UiPass {
 public:
  UiPass() = default;
  ~UiPass();
  UiPass(const UiPass&) = delete;
  UiPass& operator=(const UiPass&) = delete;

  bool Init(std::string* error);
  void Draw(const UiGeometry& geometry, int width, int height);
  int drawCalls() const { return drawCalls_; }

 private:
  ShaderProgram program_;
  GLuint vao_ = 0, vertices_ = 0;
  std::size_t capacity_ = 0;
  GLint uScreen_ = -1, uTexture_ = -1;
  int drawCalls_ = 0;
};

}  // namespace engine::gl
