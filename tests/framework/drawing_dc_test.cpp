// CDC and the GDI object classes: drawing through a memory context, selection, ownership.
#include <string>

#include <zeptal/framework/afx.h>

#include "support/fresh_system.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// Live GDI objects of every kind, to see that objects give back what they made.
struct Live {
  DWORD pens, brushes, bitmaps, regions, fonts, palettes, contexts;
  static Live Now() {
    return Live{zeptal::LiveGdiObjects(OBJ_PEN),    zeptal::LiveGdiObjects(OBJ_BRUSH),
                zeptal::LiveGdiObjects(OBJ_BITMAP), zeptal::LiveGdiObjects(OBJ_REGION),
                zeptal::LiveGdiObjects(OBJ_FONT),   zeptal::LiveGdiObjects(OBJ_PAL),
                zeptal::LiveGdiObjects(OBJ_DC)};
  }
  // The defaulted comparison covers every count, so one EXPECT_EQ against an earlier snapshot
  // catches a leak of each kind listed here.
  bool operator==(const Live&) const = default;
};

// GoogleTest finds this by its name and argument type and calls it when a comparison fails, so the
// message shows the counts and not raw bytes.
void PrintTo(const Live& c, std::ostream* os) {
  *os << "{pens " << c.pens << ", brushes " << c.brushes << ", bitmaps " << c.bitmaps
      << ", regions " << c.regions << ", fonts " << c.fonts << ", palettes " << c.palettes
      << ", contexts " << c.contexts << "}";
}

// A memory context with a white screen-format bitmap of its own selected.
class Canvas {
 public:
  // The bitmap is made compatible with the screen and not with the new memory context, because
  // that context still holds a one-bit bitmap and would yield a monochrome one. The display
  // context is owned by the local CDC and goes when the constructor ends.
  Canvas(int width, int height) {
    CDC screen;
    screen.Attach(zeptal::CreateDisplayDC());
    dc.CreateCompatibleDC(&screen);
    bitmap.CreateCompatibleBitmap(&screen, width, height);
    old = dc.SelectObject(&bitmap);
    // The raw handle is kept beside the pointer because the pointer may be a temporary wrapper,
    // while the destructor needs only the handle.
    old_handle = old ? old->m_hObject : 0;
    dc.PatBlt(0, 0, width, height, WHITENESS);
  }
  // Members are destroyed in reverse order, so the bitmap goes before the context and has to be
  // deselected here. A zero handle skips this, which a test uses after deleting the context
  // itself.
  ~Canvas() {
    // The bitmap can go only once the context no longer holds it.
    if (old_handle) ::SelectObject(dc.m_hDC, old_handle);
  }
  // A constructor cannot return a failure, so tests ask here before drawing. A null previous
  // bitmap means that the selection failed.
  bool ok() const { return dc.m_hDC != 0 && bitmap.m_hObject != 0 && old != nullptr; }

  // Pixels equal to the colour in the rectangle's rows, as a picture for failure messages.
  std::string Picture(int width, int height, COLORREF ink) const {
    std::string s;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) s += dc.GetPixel(x, y) == ink ? '#' : '.';
      s += '\n';
    }
    return s;
  }

  CDC dc;
  CBitmap bitmap;
  CBitmap* old = nullptr;
  HGDIOBJ old_handle = 0;
};

using DrawingTest = zeptal::testing::FreshSystem;

TEST_F(DrawingTest, MemoryContextDrawsThrough) {
  Canvas c(8, 6);
  ASSERT_TRUE(c.ok());
  CBrush red(kRed);
  // The rectangle covers x 1 to 3 and y 1 to 2, so (3, 2) is its last pixel and (4, 2) and (3, 3)
  // are the first ones beyond it.
  c.dc.FillRect(CRect(1, 1, 4, 3), &red);
  EXPECT_EQ(c.dc.GetPixel(1, 1), kRed);
  EXPECT_EQ(c.dc.GetPixel(CPoint(3, 2)), kRed);
  EXPECT_EQ(c.dc.GetPixel(4, 2), kWhite);  // right and bottom edges lie outside
  EXPECT_EQ(c.dc.GetPixel(3, 3), kWhite);

  EXPECT_EQ(c.dc.SetPixel(7, 5, kBlue), kBlue);
  EXPECT_EQ(c.dc.GetPixel(7, 5), kBlue);
  EXPECT_EQ(c.dc.SetPixel(CPoint(6, 5), kBlack), kBlack);
  EXPECT_EQ(c.dc.GetPixel(6, 5), kBlack);
  EXPECT_EQ(c.dc.GetPixel(8, 0), CLR_INVALID);  // outside the surface

  // A pen line along row 4, from x 0 up to (not including) x 5.
  CPen blue(PS_SOLID, 1, kBlue);
  CPen* oldPen = c.dc.SelectObject(&blue);
  ASSERT_NE(oldPen, nullptr);
  c.dc.MoveTo(0, 4);
  EXPECT_TRUE(c.dc.LineTo(5, 4));
  EXPECT_TRUE(c.dc.GetCurrentPosition() == CPoint(5, 4));
  // The pen is declared after the canvas and so destroyed before it; it must be out of the context
  // by then, since a selected object cannot be deleted.
  c.dc.SelectObject(oldPen);
  // The lone mark in the last row is the blue pixel set at (7, 5) above. Its black neighbour at
  // (6, 5) shows as a dot because only exact matches of the ink count.
  EXPECT_EQ(c.Picture(8, 6, kBlue),
            "........\n"
            "........\n"
            "........\n"
            "........\n"
            "#####...\n"
            ".......#\n");
}

