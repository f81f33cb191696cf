// The system: one object that holds everything a running Windows session holds (tasks, handle
// tables, loaded modules, shared state). A program, and every test, creates exactly one.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include <zeptal/platform/types.h>

namespace zeptal {

class System;

namespace detail {
// The live system and its current task. Every message a window gets asks for both, so the
// layers read them here, without a call into the kernel; only the kernel writes them.
struct Running {
  System* system = nullptr;
  HTASK task = 0;
};
ZEPTAL_EXPORT extern Running g_running;
}  // namespace detail

// The two kinds of display the system can drive.
// The layers that keep state per system or per task. State is destroyed layer by layer from
// the top (library, framework, USER, GDI, kernel) and, within a layer, in reverse order of
// creation, so that no layer's state outlives what it holds of the layers below.
enum class Layer : BYTE {
  kKernel,
  kGdi,
  kUser,
  kFramework,
  kLibrary,
  // Above every layer: a task's own stack, which a task ended from outside unwinds before any
  // layer's state of the task goes, so that the objects on it are destroyed with their state.
  kStack,
};

enum class DisplayKind : BYTE {
  kPalette8,   // 8 bits a pixel through a 256-entry system palette, 20 static colours
  kTrueColor,  // 24-bit colour, no palette
};

struct SystemOptions {
  // The screen, fixed for the system's life.
  std::int16_t screen_width = 640;
  std::int16_t screen_height = 480;
  DisplayKind display = DisplayKind::kTrueColor;
  // INI file behind the system profile. Empty: $ZEPTAL_PROFILE, else the user's
  // configuration directory ($XDG_CONFIG_HOME or ~/.config)/zeptal/win.ini.
  std::string profile_path;
  // Name of the task that started the system (the host program).
  std::string host_task_name = "HOST";
  // The largest single allocation the GDI makes for itself (a bitmap's pixels, a decoded
  // picture), in bytes, as a machine with little memory has it: a larger one fails as an
  // allocation that finds no memory does, and the call gives its failure value. 0: no cap.
  std::size_t gdi_allocation_cap = 0;
  // The folders a user can choose as drives besides "/" (the file dialogs' drive lists and
  // the roots LB_DIR lists), for a host that gives its system drives of its own. Empty: the
  // home folder and the folders of $ZEPTAL_DRIVES.
  std::vector<std::string> drives;
};

class ZEPTAL_EXPORT System {
 public:
  explicit System(SystemOptions options = {});
  ~System();
  System(const System&) = delete;
  System& operator=(const System&) = delete;

  // The live system, or null when none runs.
  static System* Current() { return detail::g_running.system; }

  const std::string& ProfilePath() const;
  const SystemOptions& Options() const;

  // Tasks. The host task exists from the start and is current until another is switched to.
  HTASK HostTask() const;
  HTASK CreateTask(const char* name);
  BOOL SwitchTask(HTASK task);
  // Ends a task: its extensions are destroyed while it is current, then its record goes.
  BOOL EndTask(HTASK task);

  // Fault injection for tests. The nth global allocation or reallocation from now fails
  // (1 = the next one); 0 disarms.
  void FailGlobalAlloc(unsigned nth);
  // The nth allocation through the task's allocation routine from now fails; 0 disarms.
  void FailTaskAlloc(HTASK task, unsigned nth);
  // Reads (writes) through _lread/_lwrite come back short once this many bytes in all have
  // moved from now on; 0xFFFFFFFF removes the limit.
  void LimitFileReads(DWORD total_bytes);
  void LimitFileWrites(DWORD total_bytes);

  // Counters that tests assert on.
  DWORD LiveGlobalBlocks() const;
  DWORD LiveTaskBlocks(HTASK task) const;
  DWORD OpenFiles() const;

  // Storage that the layers keep per system, destroyed when the system ends after every task
  // has ended, in the order of Layer. The key is the address of an object owned by the
  // caller.
  void* FindExtension(const void* key) const;
  void AddExtension(Layer layer, const void* key, void* object, void (*destroy)(void*));

  struct State;
  State& state() { return *state_; }
  const State& state() const { return *state_; }

 private:
  State* state_;
};

// Typed helper over System::AddExtension / FindExtension.
template <class T>
T& SystemExtension(Layer layer, const void* key) {
  System* s = System::Current();
  if (void* p = s->FindExtension(key)) return *static_cast<T*>(p);
  auto t = std::make_unique<T>();
  s->AddExtension(layer, key, t.get(), [](void* p) { delete static_cast<T*>(p); });
  return *t.release();
}

}  // namespace zeptal
