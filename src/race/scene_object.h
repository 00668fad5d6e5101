#pragma once
// Showing and hiding the scene objects that the race's behaviours hold in their fields. A field
// the scene left empty, or whose object is gone, is passed over: a missing popup never stops a
// race.

namespace engine {
class GameObject;
}  // namespace engine

namespace race {

// Whether the field names an object that still exists.
bool Exists(const engine::GameObject* object);
void SetShown(engine::GameObject* object, bool shown);
// The object's own active flag; false for an empty field.
bool IsShown(const engine::GameObject* object);

}  // namespace race