TEST_F(DrawingTest, BlocksAndRectanglesDraw) {
  Canvas src(4, 4), dst(8, 8);
  ASSERT_TRUE(src.ok() && dst.ok());
  CBrush red(kRed);
  src.dc.FillRect(CRect(0, 0, 2, 2), &red);

  // The whole 4 x 4 source is copied, so its red 2 x 2 corner lands at (4, 4) to (5, 5) and the
  // white rest around it.
  EXPECT_TRUE(dst.dc.BitBlt(4, 4, 4, 4, &src.dc, 0, 0, SRCCOPY));
  // Only the red 2 x 2 corner is taken and doubled in each direction, which fills the 4 x 4 block
  // at the upper left.
  EXPECT_TRUE(dst.dc.StretchBlt(0, 0, 4, 4, &src.dc, 0, 0, 2, 2, SRCCOPY));
  // Without a source: the pattern operations.
  CBrush* oldBrush = dst.dc.SelectObject(&red);
  EXPECT_TRUE(dst.dc.PatBlt(7, 0, 1, 1, PATCOPY));
  dst.dc.SelectObject(oldBrush);
  EXPECT_EQ(dst.Picture(8, 8, kRed),
            "####...#\n"
            "####....\n"
            "####....\n"
            "####....\n"
            "....##..\n"
            "....##..\n"
            "........\n"
            "........\n");

  dst.dc.PatBlt(0, 0, 8, 8, WHITENESS);
  // The frame is one pixel thick and lies inside the rectangle, so 4 x 3 leaves just (1, 1) and
  // (2, 1) unpainted.
  dst.dc.FrameRect(CRect(0, 0, 4, 3), &red);
  dst.dc.InvertRect(CRect(6, 6, 8, 8));  // white inverts to black
  EXPECT_EQ(dst.Picture(8, 8, kRed),
            "####....\n"
            "#..#....\n"
            "####....\n"
            "........\n"
            "........\n"
            "........\n"
            "........\n"
            "........\n");
  EXPECT_EQ(dst.dc.GetPixel(7, 7), kBlack);
  // The focus rectangle inverts: drawn twice, it is gone.
  const std::string before = dst.Picture(8, 8, kWhite);
  dst.dc.DrawFocusRect(CRect(0, 4, 5, 8));
  EXPECT_NE(dst.Picture(8, 8, kWhite), before);
  dst.dc.DrawFocusRect(CRect(0, 4, 5, 8));
  EXPECT_EQ(dst.Picture(8, 8, kWhite), before);

  // Rectangle: outline in the pen, inside in the brush.
  dst.dc.PatBlt(0, 0, 8, 8, WHITENESS);
  CPen blue(PS_SOLID, 1, kBlue);
  CPen* oldPen = dst.dc.SelectObject(&blue);
  oldBrush = dst.dc.SelectObject(&red);
  // The outline runs along 0 and 3 in both directions, leaving 1 and 2 for the brush. The corner
  // (4, 4) lies outside.
  EXPECT_TRUE(dst.dc.Rectangle(CRect(0, 0, 4, 4)));
  EXPECT_EQ(dst.dc.GetPixel(0, 0), kBlue);
  EXPECT_EQ(dst.dc.GetPixel(3, 3), kBlue);
  EXPECT_EQ(dst.dc.GetPixel(1, 2), kRed);
  EXPECT_EQ(dst.dc.GetPixel(4, 4), kWhite);
  // Three points give two segments, down and then right; the checks below take the middle pixel of
  // each, (5, 1) and (6, 2).
  const POINT line[] = {{5, 0}, {5, 2}, {7, 2}};
  EXPECT_TRUE(dst.dc.Polyline(line, 3));
  EXPECT_EQ(dst.dc.GetPixel(5, 1), kBlue);
  EXPECT_EQ(dst.dc.GetPixel(6, 2), kBlue);
  dst.dc.SelectObject(oldPen);
  dst.dc.SelectObject(oldBrush);
}

