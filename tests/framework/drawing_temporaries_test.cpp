// Temporary objects: FromHandle, their release, and their being per task.
#include <zeptal/framework/afx.h>

#include "support/fresh_system.h"

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);

class TemporariesTest : public zeptal::testing::FreshSystem {
 protected:
  // Temporaries come from the task's heap like every framework object; the count of its
  // blocks shows when one is made or released.
  DWORD TaskBlocks() { return system().LiveTaskBlocks(GetCurrentTask()); }
};

TEST_F(TemporariesTest, SameObjectUntilReleaseThenANewOne) {
  CBrush brush(kRed);
  const HBRUSH h = HBRUSH(brush.m_hObject);
  const DWORD blocks = TaskBlocks();
  CBrush* t1 = CBrush::FromHandle(h);
  ASSERT_NE(t1, nullptr);
  EXPECT_NE(t1, &brush);
  EXPECT_EQ(t1->m_hObject, h);
  EXPECT_TRUE(t1->IsKindOf(RUNTIME_CLASS(CBrush)));
  EXPECT_EQ(CBrush::FromHandle(h), t1);
  EXPECT_EQ(TaskBlocks(), blocks + 1);  // one object for the handle

  CDC dcOwner;
  ASSERT_TRUE(dcOwner.CreateCompatibleDC(nullptr));
  CDC* d1 = CDC::FromHandle(dcOwner.m_hDC);
  ASSERT_NE(d1, nullptr);
  EXPECT_NE(d1, &dcOwner);
  EXPECT_EQ(CDC::FromHandle(dcOwner.m_hDC), d1);
  EXPECT_EQ(TaskBlocks(), blocks + 2);

  const DWORD brushes = zeptal::LiveGdiObjects(OBJ_BRUSH);
  const DWORD contexts = zeptal::LiveGdiObjects(OBJ_DC);
  AfxDeleteTempMaps();
  EXPECT_EQ(TaskBlocks(), blocks);
  // The wrapped objects are alive and work.
  EXPECT_EQ(zeptal::LiveGdiObjects(OBJ_BRUSH), brushes);
  EXPECT_EQ(zeptal::LiveGdiObjects(OBJ_DC), contexts);
  EXPECT_TRUE(::IsGDIObject(h));
  EXPECT_EQ(brush.m_hObject, h);
  EXPECT_EQ(dcOwner.GetDeviceCaps(HORZRES), 640);

  // A new temporary is made on the next request.
  CBrush* t2 = CBrush::FromHandle(h);
  ASSERT_NE(t2, nullptr);
  EXPECT_EQ(t2->m_hObject, h);
  EXPECT_EQ(TaskBlocks(), blocks + 1);
  CDC* d2 = CDC::FromHandle(dcOwner.m_hDC);
  ASSERT_NE(d2, nullptr);
  EXPECT_EQ(d2->m_hDC, dcOwner.m_hDC);
  EXPECT_EQ(TaskBlocks(), blocks + 2);
}

TEST_F(TemporariesTest, NullHandleGivesNull) {
  EXPECT_EQ(CGdiObject::FromHandle(0), nullptr);
  EXPECT_EQ(CPen::FromHandle(0), nullptr);
  EXPECT_EQ(CBrush::FromHandle(0), nullptr);
  EXPECT_EQ(CPalette::FromHandle(0), nullptr);
  EXPECT_EQ(CBitmap::FromHandle(0), nullptr);
  EXPECT_EQ(CFont::FromHandle(0), nullptr);
  EXPECT_EQ(CRgn::FromHandle(0), nullptr);
  EXPECT_EQ(CDC::FromHandle(0), nullptr);
}

TEST_F(TemporariesTest, TemporariesNeverDeleteWhatTheyWrap) {
  // Handles that no object owns: only the temporaries wrap them.
  const HBRUSH hBrush = ::CreateSolidBrush(kRed);
  const HDC hDC = ::CreateCompatibleDC(0);
  const HRGN hRgn = ::CreateRectRgn(0, 0, 4, 4);
  ASSERT_NE(hBrush, nullptr);
  ASSERT_NE(hDC, nullptr);
  ASSERT_NE(hRgn, nullptr);
  CBrush::FromHandle(hBrush);
  CGdiObject::FromHandle(hRgn);
  CDC::FromHandle(hDC)->SelectObject(CBrush::FromHandle(hBrush));
  AfxDeleteTempMaps();
  EXPECT_TRUE(::IsGDIObject(hBrush));
  EXPECT_TRUE(::IsGDIObject(hRgn));
  EXPECT_NE(::GetDeviceCaps(hDC, BITSPIXEL), 0);

  ::SelectObject(hDC, ::GetStockObject(WHITE_BRUSH));
  ::DeleteDC(hDC);
  ::DeleteObject(hBrush);
  ::DeleteObject(hRgn);
}

TEST_F(TemporariesTest, EachKindReleasesOnItsOwn) {
  CBrush brush(kRed);
  CDC dc;
  ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
  const DWORD blocks = TaskBlocks();
  CDC* d = CDC::FromHandle(dc.m_hDC);
  CBrush::FromHandle(HBRUSH(brush.m_hObject));
  CDC::DeleteTempMap();
  EXPECT_EQ(TaskBlocks(), blocks + 1);  // the brush's temporary stays
  CDC::FromHandle(dc.m_hDC);
  CGdiObject::DeleteTempMap();
  EXPECT_EQ(TaskBlocks(), blocks + 1);  // the new context temporary stays
  CDC::DeleteTempMap();
  EXPECT_EQ(TaskBlocks(), blocks);
  (void)d;
}

