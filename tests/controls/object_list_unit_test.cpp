// The object-list unit's registrations at load: its classes after the DIB unit's, each found
// by name through the client's chain, none made by name or written to archives.
#include <algorithm>

#include "controls/object_list_fixture.h"

namespace zeptal::testing {
namespace {

using ObjectListUnitTest = ObjectListTest;

TEST_F(ObjectListUnitTest, TheListClassesAreRegisteredAfterTheDibUnitsAndFoundByName) {
  const auto classes = AfxGetRegisteredClasses();
  auto at = [&](const CRuntimeClass* c) { return std::find(classes.begin(), classes.end(), c); };
  ASSERT_NE(at(&CExtListBox::classCExtListBox), classes.end());
  ASSERT_NE(at(&CDropListBox::classCDropListBox), classes.end());
  EXPECT_LT(at(&CDIB::CLASSCDIB), at(&CExtListBox::classCExtListBox));
  EXPECT_LT(at(&CExtListBox::classCExtListBox), at(&CDropListBox::classCDropListBox));
  struct Case {
    const CRuntimeClass* c;
    const char* name;
    const CRuntimeClass* base;
  };
  for (Case k :
       {Case{&CExtListBox::classCExtListBox, "CExtListBox", &CListBox::classCListBox},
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
  EXPECT_TRUE(list.IsKindOf(RUNTIME_CLASS(CListBox)));
  EXPECT_EQ(list.m_nStatus, 0);
  EXPECT_EQ(list.m_nBitmapWidth, 16);
}

}  // namespace
}  // namespace zeptal::testing