TEST_F(DrawingTest, SelectObjectReturnsThePreviousObject) {
  Canvas c(4, 4);
  ASSERT_TRUE(c.ok());
  // A new memory context holds the stock one-pixel bitmap.
  ASSERT_NE(c.old, nullptr);
  EXPECT_TRUE(c.old->IsKindOf(RUNTIME_CLASS(CBitmap)));
  EXPECT_NE(c.old->m_hObject, c.bitmap.m_hObject);

  CPen pen1(PS_SOLID, 1, kRed), pen2(PS_DOT, 1, kBlue);
  CPen* stockPen = c.dc.SelectObject(&pen1);
  ASSERT_NE(stockPen, nullptr);
  EXPECT_EQ(stockPen->m_hObject, ::GetStockObject(BLACK_PEN));
  CPen* prev = c.dc.SelectObject(&pen2);
  ASSERT_NE(prev, nullptr);
  EXPECT_EQ(prev->m_hObject, pen1.m_hObject);
  EXPECT_NE(prev, &pen1);  // a temporary wrapper, not the owner
  EXPECT_TRUE(prev->IsKindOf(RUNTIME_CLASS(CPen)));
  // Selecting the stock pen again does two jobs: it returns the second pen for the check, and it
  // frees that pen so that its destructor can delete it.
  EXPECT_EQ(c.dc.SelectObject(stockPen)->m_hObject, pen2.m_hObject);

  CBrush brush(kRed);
  CBrush* stockBrush = c.dc.SelectObject(&brush);
  ASSERT_NE(stockBrush, nullptr);
  EXPECT_EQ(stockBrush->m_hObject, ::GetStockObject(WHITE_BRUSH));
  EXPECT_EQ(c.dc.SelectObject(stockBrush)->m_hObject, brush.m_hObject);

  CFont font;
  // A negative height asks for the height of the characters, without the internal leading that a
  // positive cell height includes.
  ASSERT_TRUE(font.CreateFont(-12, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                              CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, VARIABLE_PITCH | FF_SWISS,
                              "Helv"));
  CFont* stockFont = c.dc.SelectObject(&font);
  ASSERT_NE(stockFont, nullptr);
  EXPECT_EQ(stockFont->m_hObject, ::GetStockObject(SYSTEM_FONT));
  EXPECT_EQ(c.dc.SelectObject(stockFont)->m_hObject, font.m_hObject);

  // The generic forms.
  CGdiObject* generic = c.dc.SelectStockObject(NULL_BRUSH);
  ASSERT_NE(generic, nullptr);
  // The white brush is what comes back, because the check of the solid brush above ended by
  // selecting the stock one again.
  EXPECT_EQ(generic->m_hObject, ::GetStockObject(WHITE_BRUSH));
  CGdiObject* back = c.dc.SelectObject(static_cast<CGdiObject*>(&brush));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->m_hObject, ::GetStockObject(NULL_BRUSH));
  // Puts the white brush back so that the red one, destroyed before the canvas, is no longer
  // selected.
  c.dc.SelectObject(generic);
  EXPECT_EQ(c.dc.SelectStockObject(-1), nullptr);

  // Failure gives null: an object that holds nothing, or none at all.
  CBrush empty;
  EXPECT_EQ(c.dc.SelectObject(&empty), nullptr);
  // The cast picks the pen overload; a bare null would fit several of them equally well.
  EXPECT_EQ(c.dc.SelectObject(static_cast<CPen*>(nullptr)), nullptr);
  CDC none;
  EXPECT_EQ(none.SelectObject(&brush), nullptr);
}

TEST_F(DrawingTest, SelectPaletteReturnsThePreviousPalette) {
  Canvas c(4, 4);
  ASSERT_TRUE(c.ok());
  // LOGPALETTE declares room for a single entry, so a structure with the same leading fields and
  // two entries is built and cast to it.
  struct {
    WORD version, count;
    PALETTEENTRY entries[2];
  } log{0x300, 2, {{255, 0, 0, 0}, {0, 0, 255, 0}}};
  CPalette palette;
  ASSERT_TRUE(palette.CreatePalette(reinterpret_cast<LOGPALETTE*>(&log)));
  CPalette* old = c.dc.SelectPalette(&palette, FALSE);
  ASSERT_NE(old, nullptr);
  EXPECT_EQ(old->m_hObject, ::GetStockObject(DEFAULT_PALETTE));
  EXPECT_TRUE(old->IsKindOf(RUNTIME_CLASS(CPalette)));
  c.dc.RealizePalette();
  // Selecting the old palette hands back the test's own one, and also frees it from the context
  // before its destructor runs.
  CPalette* mine = c.dc.SelectPalette(old, FALSE);
  ASSERT_NE(mine, nullptr);
  EXPECT_EQ(mine->m_hObject, palette.m_hObject);
  EXPECT_EQ(static_cast<HPALETTE>(*mine), palette.m_hObject);
  // An empty palette object selects nothing.
  CPalette empty;
  EXPECT_EQ(c.dc.SelectPalette(&empty, FALSE), nullptr);
}

