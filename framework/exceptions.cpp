// The framework's exception classes and their throwers.
#include <zeptal/framework/exceptions.h>

#include <zeptal/platform/kernel/files.h>

#include "framework_state.h"

// Registers the framework's exception classes, translates system error numbers into CFileException
// causes, and provides the functions that throw each kind. File code passes the number it got from
// the kernel through OsErrorToException and throws the cause together with the original number.
IMPLEMENT_DYNAMIC(CException, CObject)
IMPLEMENT_DYNAMIC(CMemoryException, CException)
IMPLEMENT_DYNAMIC(CNotSupportedException, CException)
IMPLEMENT_DYNAMIC(CResourceException, CException)
IMPLEMENT_DYNAMIC(CUserException, CException)
IMPLEMENT_DYNAMIC(CArchiveException, CException)
IMPLEMENT_DYNAMIC(CFileException, CException)
ZEPTAL_FRAMEWORK_CLASS(CException);
ZEPTAL_FRAMEWORK_CLASS(CMemoryException);
ZEPTAL_FRAMEWORK_CLASS(CNotSupportedException);
ZEPTAL_FRAMEWORK_CLASS(CResourceException);
ZEPTAL_FRAMEWORK_CLASS(CUserException);
ZEPTAL_FRAMEWORK_CLASS(CArchiveException);
ZEPTAL_FRAMEWORK_CLASS(CFileException);

// Several numbers can share one cause, so the translation cannot be reversed; keep the original
// number where the detail matters.
int CFileException::OsErrorToException(LONG lOsError) {
  switch (lOsError) {
    case 0:
      // Callers that already know an operation failed must replace this cause, as CFile::Open and
      // CFile::Remove do with generic.
      return none;
    case DOSERR_FILE_NOT_FOUND:
      return fileNotFound;
    case DOSERR_PATH_NOT_FOUND:
      return badPath;
    case DOSERR_TOO_MANY_FILES:
      return tooManyOpenFiles;
    case DOSERR_ACCESS_DENIED:
      return accessDenied;
    case 6:  // invalid handle
      return invalidFile;
    case 16:  // attempt to remove the current directory
      return removeCurrentDir;
    case 18:  // no more files
      return directoryFull;
    case 25:  // seek error
      return badSeek;
    case 29:  // write fault
    case 30:  // read fault
    case 31:  // general failure
      return hardIO;
    case 32:
      return sharingViolation;
    case 33:
      return lockViolation;
    case 39:  // disk full
    case 112:
      return diskFull;
    case 38:  // handle at end of file
      return endOfFile;
    default:
      // Also catches numbers that are not system errors, such as the -1 that CFile::Remove uses
      // for a null name.
      return generic;
  }
}

void AfxThrowMemoryException() {
  // Exceptions are thrown by value, so handlers should catch them by reference, and have nothing
  // to delete.
  throw CMemoryException();
}
void AfxThrowNotSupportedException() {
  throw CNotSupportedException();
}
void AfxThrowResourceException() {
  throw CResourceException();
}
void AfxThrowUserException() {
  throw CUserException();
}
void AfxThrowArchiveException(int cause) {
  throw CArchiveException(cause);
}
void AfxThrowFileException(int cause, LONG lOsError) {
  throw CFileException(cause, lOsError);
}
