#pragma once
// Draws one primitive shape at its object's transform, in a colour, optionally textured.
// Composite shapes are children with renderers of their own.

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/render/primitive_mesh.h"

namespace engine {

class MeshRenderer : public Behaviour {
  DV_BEHAVIOUR(MeshRenderer, Behaviour)
 public:
  static void Describe(Description<MeshRenderer>& d);

  MeshRenderer() = default;
  explicit MeshRenderer(PrimitiveShape shape, const Vec4& color = Vec4(1.0f))
      : shape(shape), color(color) {}

  PrimitiveShape shape = PrimitiveShape::Box;
  Vec4 color{1.0f};  // alpha below 1 draws blended, after the opaque shapes
  // How often the texture repeats across a face, and where it starts.
  Vec2 textureScale{1.0f};
  Vec2 textureOffset{0.0f};

  // A name from the TextureLibrary; empty for none.
  const std::string& texture() const { return texture_; }
  void SetTexture(std::string name);
  int textureId() const { return textureId_; }

 private:
  std::string texture_;
  int textureId_ = 0;
};

}  // namespace engine