TEST_F(TemporariesTest, EachClassGetsATemporaryOfItsOwn) {
  CBitmap bitmap;
  ASSERT_TRUE(bitmap.CreateBitmap(4, 4, 1, 1, nullptr));
  const HBITMAP h = HBITMAP(bitmap.m_hObject);

  // The generic form makes a plain CGdiObject; the class's form then needs a CBitmap.
  CGdiObject* generic = CGdiObject::FromHandle(h);
  ASSERT_NE(generic, nullptr);
  EXPECT_EQ(generic->GETRUNTIMECLASS(), RUNTIME_CLASS(CGdiObject));
  EXPECT_EQ(CGdiObject::FromHandle(h), generic);
  CBitmap* typed = CBitmap::FromHandle(h);
  ASSERT_NE(typed, nullptr);
  EXPECT_TRUE(typed->IsKindOf(RUNTIME_CLASS(CBitmap)));
  EXPECT_EQ(typed->m_hObject, h);
  // From then on both forms give the CBitmap; the former object stays valid until release.
  EXPECT_EQ(CGdiObject::FromHandle(h), typed);
  EXPECT_EQ(CBitmap::FromHandle(h), typed);
  EXPECT_EQ(generic->m_hObject, h);
  BITMAP bm{};
  EXPECT_EQ(generic->GetObject(sizeof(bm), &bm), static_cast<int>(sizeof(bm)));
  EXPECT_EQ(bm.bmWidth, 4);

  // What a context selection returns is the same temporary.
  CDC dc;
  ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
  CBitmap* stock = dc.SelectObject(&bitmap);
  ASSERT_NE(stock, nullptr);
  EXPECT_EQ(dc.SelectObject(stock), typed);
}

TEST_F(TemporariesTest, ADetachedTemporaryIsReplaced) {
  // The pattern of an object taking over a handle from a temporary wrapper.
  LOGPALETTE log{0x300, 1, {{1, 2, 3, 0}}};
  const HPALETTE h = ::CreatePalette(&log);
  ASSERT_NE(h, nullptr);
  CPalette* temp = CPalette::FromHandle(h);
  ASSERT_NE(temp, nullptr);
  CPalette owner;
  ASSERT_TRUE(owner.Attach(temp->Detach()));
  EXPECT_EQ(temp->m_hObject, nullptr);

  CPalette* again = CPalette::FromHandle(h);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->m_hObject, h);
  EXPECT_EQ(again->GetEntryCount(), 1);
  AfxDeleteTempMaps();  // releases both wrappers, deletes nothing
  EXPECT_TRUE(::IsGDIObject(h));
  EXPECT_EQ(owner.GetEntryCount(), 1);

  // A temporary's DeleteObject does delete: that is how a caller frees an object it was
  // handed as a temporary.
  const DWORD palettes = zeptal::LiveGdiObjects(OBJ_PAL);
  const HPALETTE h2 = ::CreatePalette(&log);
  CPalette::FromHandle(h2)->DeleteObject();
  EXPECT_EQ(zeptal::LiveGdiObjects(OBJ_PAL), palettes);
}

TEST_F(TemporariesTest, EachTaskHasItsOwn) {
  CBrush brush(kRed);
  const HBRUSH h = HBRUSH(brush.m_hObject);
  const HTASK host = system().HostTask();
  CBrush* hostTemp = CBrush::FromHandle(h);

  const HTASK client = system().CreateTask("CLIENT");
  ASSERT_TRUE(system().SwitchTask(client));
  CBrush* clientTemp = CBrush::FromHandle(h);
  ASSERT_NE(clientTemp, nullptr);
  EXPECT_NE(clientTemp, hostTemp);
  EXPECT_EQ(system().LiveTaskBlocks(client), 1u);
  AfxDeleteTempMaps();
  EXPECT_EQ(system().LiveTaskBlocks(client), 0u);

  // The host's temporary was not touched.
  ASSERT_TRUE(system().SwitchTask(host));
  EXPECT_EQ(hostTemp->m_hObject, h);
  EXPECT_EQ(CBrush::FromHandle(h), hostTemp);

  // A task's temporaries go when it ends; the objects stay.
  ASSERT_TRUE(system().SwitchTask(client));
  const HDC hDC = ::CreateCompatibleDC(0);
  CBrush::FromHandle(h);
  CDC::FromHandle(hDC);
  EXPECT_EQ(system().LiveTaskBlocks(client), 2u);
  const DWORD brushes = zeptal::LiveGdiObjects(OBJ_BRUSH);
  const DWORD contexts = zeptal::LiveGdiObjects(OBJ_DC);
  ASSERT_TRUE(system().EndTask(client));
  EXPECT_EQ(zeptal::LiveGdiObjects(OBJ_BRUSH), brushes);
  EXPECT_EQ(zeptal::LiveGdiObjects(OBJ_DC), contexts);
  EXPECT_EQ(CBrush::FromHandle(h), hostTemp);
  EXPECT_TRUE(::DeleteDC(hDC));
}

}  // namespace
