#include <cstring>

#include "test_classes.h"

// A class that a test library registers as it loads.
class CModuleThing : public CObject {
  DECLARE_SERIAL(CModuleThing)
 public:
  CModuleThing() = default;
};
IMPLEMENT_SERIAL(CModuleThing, CObject, 0)

namespace {

AFX_EXTENSION_MODULE g_firstModule = {};
AFX_EXTENSION_MODULE g_secondModule = {};

std::int16_t LoadFirst(HINSTANCE instance, WORD, WORD, LPCSTR) {
  AfxClassInit(RUNTIME_CLASS(CModuleThing));
  AfxInitExtensionModule(g_firstModule, instance);
  return 1;
}
std::int16_t LoadSecond(HINSTANCE instance, WORD, WORD, LPCSTR) {
  AfxInitExtensionModule(g_secondModule, instance);
  return 1;
}

const char kLongText[] =
    "A string of more than two hundred and fifty-five characters, so that loading it needs "
    "more than the first buffer: 0123456789012345678901234567890123456789012345678901234567"
    "89012345678901234567890123456789012345678901234567890123456789012345678901234567890123"
    "4567890123456789 and the end.";
const zeptal::ResourceEntry kFirstResources[] = {
    {RT_STRING, 500, "From the first", 14},
    {RT_STRING, 501, "Only in the first", 17},
    {RT_STRING, 502, kLongText, sizeof kLongText - 1},
};
const zeptal::ResourceEntry kSecondResources[] = {
    {RT_STRING, 500, "From the second", 15},
};
const zeptal::ModuleImage kFirst = {"FWFIRST", 0, LoadFirst, nullptr, kFirstResources, 3};
const zeptal::ModuleImage kSecond = {"FWSECOND", 0, LoadSecond, nullptr, kSecondResources, 1};
const bool kRegistered =
    (zeptal::RegisterModuleImage(&kFirst), zeptal::RegisterModuleImage(&kSecond), true);

// Counts a task's allocations and releases through an allocator of its own.
struct CountingHeap {
  int allocs = 0;
  int frees = 0;
  static void* Alloc(void* context, WORD size) {
    ++static_cast<CountingHeap*>(context)->allocs;
    return std::malloc(size);
  }
  static void Free(void* context, void* block) {
    ++static_cast<CountingHeap*>(context)->frees;
    std::free(block);
  }
};

// The application registers one class before the libraries load, two after.
class ModuleTest : public zeptal::testing::FreshSystem {
 protected:
  void SetUp() override {
    ASSERT_TRUE(kRegistered);
    FreshSystem::SetUp();
    AfxClassInit(RUNTIME_CLASS(CTestPlain));
    first_ = LoadLibrary("FWFIRST.DLL");
    second_ = LoadLibrary("FWSECOND.DLL");
    ASSERT_GE(first_, HINSTANCE(32));
    ASSERT_GE(second_, HINSTANCE(32));
    AfxClassInit(RUNTIME_CLASS(CTestItem));
    AfxClassInit(RUNTIME_CLASS(CTestDerived));
    // The libraries stay loaded to the end of every test; the system frees them.
    RecordLiveObjects();
  }
  HINSTANCE first_ = 0;
  HINSTANCE second_ = 0;
};

TEST_F(ModuleTest, ExtensionModuleTakesTheClassesItRegistered) {
  EXPECT_EQ(g_firstModule.hModule, first_);
  EXPECT_EQ(g_secondModule.hModule, second_);
  // A module takes what was registered since the previous module: the class the
  // application registered before the first library loaded went with that library.
  EXPECT_EQ(g_firstModule.pFirstSharedClass, RUNTIME_CLASS(CModuleThing));
  EXPECT_EQ(RUNTIME_CLASS(CModuleThing)->m_pNextClass, RUNTIME_CLASS(CTestPlain));
  EXPECT_EQ(RUNTIME_CLASS(CTestPlain)->m_pNextClass, nullptr);
  EXPECT_EQ(g_secondModule.pFirstSharedClass, nullptr);
  EXPECT_EQ(AfxFindRuntimeClass("CTestPlain"), nullptr);
  // Classes registered after the last library stay the application's.
  EXPECT_EQ(AfxGetFirstAppClass(), RUNTIME_CLASS(CTestDerived));
  EXPECT_EQ(AfxFindRuntimeClass("CTestItem"), RUNTIME_CLASS(CTestItem));
  std::vector<CRuntimeClass*> want = {RUNTIME_CLASS(CTestPlain), RUNTIME_CLASS(CModuleThing),
                                      RUNTIME_CLASS(CTestItem), RUNTIME_CLASS(CTestDerived)};
  EXPECT_EQ(AfxGetRegisteredClasses(), want);
}

TEST_F(ModuleTest, LinkedLibrariesServeStringsAndClasses) {
  char buf[64];
  // Loaded but not linked into this task: nothing of it is found.
  EXPECT_EQ(AfxLoadString(501, buf, sizeof buf), 0);
  EXPECT_STREQ(buf, "");
  EXPECT_EQ(AfxFindRuntimeClass("CModuleThing"), nullptr);
  EXPECT_EQ(AfxGetLinkLibraryCount(), 0);

  CDynLinkLibrary* first = new CDynLinkLibrary(g_firstModule);
  EXPECT_EQ(AfxGetLinkLibraryCount(), 1);
  EXPECT_EQ(AfxGetFirstLinkLibrary(), first);
  EXPECT_EQ(first->m_hModule, first_);
  EXPECT_EQ(AfxLoadString(501, buf, sizeof buf), 17);
  EXPECT_STREQ(buf, "Only in the first");
  EXPECT_EQ(AfxFindResourceHandle(RT_STRING, 501), first_);
  EXPECT_EQ(AfxFindRuntimeClass("CModuleThing"), RUNTIME_CLASS(CModuleThing));

  // A cut buffer still ends in a terminator.
  EXPECT_EQ(AfxLoadString(501, buf, 5), 4);
  EXPECT_STREQ(buf, "Only");

  // The most recent link comes first.
  CDynLinkLibrary* second = new CDynLinkLibrary(g_secondModule);
  EXPECT_EQ(AfxGetFirstLinkLibrary(), second);
  EXPECT_EQ(second->m_pNextDLL, first);
  EXPECT_EQ(AfxFindResourceHandle(RT_STRING, 500), second_);
  // The task's own resource module comes before the chain.
  AfxSetResourceHandle(first_);
  EXPECT_EQ(AfxGetResourceHandle(), first_);
  EXPECT_EQ(AfxFindResourceHandle(RT_STRING, 500), first_);
  // Nothing holds it: the task's resource module.
  EXPECT_EQ(AfxFindResourceHandle(RT_STRING, 999), first_);

  CString s;
  EXPECT_TRUE(s.LoadString(500));
  EXPECT_STREQ(s, "From the first");
  EXPECT_TRUE(s.LoadString(502));
  EXPECT_STREQ(s, kLongText);
  EXPECT_FALSE(s.LoadString(999));
  EXPECT_TRUE(s.IsEmpty());

  // Deleting a link object takes it out of the chain.
  delete second;
  EXPECT_EQ(AfxGetLinkLibraryCount(), 1);
  EXPECT_EQ(AfxGetFirstLinkLibrary(), first);
  // The rest goes when the system ends.
}

TEST_F(ModuleTest, ObjectOfALinkedLibraryLoadsFromAnArchive) {
  CModuleThing thing;
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    ar << &thing;
  }
  auto load = [&file] {
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    return ar.ReadObject(RUNTIME_CLASS(CModuleThing));
  };
  EXPECT_THROW(load(), CArchiveException);  // the class is the library's, not yet linked
  new CDynLinkLibrary(g_firstModule);
  CObject* loaded = load();
  ASSERT_NE(loaded, nullptr);
  EXPECT_TRUE(loaded->IsKindOf(RUNTIME_CLASS(CModuleThing)));
  delete loaded;
}

TEST_F(ModuleTest, ChainsArePerTaskAndGoWithTheTask) {
  new CDynLinkLibrary(g_firstModule);  // the host's
  HTASK client = system().CreateTask("CLIENT");
  CountingHeap heap;
  ASSERT_TRUE(zeptal::SetTaskAllocator(client, CountingHeap::Alloc, CountingHeap::Free, &heap));
  ASSERT_TRUE(system().SwitchTask(client));
  EXPECT_EQ(AfxGetLinkLibraryCount(), 0);
  char buf[32];
  EXPECT_EQ(AfxLoadString(500, buf, sizeof buf), 0);
  new CDynLinkLibrary(g_firstModule);
  new CDynLinkLibrary(g_firstModule);  // a second link is a second object
  EXPECT_EQ(AfxGetLinkLibraryCount(), 2);
  EXPECT_EQ(heap.allocs, 2);
  EXPECT_GT(AfxLoadString(500, buf, sizeof buf), 0);

  ASSERT_TRUE(system().EndTask(client));
  EXPECT_EQ(heap.frees, 2);  // released through the client's own routine
  EXPECT_EQ(GetCurrentTask(), system().HostTask());
  EXPECT_EQ(AfxGetLinkLibraryCount(), 1);
}

}  // namespace
