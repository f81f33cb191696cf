/*
 * Checks the bytes a CArchive writes for objects stored by pointer, and that loading them rebuilds
 * the same objects, classes and links. StoreObjects turns objects into bytes, LoadObject reads the
 * first one back, and CauseOfLoading reduces a load to its exception cause. The failure tests
 * build or cut such bytes by hand, starting from NewClassTag. CTestItem::s_live and the task's
 * block count show whether a load left objects behind.
 */
#include <cstring>

#include "test_classes.h"

namespace {

using ObjectStorageTest = FrameworkTest;

std::string StoreObjects(std::initializer_list<const CObject*> objects) {
  CMemFile file;
  {
    // The inner block ends the archive, and so flushes it, before the file's bytes are taken.
    CArchive ar(&file, CArchive::store);
    for (const CObject* pOb : objects) ar << pOb;
  }
  return MemFileBytes(file);
}

// Loads the first object from bytes; the archive's exception passes on.
CObject* LoadObject(const std::string& bytes, const CRuntimeClass* required = nullptr) {
  CMemFile file(reinterpret_cast<const BYTE*>(bytes.data()), static_cast<DWORD>(bytes.size()));
  CArchive ar(&file, CArchive::load);
  // The caller owns the object returned; the archive and file are gone by then.
  return ar.ReadObject(required);
}

// Gives none when the load succeeds, and deletes the loaded object so that it does not upset later
// counts. Exceptions of other types pass on to the caller.
int CauseOfLoading(const std::string& bytes, const CRuntimeClass* required = nullptr) {
  try {
    delete LoadObject(bytes, required);
  } catch (CArchiveException& e) {
    return e.m_cause;
  }
  return CArchiveException::none;
}

// The class tag of a new class: 0xFFFF, schema, name length, name.
std::string NewClassTag(WORD schema, const std::string& name) {
  // Both words go low byte first. The name length fills only its low byte, so a name must stay
  // under 256 characters.
  std::string s = Bytes({0xFF, 0xFF, schema & 0xFF, schema >> 8, static_cast<int>(name.size()), 0});
  return s + name;
}

TEST_F(ObjectStorageTest, TagFormat) {
  CTestItem a(0x01020304, "A"), b(5, "B");
  a.m_pPeer = &b;
  // Storing this ends only if a gets its index before its data is written: b's peer is then a
  // reference to a, not a second copy. Classes and objects share one numbering, in which CTestItem
  // takes 1 and a takes 2. The high bit marks a class, so b's class tag is 0x8001, while a's index
  // is plain 2.
  b.m_pPeer = &a;  // a cycle
  std::string bytes = StoreObjects({&a, nullptr, &a});
  std::string want = NewClassTag(1, "CTestItem") + Bytes({4, 3, 2, 1, 1, 'A'}) +
                     // a's peer b: a new object of class index 1
                     Bytes({0x01, 0x80, 5, 0, 0, 0, 1, 'B'}) +
                     // b's peer a: object index 2
                     Bytes({2, 0}) +
                     // the null pointer, then a again
                     Bytes({0, 0, 2, 0});
  EXPECT_EQ(bytes, want);
}

TEST_F(ObjectStorageTest, RoundTripKeepsIdentityAndClasses) {
  CTestItem a(1, "first");
  CTestDerived d;
  d.m_value = 2;
  d.m_name = "second";
  d.m_extra = 0x7777;
  a.m_pPeer = &d;
  d.m_pPeer = &a;
  // d is already written inside a, as its peer, so here it is stored as a reference.
  std::string bytes = StoreObjects({&a, &d, &a, nullptr});

  int liveBefore = CTestItem::s_live;
  {
    CMemFile file(reinterpret_cast<const BYTE*>(bytes.data()), static_cast<DWORD>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    CObject* p1 = nullptr;
    CObject* p2 = nullptr;
    CObject* p3 = nullptr;
    // Starts as a non-null value, so the check for null proves that the load wrote it.
    CObject* p4 = reinterpret_cast<CObject*>(1);
    ar >> p1 >> p2 >> p3 >> p4;
    ASSERT_NE(p1, nullptr);
    ASSERT_NE(p2, nullptr);
    EXPECT_EQ(p1, p3);  // the same object twice is one object
    EXPECT_EQ(p4, nullptr);
    EXPECT_EQ(p1->GETRUNTIMECLASS(), RUNTIME_CLASS(CTestItem));
    EXPECT_EQ(p2->GETRUNTIMECLASS(), RUNTIME_CLASS(CTestDerived));
    auto* la = static_cast<CTestItem*>(p1);
    auto* ld = static_cast<CTestDerived*>(p2);
    EXPECT_STREQ(la->m_name, "first");
    EXPECT_EQ(ld->m_value, 2);
    EXPECT_EQ(ld->m_extra, 0x7777);
    EXPECT_EQ(la->m_pPeer, ld);
    EXPECT_EQ(ld->m_pPeer, la);
    EXPECT_EQ(CTestItem::s_live, liveBefore + 2);
    // p3 is the same object as p1, so only two deletes are due.
    delete la;
    delete ld;
  }
  EXPECT_EQ(CTestItem::s_live, liveBefore);
  EXPECT_EQ(system().LiveTaskBlocks(system().HostTask()), 0u);
}

TEST_F(ObjectStorageTest, WriteClassAndReadClass) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    ar.WriteClass(RUNTIME_CLASS(CTestDerived));
    ar.WriteClass(RUNTIME_CLASS(CTestDerived));
  }
  // The first write carries schema and name; the second is only the two-byte tag 0x8001 for class
  // index 1.
  EXPECT_EQ(MemFileBytes(file), NewClassTag(3, "CTestDerived") + Bytes({0x01, 0x80}));
  file.SeekToBegin();
  CArchive ar(&file, CArchive::load);
  UINT schema = 0;
  // Asking for CTestItem accepts the derived class; the answer is the class stored, not the one
  // asked for.
  EXPECT_EQ(ar.ReadClass(RUNTIME_CLASS(CTestItem), &schema), RUNTIME_CLASS(CTestDerived));
  EXPECT_EQ(schema, 3);
  EXPECT_EQ(ar.ReadClass(), RUNTIME_CLASS(CTestDerived));
}

