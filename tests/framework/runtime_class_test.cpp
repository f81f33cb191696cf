/*
 * Checks the class records behind CObject: derivation, creation by record, registration and lookup
 * by name, and with them the virtuals, task heap, exceptions and dump output that framework
 * objects rely on. The fixture registers three classes before each test, which links their records
 * into a chain for the running system. Lookup covers that chain and the framework's own classes.
 * The records are static objects that outlive a system, so their links hold for the system in
 * which they were last registered.
 */
#include <algorithm>
#include <type_traits>

#include "test_classes.h"

namespace {

using RuntimeClassTest = FrameworkTest;

TEST_F(RuntimeClassTest, DerivationAndKinds) {
  EXPECT_TRUE(RUNTIME_CLASS(CTestDerived)->IsDerivedFrom(RUNTIME_CLASS(CTestItem)));
  EXPECT_TRUE(RUNTIME_CLASS(CTestDerived)->IsDerivedFrom(RUNTIME_CLASS(CObject)));
  // A class counts as derived from itself, but not from its own descendants, and a null record
  // gives FALSE.
  EXPECT_TRUE(RUNTIME_CLASS(CTestItem)->IsDerivedFrom(RUNTIME_CLASS(CTestItem)));
  EXPECT_FALSE(RUNTIME_CLASS(CTestItem)->IsDerivedFrom(RUNTIME_CLASS(CTestDerived)));
  EXPECT_FALSE(RUNTIME_CLASS(CTestItem)->IsDerivedFrom(nullptr));
  EXPECT_TRUE(RUNTIME_CLASS(CMemFile)->IsDerivedFrom(RUNTIME_CLASS(CFile)));
  EXPECT_TRUE(RUNTIME_CLASS(CFileException)->IsDerivedFrom(RUNTIME_CLASS(CException)));

  CTestDerived d;
  // Asked through a reference to the base, the virtual still answers for the real object,
  // CTestDerived.
  const CObject& ob = d;
  EXPECT_EQ(ob.GETRUNTIMECLASS(), RUNTIME_CLASS(CTestDerived));
  EXPECT_TRUE(ob.IsKindOf(RUNTIME_CLASS(CTestItem)));
  EXPECT_FALSE(ob.IsKindOf(RUNTIME_CLASS(CTestPlain)));
  EXPECT_TRUE(ob.IsSerializable());
  EXPECT_FALSE(CTestPlain().IsSerializable());

  CMemoryException e;
  EXPECT_TRUE(e.IsKindOf(RUNTIME_CLASS(CException)));
  EXPECT_STREQ(e.GETRUNTIMECLASS()->m_lpszClassName, "CMemoryException");
}

TEST_F(RuntimeClassTest, RecordFields) {
  const CRuntimeClass* c = RUNTIME_CLASS(CTestDerived);
  EXPECT_STREQ(c->m_lpszClassName, "CTestDerived");
  EXPECT_EQ(c->m_nObjectSize, sizeof(CTestDerived));
  EXPECT_EQ(c->m_wSchema, 3);
  EXPECT_EQ(c->m_pBaseClass, RUNTIME_CLASS(CTestItem));
  EXPECT_EQ(RUNTIME_CLASS(CTestPlain)->m_wSchema, AFX_NOT_SERIAL);
  // A class without a create function can still be identified, but its CreateObject returns null,
  // as checked below.
  EXPECT_EQ(RUNTIME_CLASS(CTestPlain)->m_pfnCreateObject, nullptr);
  EXPECT_EQ(RUNTIME_CLASS(CObject)->m_pBaseClass, nullptr);

  CObject* made = RUNTIME_CLASS(CTestDerived)->CreateObject();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GETRUNTIMECLASS(), RUNTIME_CLASS(CTestDerived));
  delete made;
  EXPECT_EQ(RUNTIME_CLASS(CTestPlain)->CreateObject(), nullptr);
  // The next allocation of the task fails. CreateObject turns that into a null result, where a
  // plain new of the same class throws CMemoryException.
  system().FailTaskAlloc(system().HostTask(), 1);
  EXPECT_EQ(RUNTIME_CLASS(CTestItem)->CreateObject(), nullptr);
}

