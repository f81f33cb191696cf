// Global memory: handles to blocks that are locked for access and may move while unlocked.
#include <cstdlib>
#include <cstring>

#if defined(__SANITIZE_ADDRESS__)
#define ZEPTAL_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZEPTAL_ASAN 1
#endif
#endif
#ifdef ZEPTAL_ASAN
#include <sanitizer/asan_interface.h>
#endif

#include <zeptal/platform/kernel/api_boundary.h>
#include <zeptal/platform/kernel/scope_guard.h>

#include "system_state.h"

namespace zeptal {

namespace {
// A block larger than this cannot be had, as no Windows 3.1 machine could give it.
constexpr DWORD kLargestBlock = 0x20000000;

bool InjectedFailure(System::State* s) {
  return s->global_fail_nth && --s->global_fail_nth == 0;
}

GlobalBlock* Find(System::State* s, HGLOBAL mem) {
  auto it = s->blocks.find(mem);
  return it == s->blocks.end() ? nullptr : &it->second;
}

// Every block's bytes start this far into their allocation. Large allocations come from the
// host as fresh pages with the allocator's 16-byte header first, so a block would start 16
// bytes into a page; file data then moves between page-cache bytes at file offset 14 (behind
// a bitmap file's header) and block bytes 2 further on in their page, a relative placement
// that the host's bulk copy handles at a fraction of its speed. Starting the bytes 64 into
// the page keeps such transfers at full speed. The head room is kept unaddressable under
// AddressSanitizer, so a read before the block is still caught.
constexpr std::size_t kHeadRoom = 48;

BYTE* NewBytes(DWORD bytes, bool zero) {
  // Blocks end exactly where what was asked for ends, so a read one byte past the end is caught.
  std::size_t n = static_cast<std::size_t>(bytes) + kHeadRoom;
  auto* p = static_cast<BYTE*>(zero ? std::calloc(n, 1) : std::malloc(n));
  if (!p) return nullptr;
#ifdef ZEPTAL_ASAN
  ASAN_POISON_MEMORY_REGION(p, kHeadRoom);
#endif
  return p + kHeadRoom;
}

void FreeBytes(BYTE* data) {
  if (!data) return;
  BYTE* p = data - kHeadRoom;
#ifdef ZEPTAL_ASAN
  ASAN_UNPOISON_MEMORY_REGION(p, kHeadRoom);
#endif
  std::free(p);
}
}  // namespace

void FreeAllBlocks() {
  System::State* s = CurrentState();
  for (auto& [h, b] : s->blocks) FreeBytes(b.data);
  s->blocks.clear();
}

}  // namespace zeptal

using zeptal::CurrentState;
using zeptal::GlobalBlock;

HGLOBAL GlobalAlloc(UINT flags, DWORD bytes) {
  zeptal::System::State* s = CurrentState();
  if (!s || bytes > zeptal::kLargestBlock) return 0;
  if (bytes == 0 && !(flags & GMEM_MOVEABLE)) return 0;
  if (zeptal::InjectedFailure(s)) return 0;
  GlobalBlock block;
  block.flags = flags & (GMEM_MOVEABLE | GMEM_DISCARDABLE | GMEM_SHARE | GMEM_ZEROINIT);
  if (bytes == 0) {
    // A movable block of no size starts out discarded, as Windows makes it.
    block.discarded = true;
  } else {
    block.data = zeptal::NewBytes(bytes, flags & GMEM_ZEROINIT);
    if (!block.data) return 0;
    block.size = bytes;
  }
  HGLOBAL h = HGLOBAL(zeptal::NewHandle(zeptal::HandleKind::kGlobal));
  if (!h) {
    zeptal::FreeBytes(block.data);
    return 0;
  }
  // Without memory for the block's record the call fails and leaves nothing behind.
  return zeptal::GuardedCall(HGLOBAL{}, [&] {
    zeptal::ScopeFail unrecorded([&] {
      zeptal::ReleaseHandle(h);
      zeptal::FreeBytes(block.data);
    });
    s->blocks.emplace(h, block);
    return h;
  });
}

