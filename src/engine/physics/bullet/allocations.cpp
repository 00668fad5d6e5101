// Bullet allocates through its own hooks, not operator new. Its small blocks (collision
// algorithms' child lists, manifold arrays, pair caches) come and go as bodies pass each
// other, so they are recycled here rather than returned to the heap: a race's steady step
// then allocates nothing, which the benchmark checks by the count kept here.

#include <LinearMath/btAlignedAllocator.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <new>

#include "engine/physics/physics.h"

namespace engine {

namespace {

constexpr std::size_t kGranule = 16;
constexpr std::size_t kClasses = 32;  // blocks of up to 512 bytes are recycled
constexpr std::uint32_t kMagic = 0xB1E55ED5u;

struct alignas(16) Header {
  std::uint32_t magic;
  std::uint32_t sizeClass;  // 0: a large block, straight from the heap
};
static_assert(sizeof(Header) == 16);

struct FreeBlock {
  FreeBlock* next;
};

std::mutex lock;  // Bullet runs on the main thread; this only guards against surprises
FreeBlock* freeLists[kClasses + 1] = {};
std::atomic<std::uint64_t> heapAllocations{0};

void* Allocate(std::size_t size) {
  const std::size_t sizeClass = size == 0 ? 1 : (size + kGranule - 1) / kGranule;
  const bool small = sizeClass <= kClasses;
  if (small) {
    std::lock_guard<std::mutex> hold(lock);
    if (FreeBlock* b = freeLists[sizeClass]) {
      freeLists[sizeClass] = b->next;
      return b;
    }
  }
  heapAllocations.fetch_add(1, std::memory_order_relaxed);
  const std::size_t bytes = small ? sizeClass * kGranule : size;
  auto* h = static_cast<Header*>(std::malloc(sizeof(Header) + bytes));
  if (!h) return nullptr;
  h->magic = kMagic;
  h->sizeClass = small ? static_cast<std::uint32_t>(sizeClass) : 0u;
  return h + 1;
}

void Release(void* p) {
  if (!p) return;
  Header* h = static_cast<Header*>(p) - 1;
  if (h->magic != kMagic) return std::free(p);  // allocated before these hooks went in
  if (h->sizeClass == 0) {
    h->magic = 0;
    return std::free(h);
  }
  std::lock_guard<std::mutex> hold(lock);
  auto* b = static_cast<FreeBlock*>(p);
  b->next = freeLists[h->sizeClass];
  freeLists[h->sizeClass] = b;
}

// In place before main, ahead of any Bullet object.
const bool installed = [] {
  btAlignedAllocSetCustom(&Allocate, &Release);
  return true;
}();

}  // namespace

std::uint64_t Physics::bulletHeapAllocations() {
  (void)installed;
  return heapAllocations.load(std::memory_order_relaxed);
}

}  // namespace engine
