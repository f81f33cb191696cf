// What a system holds, shared by the kernel's units.
#pragma once

#include <array>
#include <cstdlib>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <zeptal/platform/kernel.h>

#include "handle_table.h"

namespace zeptal {

struct Extension {
  Layer layer;
  const void* key;
  void* object;
  void (*destroy)(void*);
};

struct GlobalBlock {
  BYTE* data = nullptr;  // ends exactly at `size` bytes (see NewBytes); null while discarded
  DWORD size = 0;
  UINT flags = 0;
  UINT locks = 0;
  bool discarded = false;
};

struct TaskRecord {
  HTASK handle = 0;
  DWORD serial = 0;  // order of creation
  std::string name;
  HINSTANCE resource_module = 0;
  TASKALLOCPROC alloc = nullptr;
  TASKFREEPROC release = nullptr;
  void* context = nullptr;
  // The default heap's own bookkeeping.
  DWORD live_default_blocks = 0;
  unsigned fail_nth = 0;
  std::vector<Extension> extensions;
  // Where the last extension looked up was found: the layers ask for their state on almost
  // every call, mostly several times running. Checked against the key before use, so that a
  // list changed since only costs the search.
  std::size_t last_extension = 0;
};

struct OpenFileRecord {
  int fd = -1;
  std::string path;
  bool writable = false;
  // Bytes this file was given could not be written when another file's call sent them to
  // the host; its own next call reports that.
  bool lost_writes = false;
};

struct LoadedModule {
  const ModuleImage* image = nullptr;
  HINSTANCE instance = 0;
  std::int16_t usage = 0;
  HGLOBAL data_segment = 0;
  std::unordered_map<DWORD, HRSRC> found;  // index in the image's table -> resource handle
};

struct ResourceRef {
  HINSTANCE instance;
  const ResourceEntry* entry;
};

struct System::State {
  SystemOptions options;
  std::string profile_path;

  HandleTable handle_kinds;
  // Handle values: the shared rotation and, per kind, where a kind with a narrower range goes on
  // while the shared rotation is past it.
  WORD next_handle = 0x100;
  std::array<WORD, 256> narrow_next{};

  std::unordered_map<HGLOBAL, GlobalBlock> blocks;
  unsigned global_fail_nth = 0;

  std::unordered_map<HTASK, std::unique_ptr<TaskRecord>> tasks;
  HTASK host_task = 0;
  DWORD next_task_serial = 0;

  std::unordered_map<HFILE, OpenFileRecord> files;
  DWORD read_budget = 0xFFFFFFFF;
  DWORD write_budget = 0xFFFFFFFF;
  // Write-behind: bytes given to one file's writes that the host has not received yet, to be
  // written at that file's host position. At most one file has such bytes at a time.
  HFILE write_behind_file = HFILE_ERROR;
  std::vector<BYTE> write_behind;

  std::vector<std::unique_ptr<LoadedModule>> modules;  // in load order
  std::unordered_map<HRSRC, ResourceRef> resources;
  std::unordered_map<HGLOBAL, ResourceRef> resource_data;

  std::vector<Extension> extensions;
  // Where the last extension looked up was found: the layers ask for their state on almost
  // every call, mostly several times running. Checked against the key before use, so that a
  // list changed since only costs the search.
  std::size_t last_extension = 0;
};

// The live system's state; the kernel's calls need one.
System::State* CurrentState();
TaskRecord* FindTask(HTASK task);
void DestroyExtensions(std::vector<Extension>& list);
void FreeAllModules();
void CloseAllFiles();
void FreeAllBlocks();

}  // namespace zeptal
