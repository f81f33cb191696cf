// Message maps: finding an entry along the base-map chain, the lookup cache, and the command
// routing of CCmdTarget.
#include <zeptal/framework/cmd_target.h>

#include <zeptal/platform/user/messages.h>

#include "framework_state.h"
#include "message_entry_cache.h"

// Finds the handler for a message or command by searching a class's entry table and then those of
// its bases, following pBaseMap until it is null. Window messages and commands are matched by
// separate searches. AfxWalkMessageMap searches for a window message and notes the result in a
// cache slot, while ONCMDMSG uses the uncached command search and then calls or reports the
// handler. Each table must end with an AfxSig_end entry, since the loops have no other bound.
IMPLEMENT_DYNAMIC(CCmdTarget, CObject)
ZEPTAL_FRAMEWORK_CLASS(CCmdTarget);

const AFX_MSGMAP_ENTRY* CCmdTarget::GetThisMessageEntries() {
  static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, AfxSig_end, {}, nullptr}};
  return entries;
}

const AFX_MSGMAP CCmdTarget::MESSAGEMAP = {nullptr, &CCmdTarget::GetThisMessageEntries};

const AFX_MSGMAP* CCmdTarget::GETMESSAGEMAP() const {
  return &CCmdTarget::MESSAGEMAP;
}

namespace {

// The first entry of one table for a window message (not a command).
const AFX_MSGMAP_ENTRY* FindInTable(const AFX_MSGMAP_ENTRY* e, UINT nMsg, bool registered) {
  for (; e->nSig != AfxSig_end; ++e) {
    if (registered) {
      // A registered message has its number in a variable, so it is read through pnMessage at each
      // search. Plain entries leave that pointer null.
      if (e->pnMessage != nullptr && *e->pnMessage == nMsg) return e;
    } else if (e->pnMessage == nullptr && e->nMessage == nMsg && nMsg != WM_COMMAND) {
      return e;
    }
  }
  return nullptr;
}

const AFX_MSGMAP_ENTRY* FindInChain(const AFX_MSGMAP* pMap, UINT nMsg, bool registered) {
  for (; pMap != nullptr; pMap = pMap->pBaseMap)
    if (const AFX_MSGMAP_ENTRY* e = FindInTable(pMap->pfnGetEntries(), nMsg, registered)) return e;
  return nullptr;
}

}  // namespace

AfxMessageCacheSlot g_afxMessageCache[kAfxMessageCacheSlots];

const AFX_MSGMAP_ENTRY* AfxWalkMessageMap(const AFX_MSGMAP* pMap, UINT nMsg) {
  if (pMap == nullptr) return nullptr;
  // Returns before the slot is touched, so registered messages are searched for anew on each walk.
  if (nMsg >= kAfxFirstRegisteredMessage) return FindInChain(pMap, nMsg, true);
  const AFX_MSGMAP_ENTRY* e = FindInChain(pMap, nMsg, false);
  AfxMessageCacheSlot& slot = AfxMessageCacheSlotOf(pMap, nMsg);
  slot.map = pMap;
  slot.message = nMsg;
  // A null result is stored too, which lets a slot also record that the map has no handler for the
  // message.
  slot.entry = e;
  return e;
}

const AFX_MSGMAP_ENTRY* AfxFindMessageEntry(const AFX_MSGMAP* pMap, UINT nMsg) {
  return AfxLookUpMessageEntry(pMap, nMsg);
}

const AFX_MSGMAP_ENTRY* AfxFindCommandEntry(const AFX_MSGMAP* pMap, UINT nID, int nCode) {
  const auto code = static_cast<UINT>(nCode);
  for (; pMap != nullptr; pMap = pMap->pBaseMap) {
    for (const AFX_MSGMAP_ENTRY* e = pMap->pfnGetEntries(); e->nSig != AfxSig_end; ++e) {
      // Both ends of the id range count: an entry for 100 to 103 takes 100 and 103 but not 104.
      // The first match wins, so a derived class's entry hides one in its base.
      if (e->nMessage == WM_COMMAND && e->pnMessage == nullptr && e->nCode == code &&
          nID >= e->nID && nID <= e->nLastID)
        return e;
    }
  }
  return nullptr;
}

BOOL CCmdTarget::ONCMDMSG(UINT nID, int nCode, void*, AFX_CMDHANDLERINFO* pHandlerInfo) {
  const AFX_MSGMAP_ENTRY* e = AfxFindCommandEntry(GETMESSAGEMAP(), nID, nCode);
  if (e == nullptr) return FALSE;
  // A caller that passes pHandlerInfo learns the target and handler; the handler itself is not
  // run.
  if (pHandlerInfo != nullptr) {
    pHandlerInfo->pTarget = this;
    pHandlerInfo->pmf = e->pfn.cmd;
    return TRUE;
  }
  (this->*e->pfn.cmd)();
  return TRUE;
}
