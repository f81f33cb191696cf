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

// Loads by SERIALIZE. A count too small for a header gives an empty object; otherwise the
// object holds the count's bytes as they were in the archive.
void LoadPlain(const std::uint8_t* data, std::size_t size) {
  CMemFile file(reinterpret_cast<const BYTE*>(data), static_cast<DWORD>(size));
  CDIB dib;
  bool loaded = false;
  try {
    CArchive ar(&file, CArchive::load);
    dib.SERIALIZE(ar);
    loaded = true;
  } catch (CArchiveException& e) {
    FUZZ_CHECK(e.m_cause == CArchiveException::endOfFile);
  } catch (CFileException&) {
  } catch (CMemoryException&) {
  }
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
  try {
    CArchive ar(&file, CArchive::load);
    ar >> object;
  } catch (CArchiveException&) {
    FUZZ_CHECK(object == nullptr);
  } catch (CFileException&) {
    FUZZ_CHECK(object == nullptr);
  } catch (CMemoryException&) {
    FUZZ_CHECK(object == nullptr);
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
