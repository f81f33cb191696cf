// CDIB: the framework object that owns one packed DIB and a palette made from its colour
// table, and copies, compares and archives it.
#pragma once

#include <zeptal/dib/dib.h>
#include <zeptal/frame/frame.h>
#include <zeptal/framework/archive.h>
#include <zeptal/framework/dc.h>
#include <zeptal/framework/gdi_objects.h>
#include <zeptal/framework/geometry.h>
#include <zeptal/framework/object.h>

class ZEPTAL_EXPORT CDIB : public CObject {
 public:
  // Name "CDIB", schema 0, base CObject; its creation function makes an empty CDIB.
  static CRuntimeClass CLASSCDIB;

  // Empty: no DIB, no palette.
  CDIB() : m_hDIB(0) {}
  // Copies every byte of the source's block (beyond the DIB too); makes no palette. The copy
  // is empty when the source is, or when no block can be had.
  CDIB(const CDIB& other);
  ~CDIB() override;
  // Copies the source's block and makes the palette member from its colour table.
  // Assigning an object to itself changes nothing.
  CDIB& operator=(const CDIB& other);

  CRuntimeClass* GETRUNTIMECLASS() const override;
  // The archive form: a 32-bit count n, then n bytes of the packed DIB. An empty object
  // stores 0. Loading a count too small for a header gives an empty object; an archive that
  // ends early throws CArchiveException(endOfFile).
  void SERIALIZE(CArchive& ar) override;

  // Frees the block and deletes the palette member's palette.
  void DESTROYDIB();
  // Takes the block over (after releasing the one held); no palette is made. FALSE for 0.
  BOOL ATTACH(HDIB dib);
  // Hands the block to the caller; the palette member is left as it is.
  HDIB DETACH();

  // Each releases what the object held first and makes no palette; the object is empty
  // when the operation fails.
  void LOADDIB(const char* file_name);
  void CBITMAPTODIB(const CBitmap& bitmap, const CPalette& palette);
  // An uncompressed DIB from an info header with its colour table and separate pixel rows.
  void CREATEDIB(const BITMAPINFO* info, const void* bits);

  void SAVEDIB(const char* file_name) const;
  // The framework's temporary bitmap object for a new bitmap made from the DIB; the bitmap
  // belongs to the caller. When the DIB cannot be converted, an empty bitmap object that
  // holds no handle (GetSafeHandle() is 0): it is shared by the task's calls, not a
  // temporary, and is only to be tested, never attached to or deleted.
  CBitmap& DIBTOCBITMAP(CPalette& palette) const;

  // Painting through the exported PAINTDIB; the palette handle may be 0 (none selected).
  // Source rectangle to destination rectangle.
  void PAINTDIB(const CDC& dc, CRect source, CRect destination, HPALETTE palette) const;
  // Source rectangle to the DIB's full size at `at` (a smaller source is stretched).
  void PAINTDIB(const CDC& dc, CRect source, CPoint at, HPALETTE palette) const;
  // The whole DIB into the destination rectangle.
  void PAINTDIB(const CDC& dc, CRect destination, HPALETTE palette) const;
  // The whole DIB at its own size at `at`.
  void PAINTDIB(const CDC& dc, CPoint at, HPALETTE palette) const;

  // 0 without a DIB or when its block cannot be read.
  LONG GETWIDTH() const;
  LONG GETHEIGHT() const;
  // The block's size as the memory manager reports it.
  DWORD GETBUFSIZE() const;
  // The DIB's own size, no more than the block's; 0 without a DIB or a readable header.
  DWORD GETDIBSIZE() const;
  // A new palette from the colour table, as the task's temporary palette object (the
  // palette belongs to the caller); null when none can be made.
  CPalette* GETPALETTE() const;

  // Equal when their GETDIBSIZE values and that many bytes are equal; palettes are not
  // compared.
  BOOL operator==(const CDIB& other) const;

  HDIB m_hDIB;
  CPalette m_palette;

  ZEPTAL_DECLARE_ALLOCATION()

 private:
  // Copies the other block into a new one of the same size; 0 when it cannot.
  static HDIB CopyBlock(HDIB source);
  // The palette member takes over a new palette made from the colour table.
  void MakePalette();
  void Paint(const CDC& dc, const RECT& source, const RECT& destination, HPALETTE palette) const;
};
