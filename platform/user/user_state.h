// What USER holds per system, shared by its units: the scheduler's stacks, the task queues,
// the timers, the classes and the windows.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <zeptal/platform/kernel.h>
#include <zeptal/platform/user.h>

#include "window_table.h"

namespace zeptal::user {

struct Context;

// A message that one task sent to a window of another and waits on.
struct SentMessage {
  HWND hwnd = 0;
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  Context* sender = nullptr;  // null once the sender is gone
  LRESULT result = 0;
  bool replied = false;
};

// One stack of control: the host's thread, or the thread of a task started with StartTask.
struct Context {
  std::thread thread;
  std::condition_variable wake;
  bool running = false;       // holds the baton
  bool queued = false;        // in the ready list
  bool waiting = false;       // in a message wait: events for its task make it ready
  bool idle_waiting = false;  // inside RunUntilIdle, to run when nothing else can
  bool deadlocked = false;    // resumed because nothing can ever wake it
  bool killed = false;        // its task was ended from outside
  bool unwinding = false;     // the kill has been thrown
  bool finished = false;      // its thread has left the task's main
  HTASK own_task = 0;         // 0 for the host
  HTASK task = 0;             // the task it runs as
  std::function<int()> main;
  Context* joiner = nullptr;              // waits for this one to finish
  std::shared_ptr<SentMessage> handling;  // the message from another task being answered
};

// Thrown into a killed task's stack so it unwinds; never caught outside the scheduler.
struct TaskKilled {};

struct Timer {
  HWND hwnd = 0;
  UINT id = 0;
  HTASK task = 0;
  UINT elapse = 0;
  TIMERPROC proc = nullptr;
  DWORD due = 0;  // on the system clock
  DWORD serial = 0;
};

struct TaskQueue {
  HTASK task = 0;
  DWORD serial = 0;
  std::deque<MSG> posted;
  std::size_t limit = 8;
  std::deque<std::shared_ptr<SentMessage>> incoming;
  bool quit = false;
  std::int16_t quit_code = 0;
  Context* owner = nullptr;  // its own stack, when started with StartTask
  TaskMessageHandler handler;
  DWORD message_time = 0;
  DWORD message_pos = 0;
  bool ended = false;
};

struct WindowClass {
  ATOM atom = 0;
  std::string name;
  WNDCLASS wc{};
  std::string menu_name;
  bool system = false;
  bool global = false;
  std::vector<BYTE> extra;
  UINT windows = 0;  // windows of the class that exist
};

// A scroll bar's range, position and greyed arrows (ESB_ bits).
struct ScrollBarInfo {
  std::int16_t min = 0;
  std::int16_t max = 100;
  std::int16_t pos = 0;
  UINT disabled = 0;
};

struct Window {
  HWND handle = 0;
  WindowClass* cls = nullptr;
  HTASK task = 0;
  HINSTANCE instance = 0;
  bool freed = false;  // next to what every send reads
  WNDPROC proc = nullptr;
  DWORD style = 0;
  DWORD exstyle = 0;
  WORD id = 0;
  HWND parent = 0;  // the desktop for a top-level window
  HWND owner = 0;
  std::vector<HWND> children;  // z-order, top first
  RECT window{};               // in the parent's client coordinates
  RECT client{};               // in the parent's client coordinates
  RECT restore{};              // the normal place of a minimised or maximised window
  std::string text;
  std::vector<BYTE> extra;
  struct Prop {
    HANDLE data = 0;
    bool named = false;  // SetProp added the name's atom, which goes with the property
  };
  std::map<ATOM, Prop> props;
  HWND last_active_popup = 0;
  bool caption_active = false;  // the frame and caption drawn as the active window's
  // What needs painting (update.cpp), relative to the window's corner; null while nothing.
  HRGN update = 0;
  bool erase = false;           // the background under the update region is still to erase
  bool unerased = false;        // WM_ERASEBKGND was sent and not handled: BeginPaint says so
  bool frame = false;           // the frame is still to draw (WM_NCPAINT)
  bool internal_paint = false;  // a WM_PAINT is wanted with nothing to paint
  DWORD paints = 0;             // BeginPaint calls, to tell a WM_PAINT nobody answered
  // The window's own bars by SB_HORZ and SB_VERT, and the SCROLLBAR control's at SB_CTL.
  ScrollBarInfo bars[3] = {{}, {}, {0, 0, 0, 0}};
  bool destroying = false;
};

// How a modal dialog's run ended, kept by the run itself so that it outlives the window.
struct DialogEnd {
  bool ended = false;
  std::int16_t result = 0;
};

// What a dialog window keeps beside its window words (dialog.cpp, defdlg.cpp).
struct DialogRecord {
  LONG_PTR words[3] = {};   // DWL_MSGRESULT, DWL_DLGPROC, DWL_USER
  HFONT font = 0;           // the font of WM_SETFONT
  HFONT made_font = 0;      // made from the template: deleted with the dialog
  std::int16_t base_x = 8;  // dialog base units in pixels
  std::int16_t base_y = 16;
  WORD def_id = 0;       // the default push button's id; 0 for none
  HWND saved_focus = 0;  // the control that had the focus when the dialog lost it
  bool modal = false;
  bool ended = false;
  std::int16_t result = 0;
  HWND disabled_owner = 0;   // the owner a modal dialog disabled, enabled again at the end
  DialogEnd* end = nullptr;  // the modal run's record of its end
};

// A hardware event in the system's input, in the order it happened.
struct RawInput {
  UINT message = 0;  // WM_MOUSEMOVE, WM_xBUTTONDOWN/UP, WM_KEYDOWN or WM_KEYUP
  UINT vk = 0;       // the key (keys only)
  DWORD key_data = 0;
  POINT pt{0, 0};  // the mouse at the time
  DWORD time = 0;
  WORD mouse_keys = 0;  // MK_ flags at the time
  DWORD serial = 0;
  // Once its window has been found and asked, the message it became.
  bool cooked = false;
  MSG msg{};
};

struct UserState {
  UserState();
  ~UserState();