TEST_F(DrawingTest, DestructionDeletesWhatTheObjectsHold) {
  const Live start = Live::Now();
  {
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CBrush brush(kRed);
    CBrush pattern;
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateBitmap(8, 8, 1, 1, nullptr));
    ASSERT_TRUE(pattern.CreatePatternBrush(&bitmap));
    CPen pen(PS_SOLID, 2, kBlue);
    CFont font;
    LOGFONT lf{};
    lf.lfHeight = -10;
    ASSERT_TRUE(font.CreateFontIndirect(&lf));
    CRgn rgn;
    ASSERT_TRUE(rgn.CreateRectRgn(0, 0, 5, 5));
    CPalette palette;
    LOGPALETTE log{0x300, 1, {{1, 2, 3, 0}}};
    ASSERT_TRUE(palette.CreatePalette(&log));
    // Two brushes are live, the solid one and the pattern one. The bitmap count below rises by
    // only one, so making a brush from a bitmap adds no further live bitmap.
    EXPECT_EQ(zeptal::LiveGdiObjects(OBJ_BRUSH), start.brushes + 2);
    EXPECT_EQ(zeptal::LiveGdiObjects(OBJ_DC), start.contexts + 1);
    EXPECT_EQ(zeptal::LiveGdiObjects(OBJ_BITMAP), start.bitmaps + 1);
    // Temporaries along the way delete nothing.
    dc.SelectObject(&brush);
    // Replaces the red brush in the context. Without this the brush would still be selected when
    // it is destroyed, as the context is declared first and goes last.
    dc.SelectStockObject(WHITE_BRUSH);
    CBrush::FromHandle(HBRUSH(brush.m_hObject));
  }
  EXPECT_EQ(Live::Now(), start);
}

TEST_F(DrawingTest, DeleteObjectAndDeleteDC) {
  const Live start = Live::Now();
  CBrush brush(kRed);
  // The handle is copied first because a successful DeleteObject clears the member, and the test
  // still has to ask the system about it.
  HGDIOBJ h = brush.m_hObject;
  EXPECT_TRUE(brush.DeleteObject());
  EXPECT_EQ(brush.m_hObject, nullptr);
  EXPECT_FALSE(::IsGDIObject(h));
  EXPECT_FALSE(brush.DeleteObject());  // nothing held
  EXPECT_EQ(brush.GetSafeHandle(), nullptr);

  // A brush still selected cannot go; the object keeps its handle and deletes it later.
  Canvas c(2, 2);
  // After its deletion the object is empty again, so it can take a new brush.
  ASSERT_TRUE(brush.CreateSolidBrush(kBlue));
  CBrush* old = c.dc.SelectObject(&brush);
  EXPECT_FALSE(brush.DeleteObject());
  EXPECT_NE(brush.m_hObject, nullptr);
  c.dc.SelectObject(old);
  EXPECT_TRUE(brush.DeleteObject());

  CDC dc;
  EXPECT_FALSE(dc.DeleteDC());
  ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
  EXPECT_TRUE(dc.DeleteDC());
  EXPECT_EQ(dc.m_hDC, nullptr);
  EXPECT_EQ(dc.GetSafeHdc(), nullptr);
  // The canvas is taken apart by hand so that the counts can be compared while it is still in
  // scope. The context goes first, which releases the bitmap; clearing the old handle then stops
  // the destructor from selecting into a deleted context.
  c.dc.DeleteDC();
  c.old_handle = 0;
  c.bitmap.DeleteObject();
  EXPECT_EQ(Live::Now(), start);
}

TEST_F(DrawingTest, DetachKeepsTheObjectAlive) {
  const Live start = Live::Now();
  HBRUSH hBrush = 0;
  HDC hDC = 0;
  {
    CBrush brush(kRed);
    // Detach returns the handle and empties the object, so the destructor at the end of the block
    // has nothing to delete and the brush lives on.
    hBrush = HBRUSH(brush.Detach());
    EXPECT_EQ(brush.m_hObject, nullptr);
    EXPECT_EQ(brush.Detach(), nullptr);
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    hDC = dc.Detach();
    EXPECT_EQ(dc.m_hDC, nullptr);
  }
  EXPECT_EQ(zeptal::LiveGdiObjects(OBJ_BRUSH), start.brushes + 1);
  EXPECT_EQ(zeptal::LiveGdiObjects(OBJ_DC), start.contexts + 1);
  EXPECT_TRUE(::IsGDIObject(hBrush));

  // Still usable, and a new owner takes them over.
  Canvas c(2, 2);
  RECT all{0, 0, 2, 2};
  ::FillRect(c.dc.m_hDC, &all, hBrush);
  EXPECT_EQ(c.dc.GetPixel(1, 1), kRed);
  {
    CBrush owner;
    // From here the wrapper owns the brush, and leaving the block deletes it. The checks after the
    // block rely on that.
    EXPECT_TRUE(owner.Attach(hBrush));
    CDC dcOwner;
    EXPECT_TRUE(dcOwner.Attach(hDC));
    EXPECT_EQ(dcOwner.GetDeviceCaps(BITSPIXEL), c.dc.GetDeviceCaps(BITSPIXEL));
  }
  EXPECT_FALSE(::IsGDIObject(hBrush));
  EXPECT_EQ(zeptal::LiveGdiObjects(OBJ_BRUSH), start.brushes);
  EXPECT_EQ(zeptal::LiveGdiObjects(OBJ_DC), start.contexts + 1);  // the canvas
}

