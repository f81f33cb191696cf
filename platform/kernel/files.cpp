// Files behind 16-bit handles, over the host's own files.
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <new>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <zeptal/platform/kernel/api_boundary.h>
#include <zeptal/platform/kernel/scope_guard.h>

#include "system_state.h"

namespace zeptal {

namespace {
UINT DosError(int err) {
  switch (err) {
    case ENOENT:
      return DOSERR_FILE_NOT_FOUND;
    case ENOTDIR:
    case ENAMETOOLONG:
      return DOSERR_PATH_NOT_FOUND;
    case EMFILE:
    case ENFILE:
      return DOSERR_TOO_MANY_FILES;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
      return DOSERR_ACCESS_DENIED;
    default:
      return 31;  // general failure
  }
}

void FillPathName(OFSTRUCT* of, const char* name) {
  if (!of) return;
  char full[PATH_MAX];
  const char* shown = name;
  if (realpath(name, full)) shown = full;
  std::strncpy(of->szPathName, shown, OFS_MAXPATHNAME - 1);
  of->szPathName[OFS_MAXPATHNAME - 1] = '\0';
}

OpenFileRecord* Find(HFILE file) {
  System::State* s = CurrentState();
  if (!s) return nullptr;
  auto it = s->files.find(file);
  return it == s->files.end() ? nullptr : &it->second;
}

HFILE Register(int fd, const char* path) {
  System::State* s = CurrentState();
  HANDLE h = NewHandle(HandleKind::kFile);
  // File handles are signed 16-bit values: keep them positive.
  if (!h || h.Value() > 0x7FFF) {
    if (h) ReleaseHandle(h);
    ::close(fd);
    return HFILE_ERROR;
  }
  HFILE f = static_cast<HFILE>(h.Value());
  int access = ::fcntl(fd, F_GETFL);
  ScopeFail unregistered([&] {
    ReleaseHandle(h);
    ::close(fd);
  });
  s->files.emplace(
      f, OpenFileRecord{fd, path, access >= 0 && (access & O_ACCMODE) != O_RDONLY, false});
  return f;
}

bool IsReadOnlyFile(const char* name) {
  struct stat st;
  return ::stat(name, &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 0222) == 0;
}

int AccessFlags(UINT style) {
  switch (style & 0x3) {
    case OF_WRITE:
      return O_WRONLY;
    case OF_READWRITE:
      return O_RDWR;
    default:
      return O_RDONLY;
  }
}

// Writes are gathered before they reach the host: the callers' pieces are at most 32,767
// bytes, and the host's file systems work much better with larger, aligned writes.
constexpr std::size_t kWriteBehind = std::size_t{1} << 20;

// Moves `bytes` to or from the host; returns what moved, or -1 when nothing could be.
std::int64_t HostTransfer(int fd, BYTE* p, std::int64_t bytes, bool writing) {
  std::int64_t done = 0;
  while (done < bytes) {
    ssize_t n = writing ? ::write(fd, p + done, static_cast<size_t>(bytes - done))
                        : ::read(fd, p + done, static_cast<size_t>(bytes - done));
    if (n < 0) {
      if (errno == EINTR) continue;
      return done == 0 ? -1 : done;
    }
    if (n == 0) break;
    done += n;
  }
  return done;
}

// Sends the gathered bytes to their file. False when the host did not take them all; the rest
// is dropped, as a later attempt would put it in the wrong place.
bool FlushWriteBehind(System::State* s) {
  HFILE owner = s->write_behind_file;
  if (owner == HFILE_ERROR) return true;
  s->write_behind_file = HFILE_ERROR;
  std::vector<BYTE>& bytes = s->write_behind;
  auto size = static_cast<std::int64_t>(bytes.size());
  OpenFileRecord* rec = Find(owner);
  bool ok = rec && HostTransfer(rec->fd, bytes.data(), size, true) == size;
  bytes.clear();
  return ok;
}

// Gathered bytes go out before a call on `file` (or, for HFILE_ERROR, an open) reaches the
// host, whichever file they belong to, so that every handle sees the host as the calls left
// it. A failure is reported by the call when the bytes were its own file's, else by the next
// call on the file they belonged to. False when the call must fail.
bool Settle(System::State* s, HFILE file) {
  HFILE owner = s->write_behind_file;
  bool ok = FlushWriteBehind(s);
  if (!ok && owner != file) {
    if (OpenFileRecord* other = Find(owner)) other->lost_writes = true;
  }
  OpenFileRecord* rec = file == HFILE_ERROR ? nullptr : Find(file);
  bool lost = rec && rec->lost_writes;
  if (rec) rec->lost_writes = false;
  return (ok || owner != file) && !lost;
}

std::int64_t Read(HFILE file, BYTE* p, std::int64_t want) {
  System::State* s = CurrentState();
  OpenFileRecord* rec = Find(file);
  if (!Settle(s, file)) return -1;
  return HostTransfer(rec->fd, p, want, false);
}

std::int64_t Write(HFILE file, const BYTE* p, std::int64_t want) {
  System::State* s = CurrentState();
  OpenFileRecord* rec = Find(file);
  if (!rec->writable) return -1;  // as the host refuses it
  if (s->write_behind_file != file && !Settle(s, file)) return -1;
  std::vector<BYTE>& gathered = s->write_behind;
  std::int64_t done = 0;
  while (done < want) {
    std::int64_t rest = want - done;
    bool room = gathered.capacity() >= kWriteBehind;
    if (!room) {
      try {
        gathered.reserve(kWriteBehind);
        room = true;
      } catch (const std::bad_alloc&) {
        // Without a buffer the bytes go to the host as they come.
      }
    }
    if (!room || (gathered.empty() && rest >= static_cast<std::int64_t>(kWriteBehind))) {
      // No buffer, or nothing gathered and a whole buffer's worth at hand: to the host as is.
      std::int64_t n = HostTransfer(rec->fd, const_cast<BYTE*>(p + done), rest, true);
      if (n < 0) return done == 0 ? -1 : done;
      return done + n;
    }
    std::int64_t take = std::min<std::int64_t>(rest, kWriteBehind - gathered.size());
    gathered.insert(gathered.end(), p + done, p + done + take);
    s->write_behind_file = file;
    done += take;
    if (gathered.size() == kWriteBehind && !FlushWriteBehind(s)) return -1;
  }
  return done;
}

// Moves up to `bytes`, within the test budget; returns what moved or -1.
std::int64_t Transfer(HFILE file, void* buffer, std::int64_t bytes, bool writing) {
  System::State* s = CurrentState();
  OpenFileRecord* rec = Find(file);
  if (!rec || bytes < 0 || (bytes && !buffer)) return -1;
  DWORD& budget = writing ? s->write_budget : s->read_budget;
  std::int64_t want = bytes;
  if (budget != 0xFFFFFFFF && want > budget) want = budget;
  auto* p = static_cast<BYTE*>(buffer);
  std::int64_t done = writing ? Write(file, p, want) : Read(file, p, want);
  if (done > 0 && budget != 0xFFFFFFFF) budget -= static_cast<DWORD>(done);
  return done;
}
}  // namespace

void CloseAllFiles() {
  System::State* s = CurrentState();
  FlushWriteBehind(s);
  for (auto& [h, rec] : s->files) ::close(rec.fd);
  s->files.clear();
}

}  // namespace zeptal