TEST_F(RuntimeClassTest, RegistrationAndLookup) {
  // The fixture registered three classes, in this order; a repeat changes nothing.
  AfxClassInit(RUNTIME_CLASS(CTestItem));
  // The list is in order of registration, the reverse of the chain checked below. The repeated
  // CTestItem keeps its first place and appears once.
  std::vector<CRuntimeClass*> want = {RUNTIME_CLASS(CTestItem), RUNTIME_CLASS(CTestDerived),
                                      RUNTIME_CLASS(CTestPlain)};
  EXPECT_EQ(AfxGetRegisteredClasses(), want);
  // The chain runs most recent first.
  CRuntimeClass* c = AfxGetFirstAppClass();
  ASSERT_EQ(c, RUNTIME_CLASS(CTestPlain));
  EXPECT_EQ(c->m_pNextClass, RUNTIME_CLASS(CTestDerived));
  EXPECT_EQ(c->m_pNextClass->m_pNextClass, RUNTIME_CLASS(CTestItem));
  EXPECT_EQ(c->m_pNextClass->m_pNextClass->m_pNextClass, nullptr);

  EXPECT_EQ(AfxFindRuntimeClass("CTestDerived"), RUNTIME_CLASS(CTestDerived));
  EXPECT_EQ(AfxFindRuntimeClass("CObject"), RUNTIME_CLASS(CObject));
  EXPECT_EQ(AfxFindRuntimeClass("CMemFile"), RUNTIME_CLASS(CMemFile));
  EXPECT_EQ(AfxFindRuntimeClass("CTestUnregistered"), nullptr);
  // Names are compared with their case, and a null name finds nothing.
  EXPECT_EQ(AfxFindRuntimeClass("ctestitem"), nullptr);
  EXPECT_EQ(AfxFindRuntimeClass(nullptr), nullptr);

  auto fw = AfxGetFrameworkClasses();
  // These were not registered by the fixture: the framework keeps its own classes in a separate
  // list.
  for (CRuntimeClass* k : {RUNTIME_CLASS(CObject), RUNTIME_CLASS(CFile), RUNTIME_CLASS(CWinApp),
                           RUNTIME_CLASS(CDynLinkLibrary), RUNTIME_CLASS(CPtrArray)}) {
    EXPECT_NE(std::find(fw.begin(), fw.end(), k), fw.end()) << k->m_lpszClassName;
  }
}

TEST_F(RuntimeClassTest, RegistrationIsPerSystem) {
  // The fixture's system is ended first, so the new one starts with no classes registered.
  system_.reset();
  zeptal::SystemOptions options;
  options.profile_path = profile_;
  zeptal::System fresh(options);
  EXPECT_TRUE(AfxGetRegisteredClasses().empty());
  EXPECT_EQ(AfxFindRuntimeClass("CTestItem"), nullptr);
  AfxClassInit(RUNTIME_CLASS(CTestDerived));
  EXPECT_EQ(AfxGetFirstAppClass(), RUNTIME_CLASS(CTestDerived));
  // In the fixture's chain this link pointed to CTestItem. Registering the class as the first of
  // the new system has to reset it, or the chain would run on into old entries.
  EXPECT_EQ(RUNTIME_CLASS(CTestDerived)->m_pNextClass, nullptr);  // relinked for this system
}