TEST_F(DrawingTest, AttachAndCreateTakeOnlyAnEmptyObject) {
  CBrush a(kRed), b(kBlue);
  const HGDIOBJ ha = a.m_hObject;
  const DWORD brushes = zeptal::LiveGdiObjects(OBJ_BRUSH);
  // A full object refuses the handle. Had it accepted, its own brush would be lost and two objects
  // would own the other one.
  EXPECT_FALSE(a.Attach(b.m_hObject));
  EXPECT_EQ(a.m_hObject, ha);
  EXPECT_FALSE(a.CreateSolidBrush(kBlack));  // no brush made for nobody
  EXPECT_EQ(a.m_hObject, ha);
  EXPECT_EQ(zeptal::LiveGdiObjects(OBJ_BRUSH), brushes);
  CBrush empty;
  EXPECT_FALSE(empty.Attach(0));

  CPen pen(PS_SOLID, 1, kRed);
  EXPECT_FALSE(pen.CreatePen(PS_SOLID, 1, kBlue));
  CBitmap bitmap;
  ASSERT_TRUE(bitmap.CreateBitmap(2, 2, 1, 1, nullptr));
  EXPECT_FALSE(bitmap.CreateBitmap(2, 2, 1, 1, nullptr));
  CRgn rgn;
  // A null rectangle fails and leaves the object empty, so the creation that follows can still
  // succeed.
  EXPECT_FALSE(rgn.CreateRectRgnIndirect(nullptr));
  ASSERT_TRUE(rgn.CreateRectRgnIndirect(CRect(0, 0, 1, 1)));
  EXPECT_FALSE(rgn.CreateRectRgn(0, 0, 2, 2));

  CDC dc;
  ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
  const HDC hdc = dc.m_hDC;
  const DWORD contexts = zeptal::LiveGdiObjects(OBJ_DC);
  EXPECT_FALSE(dc.CreateCompatibleDC(nullptr));
  // Even the handle it already holds is refused: what matters is that the object is not empty.
  EXPECT_FALSE(dc.Attach(hdc));
  EXPECT_EQ(dc.m_hDC, hdc);
  EXPECT_EQ(zeptal::LiveGdiObjects(OBJ_DC), contexts);
  CDC other;
  EXPECT_FALSE(other.Attach(0));
}

TEST_F(DrawingTest, ConstructorsThrowWhenTheGdiMakesNothing) {
  CBitmap none;
  // The bitmap object holds nothing, so no pattern brush can be made. A constructor has no result
  // to return, hence the exception; the same call with a real bitmap succeeds below.
  EXPECT_THROW(CBrush brush(&none), CResourceException);
  CBitmap pattern;
  ASSERT_TRUE(pattern.CreateBitmap(8, 8, 1, 1, nullptr));
  CBrush brush(&pattern);
  LOGBRUSH lb{};
  EXPECT_EQ(brush.GetObject(sizeof(lb), &lb), static_cast<int>(sizeof(lb)));
  const UINT style = lb.lbStyle;
  EXPECT_EQ(style, BS_PATTERN);
}

