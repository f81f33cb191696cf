// Fuzz target: any bytes as an archive that a CDIB is loaded from, once through CDIB::SERIALIZE
// on an object of its own and once as an object pointer behind the framework's class tag
// (operator>>, which makes the CDIB by its runtime class). The framework's exceptions are the
// only failures allowed; what loads must store again and load back equal, and nothing may be
// left behind: no global block, task block or palette.
#include <cstdint>
#include <cstring>

#include <zeptal/platform/gdi.h>

#include "fuzz_support.h"

namespace {

DWORD Dword(const BYTE* p) {
  return static_cast<DWORD>(p[0]) | (static_cast<DWORD>(p[1]) << 8) |
         (static_cast<DWORD>(p[2]) << 16) | (static_cast<DWORD>(p[3]) << 24);
}

// Stores the DIB and loads it into a new object, which must equal it.
void CheckRoundTrip(const CDIB& dib) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    const_cast<CDIB&>(dib).SERIALIZE(ar);
    ar.Close();
  }
  file.SeekToBegin();
  CDIB again;
  {
    CArchive ar(&file, CArchive::load);
    again.SERIALIZE(ar);
  }
  FUZZ_CHECK(again == dib);
}

// A count of the DIB's bytes beyond what the input holds ends in the end-of-file failure
// whatever its size: the block for it is made (zero-filled) and the bytes run out, or, past
// what global memory gives, no block is made and the bytes are passed over until they run
// out. Beyond a margin its size changes nothing but the cost of making and filling a block
// that large, so there the block's allocation is made to fail, which takes the second path
// at once; a count within the margin still takes the first.
constexpr std::size_t kClaimMargin = 0x10000;

// Whether the count at `at`, where the input holds one, lies beyond the margin.
bool ClaimBeyond(const std::uint8_t* data, std::size_t size, std::size_t at) {
  return at + 4 <= size && Dword(data + at) > size + kClaimMargin;
}

// Where the count lies behind a new class tag: after the tag, the schema and the name.
std::size_t TaggedCountAt(const std::uint8_t* data, std::size_t size) {
  if (size < 6 || data[0] != 0xFF || data[1] != 0xFF) return size;
  return 6 + static_cast<std::size_t>(data[4] | (data[5] << 8));
}

// Fails the next global allocation, the DIB block's, while it lives, when `on`.
class FailBlock {
 public:
  explicit FailBlock(bool on) : on_(on) {
    if (on_) zeptal::System::Current()->FailGlobalAlloc(1);
  }
  ~FailBlock() {
    if (on_) zeptal::System::Current()->FailGlobalAlloc(0);
  }
  FailBlock(const FailBlock&) = delete;
  FailBlock& operator=(const FailBlock&) = delete;

 private:
  bool on_;
};

// Loads by SERIALIZE. A count too small for a header gives an empty object; otherwise the
// object holds the count's bytes as they were in the archive.
void LoadPlain(const std::uint8_t* data, std::size_t size) {
  CMemFile file(reinterpret_cast<const BYTE*>(data), static_cast<DWORD>(size));
  CDIB dib;
  bool loaded = false;
  const bool beyond = ClaimBeyond(data, size, 0);
  try {
    CArchive ar(&file, CArchive::load);
    FailBlock fail(beyond);
    dib.SERIALIZE(ar);
    loaded = true;
  } catch (CArchiveException& e) {
    FUZZ_CHECK(e.m_cause == CArchiveException::endOfFile);
  } catch (CFileException&) {
    FUZZ_CHECK(!beyond);
  } catch (CMemoryException&) {
    FUZZ_CHECK(!beyond);
  }
  FUZZ_CHECK(!(beyond && loaded));
  if (!loaded) {
    // A failed load leaves nothing.
    FUZZ_CHECK(dib.m_hDIB == 0 && !dib.m_palette.GetSafeHandle());
    return;
  }
  FUZZ_CHECK(size >= 4);
  const DWORD count = Dword(data);
  if (dib.m_hDIB) {
    FUZZ_CHECK(count > 0 && size - 4 >= count);
    FUZZ_CHECK(dib.GETBUFSIZE() >= count);
    const void* p = GlobalLock(dib.m_hDIB);
    FUZZ_CHECK(p != nullptr && std::memcmp(p, data + 4, count) == 0);
    GlobalUnlock(dib.m_hDIB);
    CheckRoundTrip(dib);
  }
}

// Loads through the class tag: the object made, if any, is a CDIB.
void LoadTagged(const std::uint8_t* data, std::size_t size) {
  CMemFile file(reinterpret_cast<const BYTE*>(data), static_cast<DWORD>(size));
  CObject* object = nullptr;
  const bool beyond = ClaimBeyond(data, size, TaggedCountAt(data, size));
  try {
    CArchive ar(&file, CArchive::load);
    FailBlock fail(beyond);
    ar >> object;
  } catch (CArchiveException&) {
    FUZZ_CHECK(object == nullptr);
  } catch (CFileException&) {
    FUZZ_CHECK(object == nullptr);
  } catch (CMemoryException&) {
    FUZZ_CHECK(object == nullptr && !beyond);
  }
  if (!object) return;
  FUZZ_CHECK(object->IsKindOf(&CDIB::CLASSCDIB));
  auto* dib = static_cast<CDIB*>(object);
  if (dib->m_hDIB) CheckRoundTrip(*dib);
  delete object;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zeptal::fuzz::Session session;
  zeptal::System& sys = session.system();
  const HTASK task = GetCurrentTask();
  const DWORD blocks = sys.LiveGlobalBlocks();
  const DWORD task_blocks = sys.LiveTaskBlocks(task);
  const DWORD palettes = zeptal::LiveGdiObjects(OBJ_PAL);

  LoadPlain(data, size);
  LoadTagged(data, size);

  AfxDeleteTempMaps();
  FUZZ_CHECK(sys.LiveGlobalBlocks() == blocks);
  FUZZ_CHECK(sys.LiveTaskBlocks(task) == task_blocks);
  FUZZ_CHECK(zeptal::LiveGdiObjects(OBJ_PAL) == palettes);
  return 0;
}
