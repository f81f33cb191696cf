// What a class's map chain answers for a window message, kept per (map, message): the tables
// never change, so the chain is walked once per class and message. Every message a window of
// the framework gets asks here, so the probe is inline; the walk is not. Registered messages
// are not kept, since the number a variable holds is read as each message comes. One task
// runs at a time, so the slots need no lock.
#pragma once

#include <cstddef>
#include <cstdint>

#include <zeptal/framework/cmd_target.h>

struct AfxMessageCacheSlot {
  const AFX_MSGMAP* map = nullptr;
  UINT message = 0;
  const AFX_MSGMAP_ENTRY* entry = nullptr;
};

inline constexpr std::size_t kAfxMessageCacheSlots = 512;
inline constexpr UINT kAfxFirstRegisteredMessage = 0xC000;

extern AfxMessageCacheSlot g_afxMessageCache[kAfxMessageCacheSlots];

inline AfxMessageCacheSlot& AfxMessageCacheSlotOf(const AFX_MSGMAP* pMap, UINT nMsg) {
  auto key = reinterpret_cast<std::uintptr_t>(pMap) >> 3;
  return g_afxMessageCache[(key * 31u + nMsg) & (kAfxMessageCacheSlots - 1)];
}

// Walks the chain and keeps the answer (registered messages: walks only).
const AFX_MSGMAP_ENTRY* AfxWalkMessageMap(const AFX_MSGMAP* pMap, UINT nMsg);

inline const AFX_MSGMAP_ENTRY* AfxLookUpMessageEntry(const AFX_MSGMAP* pMap, UINT nMsg) {
  if (nMsg < kAfxFirstRegisteredMessage) {
    const AfxMessageCacheSlot& slot = AfxMessageCacheSlotOf(pMap, nMsg);
    if (slot.map == pMap && slot.message == nMsg && pMap != nullptr) return slot.entry;
  }
  return AfxWalkMessageMap(pMap, nMsg);
}
