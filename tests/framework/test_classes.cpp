/*
 * Gives the test classes their runtime records and archive code, and turns raw bytes into strings
 * for comparison.
 */
#include "test_classes.h"

int CTestItem::s_live = 0;

IMPLEMENT_SERIAL(CTestItem, CObject, 1)
IMPLEMENT_SERIAL(CTestDerived, CTestItem, 3)
IMPLEMENT_DYNAMIC(CTestPlain, CObject)
IMPLEMENT_SERIAL(CTestUnregistered, CObject, 0)

void CTestItem::SERIALIZE(CArchive& ar) {
  if (ar.IsStoring()) {
    // Loading must read the fields in this same order.
    ar << m_value << m_name;
    ar << m_pPeer;
  } else {
    ar >> m_value >> m_name;
    ar >> m_pPeer;  // the class's own operator: only a CTestItem is accepted
  }
}

void CTestDerived::SERIALIZE(CArchive& ar) {
  // The base fields come first in both directions, so m_extra follows them.
  CTestItem::SERIALIZE(ar);
  if (ar.IsStoring()) {
    ar << m_extra;
  } else {
    ar >> m_extra;
  }
}

std::string Bytes(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s += static_cast<char>(b);
  return s;
}

std::string MemFileBytes(const CMemFile& file) {
  // Passing the length keeps embedded zeros.
  return std::string(reinterpret_cast<const char*>(file.GetData()), file.GetLength());
}