using zeptal::CurrentState;

HFILE OpenFile(LPCSTR name, OFSTRUCT* of, UINT style) {
  if (of) {
    of->cBytes = sizeof(OFSTRUCT);
    of->fFixedDisk = 1;
    of->nErrCode = 0;
  }
  if ((style & OF_REOPEN) && of) name = of->szPathName;
  auto fail = [&](int err) {
    if (of) of->nErrCode = zeptal::DosError(err);
    return HFILE_ERROR;
  };
  if (!CurrentState()) return HFILE_ERROR;
  if (!name || !*name) return fail(ENOENT);
  // Gathered writes reach the host first, so that what this call finds, cuts or deletes is
  // the file as its writers left it.
  zeptal::Settle(CurrentState(), HFILE_ERROR);
  if (style & OF_PARSE) {
    zeptal::FillPathName(of, name);
    return 0;
  }
  // A file without any write permission carries the DOS read-only attribute: nobody, not
  // even a privileged user, opens it for writing, cuts it or deletes it.
  bool wants_change = (style & (OF_DELETE | OF_CREATE)) || (style & 0x3) != OF_READ;
  if (wants_change && zeptal::IsReadOnlyFile(name)) return fail(EACCES);
  if (style & OF_DELETE) {
    if (::unlink(name) != 0) return fail(errno);
    zeptal::FillPathName(of, name);
    return 1;
  }
  int flags = zeptal::AccessFlags(style) | O_CLOEXEC;
  if (style & OF_CREATE) {
    // Creating opens for writing at least, and cuts an existing file to length 0.
    flags = O_CREAT | O_TRUNC | O_CLOEXEC | ((style & 0x3) == OF_WRITE ? O_WRONLY : O_RDWR);
  }
  int fd = ::open(name, flags, 0666);
  if (fd < 0) return fail(errno);
  struct stat st;
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    return fail(EISDIR);
  }
  zeptal::FillPathName(of, name);
  // Without memory for its record the file is closed again, as when no handle is free.
  HFILE f = zeptal::GuardedCall(HFILE_ERROR, [&] { return zeptal::Register(fd, name); });
  if (f == HFILE_ERROR) return fail(EMFILE);
  if (style & OF_EXIST) {
    _lclose(f);
    return f;  // the handle value, already closed, as Windows answers
  }
  return f;
}

