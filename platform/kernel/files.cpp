// Files behind 16-bit handles, over the host's own files.
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
  if (!h || h > 0x7FFF) {
    if (h) ReleaseHandle(h);
    ::close(fd);
    return HFILE_ERROR;
  }
  HFILE f = static_cast<HFILE>(h);
  s->files[f] = OpenFileRecord{fd, path};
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

// Moves up to `bytes`, within the test budget; returns what moved or -1.
std::int64_t Transfer(HFILE file, void* buffer, std::int64_t bytes, bool writing) {
  System::State* s = CurrentState();
  OpenFileRecord* rec = Find(file);
  if (!rec || bytes < 0 || (bytes && !buffer)) return -1;
  DWORD& budget = writing ? s->write_budget : s->read_budget;
  std::int64_t want = bytes;
  if (budget != 0xFFFFFFFF && want > budget) want = budget;
  std::int64_t done = 0;
  auto* p = static_cast<BYTE*>(buffer);
  while (done < want) {
    ssize_t n = writing ? ::write(rec->fd, p + done, static_cast<size_t>(want - done))
                        : ::read(rec->fd, p + done, static_cast<size_t>(want - done));
    if (n < 0) {
      if (errno == EINTR) continue;
      if (done == 0) return -1;
      break;
    }
    if (n == 0) break;
    done += n;
  }
  if (budget != 0xFFFFFFFF) budget -= static_cast<DWORD>(done);
  return done;
}
}  // namespace

void CloseAllFiles() {
  System::State* s = CurrentState();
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
  HFILE f = zeptal::Register(fd, name);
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
  off_t pos = ::lseek(rec->fd, offset, origin == 0 ? SEEK_SET : origin == 1 ? SEEK_CUR : SEEK_END);
  if (pos < 0 || pos > 0x7FFFFFFF) return HFILE_ERROR;
  return static_cast<LONG>(pos);
}

HFILE _lclose(HFILE file) {
  zeptal::System::State* s = CurrentState();
  zeptal::OpenFileRecord* rec = zeptal::Find(file);
  if (!rec) return HFILE_ERROR;
  int rc = ::close(rec->fd);
  s->files.erase(file);
  zeptal::ReleaseHandle(static_cast<HANDLE>(file));
  return rc == 0 ? 0 : HFILE_ERROR;
}

LONG _filelength(HFILE file) {
  LONG here = _llseek(file, 0, 1);
  if (here < 0) return -1;
  LONG end = _llseek(file, 0, 2);
  _llseek(file, here, 0);
  return end;
}