TEST_F(RuntimeClassTest, VirtualsAreOverridable) {
  // The library overrides these by their upper-case names.
  static_assert(
      std::is_same_v<decltype(&CObject::GETRUNTIMECLASS), CRuntimeClass* (CObject::*)() const>);
  // An override must match this signature exactly, so a change to it fails here at compile time.
  static_assert(std::is_same_v<decltype(&CObject::SERIALIZE), void (CObject::*)(CArchive&)>);
  // Objects made by CreateObject are deleted through a CObject pointer, which needs the virtual
  // destructor.
  static_assert(std::has_virtual_destructor_v<CObject>);
  CTestItem item;
  CObject& ob = item;
  CMemFile file;
  CArchive ar(&file, CArchive::store);
  ob.SERIALIZE(ar);  // reaches CTestItem's
  // Close empties the archive's buffer into the file, so the length is checked after it.
  ar.Close();
  EXPECT_EQ(file.GetLength(), 4u + 1u + 2u);
}

TEST_F(RuntimeClassTest, ObjectsLiveOnTheTaskHeap) {
  HTASK host = system().HostTask();
  CTestItem* p = new CTestItem(3);
  EXPECT_EQ(system().LiveTaskBlocks(host), 1u);
  delete p;
  EXPECT_EQ(system().LiveTaskBlocks(host), 0u);
  CTestItem* none = nullptr;
  delete none;  // nothing happens

  // Arms one failure: the first new throws and leaves no block behind, and the second succeeds.
  system().FailTaskAlloc(host, 1);
  EXPECT_THROW(new CTestItem(4), CMemoryException);
  EXPECT_EQ(system().LiveTaskBlocks(host), 0u);
  p = new CTestItem(5);  // only the first one failed
  delete p;

  // An object larger than 16 bits can address never comes from the task heap.
  struct CHuge : public CObject {
    // 70000 is above 65535, the largest size that fits in 16 bits.
    char bytes[70000];
  };
  EXPECT_THROW(new CHuge, CMemoryException);

  // Placement new does not allocate.
  alignas(CTestItem) unsigned char room[sizeof(CTestItem)];
  // The storage is the local array, so the destructor is called by hand. A delete would give the
  // task heap a block it did not hand out.
  CTestItem* placed = new (room) CTestItem(6);
  EXPECT_EQ(system().LiveTaskBlocks(host), 0u);
  placed->~CTestItem();
}

TEST_F(RuntimeClassTest, ExceptionsAreThrownByValue) {
  try {
    AfxThrowArchiveException(CArchiveException::badSchema);
  } catch (CException& e) {
    // Catching by reference keeps the thrown object whole, so its class can be asked for and the
    // cast below is valid. Catching a CException by value would cut it down to the base.
    ASSERT_TRUE(e.IsKindOf(RUNTIME_CLASS(CArchiveException)));
    EXPECT_EQ(static_cast<CArchiveException&>(e).m_cause, CArchiveException::badSchema);
  }
  try {
    // The second argument is the system's error number, kept in m_lOsError beside the cause.
    AfxThrowFileException(CFileException::sharingViolation, 32);
  } catch (CFileException& e) {
    EXPECT_EQ(e.m_cause, CFileException::sharingViolation);
    EXPECT_EQ(e.m_lOsError, 32);
  }
  EXPECT_THROW(AfxThrowMemoryException(), CMemoryException);
  EXPECT_EQ(CFileException::OsErrorToException(2), CFileException::fileNotFound);
  EXPECT_EQ(CFileException::OsErrorToException(3), CFileException::badPath);
  EXPECT_EQ(CFileException::OsErrorToException(5), CFileException::accessDenied);
  // A number with no cause of its own maps to generic.
  EXPECT_EQ(CFileException::OsErrorToException(999), CFileException::generic);
}

TEST_F(RuntimeClassTest, DumpWritesToAFile) {
  CMemFile file;
  CDumpContext dc(&file);
  CTestItem item;
  // The casts choose the overloads for LONG and WORD. Inserting a pointer to an object writes its
  // class name and address.
  dc << "value " << static_cast<LONG>(-12) << " " << static_cast<WORD>(7) << "\n" << &item;
  std::string text = MemFileBytes(file);
  // The address differs from run to run, so only the start of the text is compared: rfind from
  // position 0 can match there and nowhere else.
  EXPECT_EQ(text.rfind("value -12 7\na CTestItem at $", 0), 0u) << text;
}

}  // namespace
