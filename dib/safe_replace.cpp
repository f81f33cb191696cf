// Replacing a file safely: temporary file in the same directory, then an atomic rename.
#include "dib/safe_replace.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

#include <zeptal/platform/kernel.h>

namespace zeptal {

namespace {
unsigned g_serial = 0;
}

ReplacementFile::ReplacementFile(const char* target) : target_(target ? target : "") {}

ReplacementFile::~ReplacementFile() {
  if (file_ != HFILE_ERROR) _lclose(file_);
  if (!committed_ && !temp_.empty()) std::remove(temp_.c_str());
}

bool ReplacementFile::Open() {
  if (target_.empty()) return false;
  struct stat st;
  if (::stat(target_.c_str(), &st) == 0) {
    // An existing target is replaced only where it may be written.
    OFSTRUCT of;
    HFILE probe = OpenFile(target_.c_str(), &of, OF_WRITE);
    if (probe == HFILE_ERROR) return false;
    _lclose(probe);
    // Write through a link to the file it names, and keep that file's permissions.
    char resolved[PATH_MAX];
    if (::realpath(target_.c_str(), resolved)) target_ = resolved;
    keep_mode_ = true;
    mode_ = st.st_mode & 07777;
  }
  for (int attempt = 0; attempt < 100 && file_ == HFILE_ERROR; ++attempt) {
    std::string candidate =
        target_ + ".~" + std::to_string(::getpid()) + "-" + std::to_string(++g_serial) + ".tmp";
    OFSTRUCT of;
    if (OpenFile(candidate.c_str(), &of, OF_EXIST) != HFILE_ERROR) continue;  // taken
    file_ = OpenFile(candidate.c_str(), &of, OF_CREATE | OF_READWRITE);
    if (file_ == HFILE_ERROR) return false;
    temp_ = candidate;
  }
  return file_ != HFILE_ERROR;
}

bool ReplacementFile::Commit() {
  if (file_ == HFILE_ERROR) return false;
  HFILE f = file_;
  file_ = HFILE_ERROR;
  if (_lclose(f) != 0) return false;
  if (keep_mode_) ::chmod(temp_.c_str(), mode_);
  if (std::rename(temp_.c_str(), target_.c_str()) != 0) return false;
  committed_ = true;
  return true;
}

}  // namespace zeptal
