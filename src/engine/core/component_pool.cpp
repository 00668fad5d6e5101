#include "engine/core/component_pool.h"

#include <cstdlib>
#include <mutex>
#include <new>
#include <vector>

// Under AddressSanitizer a block the pool holds but has not handed out is poisoned, so a
// behaviour read after it was destroyed is reported like any heap use after free.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define DRAVOLIN_POOL_POISON 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define DRAVOLIN_POOL_POISON 1
#endif
#ifdef DRAVOLIN_POOL_POISON
#include <sanitizer/asan_interface.h>
#define POOL_POISON(p, n) ASAN_POISON_MEMORY_REGION((p), (n))
#define POOL_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION((p), (n))
#else
#define POOL_POISON(p, n) ((void)(p), (void)(n))
#define POOL_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace engine::component_pool {
namespace {

constexpr std::size_t kGranule = 16;
constexpr std::size_t kLargest = 1024;  // bigger behaviours go to the general heap
constexpr std::size_t kClasses = kLargest / kGranule;
constexpr std::size_t kBlockBytes = 64 * 1024;

struct FreeNode {
  FreeNode* next;
};

struct Pool {
  std::mutex mutex;
  FreeNode* freeLists[kClasses] = {};
  char* bump[kClasses] = {};
  std::size_t left[kClasses] = {};
  std::vector<void*> blocks;  // kept for the life of the process
};

Pool& ThePool() {
  static Pool* pool = new Pool();  // never destroyed: behaviours may outlive static teardown
  return *pool;
}

std::size_t ClassOf(std::size_t size) {
  return (size + kGranule - 1) / kGranule - 1;
}

}  // namespace

void* Allocate(std::size_t size) {
  if (size == 0) size = 1;
  if (size > kLargest) {
    if (void* p = std::malloc(size)) return p;
    throw std::bad_alloc();
  }
  const std::size_t c = ClassOf(size);
  const std::size_t bytes = (c + 1) * kGranule;
  Pool& pool = ThePool();
  std::lock_guard lock(pool.mutex);
  if (FreeNode* node = pool.freeLists[c]) {
    POOL_UNPOISON(node, bytes);
    pool.freeLists[c] = node->next;
    return node;
  }
  if (pool.left[c] < bytes) {
    void* block = std::malloc(kBlockBytes);
    if (!block) throw std::bad_alloc();
    POOL_POISON(block, kBlockBytes);
    pool.blocks.push_back(block);
    pool.bump[c] = static_cast<char*>(block);
    pool.left[c] = kBlockBytes;
  }
  void* p = pool.bump[c];
  pool.bump[c] += bytes;
  pool.left[c] -= bytes;
  POOL_UNPOISON(p, bytes);
  return p;
}

void Free(void* p, std::size_t size) noexcept {
  if (!p) return;
  if (size == 0) size = 1;
  if (size > kLargest) {
    std::free(p);
    return;
  }
  Pool& pool = ThePool();
  std::lock_guard lock(pool.mutex);
  auto* node = static_cast<FreeNode*>(p);
  const std::size_t c = ClassOf(size);
  node->next = pool.freeLists[c];
  pool.freeLists[c] = node;
  POOL_POISON(p, (c + 1) * kGranule);
}

}  // namespace engine::component_pool