TEST_F(ObjectStorageTest, LoadFailures) {
  // The data after the tag is the value 1 in four bytes, an empty name as length 0, and a null
  // peer as two zero bytes.
  std::string item = NewClassTag(1, "CTestItem") + Bytes({1, 0, 0, 0, 0, 0, 0});
  // The unchanged item loads, so the cases made from it below fail because of their one change.
  ASSERT_EQ(CauseOfLoading(item), CArchiveException::none);
  struct Case {
    const char* what;
    std::string bytes;
    const CRuntimeClass* required;
    int cause;
  } cases[] = {
      {"schema differs", NewClassTag(2, "CTestItem") + Bytes({1, 0, 0, 0, 0, 0, 0}), nullptr,
       CArchiveException::badSchema},
      {"unknown name", NewClassTag(1, "CNoSuchClass"), nullptr, CArchiveException::badClass},
      {"never registered", NewClassTag(0, "CTestUnregistered"), nullptr,
       CArchiveException::badClass},
      {"not serialisable", NewClassTag(0xFFFF, "CTestPlain"), nullptr, CArchiveException::badClass},
      {"framework class", NewClassTag(0xFFFF, "CObject"), nullptr, CArchiveException::badClass},
      {"not the class asked for", item, RUNTIME_CLASS(CTestDerived), CArchiveException::badClass},
      {"name too long", NewClassTag(1, std::string(65, 'C')), nullptr, CArchiveException::badClass},
      {"object index never stored", Bytes({5, 0}), nullptr, CArchiveException::badIndex},
      {"class index never stored", Bytes({0x03, 0x80}), nullptr, CArchiveException::badIndex},
      {"cut in the name", NewClassTag(1, "CTestItem").substr(0, 10), nullptr,
       CArchiveException::endOfFile},
      {"cut in the data", item.substr(0, item.size() - 2), nullptr, CArchiveException::endOfFile},
  };
  // The tag has six bytes before the name, so the cut at 10 leaves four letters of it. The cut in
  // the data drops the two bytes of the null peer.
  for (const Case& c : cases) {
    EXPECT_EQ(CauseOfLoading(c.bytes, c.required), c.cause) << c.what;
  }
}

TEST_F(ObjectStorageTest, FailedLoadLeavesNoObjectBehind) {
  CTestItem a(1, "a"), b(2, "b");
  a.m_pPeer = &b;
  std::string bytes = StoreObjects({&a});
  int liveBefore = CTestItem::s_live;
  // Cut inside b, the second object: both a and b were made and must be gone again.
  EXPECT_EQ(CauseOfLoading(bytes.substr(0, bytes.size() - 3)), CArchiveException::endOfFile);
  // The three bytes cut off are b's one letter and its null peer, so the load stops in b's name,
  // with a still half loaded.
  EXPECT_EQ(CTestItem::s_live, liveBefore);
  EXPECT_EQ(system().LiveTaskBlocks(system().HostTask()), 0u);
}

TEST_F(ObjectStorageTest, StoringAnUnserialisableObjectIsRefused) {
  CTestPlain plain;
  CMemFile file;
  CArchive ar(&file, CArchive::store);
  try {
    ar << &plain;
    FAIL() << "no exception";
  } catch (CArchiveException& e) {
    EXPECT_EQ(e.m_cause, CArchiveException::badClass);
  }
  // Drops whatever is still buffered, so the archive's end writes nothing to the file.
  ar.Abort();
  EXPECT_EQ(file.GetLength(), 0u);
}

TEST_F(ObjectStorageTest, NoMemoryForTheNewObject) {
  CTestItem a(1, "a");
  std::string bytes = StoreObjects({&a});
  // Set after the bytes are stored, so that the failing allocation falls in the load.
  system().FailTaskAlloc(system().HostTask(), 1);
  EXPECT_THROW(LoadObject(bytes), CMemoryException);
}

}  // namespace
