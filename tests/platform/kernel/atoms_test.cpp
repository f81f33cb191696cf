/*
 * Checks the global atom table through adds, finds, deletes and name lookups: names match whatever
 * their letter case, string atoms are counted and numbered from 0xC000, and integer atoms are
 * plain numbers below that. The TEST_F cases run on the FreshSystem fixture, and the exact numbers
 * they expect hold only if the table starts empty. The last case builds its own System objects one
 * after the other to check just that.
 */
#include <cstdint>
#include <cstring>
#include <set>
#include <string>

#include "support/fresh_system.h"

namespace {

using AtomsTest = zeptal::testing::FreshSystem;

LPCSTR IntAtom(std::uintptr_t n) {
  return reinterpret_cast<LPCSTR>(n);
}

// The marker text tells a call that writes nothing from one that writes an empty name: size 0
// gives back "unchanged", size 1 gives "". Keep size within the 64 bytes of the buffer.
std::string NameOf(ATOM atom, std::int16_t size = 64) {
  char buffer[64] = "unchanged";
  UINT n = GlobalGetAtomName(atom, buffer, size);
  const bool untouched = std::strcmp(buffer, "unchanged") == 0;
  EXPECT_EQ(static_cast<std::size_t>(n), untouched ? 0 : std::strlen(buffer));
  return buffer;
}

TEST_F(AtomsTest, StringAtomsAreCountedAndFreed) {
  const ATOM a = GlobalAddAtom("Alpha");
  EXPECT_GE(a, 0xC000);
  EXPECT_EQ(GlobalAddAtom("ALPHA"), a);
  EXPECT_EQ(GlobalFindAtom("alpha"), a);
  EXPECT_EQ(NameOf(a), "Alpha");  // the spelling of the first addition
  EXPECT_EQ(GlobalFindAtom("Beta"), 0);

  // Zero means success, not that the name is gone: two adds need two deletes.
  EXPECT_EQ(GlobalDeleteAtom(a), 0);
  EXPECT_EQ(GlobalFindAtom("Alpha"), a);  // one reference left
  EXPECT_EQ(GlobalDeleteAtom(a), 0);
  EXPECT_EQ(GlobalFindAtom("Alpha"), 0);
  EXPECT_EQ(NameOf(a), "unchanged");
  EXPECT_EQ(GlobalDeleteAtom(a), a);  // not an atom any more
  EXPECT_EQ(GlobalDeleteAtom(0xFFFF), 0xFFFF);
}

TEST_F(AtomsTest, PermanentAtomsOutliveDeletes) {
  EXPECT_EQ(zeptal::AddPermanentAtom("#12"), 0);  // integer names have no permanent form
  const ATOM m = zeptal::AddPermanentAtom("TABDIALOG");
  EXPECT_EQ(GlobalAddAtom("tabdialog"), m);
  EXPECT_EQ(GlobalDeleteAtom(m), 0);
  EXPECT_EQ(GlobalDeleteAtom(m), 0);
  EXPECT_EQ(GlobalDeleteAtom(m), 0);
  EXPECT_EQ(GlobalFindAtom("TABDIALOG"), m);
  EXPECT_EQ(zeptal::AddPermanentAtom("TABDIALOG"), m);
}

TEST_F(AtomsTest, IntegerAtoms) {
  // 49151 is the last integer atom, since 49152 is 0xC000, where string atoms begin.
  struct Case {
    LPCSTR name;
    ATOM want;
  } cases[] = {
      {"#123", 123}, {"#00123", 123}, {"#49151", 0xBFFF},   {"#49152", 0}, {"#99999999999", 0},
      {"#0", 0},     {IntAtom(5), 5}, {IntAtom(0xC000), 0}, {nullptr, 0},  {"", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.want);
    EXPECT_EQ(GlobalAddAtom(c.name), c.want);
    EXPECT_EQ(GlobalFindAtom(c.name), c.want);
  }
  EXPECT_EQ(NameOf(123), "#123");
  EXPECT_EQ(GlobalDeleteAtom(123), 0);
  // Not all digits: an ordinary string atom.
  EXPECT_GE(GlobalAddAtom("#12a"), 0xC000);
  EXPECT_GE(GlobalAddAtom("#"), 0xC000);
}

TEST_F(AtomsTest, AtomNamesAreCutToTheBuffer) {
  const ATOM a = GlobalAddAtom("Dialog");
  EXPECT_EQ(NameOf(a, 4), "Dia");
  EXPECT_EQ(NameOf(a, 1), "");
  EXPECT_EQ(NameOf(a, 0), "unchanged");
  EXPECT_EQ(NameOf(0), "unchanged");
  EXPECT_EQ(GlobalGetAtomName(a, nullptr, 10), 0);
}

TEST_F(AtomsTest, FullTableGivesZeroUntilANumberIsFreed) {
  std::set<ATOM> seen;
  ATOM last = 0;
  for (int i = 0; i < 0x4000; ++i) {
    last = GlobalAddAtom(("atom" + std::to_string(i)).c_str());
    ASSERT_NE(last, 0) << i;
    seen.insert(last);
  }
  EXPECT_EQ(seen.size(), 0x4000u);
  EXPECT_EQ(*seen.begin(), 0xC000);
  EXPECT_EQ(last, 0xFFFF);
  EXPECT_EQ(GlobalAddAtom("one more"), 0);
  EXPECT_EQ(zeptal::AddPermanentAtom("one more"), 0);
  // atom7 was the eighth name added, so it holds 0xC000 + 7.
  EXPECT_EQ(GlobalAddAtom("ATOM7"), 0xC007);  // existing names still answer

  // One add means one delete frees the number, and as the only free one it must go to the next new
  // name.
  EXPECT_EQ(GlobalDeleteAtom(0xC010), 0);
  EXPECT_EQ(zeptal::AddPermanentAtom("one more"), 0xC010);
}

TEST(AtomTableTest, EverySystemStartsWithAnEmptyTable) {
  zeptal::testing::ScratchDir scratch;
  zeptal::SystemOptions options;
  options.profile_path = scratch.File("win.ini");
  {
    zeptal::System system(options);
    EXPECT_EQ(zeptal::AddPermanentAtom("ONE"), 0xC000);
    EXPECT_EQ(zeptal::AddPermanentAtom("TWO"), 0xC001);
  }
  zeptal::System system(options);
  EXPECT_EQ(GlobalFindAtom("ONE"), 0);
  EXPECT_EQ(zeptal::AddPermanentAtom("TWO"), 0xC000);
}

}  // namespace
