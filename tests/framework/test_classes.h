// Runtime classes that the framework tests store, load and look up.
#pragma once

#include <zeptal/framework/afx.h>

#include "support/fresh_system.h"

// Serialisable, schema 1: a value, a name and a pointer to a peer it does not own.
class CTestItem : public CObject {
  DECLARE_SERIAL(CTestItem)
 public:
  CTestItem() = default;
  explicit CTestItem(LONG value, LPCSTR name = "") : m_value(value), m_name(name) {}
  void SERIALIZE(CArchive& ar) override;

  LONG m_value = 0;
  CString m_name;
  CTestItem* m_pPeer = nullptr;
  static int s_live;  // objects alive, to see that loads clean up

  ~CTestItem() override { --s_live; }

 private:
  struct Counter {
    Counter() { ++s_live; }
  } m_counter;
};

// Derived from CTestItem, schema 3, with one more field.
class CTestDerived : public CTestItem {
  DECLARE_SERIAL(CTestDerived)
 public:
  CTestDerived() = default;
  void SERIALIZE(CArchive& ar) override;
  WORD m_extra = 0;
};

// Known to the runtime but never written to archives.
class CTestPlain : public CObject {
  DECLARE_DYNAMIC(CTestPlain)
 public:
  CTestPlain() = default;
};

// Serialisable but never registered with AfxClassInit.
class CTestUnregistered : public CObject {
  DECLARE_SERIAL(CTestUnregistered)
 public:
  CTestUnregistered() = default;
};

// A fresh system whose application registered the test classes.
class FrameworkTest : public zeptal::testing::FreshSystem {
 protected:
  void SetUp() override {
    FreshSystem::SetUp();
    AfxClassInit(RUNTIME_CLASS(CTestItem));
    AfxClassInit(RUNTIME_CLASS(CTestDerived));
    AfxClassInit(RUNTIME_CLASS(CTestPlain));
  }
};

// Bytes as a string, for comparing what archives wrote.
std::string Bytes(std::initializer_list<int> bytes);
std::string MemFileBytes(const CMemFile& file);
