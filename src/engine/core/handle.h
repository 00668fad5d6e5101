#pragma once
// Handles of scene objects and behaviours: a slot in one table and the slot's generation.
// When an object goes its slot's generation moves on, so an old handle finds nothing even
// when a new object was made at the same address. Main thread only, like all game state.

#include <cstdint>
#include <vector>

namespace engine {

struct Handle {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;  // 0: no object
  bool operator==(const Handle&) const = default;
};

namespace handles {

struct Slot {
  void* target = nullptr;
  std::uint32_t generation = 1;
};

struct Table {
  std::vector<Slot> slots;
  std::vector<std::uint32_t> free;
};

// Never destroyed: objects may outlive static teardown.
inline Table& TheTable() {
  static Table* table = new Table();
  return *table;
}

Handle Acquire(void* target);
void Release(Handle handle);

// The object the handle was given to, or null once it has gone.
inline void* Resolve(Handle handle) {
  const Table& table = TheTable();
  if (handle.generation == 0 || handle.index >= table.slots.size()) return nullptr;
  const Slot& slot = table.slots[handle.index];
  return slot.generation == handle.generation ? slot.target : nullptr;
}

}  // namespace handles
}  // namespace engine