  // Scheduler.
  std::mutex baton;
  std::vector<std::unique_ptr<Context>> contexts;  // the host first, then in order of start
  std::deque<Context*> ready;
  Context* running = nullptr;
  std::vector<Context*> idle_waiters;  // RunUntilIdle calls, innermost last
  std::map<HTASK, int> exit_codes;
  MessageSpy spy;

  // Clock and timers.
  bool live_clock = false;
  DWORD manual_now = 0;
  std::int64_t live_start_ms = 0;
  std::vector<Timer> timers;
  DWORD next_timer_serial = 0;
  UINT next_free_timer_id = 0x7FFF;

  // Queues, in the order the tasks were first seen.
  std::vector<std::unique_ptr<TaskQueue>> queues;
  DWORD next_queue_serial = 0;

  // Key state: as of the messages retrieved (keys), and as the hardware left it now.
  BYTE keys[256] = {};
  BYTE async_keys[256] = {};  // bit 7 down, bit 0 pressed since GetAsyncKeyState asked

  // Input, focus and activation (input.cpp, focus.cpp).
  std::deque<RawInput> raw_input;
  DWORD next_input_serial = 0;
  HWND focus = 0;
  HWND active = 0;
  HTASK active_task = 0;
  HWND capture = 0;
  std::int16_t cursor_count = 0;
  RECT cursor_clip{};          // empty: the whole screen
  UINT double_click_time = 0;  // 0 until read from the profile
  struct Click {
    HWND hwnd = 0;
    UINT message = 0;
    DWORD time = 0;
    POINT pt{0, 0};
  } last_click;

