#pragma once
// Storage for behaviours: size classes carved from large blocks, so the behaviours created
// together sit together in memory and a frame's dispatch walks them without cache misses.

#include <cstddef>

namespace engine::component_pool {

void* Allocate(std::size_t size);
void Free(void* p, std::size_t size) noexcept;

}  // namespace engine::component_pool
