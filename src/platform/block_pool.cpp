// Per-thread free lists of small memory blocks.
#include "platform/block_pool.h"

#include <new>

namespace chipfall::block_pool {
namespace {

// Builds with AddressSanitizer (or with CHIPFALL_NO_POOL, for valgrind) keep every block on the
// heap, so that a use after release, or a read of memory never written, is still caught there.
#if defined(__SANITIZE_ADDRESS__) || defined(CHIPFALL_NO_POOL)
constexpr bool kPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
#else
constexpr bool kPooled = true;
#endif

/// Block sizes are multiples of this; the classes cover sizes up to kClasses * kGrain.
constexpr std::size_t kGrain = 64;
constexpr std::size_t kClasses = 32;

struct FreeBlock {
  FreeBlock* next;
};

/// The lists of this thread, read without an initialisation guard.
struct Lists {
  FreeBlock* heads[kClasses];
  /// Set once the thread's lists have been freed at its exit.
  bool gone;
  bool reaperArmed;
};
constinit thread_local Lists lists{};

/// Frees the blocks of the lists when the thread ends.
struct Reaper {
  ~Reaper() {
    for (FreeBlock*& head : lists.heads) {
      while (head) {
        FreeBlock* next = head->next;
        ::operator delete(head);
        head = next;
      }
    }
    lists.gone = true;
  }
};

void ArmReaper() {
  static thread_local Reaper reaper;
  (void)reaper;
  lists.reaperArmed = true;
}

std::size_t ClassOf(std::size_t size) {
  return size == 0 ? 0 : (size - 1) / kGrain;
}

}  // namespace

void* Allocate(std::size_t size) {
  std::size_t c = ClassOf(size);
  if (!kPooled || c >= kClasses || lists.gone) return ::operator new(size);
  if (FreeBlock* b = lists.heads[c]) {
    lists.heads[c] = b->next;
    return b;
  }
  if (!lists.reaperArmed) ArmReaper();
  return ::operator new((c + 1) * kGrain);
}

void Release(void* block, std::size_t size) noexcept {
  if (!block) return;
  std::size_t c = ClassOf(size);
  if (!kPooled || c >= kClasses || lists.gone) {
    ::operator delete(block);
    return;
  }
  auto* b = static_cast<FreeBlock*>(block);
  b->next = lists.heads[c];
  lists.heads[c] = b;
}

}  // namespace chipfall::block_pool
