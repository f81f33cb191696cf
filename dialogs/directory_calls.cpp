// The run-time library's directory calls over the host's file system, with the host's error
// codes turned into the run-time library's numbers.
#include <zeptal/dialogs/directory_calls.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "frame/shared_data_segment.h"

namespace zeptal {

namespace {

int Fail(std::int16_t number) {
  MutableSharedData().crt_errno = number;
  return -1;
}

// A missing part of the path, or a part that is no directory, is "not found" for the run-time
// library; refusals of the system are access denied; the rest has no number of its own.
std::int16_t Number(int host) {
  switch (host) {
    case ENOENT:
    case ENOTDIR:
      return kCrtNoEntry;
    case EACCES:
    case EPERM:
    case EROFS:
    case EEXIST:
      return kCrtAccessDenied;
    default:
      return kCrtInvalid;
  }
}

}  // namespace

LPSTR CrtGetCwd(LPSTR buffer, int size) {
  if (buffer == nullptr || size <= 0) {
    Fail(kCrtInvalid);
    return nullptr;
  }
  std::vector<char> here(4096);
  if (getcwd(here.data(), here.size()) == nullptr) {
    Fail(Number(errno));
    return nullptr;
  }
  std::size_t length = std::strlen(here.data());
  if (length + 1 > static_cast<std::size_t>(size)) {
    Fail(kCrtInvalid);
    return nullptr;
  }
  std::memcpy(buffer, here.data(), length + 1);
  return buffer;
}

int CrtMkdir(LPCSTR path) {
  if (path == nullptr) return Fail(kCrtInvalid);
  if (mkdir(path, 0777) != 0) return Fail(Number(errno));
  return 0;
}

int CrtAccess(LPCSTR path, int mode) {
  if (path == nullptr) return Fail(kCrtInvalid);
  struct stat st {};
  if (*path == '\0') return Fail(kCrtNoEntry);
  if (stat(path, &st) != 0) return Fail(Number(errno));
  if (mode & kAccessWrite) {
    // The read-only attribute: no write bit at all, which holds even for the superuser.
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return Fail(kCrtAccessDenied);
    if (access(path, W_OK) != 0) return Fail(Number(errno));
  }
  if ((mode & kAccessRead) && access(path, R_OK) != 0) return Fail(Number(errno));
  return 0;
}

std::int16_t CrtErrno() {
  return GetSharedData().crt_errno;
}

}  // namespace zeptal
