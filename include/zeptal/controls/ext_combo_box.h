// CExtComboBox: an owner-drawn combo box whose items are framework objects that it owns, each
// drawn as one image of a bitmap strip followed by a line of text, in the dropped list and in
// the closed field alike.
//
// The strip, the item height and the ownership of the objects are those of CExtListBox. The
// client creates the window owner-drawn, without CBS_HASSTRINGS and unsorted, so the object
// pointer given at insertion becomes the item data, and implements DRAWITEM, normally by
// calling DRAWITEMCONTENTS with the object's image, text and indent.
#pragma once

#include <zeptal/controls/ext_list_box.h>
#include <zeptal/frame/frame.h>
#include <zeptal/framework/controls.h>
#include <zeptal/framework/dc.h>
#include <zeptal/framework/gdi_objects.h>
#include <zeptal/framework/string.h>

class ZEPTAL_EXPORT CExtComboBox : public CComboBox {
  DECLARE_DYNAMIC(CExtComboBox)
 public:
  // No window and no strip yet.
  explicit CExtComboBox(int nBitmapWidth);
  // The strip's bitmap goes with the object; the items' objects went with the window.
  ~CExtComboBox() override;

  // Every item, and the closed field, is EXTLIST_ITEMHEIGHT high.
  void MEASUREITEM(LPMEASUREITEMSTRUCT lpMIS) override;
  // Deletes the item's object, if it has one.
  void DELETEITEM(LPDELETEITEMSTRUCT lpDIS) override;

  // Loads bitmap resource nIDBitmap of module hInst as the strip, of cells nBitmapWidth wide.
  // A strip attached before is released first.
  void SETPARAMS(HINSTANCE hInst, UINT nIDBitmap, int nBitmapWidth);

  // Appends an item holding the object; its index, CB_ERR or CB_ERRSPACE (the object is then
  // still the caller's).
  virtual int ADDITEM(CObject* pObject);
  // Inserts before the item at nIndex, or at the end for -1.
  virtual void INSERTITEM(int nIndex, CObject* pObject);
  // Removes the item and deletes its object.
  virtual void REMOVEITEM(int nIndex);
  // One image of the strip at the rectangle's top left, its transparent pixels in the fill
  // colour of its band (the strip keeps them so from then on).
  virtual void DRAWBITMAP(CDC* pDC, int nImage, RECT rc, int bSelected);
  // A whole item, whatever the request: background, image, text, and the focus frame when
  // the item has the focus; a focus change so draws the item anew.
  virtual void DRAWITEMCONTENTS(LPDRAWITEMSTRUCT lpDIS, int nImage, CString& strText, int nIndent);
  // Takes the item out and hands its object to the caller instead of deleting it. -1 when
  // the index names no item (*ppObject is then no object).
  virtual int POPITEM(int nIndex, CObject** ppObject);

  std::int16_t m_nBitmapWidth;
  CBitmap m_bitmap;
  BOOL m_bBitmap = FALSE;
  HINSTANCE m_hInstBitmap = 0;

  ZEPTAL_DECLARE_ALLOCATION()
};
