// CArchive: objects stored by pointer behind class tags.
#include <zeptal/framework/archive.h>

#include <zeptal/platform/kernel/scope_guard.h>

#include "archive_maps.h"

// Moves objects by pointer so that one met again is stored as an index rather than a second copy,
// and a class is described in full just once. WriteObject and ReadObject pass the class part to
// WriteClassTag and ReadClassTag, which WriteClass and ReadClass share. Objects and classes draw
// on one numbering from 1, and loading must add entries in the order storing numbered them. Two
// new objects of one new class store as 0xFFFF with the class record (class 1, object 2), then
// 0x8001 (object 3); the first object again is just 0x0002.
static constexpr WORD kNullTag = 0x0000;
static constexpr WORD kNewClassTag = 0xFFFF;
static constexpr WORD kClassTag = 0x8000;

CArchive::Maps& CArchive::GetMaps() {
  if (m_pMaps == nullptr) m_pMaps = new Maps();
  return *m_pMaps;
}

void CArchive::WriteClassTag(const CRuntimeClass* pClassRef) {
  if (pClassRef == nullptr || pClassRef->m_wSchema == AFX_NOT_SERIAL) {
    AfxThrowArchiveException(CArchiveException::badClass);
  }
  Maps& maps = GetMaps();
  auto it = maps.classes.find(pClassRef);
  // A known class costs one word. The largest index gives 0x8000 | 0x7FFE = 0xFFFE, so a reference
  // can't be mistaken for kNewClassTag.
  if (it != maps.classes.end()) {
    *this << static_cast<WORD>(kClassTag | it->second);
    return;
  }
  WORD index = maps.NextStoreIndex();
  *this << kNewClassTag;
  pClassRef->Store(*this);
  maps.classes.emplace(pClassRef, index);
}

void CArchive::WriteClass(const CRuntimeClass* pClassRef) {
  CheckStoring();
  WriteClassTag(pClassRef);
}

void CArchive::WriteObject(const CObject* pOb) {
  CheckStoring();
  if (pOb == nullptr) {
    *this << kNullTag;
    return;
  }
  Maps& maps = GetMaps();
  // Objects are known by address, so each must stay alive until storing ends: another one created
  // at a freed address would be written as the old one.
  auto it = maps.objects.find(pOb);
  if (it != maps.objects.end()) {
    *this << it->second;
    return;
  }
  WriteClassTag(pOb->GETRUNTIMECLASS());
  // Numbered after its class and before its data: an object that points back to itself then writes
  // its index instead of recursing without end.
  maps.objects.emplace(pOb, maps.NextStoreIndex());
  // Storing does not change the object; SERIALIZE serves both directions.
  const_cast<CObject*>(pOb)->SERIALIZE(*this);
}

CRuntimeClass* CArchive::ReadClassTag(WORD wTag, const CRuntimeClass* pClassRefRequested,
                                      UINT* pSchema) {
  Maps& maps = GetMaps();
  CRuntimeClass* pClass = nullptr;
  if (wTag == kNewClassTag) {
    UINT nSchema = 0;
    pClass = CRuntimeClass::Load(*this, &nSchema);
    if (pClass == nullptr || pClass->m_wSchema == AFX_NOT_SERIAL) {
      AfxThrowArchiveException(CArchiveException::badClass);
    }
    if (nSchema != pClass->m_wSchema) AfxThrowArchiveException(CArchiveException::badSchema);
    maps.AddLoaded(nullptr, pClass);
  } else if (wTag & kClassTag) {
    WORD index = static_cast<WORD>(wTag & ~kClassTag);
    // Index 0 and the indexes of objects hold no class, so they are refused along with those past
    // the end.
    if (index >= maps.loaded.size() || maps.loaded[index].cls == nullptr) {
      AfxThrowArchiveException(CArchiveException::badIndex);
    }
    pClass = maps.loaded[index].cls;
  } else {
    // A null or object tag; only ReadClass can bring one here, as ReadObject deals with both
    // first.
    AfxThrowArchiveException(CArchiveException::badIndex);
  }
  if (pClassRefRequested != nullptr && !pClass->IsDerivedFrom(pClassRefRequested)) {
    AfxThrowArchiveException(CArchiveException::badClass);
  }
  if (pSchema != nullptr) *pSchema = pClass->m_wSchema;
  return pClass;
}

CRuntimeClass* CArchive::ReadClass(const CRuntimeClass* pClassRefRequested, UINT* pSchema) {
  CheckLoading();
  WORD wTag = 0;
  *this >> wTag;
  return ReadClassTag(wTag, pClassRefRequested, pSchema);
}

CObject* CArchive::ReadObject(const CRuntimeClass* pClassRefRequested) {
  CheckLoading();
  WORD wTag = 0;
  *this >> wTag;
  if (wTag == kNullTag) return nullptr;
  Maps& maps = GetMaps();
  if (wTag != kNewClassTag && !(wTag & kClassTag)) {
    // An object loaded before.
    if (wTag >= maps.loaded.size() || maps.loaded[wTag].object == nullptr) {
      AfxThrowArchiveException(CArchiveException::badIndex);
    }
    CObject* pOb = maps.loaded[wTag].object;
    if (pClassRefRequested != nullptr && !pOb->IsKindOf(pClassRefRequested)) {
      AfxThrowArchiveException(CArchiveException::badClass);
    }
    return pOb;
  }
  CRuntimeClass* pClass = ReadClassTag(wTag, pClassRefRequested, nullptr);
  if (pClass->m_pfnCreateObject == nullptr) AfxThrowArchiveException(CArchiveException::badClass);
  CObject* pOb = pClass->CreateObject();
  if (pOb == nullptr) AfxThrowMemoryException();
  // A half-loaded object is of no use to anyone: it goes when its data is not all there.
  zeptal::ScopeFail discard([&] { delete pOb; });
  // Entered before the data is read, so that references back to this object from within its own
  // data resolve.
  const WORD index = maps.AddLoaded(pOb, nullptr);
  // Runs before the delete above. The slot is emptied, not removed, so later indexes keep their
  // meaning; it is found by index because nested reads may move the vector's storage.
  zeptal::ScopeFail forget([&] { maps.loaded[index].object = nullptr; });
  pOb->SERIALIZE(*this);
  return pOb;
}

CArchive& operator<<(CArchive& ar, const CObject* pOb) {
  ar.WriteObject(pOb);
  return ar;
}

CArchive& operator>>(CArchive& ar, CObject*& pOb) {
  pOb = ar.ReadObject(nullptr);
  return ar;
}

CArchive& operator>>(CArchive& ar, const CObject*& pOb) {
  pOb = ar.ReadObject(nullptr);
  return ar;
}
