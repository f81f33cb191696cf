// A file written beside its target and renamed over it only when complete.
#pragma once

#include <string>

#include <zeptal/platform/types.h>

namespace zeptal {

class ReplacementFile {
 public:
  explicit ReplacementFile(const char* target);
  ~ReplacementFile();  // closes and removes the temporary file unless committed
  ReplacementFile(const ReplacementFile&) = delete;
  ReplacementFile& operator=(const ReplacementFile&) = delete;

  // Fails when the target exists but may not be written, or no file can be made beside it.
  bool Open();
  HFILE file() const { return file_; }
  // Closes the file and puts it in the target's place.
  bool Commit();

 private:
  std::string target_;
  std::string temp_;
  HFILE file_ = HFILE_ERROR;
  bool committed_ = false;
  bool keep_mode_ = false;
  unsigned mode_ = 0;
};

}  // namespace zeptal
