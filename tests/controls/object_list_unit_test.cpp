// The object-list unit's registrations at load: its classes in their order, after the DIB
// unit's, each found by name through the client's chain, none made by name or written to
// archives.
#include <algorithm>

#include "controls/object_list_fixture.h"

namespace zeptal::testing {
namespace {

using ObjectListUnitTest = ObjectListTest;

// Positions are compared as iterators into one copy of the registration list. The ASSERT_NE checks
// must come first: a missing class yields end(), which lies after every entry, so the last
// EXPECT_LT would pass even if CDropListBox were not registered.
TEST_F(ObjectListUnitTest, TheListClassesAreRegisteredAfterTheDibUnitsAndFoundByName) {
  const auto classes = AfxGetRegisteredClasses();
  auto at = [&](const CRuntimeClass* c) { return std::find(classes.begin(), classes.end(), c); };
  ASSERT_NE(at(&CExtListBox::classCExtListBox), classes.end());
  ASSERT_NE(at(&CExtComboBox::classCExtComboBox), classes.end());
  ASSERT_NE(at(&CDropListBox::classCDropListBox), classes.end());
  EXPECT_LT(at(&CDIB::CLASSCDIB), at(&CExtListBox::classCExtListBox));
  EXPECT_LT(at(&CExtListBox::classCExtListBox), at(&CExtComboBox::classCExtComboBox));
  EXPECT_LT(at(&CExtComboBox::classCExtComboBox), at(&CDropListBox::classCDropListBox));
  struct Case {
    const CRuntimeClass* c;
    const char* name;
    const CRuntimeClass* base;
  };
  // Bases are compared by address, so each class must name its direct parent: CDropListBox links
  // to CExtListBox, not straight to CListBox.
  for (Case k :
       {Case{&CExtListBox::classCExtListBox, "CExtListBox", &CListBox::classCListBox},
        Case{&CExtComboBox::classCExtComboBox, "CExtComboBox", &CComboBox::classCComboBox},
        Case{&CDropListBox::classCDropListBox, "CDropListBox", &CExtListBox::classCExtListBox}}) {
    SCOPED_TRACE(k.name);
    EXPECT_STREQ(k.c->m_lpszClassName, k.name);
    EXPECT_EQ(k.c->m_wSchema, 0xFFFF);
    EXPECT_EQ(k.c->m_pfnCreateObject, nullptr);
    EXPECT_EQ(k.c->m_pBaseClass, k.base);
    EXPECT_EQ(AfxFindRuntimeClass(k.name), k.c);
  }
  CDropListBox list;
  EXPECT_EQ(list.GETRUNTIMECLASS(), &CDropListBox::classCDropListBox);
  // IsKindOf has to climb two links here, CDropListBox to CExtListBox to CListBox, so it fails if
  // either is broken.
  EXPECT_TRUE(list.IsKindOf(RUNTIME_CLASS(CListBox)));
  EXPECT_EQ(list.m_nStatus, 0);
  EXPECT_EQ(list.m_nBitmapWidth, 16);
  // The constructor argument replaces the default width of 16 seen above. The strip fields stay
  // empty because SETPARAMS has not been called.
  CExtComboBox combo(12);
  EXPECT_EQ(combo.GETRUNTIMECLASS(), &CExtComboBox::classCExtComboBox);
  EXPECT_TRUE(combo.IsKindOf(RUNTIME_CLASS(CComboBox)));
  EXPECT_EQ(combo.m_nBitmapWidth, 12);
  EXPECT_FALSE(combo.m_bBitmap);
  EXPECT_EQ(combo.m_hInstBitmap, HINSTANCE(0));
}

}  // namespace
}  // namespace zeptal::testing
