// CExtListBox: an owner-drawn list box whose items are framework objects that the list owns,
// each drawn as one image of a bitmap strip followed by a line of text.
//
// The strip holds the images side by side, cell n at columns n * width to (n + 1) * width - 1;
// its top band (rows 0 to h - 1, h the item height) is for unselected items with pure blue as
// the transparent colour, the band below for selected items with pure magenta. The client
// creates the window owner-drawn, without LBS_HASSTRINGS and unsorted, so the object pointer
// given at insertion becomes the item data, and implements DRAWITEM, normally by calling
// DRAWITEMCONTENTS with the object's image, text and indent.
#pragma once

#include <zeptal/frame/frame.h>
#include <zeptal/framework/controls.h>
#include <zeptal/framework/data_exchange.h>
#include <zeptal/framework/dc.h>
#include <zeptal/framework/gdi_objects.h>
#include <zeptal/framework/string.h>

// Every item is 18 pixels high; a strip is twice that.
inline constexpr UINT EXTLIST_ITEMHEIGHT = 18;

class ZEPTAL_EXPORT CExtListBox : public CListBox {
  DECLARE_DYNAMIC(CExtListBox)
 public:
  // No window and no strip yet.
  explicit CExtListBox(int nBitmapWidth);
  // The strip's bitmap goes with the object; the items' objects went with the window.
  ~CExtListBox() override;

  // Loads bitmap resource nIDBitmap of module hInst as the strip, of cells nBitmapWidth wide.
  // A strip attached before is released first.
  void SETPARAMS(HINSTANCE hInst, UINT nIDBitmap, int nBitmapWidth);

  // Appends an item holding the object; its index, LB_ERR or LB_ERRSPACE.
  virtual int ADDITEM(CObject* pObject);
  // Inserts before the item at nIndex, or at the end for -1.
  virtual void INSERTITEM(int nIndex, CObject* pObject);
  // Removes the item and deletes its object.
  virtual void REMOVEITEM(int nIndex);
  // One image of the strip at the rectangle's top left, its transparent pixels in the fill
  // colour of its band (the strip keeps them so from then on).
  virtual void DRAWBITMAP(CDC* pDC, int nImage, RECT rc, int bSelected);
  // A whole item: background, image, text, focus frame; a focus change only toggles the frame.
  virtual void DRAWITEMCONTENTS(LPDRAWITEMSTRUCT lpDIS, int nImage, CString& strText, int nIndent);
  // Takes the item out and hands its object to the caller instead of deleting it. -1 when
  // the index names no item (*ppObject is then no object).
  virtual int POPITEM(int nIndex, CObject** ppObject);

  // Selects (bSelect != 0) or deselects the item, all items for -1, of a multiple-selection
  // list; posts LBN_SELCHANGE to the parent. The list's answer.
  int SETSELITEMS(int nIndex, int bSelect);
  // The selection of a single-selection list (-1 clears it); posts LBN_SELCHANGE. The list's
  // answer.
  int SETCURSELITEM(int nIndex);

  // Every item is EXTLIST_ITEMHEIGHT high.
  void MEASUREITEM(LPMEASUREITEMSTRUCT lpMIS) override;
  // Deletes the item's object, if it has one.
  void DELETEITEM(LPDELETEITEMSTRUCT lpDIS) override;

  std::int16_t m_nBitmapWidth;
  CBitmap m_bitmap;
  BOOL m_bBitmap = FALSE;
  HINSTANCE m_hInstBitmap = 0;

  ZEPTAL_DECLARE_ALLOCATION()

 private:
  void PostSelChange();
};

// Saving, the selected item's object of list box nIDC (null when none is selected); loading
// does nothing.
ZEPTAL_EXPORT void DDX_LBOBJECT(CDataExchange* pDX, int nIDC, CObject** ppObject);