TEST_F(DrawingTest, AttributesPassThrough) {
  Canvas c(8, 8);
  ASSERT_TRUE(c.ok());
  CDC& dc = c.dc;
  // Each setter returns the value before, so the first expected values here are the defaults of a
  // new context: black text on white, opaque, aligned left and top.
  EXPECT_EQ(dc.SetTextColor(kRed), kBlack);
  EXPECT_EQ(dc.GetTextColor(), kRed);
  EXPECT_EQ(dc.SetBkColor(kBlue), kWhite);
  EXPECT_EQ(dc.GetBkColor(), kBlue);
  EXPECT_EQ(dc.SetBkMode(TRANSPARENT), OPAQUE);
  EXPECT_EQ(dc.GetBkMode(), TRANSPARENT);
  EXPECT_EQ(dc.SetTextAlign(TA_CENTER | TA_TOP), TA_LEFT | TA_TOP);
  EXPECT_EQ(dc.GetTextAlign(), TA_CENTER | TA_TOP);
  EXPECT_EQ(dc.SetStretchBltMode(COLORONCOLOR), BLACKONWHITE);
  EXPECT_EQ(dc.GetStretchBltMode(), COLORONCOLOR);
  EXPECT_EQ(dc.SetROP2(R2_XORPEN), R2_COPYPEN);
  EXPECT_EQ(dc.GetROP2(), R2_XORPEN);
  // The memory context answers for the display it was made compatible with, 640 pixels across, and
  // not for its 8-pixel bitmap.
  EXPECT_EQ(dc.GetDeviceCaps(HORZRES), 640);

  // SaveDC and RestoreDC bring the attributes back.
  int saved = dc.SaveDC();
  ASSERT_NE(saved, 0);
  dc.SetTextColor(kBlue);
  // The blue set after SaveDC is dropped and the red from before it returns.
  EXPECT_TRUE(dc.RestoreDC(saved));
  EXPECT_EQ(dc.GetTextColor(), kRed);
  dc.SetROP2(R2_COPYPEN);

  // Origins: each setter returns the origin before; drawing follows them.
  EXPECT_TRUE(dc.SetWindowOrg(2, 3) == CPoint(0, 0));
  EXPECT_TRUE(dc.GetWindowOrg() == CPoint(2, 3));
  EXPECT_TRUE(dc.SetWindowOrg(CPoint(-1, -2)) == CPoint(2, 3));
  EXPECT_TRUE(dc.SetViewportOrg(1, 0) == CPoint(0, 0));
  EXPECT_TRUE(dc.SetViewportOrg(CPoint(0, 0)) == CPoint(1, 0));
  EXPECT_TRUE(dc.GetViewportOrg() == CPoint(0, 0));
  CBrush red(kRed);
  dc.FillRect(CRect(-1, -2, 0, -1), &red);  // logical (-1, -2) is device (0, 0)
  // Device position is logical minus window origin plus viewport origin: -1 - (-1) + 0 = 0 and -2
  // - (-2) + 0 = 0. With the origin back at zero, the filled pixel is read as (0, 0).
  dc.SetWindowOrg(0, 0);
  EXPECT_EQ(dc.GetPixel(0, 0), kRed);
  EXPECT_EQ(dc.GetPixel(1, 1), kWhite);
  EXPECT_TRUE(dc.MoveTo(CPoint(3, 3)) == CPoint(0, 0));
  EXPECT_TRUE(dc.MoveTo(4, 4) == CPoint(3, 3));
}

TEST_F(DrawingTest, ClippingPassesThrough) {
  Canvas c(8, 8);
  ASSERT_TRUE(c.ok());
  CDC& dc = c.dc;
  CBrush red(kRed);
  EXPECT_EQ(dc.IntersectClipRect(2, 2, 6, 6), SIMPLEREGION);
  // Taking columns 2 and 3 off the square from (2, 2) to (6, 6) leaves one rectangle, (4, 2) to
  // (6, 6), so the region is still simple.
  EXPECT_EQ(dc.ExcludeClipRect(CRect(2, 2, 4, 6)), SIMPLEREGION);
  CRect box;
  EXPECT_EQ(dc.GetClipBox(box), SIMPLEREGION);
  EXPECT_EQ(box, CRect(4, 2, 6, 6));
  EXPECT_TRUE(dc.PtVisible(4, 2));
  EXPECT_FALSE(dc.PtVisible(CPoint(3, 3)));
  // A partial overlap is enough: this rectangle reaches column 4, while the next one ends at
  // column 2, short of the clip.
  EXPECT_TRUE(dc.RectVisible(CRect(0, 0, 5, 5)));
  EXPECT_FALSE(dc.RectVisible(CRect(0, 0, 2, 8)));
  dc.FillRect(CRect(0, 0, 8, 8), &red);
  EXPECT_EQ(c.Picture(8, 8, kRed),
            "........\n"
            "........\n"
            "....##..\n"
            "....##..\n"
            "....##..\n"
            "....##..\n"
            "........\n"
            "........\n");

  // A region replaces the clip; null removes it.
  CRgn left, right, both;
  ASSERT_TRUE(left.CreateRectRgn(0, 0, 2, 8));
  ASSERT_TRUE(right.CreateRectRgn(6, 0, 8, 8));
  // CombineRgn writes into a region that must already exist, so an empty one is made first.
  ASSERT_TRUE(both.CreateRectRgn(0, 0, 0, 0));
  EXPECT_EQ(both.CombineRgn(&left, &right, RGN_OR), COMPLEXREGION);
  EXPECT_EQ(dc.SelectClipRgn(&both), COMPLEXREGION);
  // The box spans both strips, from 0 to 8, although the gap between them is clipped; that is why
  // (3, 3) is not visible.
  EXPECT_EQ(dc.GetClipBox(box), COMPLEXREGION);
  EXPECT_EQ(box, CRect(0, 0, 8, 8));
  EXPECT_FALSE(dc.PtVisible(3, 3));
  EXPECT_EQ(dc.SelectClipRgn(nullptr), SIMPLEREGION);
  EXPECT_TRUE(dc.PtVisible(3, 3));
  // Selecting a region object is the same as selecting it as the clip.
  EXPECT_EQ(dc.SelectObject(&left), SIMPLEREGION);
  EXPECT_FALSE(dc.PtVisible(3, 3));
  // Through the generic overload a region has no previous object to return, so null is no failure
  // here. The two checks below show that the right strip did become the clip.
  EXPECT_EQ(dc.SelectObject(static_cast<CGdiObject*>(&right)), nullptr);
  EXPECT_TRUE(dc.PtVisible(7, 3));
  EXPECT_FALSE(dc.PtVisible(1, 3));
  dc.SelectClipRgn(nullptr);

  // Region queries.
  CRect rgnBox;
  EXPECT_EQ(both.GetRgnBox(rgnBox), COMPLEXREGION);
  EXPECT_EQ(rgnBox, CRect(0, 0, 8, 8));
  EXPECT_TRUE(both.PtInRegion(1, 1));
  EXPECT_FALSE(both.PtInRegion(CPoint(3, 1)));
  // The rectangle shares only column 1 with the left strip, and that is enough.
  EXPECT_TRUE(both.RectInRegion(CRect(1, 1, 3, 3)));
  CRgn copy;
  ASSERT_TRUE(copy.CreateRectRgn(0, 0, 0, 0));
  EXPECT_EQ(copy.CopyRgn(&left), SIMPLEREGION);
  EXPECT_TRUE(copy.EqualRgn(&left));
  // Moving columns 0 and 1 by 6 gives 6 and 7, which is exactly the right strip.
  EXPECT_EQ(copy.OffsetRgn(6, 0), SIMPLEREGION);
  EXPECT_TRUE(copy.EqualRgn(&right));
  copy.SetRectRgn(CRect(1, 1, 2, 2));
  EXPECT_TRUE(copy.PtInRegion(1, 1));
  EXPECT_FALSE(copy.PtInRegion(0, 0));
}

