// CBitmap::LoadBitmap: a module's bitmap resource as a device bitmap, and resources that are
// not there or do not hold a whole DIB.
#include <cstring>
#include <vector>

#include <zeptal/framework/afx.h>
#include <zeptal/platform/kernel.h>

#include "support/fresh_system.h"

namespace {

// A 2 x 2 bitmap of 4 bits a pixel: red, green over blue, white (rows bottom-up).
std::vector<BYTE> TinyDib() {
  // The positive height makes the rows bottom-up, and a colour count of 4 keeps the table at four
  // entries instead of the 16 that 4 bits a pixel would allow.
  BITMAPINFOHEADER h{sizeof(BITMAPINFOHEADER), 2, 2, 1, 4, 0, 0, 0, 0, 4, 0};
  // RGBQUAD stores blue first, so the entries are red, green, blue and white.
  const RGBQUAD colours[4] = {{0, 0, 255, 0}, {0, 255, 0, 0}, {255, 0, 0, 0}, {255, 255, 255, 0}};
  // Each row is padded to 4 bytes and the high four bits are the left pixel: 0x23 is the bottom
  // row, blue (2) then white (3), and 0x01 the top row, red then green.
  const BYTE rows[8] = {0x23, 0, 0, 0, 0x01, 0, 0, 0};
  std::vector<BYTE> dib(sizeof h + sizeof colours + sizeof rows);
  std::memcpy(dib.data(), &h, sizeof h);
  std::memcpy(dib.data() + sizeof h, colours, sizeof colours);
  std::memcpy(dib.data() + sizeof h + sizeof colours, rows, sizeof rows);
  return dib;
}
const std::vector<BYTE> kDib = TinyDib();

std::int16_t ModuleLoad(HINSTANCE, WORD segment, WORD heap, LPCSTR) {
  return LocalInit(HGLOBAL(segment), 0, heap);
}
const zeptal::ResourceEntry kResources[] = {
    {RT_BITMAP, 400, kDib.data(), static_cast<DWORD>(kDib.size())},
    {RT_BITMAP, 401, kDib.data(), static_cast<DWORD>(kDib.size() - 1)},  // cut short
    {RT_BITMAP, 0, kDib.data(), static_cast<DWORD>(kDib.size()), "Tiny"},
};
const zeptal::ModuleImage kImage = {"FWBMP", 512, ModuleLoad, nullptr, kResources, 3};
// The comma expression registers the image while statics are initialised, before a test can ask
// for the module by name.
const bool kRegistered = (zeptal::RegisterModuleImage(&kImage), true);

using BitmapResourceTest = zeptal::testing::FreshSystem;

TEST_F(BitmapResourceTest, ResourceBecomesADeviceBitmap) {
  (void)kRegistered;
  HINSTANCE module = LoadLibrary("FWBMP");
  ASSERT_GE(module.Value(), 32);
  AfxSetResourceHandle(module);
  for (int byName = 0; byName < 2; ++byName) {
    SCOPED_TRACE(byName ? "by name" : "by id");
    CBitmap bitmap;
    // The name is stored as "Tiny", so this also checks that case does not matter.
    ASSERT_TRUE(byName ? bitmap.LoadBitmap("tiny") : bitmap.LoadBitmap(400u));
    BITMAP bm{};
    ASSERT_NE(bitmap.GetBitmap(&bm), 0);
    EXPECT_EQ(bm.bmWidth, 2);
    EXPECT_EQ(bm.bmHeight, 2);
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CBitmap* old = dc.SelectObject(&bitmap);
    EXPECT_EQ(dc.GetPixel(0, 0), RGB(255, 0, 0));
    EXPECT_EQ(dc.GetPixel(1, 0), RGB(0, 255, 0));
    EXPECT_EQ(dc.GetPixel(0, 1), RGB(0, 0, 255));
    EXPECT_EQ(dc.GetPixel(1, 1), RGB(255, 255, 255));
    dc.SelectObject(old);
    EXPECT_FALSE(bitmap.LoadBitmap(400u));  // holds one already
  }
  CBitmap none;
  EXPECT_FALSE(none.LoadBitmap(402u));
  EXPECT_FALSE(none.LoadBitmap(401u));
  EXPECT_FALSE(none.LoadBitmap("Absent"));
  // Three failed loads must leave the object empty.
  EXPECT_EQ(none.m_hObject, nullptr);
  AfxDeleteTempMaps();
  FreeLibrary(module);
}

}  // namespace
