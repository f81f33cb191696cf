// The system object: creation, teardown in the order Windows shuts down, and test hooks.
#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "system_state.h"

namespace zeptal {

// The process-wide record of the running system and its current task. The constructor fills it,
// the destructor clears it, and CurrentState reads it.
detail::Running detail::g_running;

namespace {

// The first source that is set wins, and a variable set to an empty string counts as unset. With
// only HOME=/home/u the result is /home/u/.config/zeptal/win.ini.
std::string ResolveProfilePath(const SystemOptions& options) {
  if (!options.profile_path.empty()) return options.profile_path;
  if (const char* env = std::getenv("ZEPTAL_PROFILE"); env && *env) return env;
  std::string dir;
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) {
    dir = xdg;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    dir = std::string(home) + "/.config";
  } else {
    dir = ".";
  }
  return dir + "/zeptal/win.ini";
}
}  // namespace

System::State* CurrentState() {
  System* current = detail::g_running.system;
  return current ? &current->state() : nullptr;
}

void DestroyExtensions(std::vector<Extension>& list) {
  // Highest layer first, the newest of a layer first. A destroy routine may add storage;
  // that goes in its turn.
  while (!list.empty()) {
    std::size_t pick = list.size() - 1;
    // Only a strictly higher layer replaces the pick, so among equals the one nearest the end
    // stays. For layers low, high, high, low the third entry goes first.
    for (std::size_t i = list.size(); i-- > 0;)
      if (list[i].layer > list[pick].layer) pick = i;
    // Copied and erased before its routine runs, because that routine may add to the list and move
    // its elements.
    Extension e = list[pick];
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(pick));
    if (e.destroy) e.destroy(e.object);
  }
}

System::System(SystemOptions options) : state_(new State) {
  if (detail::g_running.system) {
    // The destructor does not run for a constructor that throws, so the state is freed here; the
    // system already running is not disturbed.
    delete state_;
    throw std::logic_error("a system is already running in this process");
  }
  // Set before CreateTask, so that kernel calls made from there can reach this state through
  // CurrentState. The task stays 0 until the host exists.
  detail::g_running = {this, 0};
  state_->options = std::move(options);
  state_->profile_path = ResolveProfilePath(state_->options);
  state_->host_task = CreateTask(state_->options.host_task_name.c_str());
  detail::g_running.task = state_->host_task;
}

System::~System() {
  // Applications end first, the newest first, then the libraries they used unload, then the
  // host goes.
  std::vector<std::pair<DWORD, HTASK>> others;
  // Gathered into a separate list first, since EndTask erases from the map and would upset this
  // loop. The serial leads each pair, so sorting follows creation order and not handle values.
  for (auto& [h, t] : state_->tasks)
    if (h != state_->host_task) others.push_back({t->serial, h});
  std::sort(others.begin(), others.end());
  for (auto it = others.rbegin(); it != others.rend(); ++it) EndTask(it->second);
  detail::g_running.task = state_->host_task;
  FreeAllModules();
  if (TaskRecord* host = FindTask(state_->host_task)) DestroyExtensions(host->extensions);
  // System-wide extensions go while the host's record still exists, so a destroy routine that
  // calls TaskFree still finds a current task.
  DestroyExtensions(state_->extensions);
  state_->tasks.clear();
  CloseAllFiles();
  FreeAllBlocks();
  // Cleared only after the steps above, which find the state through it, and before the delete, so
  // that CurrentState never returns a freed state.
  detail::g_running = {};
  delete state_;
}

const std::string& System::ProfilePath() const {
  return state_->profile_path;
}
const SystemOptions& System::Options() const {
  return state_->options;
}

HTASK System::HostTask() const {
  return state_->host_task;
}

void System::FailGlobalAlloc(unsigned nth) {
  state_->global_fail_nth = nth;
}

// TaskAlloc counts this down: 1 fails the task's next allocation, 0 turns the failure off. An
// unknown task is ignored.
void System::FailTaskAlloc(HTASK task, unsigned nth) {
  if (TaskRecord* t = FindTask(task)) t->fail_nth = nth;
}

void System::LimitFileReads(DWORD total_bytes) {
  state_->read_budget = total_bytes;
}
void System::LimitFileWrites(DWORD total_bytes) {
  state_->write_budget = total_bytes;
}

DWORD System::LiveGlobalBlocks() const {
  return static_cast<DWORD>(state_->blocks.size());
}

// Only blocks of the default heap are counted; those from an allocator given to SetTaskAllocator
// do not show here.
DWORD System::LiveTaskBlocks(HTASK task) const {
  TaskRecord* t = FindTask(task);
  return t ? t->live_default_blocks : 0;
}

DWORD System::OpenFiles() const {
  return static_cast<DWORD>(state_->files.size());
}

void* System::FindExtension(const void* key) const {
  std::vector<Extension>& list = state_->extensions;
  std::size_t& last = state_->last_extension;
  // The remembered index may be out of range or name another entry after a removal, hence both
  // checks.
  if (last < list.size() && list[last].key == key) return list[last].object;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i].key == key) {
      last = i;
      return list[i].object;
    }
  }
  return nullptr;
}

void System::AddExtension(Layer layer, const void* key, void* object, void (*destroy)(void*)) {
  state_->extensions.push_back({layer, key, object, destroy});
}

}  // namespace zeptal
