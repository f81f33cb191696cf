// The framework's exceptions. They are thrown by value and caught by reference:
//   try { ... } catch (CArchiveException& e) { ... e.m_cause ... }
#pragma once

#include <zeptal/framework/object.h>

class ZEPTAL_EXPORT CException : public CObject {
  DECLARE_DYNAMIC(CException)
 public:
  CException() = default;
  CException(const CException&) : CObject() {}
  CException& operator=(const CException&) { return *this; }
};

class ZEPTAL_EXPORT CMemoryException : public CException {
  DECLARE_DYNAMIC(CMemoryException)
 public:
  CMemoryException() = default;
};

class ZEPTAL_EXPORT CNotSupportedException : public CException {
  DECLARE_DYNAMIC(CNotSupportedException)
 public:
  CNotSupportedException() = default;
};

class ZEPTAL_EXPORT CResourceException : public CException {
  DECLARE_DYNAMIC(CResourceException)
 public:
  CResourceException() = default;
};

class ZEPTAL_EXPORT CUserException : public CException {
  DECLARE_DYNAMIC(CUserException)
 public:
  CUserException() = default;
};

class ZEPTAL_EXPORT CArchiveException : public CException {
  DECLARE_DYNAMIC(CArchiveException)
 public:
  enum {
    none,
    generic,
    readOnly,   // tried to store into an archive that loads
    endOfFile,  // the bytes were not there
    writeOnly,  // tried to load from an archive that stores
    badIndex,   // an object or class reference out of range
    badClass,   // unknown, unserialisable or unexpected class
    badSchema   // stored schema differs from the class's
  };
  explicit CArchiveException(int cause = none) : m_cause(cause) {}
  int m_cause;
};

class ZEPTAL_EXPORT CFileException : public CException {
  DECLARE_DYNAMIC(CFileException)
 public:
  enum {
    none,
    generic,
    fileNotFound,
    badPath,
    tooManyOpenFiles,
    accessDenied,
    invalidFile,
    removeCurrentDir,
    directoryFull,
    badSeek,
    hardIO,
    sharingViolation,
    lockViolation,
    diskFull,
    endOfFile
  };
  explicit CFileException(int cause = none, LONG lOsError = -1)
      : m_cause(cause), m_lOsError(lOsError) {}
  // The cause for a DOS error code (OFSTRUCT::nErrCode).
  static int OsErrorToException(LONG lOsError);

  int m_cause;
  LONG m_lOsError;
};

[[noreturn]] ZEPTAL_EXPORT void AfxThrowMemoryException();
[[noreturn]] ZEPTAL_EXPORT void AfxThrowNotSupportedException();
[[noreturn]] ZEPTAL_EXPORT void AfxThrowResourceException();
[[noreturn]] ZEPTAL_EXPORT void AfxThrowUserException();
[[noreturn]] ZEPTAL_EXPORT void AfxThrowArchiveException(int cause);
[[noreturn]] ZEPTAL_EXPORT void AfxThrowFileException(int cause, LONG lOsError = -1);
