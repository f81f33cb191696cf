// CObject and its runtime-class records: the root of every framework object, with class
// identity, creation by name, the task heap behind operator new, and class registration.
#pragma once

#include <cstddef>
#include <vector>

#include <zeptal/platform/types.h>

class CObject;
class CArchive;
class CDumpContext;

// Schema number of a class that is never written to archives.
inline constexpr WORD AFX_NOT_SERIAL = 0xFFFF;

struct ZEPTAL_EXPORT CRuntimeClass {
  LPCSTR m_lpszClassName;
  WORD m_nObjectSize;
  WORD m_wSchema;                   // AFX_NOT_SERIAL: not serialisable
  CObject* (*m_pfnCreateObject)();  // null: cannot be created by name
  CRuntimeClass* m_pBaseClass;
  CRuntimeClass* m_pNextClass;  // filled by the registration

  // A new object from the creation function; null when there is none or memory runs out.
  CObject* CreateObject();
  BOOL IsDerivedFrom(const CRuntimeClass* pBaseClass) const;

  // The class as archives carry it: WORD schema, WORD name length, the name's bytes.
  void Store(CArchive& ar) const;
  // Reads what Store wrote and finds the class by name (AfxFindRuntimeClass). Null when the
  // class is unknown; *pwSchema receives the schema number that was stored.
  static CRuntimeClass* Load(CArchive& ar, UINT* pwSchema);
};

class ZEPTAL_EXPORT CObject {
 public:
  virtual CRuntimeClass* GETRUNTIMECLASS() const;
  virtual ~CObject();
  virtual void SERIALIZE(CArchive& ar);
  virtual void AssertValid() const;
  virtual void Dump(CDumpContext& dc) const;

  BOOL IsKindOf(const CRuntimeClass* pClass) const;
  BOOL IsSerializable() const;

  static CRuntimeClass classCObject;

  // Objects live on the current task's heap. new never returns null: it throws
  // CMemoryException when the task's allocator fails or the size does not fit 16 bits.
  static void* operator new(std::size_t size);
  static void operator delete(void* p);
  static void* operator new(std::size_t, void* p) noexcept { return p; }
  static void operator delete(void*, void*) noexcept {}

 protected:
  CObject() = default;

 public:
  // Objects are not copied unless a class says how.
  CObject(const CObject&) = delete;
  CObject& operator=(const CObject&) = delete;
};

#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)

// Declaration and definition of runtime classes. The record is named class<Name>. A class
// made by these macros is known to the current system once AfxClassInit has registered it
// (framework classes are known from the start).
#define DECLARE_DYNAMIC(class_name)       \
 public:                                  \
  static CRuntimeClass class##class_name; \
  CRuntimeClass* GETRUNTIMECLASS() const override;

#define DECLARE_DYNCREATE(class_name) \
  DECLARE_DYNAMIC(class_name)         \
  static CObject* CreateObject();

#define DECLARE_SERIAL(class_name) \
  DECLARE_DYNCREATE(class_name)    \
  friend CArchive& operator>>(CArchive& ar, class_name*& pOb);

#define ZEPTAL_RUNTIME_CLASS_RECORD(class_name, base_class_name, schema, create)     \
  CRuntimeClass class_name::class##class_name = {                                    \
      #class_name, static_cast<WORD>(sizeof(class_name)), static_cast<WORD>(schema), \
      create,      RUNTIME_CLASS(base_class_name),        nullptr};                  \
  CRuntimeClass* class_name::GETRUNTIMECLASS() const {                               \
    return RUNTIME_CLASS(class_name);                                                \
  }

#define IMPLEMENT_DYNAMIC(class_name, base_class_name) \
  ZEPTAL_RUNTIME_CLASS_RECORD(class_name, base_class_name, AFX_NOT_SERIAL, nullptr)

#define IMPLEMENT_DYNCREATE(class_name, base_class_name)                   \
  CObject* class_name::CreateObject() {                                    \
    return new class_name;                                                 \
  }                                                                        \
  ZEPTAL_RUNTIME_CLASS_RECORD(class_name, base_class_name, AFX_NOT_SERIAL, \
                              &class_name::CreateObject)

#define IMPLEMENT_SERIAL(class_name, base_class_name, schema)                                 \
  CObject* class_name::CreateObject() {                                                       \
    return new class_name;                                                                    \
  }                                                                                           \
  ZEPTAL_RUNTIME_CLASS_RECORD(class_name, base_class_name, schema, &class_name::CreateObject) \
  ZEPTAL_EXPORT CArchive& operator>>(CArchive& ar, class_name*& pOb) {                        \
    pOb = static_cast<class_name*>(ar.ReadObject(RUNTIME_CLASS(class_name)));                 \
    return ar;                                                                                \
  }

// Class registration, per system. A module registers its classes as it loads; the next
// AfxInitExtensionModule takes the classes registered since the previous one over as the
// module's own. Registering a class twice in one system does nothing the second time.
ZEPTAL_EXPORT void AfxClassInit(CRuntimeClass* pNewClass);

// Finds a class by name among the framework's classes, the classes registered in this
// system that no module took over (the application's), and the classes of each library in
// the current task's chain (CDynLinkLibrary). Null when none has that name.
ZEPTAL_EXPORT CRuntimeClass* AfxFindRuntimeClass(LPCSTR lpszClassName);

// Every class AfxClassInit registered in the current system, in registration order.
ZEPTAL_EXPORT std::vector<CRuntimeClass*> AfxGetRegisteredClasses();
// The framework's own classes (CObject, CFile, ...), known in every system.
ZEPTAL_EXPORT std::vector<CRuntimeClass*> AfxGetFrameworkClasses();
// Head of the chain (m_pNextClass) of classes registered since the last
// AfxInitExtensionModule, most recent first: the application's own classes.
ZEPTAL_EXPORT CRuntimeClass* AfxGetFirstAppClass();