HFILE _lopen(LPCSTR name, int mode) {
  OFSTRUCT of;
  return OpenFile(name, &of, static_cast<UINT>(mode & 0x73));
}

HFILE _lcreat(LPCSTR name, int /*attribute*/) {
  OFSTRUCT of;
  return OpenFile(name, &of, OF_CREATE | OF_READWRITE);
}

UINT _lread(HFILE file, void* buffer, UINT bytes) {
  std::int64_t n = zeptal::Transfer(file, buffer, bytes, false);
  return n < 0 ? static_cast<UINT>(HFILE_ERROR) : static_cast<UINT>(n);
}

UINT _lwrite(HFILE file, const void* buffer, UINT bytes) {
  std::int64_t n = zeptal::Transfer(file, const_cast<void*>(buffer), bytes, true);
  return n < 0 ? static_cast<UINT>(HFILE_ERROR) : static_cast<UINT>(n);
}

LONG _hread(HFILE file, void* buffer, LONG bytes) {
  return static_cast<LONG>(zeptal::Transfer(file, buffer, bytes, false));
}

LONG _hwrite(HFILE file, const void* buffer, LONG bytes) {
  return static_cast<LONG>(zeptal::Transfer(file, const_cast<void*>(buffer), bytes, true));
}

LONG _llseek(HFILE file, LONG offset, int origin) {
  zeptal::OpenFileRecord* rec = zeptal::Find(file);
  if (!rec || origin < 0 || origin > 2) return HFILE_ERROR;
  if (!zeptal::Settle(CurrentState(), file)) return HFILE_ERROR;
  off_t pos = ::lseek(rec->fd, offset, origin == 0 ? SEEK_SET : origin == 1 ? SEEK_CUR : SEEK_END);
  if (pos < 0 || pos > 0x7FFFFFFF) return HFILE_ERROR;
  return static_cast<LONG>(pos);
}

HFILE _lclose(HFILE file) {
  zeptal::System::State* s = CurrentState();
  zeptal::OpenFileRecord* rec = zeptal::Find(file);
  if (!rec) return HFILE_ERROR;
  // What the file's writes left gathered goes out now; a failure is this call's to report.
  bool flushed = s->write_behind_file != file || zeptal::FlushWriteBehind(s);
  bool ok = flushed && !rec->lost_writes;
  int rc = ::close(rec->fd);
  s->files.erase(file);
  zeptal::ReleaseHandle(HANDLE(file));
  return ok && rc == 0 ? 0 : HFILE_ERROR;
}

LONG _filelength(HFILE file) {
  LONG here = _llseek(file, 0, 1);
  if (here < 0) return -1;
  LONG end = _llseek(file, 0, 2);
  _llseek(file, here, 0);
  return end;
}