  // Classes and windows.
  std::vector<std::unique_ptr<WindowClass>> classes;
  WindowTable windows;
  HWND desktop = 0;
  POINT cursor_pos{0, 0};
  std::int16_t next_cascade = 0;
  std::map<std::string, ATOM> class_atoms;  // upper-case name -> atom
  ATOM next_class_atom = 0xC000;

  // Dialogs.
  std::map<HWND, std::unique_ptr<DialogRecord>> dialogs;
};

// The state last found, and whose system it belongs to: nearly every USER call asks for it,
// so it is read inline, and the system's list of extensions is searched only the first time.
// Cleared as the state goes, so it never outlives what it points to.
struct LastState {
  System* system;
  UserState* state;
};
extern LastState g_last_state;
UserState* FindOrMakeState();

// The live system's USER state, made when first needed; null without a system.
inline UserState* State() {
  System* sys = System::Current();
  if (sys != nullptr && sys == g_last_state.system && g_last_state.state != nullptr)
    return g_last_state.state;
  return FindOrMakeState();
}
// The same when it has been made already; null otherwise (for those that only look).
UserState* ExistingState();

// Scheduler (scheduler.cpp).
Context* Self();
void MakeReady(Context* c, bool front = false);
// Makes ready every context waiting as the task.
void WakeTask(HTASK task);
// Gives the baton to whoever should run next; returns when this context runs again.
void Block(Context* self);
// Throws into a stack whose task ended while it ran, the first time it would give way.
void UnwindIfEnded(Context* self);
void SwitchTo(Context* self, Context* next);
// Waits in a message wait until pred holds, answering messages sent to the task meanwhile.
// false when the wait can never end (the task is being ended).
bool WaitFor(const std::function<bool()>& pred);
Context* PickNext(Context* self);
void RestoreTask(Context* self);
bool AnswerOneSent(Context* self);
void AnswerAllSent(Context* self);
// The context that answers a send to the task, or null to call the procedure directly.
Context* Receiver(HTASK task);
void TaskEnding(HTASK task);
// Unwinds a task's stack and waits until it has finished.
void KillContext(Context* c);

// Queues (message.cpp).
TaskQueue* Queue(HTASK task, bool create = true);
// Takes the next message that matches; false when there is none.
bool FindMessage(TaskQueue& q, MSG* msg, HWND hwnd, UINT min, UINT max, bool remove,
                 bool allow_quit = true);
bool HasMessage(TaskQueue& q);
// Retrieves and handles one message for the running context's task or a task without a
// stack of its own; false when there was none.
bool PumpOne(Context* self);
LRESULT CallProc(Window* w, WNDPROC proc, UINT msg, WPARAM wParam, LPARAM lParam, Delivery how);

// Timers (timer.cpp).
DWORD Now();
std::int64_t RealMs();
// The earliest due time among timers, or false when there are none; only timers of tasks
// some context waits for when `waited_only`.
bool NextDue(DWORD* due, bool waited_only);
// Makes ready the contexts of tasks with a due timer.
void WakeDueTimers();
bool TakeTimer(TaskQueue& q, MSG* msg, HWND hwnd, UINT min, UINT max, bool remove);
bool HasDueTimer(HTASK task);
void KillWindowTimers(HWND hwnd);
void KillTaskTimers(HTASK task);
bool IsTimerCallback(HWND hwnd, UINT id, LPARAM proc);

// Windows (window.cpp, class.cpp).
Window* FindWindowRecord(HWND hwnd);
WindowClass* FindClass(LPCSTR name, HINSTANCE instance);
void DestroyTaskWindows(HTASK task);
RECT ScreenRect(const Window* w);        // window rect on the screen
RECT ScreenClientRect(const Window* w);  // client rect on the screen
POINT ClientOrigin(const Window* w);     // client corner on the screen
void RegisterStockClasses(UserState& s);
// Registers a class of the system while the state is being made.
ATOM RegisterSystemClassIn(UserState& s, const WNDCLASS* wc);
// The system's control classes (controls/).
std::vector<WNDCLASS> ControlClasses();
bool IsDescendant(const Window* ancestor, const Window* w);
void Unlink(Window* w);
// Places w among its parent's children: at the top or bottom of its band (topmost windows
// above the others), or just below a sibling.
void Link(Window* w, HWND insert_after);
Window* Desktop();
Window* TopLevelOf(Window* w);
void SendParentNotify(Window* w, UINT event);
RECT RectOf(std::int16_t l, std::int16_t t, std::int16_t r, std::int16_t b);
// The part of the screen a window may draw on (its client area, or the whole window), as a
// new region: inside every ancestor's client area, minus the windows above it that clip it
// and, for WS_CLIPCHILDREN, its visible children; empty while it is not visible.
HRGN VisibleRegion(Window* w, bool client);
// Dialogs (dialog.cpp): the window word of a dialog at a DWL_ index, or null for any other
// window or index; the record's end with its window; the dialog class.
LONG_PTR* DialogWord(HWND hwnd, std::int16_t index);
void ForgetDialog(HWND hwnd);
void RegisterDialogClass(UserState& s);
// Places every context handed out for a window anew (after a window moved, showed or hid).
void RefreshWindowDCs();
// A context on the window like GetDC's or GetWindowDC's, drawing only inside `clip` too
// (client coordinates; null for no more clipping); given back with ReleaseDC.
HDC WindowDC(HWND window, bool client, HRGN clip);

// Update regions (update.cpp). Regions passed in are in screen coordinates.
// Adds the part of `screen` on the window (its client area, or all of it with `frame`) to
// what needs painting; the desktop paints it at once.
void AddUpdate(Window* w, HRGN screen, bool frame, bool erase);
// Invalidates `screen` in w and every window inside it, frames included, to be erased.
void InvalidateTree(Window* w, HRGN screen);
// Adds `screen` to every window of root's tree (root too) where it shows there now: what a
// window that moved, hid or went uncovered.
void InvalidateUncovered(Window* root, HRGN screen);
// Forgets what the window and the windows inside it had to paint (they hid or go).
void DropUpdate(Window* w, bool with_children);
bool TaskNeedsPaint(HTASK task);
// A WM_PAINT for a window of the queue's task that needs painting (parents before their
// children), left in place until the window is painted; false when none needs painting.
bool TakePaint(TaskQueue& q, MSG* msg, HWND hwnd, UINT min, UINT max);
// After a WM_PAINT was dispatched: a window whose procedure never began painting counts as
// painted, so that the message does not come back for ever.
void PaintDispatched(HWND hwnd, DWORD paints_before);
// Fills what shows of the desktop within `screen` with its class brush.
void PaintDesktop(HRGN screen);
// Fills the window's client area, within the context's clip, with its class brush (a system
// colour brush for COLOR_* + 1); false when the class has none.
bool EraseBackground(Window* w, HDC dc);
// The system's brush of a system colour, made again when the colour changes; 0 for an index
// that names none.
HBRUSH SysColorBrush(std::int16_t index);
// The first paint of the screen and the watchers USER sets up when its state is made.
void StartScreen();
// Palette messages (palette_messages.cpp): WM_PALETTEISCHANGING and WM_PALETTECHANGED to the
// top-level windows whenever a palette realised on the screen changes the system palette.
void WatchPaletteRealisations();

// What a change of place, size, order or visibility of a window exposes and uncovers
// (uncover.cpp): made before the change, then told to repaint once it is done.
class ExposeRecord {
 public:
  explicit ExposeRecord(Window* w, bool with_owned);
  ~ExposeRecord();
  ExposeRecord(const ExposeRecord&) = delete;
  ExposeRecord& operator=(const ExposeRecord&) = delete;
  void Repaint(UINT swp_flags);

