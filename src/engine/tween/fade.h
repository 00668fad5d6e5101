#pragma once
// What a fade tween can fade: component types registered with how to read and write their
// alpha. The UI's graphics (Image, Text) are registered already (ui_fade.h); any other type
// with an alpha registers once, before its first fade:
//
//   engine::RegisterFadeable<MyTint>();   // has float alpha() const and SetAlpha(float)
//
// Registration covers the type and every type derived from it (by the class descriptions).

#include <functional>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/type_info.h"

namespace engine {

class GameObject;

struct AlphaAccess {
  std::function<float(Behaviour&)> get;
  std::function<void(Behaviour&, float)> set;
};

// A later registration of the same type replaces the earlier one.
void RegisterFadeable(const TypeInfo& type, AlphaAccess access);

// For a type with `float alpha() const` and `void SetAlpha(float)`.
template <class T>
void RegisterFadeable() {
  RegisterFadeable(TypeOf<T>(), AlphaAccess{[](Behaviour& b) {
                                              auto* t = dynamic_cast<T*>(&b);
                                              return t ? static_cast<float>(t->alpha()) : 1.0f;
                                            },
                                            [](Behaviour& b, float a) {
                                              if (auto* t = dynamic_cast<T*>(&b)) t->SetAlpha(a);
                                            }});
}

struct Fadeable {
  Behaviour* component = nullptr;
  const AlphaAccess* access = nullptr;
};

// The object's fadeable components, then (when asked) its descendants', active or not.
std::vector<Fadeable> FadeablesOf(const GameObject& object, bool includeChildren);

}  // namespace engine
