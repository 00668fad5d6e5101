/*
 * Links a renderer's shape, colour and texture to described data, where shapes and textures go by
 * name. Texture writes pass through SetTexture, which keeps the name and its library id in step.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/core/description.h"
#include "engine/core/log.h"
#include "engine/render/color_field.h"
#include "engine/render/texture_library.h"

namespace engine {

void MeshRenderer::Describe(Description<MeshRenderer>& d) {
  d.Property(
      "shape", [](MeshRenderer* r) { return std::string(ShapeName(r->shape)); },
      [](MeshRenderer* r, std::string name) {
        if (!ShapeFromName(name, &r->shape)) LogWarning("MeshRenderer: no shape named '{}'", name);
      });
  d.Property(
      "color", [](MeshRenderer* r) { return ColorToList(r->color); },
      [](MeshRenderer* r, std::vector<float> v) { r->color = ColorFromList(v, r->color); });
  d.Property(
      "texture", [](MeshRenderer* r) { return r->texture(); },
      [](MeshRenderer* r, std::string name) { r->SetTexture(std::move(name)); });
}

void MeshRenderer::SetTexture(std::string name) {
  // The id is looked up before the name is moved away; in the other order the lookup would read a
  // moved-from string.
  textureId_ = TextureLibrary::Instance().IdOf(name);
  texture_ = std::move(name);
}

}  // namespace engine
