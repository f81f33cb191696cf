// A memory file that notes the size of every transfer an archive asks of it.
#pragma once

#include <vector>

#include <zeptal/framework/file.h>

namespace zeptal::testing {

class RecordingFile : public CMemFile {
 public:
  using CMemFile::CMemFile;
  UINT Read(void* lpBuf, UINT nCount) override {
    reads.push_back(nCount);
    return CMemFile::Read(lpBuf, nCount);
  }
  void Write(const void* lpBuf, UINT nCount) override {
    writes.push_back(nCount);
    CMemFile::Write(lpBuf, nCount);
  }
  std::vector<UINT> reads, writes;
};

}  // namespace zeptal::testing
