// CPtrArray: a growable array of pointers.
#include <zeptal/framework/collections.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <new>
#include <stdexcept>

#include <zeptal/framework/dump.h>
#include <zeptal/framework/exceptions.h>

#include "framework_state.h"

// Stores pointers in one block, of which the first m_nSize slots are elements and m_nMaxSize are
// allocated. SetSize does the growing for SetAtGrow, Add and InsertAt, while FreeExtra trims the
// block to the elements. The array owns the block but not what the pointers refer to: removing
// elements or destroying the array deletes none of them. A reference from ElementAt is good only
// until the block is replaced.
IMPLEMENT_DYNAMIC(CPtrArray, CObject)
ZEPTAL_FRAMEWORK_CLASS(CPtrArray);

CPtrArray::~CPtrArray() {
  delete[] m_pData;
}

void CPtrArray::SetSize(int nNewSize, int nGrowBy) {
  // A negative step keeps the one already set.
  if (nGrowBy >= 0) m_nGrowBy = nGrowBy;
  if (nNewSize < 0) nNewSize = 0;
  if (nNewSize == 0) {
    delete[] m_pData;
    m_pData = nullptr;
    m_nSize = m_nMaxSize = 0;
    return;
  }
  if (nNewSize <= m_nMaxSize) {
    if (nNewSize > m_nSize) {
      // Slots past the old size may still hold pointers from before a shrink or RemoveAt, so they
      // are cleared before they become elements again.
      std::fill(m_pData + m_nSize, m_pData + nNewSize, nullptr);
    }
    m_nSize = nNewSize;
    return;
  }
  // Grow by the step, or by an eighth of the size (4 to 1024) when no step is set.
  int nGrow = m_nGrowBy;
  // A size of 100 gives a step of 12, a size of 10 gives 4, and 20000 gives 1024.
  if (nGrow == 0) nGrow = std::clamp(m_nSize / 8, 4, 1024);
  int nNewMax = nNewSize;
  // The step is added only if the sum fits an int. With 100 slots full and a step of 12, asking
  // for 101 allocates 112.
  if (m_nMaxSize <= INT_MAX - nGrow) nNewMax = std::max(nNewSize, m_nMaxSize + nGrow);
  void** pNew = new (std::nothrow) void*[static_cast<std::size_t>(nNewMax)];
  // Thrown before the size or the block changes, so the old elements survive a failed growth.
  if (pNew == nullptr) AfxThrowMemoryException();
  if (m_nSize > 0) std::memcpy(pNew, m_pData, static_cast<std::size_t>(m_nSize) * sizeof(void*));
  std::fill(pNew + m_nSize, pNew + nNewMax, nullptr);
  delete[] m_pData;
  m_pData = pNew;
  m_nSize = nNewSize;
  m_nMaxSize = nNewMax;
}

void CPtrArray::FreeExtra() {
  // Without spare slots there is nothing to give back. With spare slots but no elements, the block
  // is freed and m_pData becomes null.
  if (m_nSize == m_nMaxSize) return;
  void** pNew = nullptr;
  if (m_nSize > 0) {
    pNew = new (std::nothrow) void*[static_cast<std::size_t>(m_nSize)];
    if (pNew == nullptr) AfxThrowMemoryException();
    std::memcpy(pNew, m_pData, static_cast<std::size_t>(m_nSize) * sizeof(void*));
  }
  delete[] m_pData;
  m_pData = pNew;
  m_nMaxSize = m_nSize;
}

void* CPtrArray::GetAt(int nIndex) const {
  if (nIndex < 0 || nIndex >= m_nSize) return nullptr;
  return m_pData[nIndex];
}

void CPtrArray::SetAt(int nIndex, void* newElement) {
  ElementAt(nIndex) = newElement;
}

void*& CPtrArray::ElementAt(int nIndex) {
  if (nIndex < 0 || nIndex >= m_nSize) throw std::out_of_range("CPtrArray index");
  return m_pData[nIndex];
}

void CPtrArray::SetAtGrow(int nIndex, void* newElement) {
  // INT_MAX is refused because the size needed, nIndex + 1, would overflow.
  if (nIndex < 0 || nIndex == INT_MAX) throw std::out_of_range("CPtrArray index");
  if (nIndex >= m_nSize) SetSize(nIndex + 1);
  m_pData[nIndex] = newElement;
}

int CPtrArray::Add(void* newElement) {
  int nIndex = m_nSize;
  SetAtGrow(nIndex, newElement);
  return nIndex;
}

void CPtrArray::InsertAt(int nIndex, void* newElement, int nCount) {
  if (nIndex < 0 || nCount < 0) throw std::out_of_range("CPtrArray insert");
  if (nCount == 0) return;
  if (nIndex >= m_nSize) {
    if (nIndex > INT_MAX - nCount) throw std::out_of_range("CPtrArray insert");
    // Inserting past the end leaves null elements in the gap: index 5 in an array of 3 gives size
    // 6, with 3 and 4 null.
    SetSize(nIndex + nCount);
  } else {
    if (m_nSize > INT_MAX - nCount) throw std::out_of_range("CPtrArray insert");
    int nOldSize = m_nSize;
    SetSize(m_nSize + nCount);
    // The tail moves up before the gap is filled. Inserting two X at index 1 of A, B, C moves B
    // and C to 3 and 4, giving A, X, X, B, C. The ranges may overlap, hence memmove.
    std::memmove(m_pData + nIndex + nCount, m_pData + nIndex,
                 static_cast<std::size_t>(nOldSize - nIndex) * sizeof(void*));
  }
  std::fill(m_pData + nIndex, m_pData + nIndex + nCount, newElement);
}

void CPtrArray::RemoveAt(int nIndex, int nCount) {
  if (nIndex < 0 || nIndex >= m_nSize || nCount <= 0) return;
  // Cuts the count to the elements that exist, which also keeps the sum on the next line from
  // overflowing.
  nCount = std::min(nCount, m_nSize - nIndex);
  int nMove = m_nSize - (nIndex + nCount);
  if (nMove > 0) {
    std::memmove(m_pData + nIndex, m_pData + nIndex + nCount,
                 static_cast<std::size_t>(nMove) * sizeof(void*));
  }
  // The block keeps its size, and the vacated slots keep their old values until SetSize clears
  // them.
  m_nSize -= nCount;
}

void CPtrArray::Dump(CDumpContext& dc) const {
  CObject::Dump(dc);
  dc << "with " << static_cast<LONG>(m_nSize) << " elements\n";
  for (int i = 0; i < m_nSize; ++i) {
    dc << "\t[" << static_cast<LONG>(i) << "] = " << m_pData[i] << "\n";
  }
}
