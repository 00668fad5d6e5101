#pragma once
// A picture field described by its name, as Image::sprite is: scene data and the driver set
// a picture by the name the renderer knows it under.

#include <string>

#include "engine/core/type_info.h"
#include "engine/ui/sprite.h"

namespace progress {

template <class T>
void DescribeSpriteField(engine::Description<T>& d, std::string name, engine::Sprite T::*member) {
  d.Property(
      std::move(name), [member](T* self) { return (self->*member).name; },
      [member](T* self, std::string picture) {
        self->*member = engine::Sprite::Named(std::move(picture));
      });
}

}  // namespace progress
