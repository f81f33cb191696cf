// The hook chains. Each chain lists its hooks newest first; a call walks the chain from its
// head, each hook going on to the next through CallNextHookEx. A hook removed while a chain
// is being walked is skipped from then on.
#include <algorithm>
#include <vector>

#include <zeptal/platform/kernel.h>
#include <zeptal/platform/user/hook.h>

#include "user_state.h"

namespace zeptal::user {

namespace {

struct Hook {
  HHOOK handle;
  std::int16_t kind;
  HOOKPROC proc;
  HTASK task;  // 0 for all tasks
  bool removed = false;
};

struct HookState {
  ~HookState();
  std::vector<Hook> hooks;  // newest first, of all kinds
  DWORD next = 0;
  int depth = 0;  // chains being walked; removed hooks are swept once none is
};

const int kStateKey = 0;

// Every key asks for the chains, most often of the same system: its state is kept at hand.
struct {
  System* system = nullptr;
  HookState* hooks = nullptr;
} g_last;

HookState::~HookState() {
  if (g_last.hooks == this) g_last = {};
}

HookState* Hooks() {
  if (!State()) return nullptr;
  System* sys = System::Current();
  if (sys == g_last.system && g_last.hooks) return g_last.hooks;
  HookState* hs = GuardedCall(static_cast<HookState*>(nullptr),
                              [] { return &SystemExtension<HookState>(Layer::kUser, &kStateKey); });
  if (hs) g_last = {sys, hs};
  return hs;
}

bool Applies(const Hook& h, std::int16_t kind, HTASK task) {
  return !h.removed && h.kind == kind && (!h.task || h.task == task);
}

// Calls the chain of a kind from position `from` (an index into the list) on.
LRESULT CallFrom(HookState& hs, std::size_t from, std::int16_t kind, std::int16_t code,
                 WPARAM wParam, LPARAM lParam) {
  HTASK task = GetCurrentTask();
  for (std::size_t i = from; i < hs.hooks.size(); ++i) {
    if (!Applies(hs.hooks[i], kind, task)) continue;
    return hs.hooks[i].proc(code, wParam, lParam);
  }
  return 0;
}

void Sweep(HookState& hs) {
  if (hs.depth == 0)
    hs.hooks.erase(
        std::remove_if(hs.hooks.begin(), hs.hooks.end(), [](const Hook& h) { return h.removed; }),
        hs.hooks.end());
}

LRESULT CallChain(std::int16_t kind, std::int16_t code, WPARAM wParam, LPARAM lParam) {
  HookState* hs = Hooks();
  if (!hs || hs->hooks.empty()) return 0;
  ++hs->depth;
  struct Done {
    HookState* hs;
    ~Done() {
      --hs->depth;
      Sweep(*hs);
    }
  } done{hs};
  return CallFrom(*hs, 0, kind, code, wParam, lParam);
}

}  // namespace

LRESULT CallKeyboardHooks(std::int16_t code, WPARAM vk, LPARAM key_data) {
  return CallChain(WH_KEYBOARD, code, vk, key_data);
}

void RemoveTaskHooks(HTASK task) {
  HookState* hs = Hooks();
  if (!hs) return;
  for (Hook& h : hs->hooks)
    if (h.task == task) h.removed = true;
  Sweep(*hs);
}

}  // namespace zeptal::user

using namespace zeptal;
using namespace zeptal::user;

HHOOK SetWindowsHookEx(std::int16_t idHook, HOOKPROC proc, HINSTANCE /*module*/, HTASK task) {
  if (!proc || (idHook != WH_KEYBOARD && idHook != WH_MSGFILTER && idHook != WH_SYSMSGFILTER))
    return 0;
  // A task's hooks go when the task ends, with its queue.
  if (task && (!IsTask(task) || !Queue(task))) return 0;
  if (idHook == WH_SYSMSGFILTER) task = 0;  // always for every task
  HookState* hs = Hooks();
  if (!hs) return 0;
  return GuardedCall(HHOOK{}, [&] {
    HHOOK handle(++hs->next);
    hs->hooks.insert(hs->hooks.begin(), Hook{handle, idHook, proc, task});
    return handle;
  });
}

BOOL UnhookWindowsHookEx(HHOOK hook) {
  HookState* hs = Hooks();
  if (!hs || !hook) return FALSE;
  for (Hook& h : hs->hooks) {
    if (h.handle == hook && !h.removed) {
      h.removed = true;
      Sweep(*hs);
      return TRUE;
    }
  }
  return FALSE;
}

LRESULT CallNextHookEx(HHOOK hook, std::int16_t code, WPARAM wParam, LPARAM lParam) {
  HookState* hs = Hooks();
  if (!hs) return 0;
  for (std::size_t i = 0; i < hs->hooks.size(); ++i)
    if (hs->hooks[i].handle == hook)
      return CallFrom(*hs, i + 1, hs->hooks[i].kind, code, wParam, lParam);
  return 0;
}

BOOL CallMsgFilter(MSG* msg, std::int16_t code) {
  if (!msg) return FALSE;
  LPARAM lp = reinterpret_cast<LPARAM>(msg);
  if (CallChain(WH_SYSMSGFILTER, code, 0, lp)) return TRUE;
  return CallChain(WH_MSGFILTER, code, 0, lp) ? TRUE : FALSE;
}