TEST_F(DrawingTest, TextPassesThrough) {
  Canvas c(80, 30);
  ASSERT_TRUE(c.ok());
  CDC& dc = c.dc;
  const CString text("Hello");
  CSize extent = dc.GetTextExtent("Hello", 5);
  EXPECT_GT(extent.cx, 0);
  EXPECT_GT(extent.cy, 0);
  EXPECT_TRUE(dc.GetTextExtent(text) == extent);
  EXPECT_TRUE(extent == CSize(::GetTextExtent(dc.m_hDC, "Hello", 5)));
  TEXTMETRIC tm{};
  EXPECT_TRUE(dc.GetTextMetrics(&tm));
  EXPECT_EQ(tm.tmHeight, extent.cy);

  char face[LF_FACESIZE] = {};
  EXPECT_GT(dc.GetTextFace(LF_FACESIZE, face), 0);
  CString faceString;
  // The returned length leaves out the terminating null.
  EXPECT_EQ(dc.GetTextFace(faceString), static_cast<int>(std::string(face).size()));
  EXPECT_EQ(faceString, CString(face));

  // Text in black shows up, within its extent.
  EXPECT_TRUE(dc.TextOut(0, 0, text));
  std::string inked = c.Picture(80, 30, kBlack);
  EXPECT_NE(inked.find('#'), std::string::npos);
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 80; ++x) {
      if (x >= extent.cx || y >= extent.cy) {
        // ASSERT ends the test at the first stray pixel; EXPECT could report up to 2400 of them,
        // each with the whole picture.
        ASSERT_EQ(dc.GetPixel(x, y), kWhite) << x << ", " << y << "\n" << inked;
      }
    }
  }
  // The string form draws what the counted form draws.
  dc.PatBlt(0, 0, 80, 30, WHITENESS);
  EXPECT_TRUE(dc.TextOut(0, 0, "Hello", 5));
  EXPECT_EQ(c.Picture(80, 30, kBlack), inked);

  // An opaque output of no characters fills its rectangle with the background colour.
  dc.SetBkColor(kBlue);
  EXPECT_TRUE(dc.ExtTextOut(0, 0, ETO_OPAQUE, CRect(70, 20, 80, 30), "", 0u, nullptr));
  EXPECT_EQ(dc.GetPixel(75, 25), kBlue);
  // The rectangle starts at x 70, so this is the first pixel to its left.
  EXPECT_EQ(dc.GetPixel(69, 25), kWhite);
  EXPECT_TRUE(dc.ExtTextOut(0, 0, ETO_OPAQUE, CRect(0, 20, 10, 30), CString(), nullptr));
  EXPECT_EQ(dc.GetPixel(5, 25), kBlue);
}

