// Objects stored by pointer come back as new objects of their class, made by its creation
// function, with a run of bytes that their SERIALIZE moves in pieces.
#include <algorithm>
#include <vector>

#include "test_classes.h"

// Serialisable, schema 0: a count as a double word, then that many bytes, moved in pieces of
// at most 32 KB.
class CTestBytes : public CObject {
  DECLARE_SERIAL(CTestBytes)
 public:
  CTestBytes() { ++s_made; }
  void SERIALIZE(CArchive& ar) override;

  std::vector<BYTE> m_bytes;
  static int s_made;  // objects constructed, the creation function's included
};

int CTestBytes::s_made = 0;

IMPLEMENT_SERIAL(CTestBytes, CObject, 0)

static constexpr UINT kPiece = 0x8000;

void CTestBytes::SERIALIZE(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << static_cast<DWORD>(m_bytes.size());
    for (std::size_t done = 0; done < m_bytes.size();) {
      UINT n = static_cast<UINT>(std::min<std::size_t>(kPiece, m_bytes.size() - done));
      ar.Write(m_bytes.data() + done, n);
      done += n;
    }
  } else {
    DWORD n = 0;
    ar >> n;
    m_bytes.assign(n, 0);
    for (DWORD done = 0; done < n;) {
      UINT piece = static_cast<UINT>(std::min<DWORD>(kPiece, n - done));
      ar.Read(m_bytes.data() + done, piece);
      done += piece;
    }
  }
}

namespace {

class ByteObjectsTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    AfxClassInit(RUNTIME_CLASS(CTestBytes));
  }
};

TEST_F(ByteObjectsTest, LoadMakesNewObjectsByTheCreationFunction) {
  CTestBytes small, large;
  small.m_bytes = {1, 2, 3};
  large.m_bytes.resize(70000);
  for (std::size_t i = 0; i < large.m_bytes.size(); ++i) {
    large.m_bytes[i] = static_cast<BYTE>(i * 7 + (i >> 8));
  }
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    ar << &small << &large << &small;
  }
  std::string bytes = MemFileBytes(file);
  // The class tag, then the object's own data: its count and bytes.
  std::string head = Bytes({0xFF, 0xFF, 0, 0, 10, 0}) + "CTestBytes" + Bytes({3, 0, 0, 0, 1, 2, 3});
  ASSERT_GE(bytes.size(), head.size());
  EXPECT_EQ(bytes.substr(0, head.size()), head);
  // The second object: a class index tag, 70,000 as a double word; then the first again.
  EXPECT_EQ(bytes.substr(head.size(), 6), Bytes({0x01, 0x80, 0x70, 0x11, 0x01, 0x00}));
  EXPECT_EQ(bytes.size(), head.size() + 6 + 70000 + 2);

  const int madeBefore = CTestBytes::s_made;
  CMemFile in(reinterpret_cast<const BYTE*>(bytes.data()), static_cast<DWORD>(bytes.size()));
  CArchive ar(&in, CArchive::load);
  CObject* p1 = nullptr;
  CObject* p2 = nullptr;
  CObject* p3 = nullptr;
  ar >> p1 >> p2 >> p3;
  ASSERT_NE(p1, nullptr);
  ASSERT_NE(p2, nullptr);
  EXPECT_EQ(CTestBytes::s_made, madeBefore + 2);  // one construction each, none for the repeat
  EXPECT_NE(p1, static_cast<CObject*>(&small));
  EXPECT_NE(p2, static_cast<CObject*>(&large));
  EXPECT_EQ(p3, p1);
  ASSERT_EQ(p1->GETRUNTIMECLASS(), RUNTIME_CLASS(CTestBytes));
  ASSERT_EQ(p2->GETRUNTIMECLASS(), RUNTIME_CLASS(CTestBytes));
  EXPECT_EQ(static_cast<CTestBytes*>(p1)->m_bytes, small.m_bytes);
  EXPECT_TRUE(static_cast<CTestBytes*>(p2)->m_bytes == large.m_bytes);
  delete p1;
  delete p2;
}

}  // namespace