HGLOBAL GlobalReAlloc(HGLOBAL mem, DWORD bytes, UINT flags) {
  zeptal::System::State* s = CurrentState();
  if (!s) return 0;
  GlobalBlock* b = zeptal::Find(s, mem);
  if (!b) return 0;
  if (flags & GMEM_MODIFY) {
    if (flags & GMEM_DISCARDABLE)
      b->flags |= GMEM_DISCARDABLE;
    else
      b->flags &= static_cast<UINT>(~GMEM_DISCARDABLE);
    return mem;
  }
  if (bytes == 0) {
    // Discarding: only a movable block that nobody holds locked.
    if (!(flags & GMEM_MOVEABLE) || b->locks) return 0;
    zeptal::FreeBytes(b->data);
    b->data = nullptr;
    b->size = 0;
    b->discarded = true;
    return mem;
  }
  if (bytes > zeptal::kLargestBlock) return 0;
  if (bytes <= b->size && !b->discarded) {
    // Shrinking stays in place, so a lock taken earlier keeps its pointer.
    b->size = bytes;
    return mem;
  }
  if (b->locks) return 0;  // growing may move the block; a locked one cannot move
  if (zeptal::InjectedFailure(s)) return 0;
  bool zero = (flags | b->flags) & GMEM_ZEROINIT;
  BYTE* fresh = zeptal::NewBytes(bytes, zero);
  if (!fresh) return 0;
  if (b->data) std::memcpy(fresh, b->data, b->size);
  zeptal::FreeBytes(b->data);
  b->data = fresh;
  b->size = bytes;
  b->discarded = false;
  return mem;
}

HGLOBAL GlobalFree(HGLOBAL mem) {
  zeptal::System::State* s = CurrentState();
  if (!s) return mem;
  GlobalBlock* b = zeptal::Find(s, mem);
  if (!b || b->locks) return mem;  // a locked block is not freed
  zeptal::FreeBytes(b->data);
  s->blocks.erase(mem);
  zeptal::ReleaseHandle(mem);
  return 0;
}

void* GlobalLock(HGLOBAL mem) {
  zeptal::System::State* s = CurrentState();
  if (!s) return nullptr;
  GlobalBlock* b = zeptal::Find(s, mem);
  if (!b || b->discarded || !b->data) return nullptr;
  if (b->locks < 0xFF) ++b->locks;
  return b->data;
}

BOOL GlobalUnlock(HGLOBAL mem) {
  zeptal::System::State* s = CurrentState();
  if (!s) return FALSE;
  GlobalBlock* b = zeptal::Find(s, mem);
  if (!b || b->locks == 0) return FALSE;
  --b->locks;
  return b->locks ? TRUE : FALSE;
}

DWORD GlobalSize(HGLOBAL mem) {
  zeptal::System::State* s = CurrentState();
  if (!s) return 0;
  GlobalBlock* b = zeptal::Find(s, mem);
  return b ? b->size : 0;
}

UINT GlobalFlags(HGLOBAL mem) {
  zeptal::System::State* s = CurrentState();
  GlobalBlock* b = s ? zeptal::Find(s, mem) : nullptr;
  if (!b) return GMEM_INVALID_HANDLE;
  UINT flags = static_cast<UINT>(b->locks & GMEM_LOCKCOUNT);
  if (b->discarded) flags |= GMEM_DISCARDED;
  if (b->flags & GMEM_DISCARDABLE) flags |= GMEM_DISCARDABLE;
  if (b->flags & GMEM_SHARE) flags |= GMEM_SHARE;
  return flags;
}

BOOL LocalInit(HGLOBAL segment, UINT start, UINT end) {
  // The heap lives in the segment's block, which grows to hold it.
  if (end <= start) return FALSE;
  DWORD need = static_cast<DWORD>(end - start);
  if (GlobalSize(segment) >= need) return TRUE;
  return GlobalReAlloc(segment, need, GMEM_MOVEABLE | GMEM_ZEROINIT) ? TRUE : FALSE;
}