TEST_F(DrawingTest, PalettesBitmapsAndBrushesDescribeThemselves) {
  struct {
    WORD version, count;
    PALETTEENTRY entries[3];
  } log{0x300, 3, {{255, 0, 0, 0}, {0, 255, 0, 0}, {0, 0, 255, 0}}};
  CPalette palette;
  EXPECT_EQ(palette.GetEntryCount(), 0);
  ASSERT_TRUE(palette.CreatePalette(reinterpret_cast<LOGPALETTE*>(&log)));
  EXPECT_EQ(palette.GetEntryCount(), 3);
  PALETTEENTRY got[3] = {};
  EXPECT_EQ(palette.GetPaletteEntries(0, 3, got), 3);
  EXPECT_EQ(got[1].peGreen, 255);
  EXPECT_EQ(palette.GetNearestPaletteIndex(RGB(0, 0, 250)), 2);
  PALETTEENTRY yellow{255, 255, 0, 0};
  // Entry 1 changes from green to yellow, so the near-yellow looked up next finds index 1.
  EXPECT_EQ(palette.SetPaletteEntries(1, 1, &yellow), 1);
  EXPECT_EQ(palette.GetNearestPaletteIndex(RGB(250, 250, 0)), 1);
  EXPECT_TRUE(palette.ResizePalette(5));
  EXPECT_EQ(palette.GetEntryCount(), 5);

  CBitmap bitmap;
  BITMAP bm{};
  EXPECT_EQ(bitmap.GetBitmap(&bm), 0);
  const BYTE bits[] = {0xF0, 0, 0x0F, 0};  // 8 x 2, rows of 16 bits
  ASSERT_TRUE(bitmap.CreateBitmap(8, 2, 1, 1, bits));
  EXPECT_EQ(bitmap.GetBitmap(&bm), static_cast<int>(sizeof(BITMAP)));
  EXPECT_EQ(bm.bmWidth, 8);
  EXPECT_EQ(bm.bmHeight, 2);
  EXPECT_EQ(bm.bmBitsPixel, 1);
  // Eight pixels of one bit fit in one byte, but rows are padded to 16 bits, so each takes 2 bytes
  // and the two rows take 4.
  EXPECT_EQ(bm.bmWidthBytes, 2);
  BYTE back[4] = {};
  EXPECT_EQ(bitmap.GetBitmapBits(sizeof(back), back), sizeof(back));
  EXPECT_EQ(back[0], 0xF0);
  EXPECT_EQ(back[2], 0x0F);
  CBitmap copy;
  // The description read back above supplies the size and format; the pixels are written by the
  // next call.
  ASSERT_TRUE(copy.CreateBitmapIndirect(&bm));
  EXPECT_EQ(copy.SetBitmapBits(sizeof(bits), bits), sizeof(bits));
  EXPECT_EQ(static_cast<HBITMAP>(copy), copy.m_hObject);

  CPen pen(PS_DASH, 1, kRed);
  LOGPEN lp{};
  EXPECT_EQ(pen.GetObject(sizeof(lp), &lp), static_cast<int>(sizeof(lp)));
  // EXPECT_EQ takes its arguments by reference, which cannot bind to a packed field, so the values
  // are copied to locals.
  const UINT penStyle = lp.lopnStyle;
  EXPECT_EQ(penStyle, PS_DASH);
  const COLORREF penColor = lp.lopnColor;  // a packed field: read it out first
  EXPECT_EQ(penColor, kRed);
  LOGPEN lp2{PS_SOLID, {3, 0}, kBlue};
  CPen pen2;
  ASSERT_TRUE(pen2.CreatePenIndirect(&lp2));
  EXPECT_EQ(pen2.GetObject(sizeof(lp), &lp), static_cast<int>(sizeof(lp)));
  // The pen's width is held in a POINT, of which only x counts.
  const std::int16_t penWidth = lp.lopnWidth.x;
  EXPECT_EQ(penWidth, 3);

  LOGBRUSH lb{BS_SOLID, kBlue, 0};
  CBrush brush;
  ASSERT_TRUE(brush.CreateBrushIndirect(&lb));
  LOGBRUSH lbBack{};
  EXPECT_EQ(brush.GetObject(sizeof(lbBack), &lbBack), static_cast<int>(sizeof(lbBack)));
  const COLORREF brushColor = lbBack.lbColor;
  EXPECT_EQ(brushColor, kBlue);
  EXPECT_TRUE(brush.UnrealizeObject());
  CBrush none;
  // An empty object reports 0 bytes, where a held brush gives the full size of the structure.
  EXPECT_EQ(none.GetObject(sizeof(lbBack), &lbBack), 0);
  EXPECT_FALSE(none.UnrealizeObject());

  LOGFONT lf{};
  lf.lfHeight = -16;
  lf.lfWeight = FW_BOLD;
  CFont font;
  ASSERT_TRUE(font.CreateFontIndirect(&lf));
  LOGFONT lfBack{};
  EXPECT_EQ(font.GetObject(sizeof(lfBack), &lfBack), static_cast<int>(sizeof(lfBack)));
  EXPECT_EQ(lfBack.lfWeight, FW_BOLD);
}

}  // namespace
