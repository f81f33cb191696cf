// Teardown order: per-system and per-task state goes layer by layer from the top, whatever
// the order in which it was first used, and applications end newest first.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <zeptal/platform/kernel.h>

namespace {

std::vector<std::string> g_log;

struct Noted {
  std::string name;
  static void Destroy(void* p) {
    auto* n = static_cast<Noted*>(p);
    g_log.push_back(n->name);
    delete n;
  }
};

void Add(zeptal::System& s, zeptal::Layer layer, const char* name) {
  auto* n = new Noted{name};
  s.AddExtension(layer, n, n, &Noted::Destroy);
}

void AddToTask(HTASK task, zeptal::Layer layer, const char* name) {
  auto* n = new Noted{name};
  ASSERT_TRUE(zeptal::AddTaskExtension(task, layer, n, n, &Noted::Destroy));
}

TEST(TeardownOrder, SystemStateGoesFromTheTopLayerDownNewestFirstWithinALayer) {
  g_log.clear();
  {
    zeptal::System s;
    // First use in an order unlike the layers': the lower layers are reached late.
    Add(s, zeptal::Layer::kFramework, "framework-1");
    Add(s, zeptal::Layer::kKernel, "kernel");
    Add(s, zeptal::Layer::kUser, "user-1");
    Add(s, zeptal::Layer::kGdi, "gdi");
    Add(s, zeptal::Layer::kUser, "user-2");
    Add(s, zeptal::Layer::kLibrary, "library");
    Add(s, zeptal::Layer::kFramework, "framework-2");
  }
  EXPECT_EQ(g_log, (std::vector<std::string>{"library", "framework-2", "framework-1", "user-2",
                                             "user-1", "gdi", "kernel"}));
}

TEST(TeardownOrder, TasksEndNewestFirstEachFromItsTopLayerDownBeforeSystemState) {
  g_log.clear();
  {
    zeptal::System s;
    Add(s, zeptal::Layer::kUser, "system-user");
    HTASK first = s.CreateTask("FIRST");
    HTASK second = s.CreateTask("SECOND");
    AddToTask(first, zeptal::Layer::kUser, "first-user");
    AddToTask(first, zeptal::Layer::kFramework, "first-framework");
    AddToTask(second, zeptal::Layer::kGdi, "second-gdi");
    AddToTask(second, zeptal::Layer::kLibrary, "second-library");
    AddToTask(s.HostTask(), zeptal::Layer::kKernel, "host-kernel");
    AddToTask(s.HostTask(), zeptal::Layer::kUser, "host-user");
  }
  EXPECT_EQ(g_log,
            (std::vector<std::string>{"second-library", "second-gdi", "first-framework",
                                      "first-user", "host-user", "host-kernel", "system-user"}));
}

TEST(TeardownOrder, StateAddedWhileTearingDownIsDestroyedToo) {
  g_log.clear();
  {
    zeptal::System s;
    struct Late {
      static void Destroy(void*) {
        g_log.push_back("framework");
        Add(*zeptal::System::Current(), zeptal::Layer::kGdi, "gdi-made-late");
      }
    };
    static const int key = 0;
    s.AddExtension(zeptal::Layer::kFramework, &key, nullptr, &Late::Destroy);
    Add(s, zeptal::Layer::kKernel, "kernel");
  }
  EXPECT_EQ(g_log, (std::vector<std::string>{"framework", "gdi-made-late", "kernel"}));
}

// The lookup remembers where it last found state; state already gone must not be found
// through that, and what remains is still found.
TEST(TeardownOrder, StateLookedUpWhileTearingDownIsFoundOnlyUntilItIsDestroyed) {
  g_log.clear();
  static const int library_key = 0, user_key = 0, kernel_key = 0;
  struct Lookups {
    static std::string Seen() {
      zeptal::System* s = zeptal::System::Current();
      std::string seen;
      seen += s->FindExtension(&library_key) ? "L" : "-";
      seen += s->FindExtension(&user_key) ? "U" : "-";
      seen += s->FindExtension(&kernel_key) ? "K" : "-";
      return seen;
    }
    static void Destroy(void*) { g_log.push_back(Seen()); }
  };
  {
    zeptal::System s;
    int object = 0;
    s.AddExtension(zeptal::Layer::kKernel, &kernel_key, &object, &Lookups::Destroy);
    s.AddExtension(zeptal::Layer::kLibrary, &library_key, &object, &Lookups::Destroy);
    s.AddExtension(zeptal::Layer::kUser, &user_key, &object, &Lookups::Destroy);
    EXPECT_EQ(Lookups::Seen(), "LUK");
    // The last found is the library's, the first to go.
    EXPECT_EQ(s.FindExtension(&library_key), &object);
  }
  EXPECT_EQ(g_log, (std::vector<std::string>{"-UK", "--K", "---"}));
}

}  // namespace
