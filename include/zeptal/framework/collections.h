// CPtrArray: a growable array of untyped pointers. The array does not own what they point to.
#pragma once

#include <zeptal/framework/object.h>

class ZEPTAL_EXPORT CPtrArray : public CObject {
  DECLARE_DYNAMIC(CPtrArray)
 public:
  CPtrArray() = default;
  ~CPtrArray() override;

  int GetSize() const { return m_nSize; }
  int GetUpperBound() const { return m_nSize - 1; }
  // New elements are null. nGrowBy -1 keeps the growth step; 0 picks one by size.
  // Negative sizes count as 0. Throws CMemoryException when memory runs out.
  void SetSize(int nNewSize, int nGrowBy = -1);
  void FreeExtra();
  void RemoveAll() { SetSize(0); }

  // GetAt out of range gives null; SetAt and ElementAt out of range throw std::out_of_range.
  void* GetAt(int nIndex) const;
  void SetAt(int nIndex, void* newElement);
  void*& ElementAt(int nIndex);
  const void* const* GetData() const { return m_pData; }
  void** GetData() { return m_pData; }

  // Grows the array to hold nIndex (negative: throws std::out_of_range).
  void SetAtGrow(int nIndex, void* newElement);
  int Add(void* newElement);
  // Inserting past the end grows the array first. Negative index or count: out_of_range.
  void InsertAt(int nIndex, void* newElement, int nCount = 1);
  // The part of the range that lies in the array is removed.
  void RemoveAt(int nIndex, int nCount = 1);

  void* operator[](int nIndex) const { return GetAt(nIndex); }
  void*& operator[](int nIndex) { return ElementAt(nIndex); }

  void Dump(CDumpContext& dc) const override;

 private:
  void** m_pData = nullptr;
  int m_nSize = 0;
  int m_nMaxSize = 0;
  int m_nGrowBy = 0;
};