 private:
  struct Before {
    HWND hwnd;
    HRGN visible;  // what showed of the whole window, on the screen
    RECT window;   // on the screen
    RECT client;
    bool shown;
  };
  std::vector<Before> before_;
};

// The non-client area (nonclient.cpp).
// WM_NCCALCSIZE's default: the client rect inside the frame, caption and scroll bars.
void CalcClientRect(Window* w, RECT* rect);
std::int16_t HitTest(Window* w, POINT screen);
void GetMinMaxInfo(Window* w, MINMAXINFO* mmi);
// WM_NCPAINT's default: draws the frame and caption through a window context, within the
// update region (screen coordinates) or everywhere for 0 or 1.
void NcPaint(Window* w, HRGN update);
// WM_NCACTIVATE's default: records whether the caption shows active and draws it so; TRUE.
// Activation changes it by sending WM_NCACTIVATE (TRUE to the window becoming active, FALSE
// to the one losing it), so that a window procedure can watch or refuse it.
LRESULT NcActivate(Window* w, bool active);
// Draws the caption again after its text changed.
void RedrawCaption(Window* w);
// A caption box's face on the screen (HTSYSMENU, HTMINBUTTON, HTMAXBUTTON); empty when the
// window shows none.
RECT CaptionBoxRect(Window* w, std::int16_t hit);
// Draws the minimise or maximise box raised or pressed in.
void DrawCaptionBox(Window* w, std::int16_t hit, bool pressed);

// The system commands and the mouse on the frame (syscommand.cpp): DefWindowProc's
// WM_SYSCOMMAND, WM_NCLBUTTONDOWN, WM_NCLBUTTONDBLCLK and the Alt+F4 of WM_SYSKEYDOWN.
LRESULT SysCommand(Window* w, WPARAM command, LPARAM pos);
LRESULT NcLButtonDown(Window* w, WPARAM hit, LPARAM pos);
LRESULT NcLButtonDblClk(Window* w, WPARAM hit, LPARAM pos);
LRESULT SysKeyDown(Window* w, WPARAM vk, LPARAM key_data);

// Input (input.cpp): the next hardware message for the task, as FindMessage takes it.
bool TakeInput(TaskQueue& q, MSG* msg, HWND hwnd, UINT min, UINT max, bool remove);
bool HasInputFor(HTASK task);
// Makes ready the task that the next hardware event goes to.
void WakeInputTarget();
// DefWindowProc's answers to the input and activation messages; false when it has none.
bool DefInputProc(Window* w, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result);

// The US keyboard's scan code of a virtual key, bit 8 for an extended key (scan_codes.cpp).
UINT ScanCodeOf(UINT vk);
// Hooks (hook.cpp): the keyboard hooks that apply to the current task; not 0 when one took
// the key.
LRESULT CallKeyboardHooks(std::int16_t code, WPARAM vk, LPARAM key_data);
void RemoveTaskHooks(HTASK task);

// Focus and activation (focus.cpp).
bool CanActivate(const Window* w);
void Activate(HWND hwnd, WPARAM how);
// Activates another window than `going` (the active one, going away).
void ActivateOther(HWND going);
// Called as a window changes: after it was shown, before it is hidden, disabled or destroyed.
void WindowShown(HWND hwnd, UINT swp_flags);
void WindowHiding(HWND hwnd);
void WindowHidden(HWND hwnd);
void WindowDisabled(HWND hwnd);
void WindowDestroying(HWND hwnd);
// Forgets a window that is freed.
void WindowFreed(HWND hwnd);

// The caret (caret.cpp): when it blinks next, if it shows; the blink, when it is due; taken
// off while its window paints; gone with its window (or an ancestor).
bool CaretNextBlink(DWORD* due);
void BlinkCaretIfDue();
void CaretPaintBegin(HWND hwnd);
void CaretPaintEnd(HWND hwnd);
void CaretWindowGoing(HWND hwnd);

}  // namespace zeptal::user
