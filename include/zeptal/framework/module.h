// Extension modules and the task's chain of resource and class sources.
//
// A library registers its classes as it loads (AfxClassInit) and then calls
// AfxInitExtensionModule, which makes those classes the module's own. A client task that
// wants the library's resources and classes constructs a CDynLinkLibrary from the module
// record; the object joins the current task's chain (most recent first) and is deleted by
// the framework when the task ends.
#pragma once

#include <zeptal/framework/object.h>

struct AFX_EXTENSION_MODULE {
  HMODULE hModule;
  CRuntimeClass* pFirstSharedClass;
};

// Stores the handle and takes over the classes registered since the previous call (the
// loading module's) as the module's shared classes. TRUE.
ZEPTAL_EXPORT BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE hModule);

class ZEPTAL_EXPORT CDynLinkLibrary : public CObject {
  DECLARE_DYNAMIC(CDynLinkLibrary)
 public:
  // Joins the current task's chain at its head.
  explicit CDynLinkLibrary(AFX_EXTENSION_MODULE& state);
  // Leaves the chain.
  ~CDynLinkLibrary() override;

  HMODULE m_hModule;
  CRuntimeClass* m_pFirstSharedClass;
  CDynLinkLibrary* m_pNextDLL;

 private:
  friend struct AfxTaskState;
  HTASK m_hTask;  // the task whose chain holds the object; 0 once out of it
};

// The current task's chain: head (then m_pNextDLL) and its length.
ZEPTAL_EXPORT CDynLinkLibrary* AfxGetFirstLinkLibrary();
ZEPTAL_EXPORT int AfxGetLinkLibraryCount();

// The current task's resource module (the kernel's task resource module).
ZEPTAL_EXPORT HINSTANCE AfxGetResourceHandle();
ZEPTAL_EXPORT void AfxSetResourceHandle(HINSTANCE hInstResource);
// The running application's instance (its CWinApp's m_hInstance), else the resource module.
ZEPTAL_EXPORT HINSTANCE AfxGetInstanceHandle();

// The first module of the chain that holds the resource: the task's resource module, then
// each library of the task's chain in chain order. When none holds it, the task's resource
// module.
ZEPTAL_EXPORT HINSTANCE AfxFindResourceHandle(WORD type, WORD id);
// The string resource through the chain into lpszBuf (nMaxBuf bytes with the terminator):
// characters copied, 0 when no module holds it (lpszBuf then holds the empty string).
ZEPTAL_EXPORT int AfxLoadString(UINT nID, LPSTR lpszBuf, UINT nMaxBuf);
