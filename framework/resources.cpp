// The resource chain of the current task: its resource module, then its link libraries.
#include <zeptal/framework/app.h>
#include <zeptal/framework/module.h>

#include <zeptal/platform/kernel/modules.h>
#include <zeptal/platform/kernel/tasks.h>
#include <zeptal/platform/user/resources.h>

// Finds resources for the current task by trying its resource module first and then the modules of
// its link libraries, in chain order. AfxFindResourceHandle and AfxLoadString share that search,
// so the first module holding the type and id wins. The two differ on a miss: one falls back to
// the task's resource module, the other gives an empty string.
HINSTANCE AfxGetResourceHandle() {
  return zeptal::GetTaskResourceModule(GetCurrentTask());
}

void AfxSetResourceHandle(HINSTANCE hInstResource) {
  zeptal::SetTaskResourceModule(GetCurrentTask(), hInstResource);
}

HINSTANCE AfxGetInstanceHandle() {
  CWinApp* app = AfxGetApp();
  // Without an application object, or before it has an instance handle, the task's resource module
  // stands in.
  if (app != nullptr && app->m_hInstance != 0) return app->m_hInstance;
  return AfxGetResourceHandle();
}

// The module of the chain that holds the resource, or 0.
static HINSTANCE FindInChain(WORD type, WORD id) {
  HINSTANCE hTaskResources = AfxGetResourceHandle();
  if (hTaskResources != 0 && zeptal::FindModuleResource(hTaskResources, type, id) != nullptr) {
    return hTaskResources;
  }
  for (CDynLinkLibrary* dll = AfxGetFirstLinkLibrary(); dll != nullptr; dll = dll->m_pNextDLL) {
    if (dll->m_hModule != 0 && zeptal::FindModuleResource(dll->m_hModule, type, id) != nullptr) {
      return dll->m_hModule;
    }
  }
  return 0;
}

HINSTANCE AfxFindResourceHandle(WORD type, WORD id) {
  HINSTANCE h = FindInChain(type, id);
  // On a miss the handle is still the task's module, so a nonzero result does not prove that the
  // resource exists.
  return h != 0 ? h : AfxGetResourceHandle();
}

int AfxLoadString(UINT nID, LPSTR lpszBuf, UINT nMaxBuf) {
  if (lpszBuf == nullptr || nMaxBuf == 0) return 0;
  // Emptied before the search, so a missing string leaves valid text in the caller's buffer.
  lpszBuf[0] = '\0';
  HINSTANCE h = FindInChain(RT_STRING, nID);
  if (h == 0) return 0;
  // The kernel's sizes are 16-bit signed.
  std::int16_t nSize = static_cast<std::int16_t>(nMaxBuf > 0x7FFF ? 0x7FFF : nMaxBuf);
  int n = ::LoadString(h, nID, lpszBuf, nSize);
  if (n <= 0) {
    lpszBuf[0] = '\0';
    return 0;
  }
  return n;
}
