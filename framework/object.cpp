// CObject and CRuntimeClass.
#include <zeptal/framework/object.h>

#include <cstring>

#include <zeptal/framework/archive.h>
#include <zeptal/framework/dump.h>
#include <zeptal/framework/exceptions.h>
#include <zeptal/platform/kernel/tasks.h>

#include "framework_state.h"

// Gives framework objects their runtime type, diagnostics and heap. Each CRuntimeClass points to
// its base's, and IsKindOf follows these links from the object's own class. Store and Load carry a
// class through an archive by schema and name, and must agree on the order and sizes of what they
// write and read. Objects are allocated from the task heap by operator new, which throws instead
// of returning null.
CRuntimeClass CObject::classCObject = {
    "CObject", static_cast<WORD>(sizeof(CObject)), AFX_NOT_SERIAL, nullptr, nullptr, nullptr};
ZEPTAL_FRAMEWORK_CLASS(CObject);

std::vector<CRuntimeClass*>& AfxFrameworkClassList() {
  // Built on the first call, so the list is ready even for code that runs during static
  // initialization.
  static std::vector<CRuntimeClass*> classes;
  return classes;
}

// --- CRuntimeClass ---------------------------------------------------------------------

CObject* CRuntimeClass::CreateObject() {
  if (m_pfnCreateObject == nullptr) return nullptr;
  try {
    return m_pfnCreateObject();
  } catch (CMemoryException&) {
    return nullptr;
  }
}

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const {
  if (pBaseClass == nullptr) return FALSE;
  for (const CRuntimeClass* p = this; p != nullptr; p = p->m_pBaseClass) {
    // Classes are compared by address, and the walk starts at this one, so a class counts as
    // derived from itself.
    if (p == pBaseClass) return TRUE;
  }
  return FALSE;
}

// Longest class name an archive may carry.
static constexpr WORD kMaxClassNameLength = 64;

void CRuntimeClass::Store(CArchive& ar) const {
  std::size_t len = std::strlen(m_lpszClassName);
  if (len > kMaxClassNameLength) AfxThrowArchiveException(CArchiveException::badClass);
  // The name follows its length without a terminating zero; Load adds one itself.
  ar << m_wSchema << static_cast<WORD>(len);
  ar.Write(m_lpszClassName, static_cast<UINT>(len));
}

CRuntimeClass* CRuntimeClass::Load(CArchive& ar, UINT* pwSchema) {
  WORD schema = 0;
  WORD len = 0;
  ar >> schema >> len;
  // Handed over before the name is checked, so the caller has the schema even when the result is
  // null.
  if (pwSchema != nullptr) *pwSchema = schema;
  // Keeps the read within name, which has room for 64 characters and the zero. The name's bytes
  // are left unread in the archive.
  if (len > kMaxClassNameLength) return nullptr;
  char name[kMaxClassNameLength + 1];
  if (ar.Read(name, len) != len) AfxThrowArchiveException(CArchiveException::endOfFile);
  name[len] = '\0';
  // A name with a zero inside is no class name.
  if (std::strlen(name) != len) return nullptr;
  return AfxFindRuntimeClass(name);
}

// --- CObject ---------------------------------------------------------------------------

CRuntimeClass* CObject::GETRUNTIMECLASS() const {
  return &CObject::classCObject;
}

CObject::~CObject() = default;

void CObject::SERIALIZE(CArchive&) {}

void CObject::AssertValid() const {}

void CObject::Dump(CDumpContext& dc) const {
  dc << "a " << GETRUNTIMECLASS()->m_lpszClassName << " at " << static_cast<const void*>(this)
     << "\n";
}

BOOL CObject::IsKindOf(const CRuntimeClass* pClass) const {
  return GETRUNTIMECLASS()->IsDerivedFrom(pClass);
}

BOOL CObject::IsSerializable() const {
  return GETRUNTIMECLASS()->m_wSchema != AFX_NOT_SERIAL;
}

void* CObject::operator new(std::size_t size) {
  // TaskAlloc takes a 16-bit size: without this test 0x10000 would be cut to 0.
  if (size > 0xFFFF) AfxThrowMemoryException();
  void* p = zeptal::TaskAlloc(static_cast<WORD>(size));
  if (p == nullptr) AfxThrowMemoryException();
  return p;
}

void CObject::operator delete(void* p) {
  if (p != nullptr) zeptal::TaskFree(p);
}
