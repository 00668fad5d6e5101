/*
 * Hands out table slots, reusing the most recently freed index before growing the table.
 */
#include "engine/core/handle.h"

namespace engine::handles {

Handle Acquire(void* target) {
  Table& table = TheTable();
  std::uint32_t index;
  if (!table.free.empty()) {
    index = table.free.back();
    table.free.pop_back();
  } else {
    index = static_cast<std::uint32_t>(table.slots.size());
    table.slots.emplace_back();
  }
  Slot& slot = table.slots[index];
  slot.target = target;
  return Handle{index, slot.generation};
}

void Release(Handle handle) {
  Table& table = TheTable();
  if (handle.generation == 0 || handle.index >= table.slots.size()) return;
  Slot& slot = table.slots[handle.index];
  // Releasing a handle twice does nothing: the first call moves generation 1 to 2, so the second
  // no longer matches and the index is not freed again.
  if (slot.generation != handle.generation) return;
  slot.target = nullptr;
  if (++slot.generation == 0) slot.generation = 1;  // 0 stays "no object"
  table.free.push_back(handle.index);
}

}  // namespace engine::handles
