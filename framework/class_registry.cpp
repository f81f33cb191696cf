// Class registration per system and the search for a class by name.
#include <algorithm>
#include <cstring>

#include <zeptal/framework/module.h>
#include <zeptal/framework/object.h>
#include <zeptal/platform/kernel/tasks.h>
#include <zeptal/platform/system.h>

#include "framework_state.h"

// Keeps the runtime classes registered in each system and finds one by name. AfxClassInit adds a
// class to `registered`, the lasting list, and to the head of the `pending` chain;
// AfxInitExtensionModule then hands that whole chain to the module being set up, so it must run
// after the module's classes have registered and before those of the next. Searches go through the
// framework's classes, the pending chain and the linked libraries in turn. The key below serves by
// its address; its value is not used.
static const char kClassRegistryKey = 0;

AfxClassRegistry* AfxClassRegistry::Current() {
  if (zeptal::System::Current() == nullptr) return nullptr;
  return &zeptal::SystemExtension<AfxClassRegistry>(zeptal::Layer::kFramework, &kClassRegistryKey);
}

void AfxClassInit(CRuntimeClass* pNewClass) {
  AfxClassRegistry* registry = AfxClassRegistry::Current();
  if (registry == nullptr || pNewClass == nullptr) return;
  auto& all = registry->registered;
  // Linking a class twice would spoil the chain: if it were already the head, its next pointer
  // would lead to itself and FindInChain would never end.
  if (std::find(all.begin(), all.end(), pNewClass) != all.end()) return;
  // The record may still link into an earlier system's list: relink it for this one.
  pNewClass->m_pNextClass = registry->pending;
  registry->pending = pNewClass;
  all.push_back(pNewClass);
}

static CRuntimeClass* FindInChain(CRuntimeClass* pClass, LPCSTR lpszClassName) {
  for (; pClass != nullptr; pClass = pClass->m_pNextClass) {
    if (std::strcmp(pClass->m_lpszClassName, lpszClassName) == 0) return pClass;
  }
  return nullptr;
}

CRuntimeClass* AfxFindRuntimeClass(LPCSTR lpszClassName) {
  if (lpszClassName == nullptr) return nullptr;
  // Framework classes come first and need no current system; a program class of the same name is
  // not reached.
  for (CRuntimeClass* pClass : AfxFrameworkClassList()) {
    if (std::strcmp(pClass->m_lpszClassName, lpszClassName) == 0) return pClass;
  }
  AfxClassRegistry* registry = AfxClassRegistry::Current();
  if (registry == nullptr) return nullptr;
  if (CRuntimeClass* pClass = FindInChain(registry->pending, lpszClassName)) return pClass;
  for (CDynLinkLibrary* dll = AfxGetFirstLinkLibrary(); dll != nullptr; dll = dll->m_pNextDLL) {
    if (CRuntimeClass* pClass = FindInChain(dll->m_pFirstSharedClass, lpszClassName)) {
      return pClass;
    }
  }
  return nullptr;
}

std::vector<CRuntimeClass*> AfxGetRegisteredClasses() {
  AfxClassRegistry* registry = AfxClassRegistry::Current();
  if (registry == nullptr) return {};
  return registry->registered;
}

std::vector<CRuntimeClass*> AfxGetFrameworkClasses() {
  return AfxFrameworkClassList();
}

CRuntimeClass* AfxGetFirstAppClass() {
  AfxClassRegistry* registry = AfxClassRegistry::Current();
  return registry == nullptr ? nullptr : registry->pending;
}

BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE hModule) {
  state.hModule = hModule;
  AfxClassRegistry* registry = AfxClassRegistry::Current();
  state.pFirstSharedClass = registry == nullptr ? nullptr : registry->pending;
  // The chain now belongs to the module; the next class to register starts a new one. `registered`
  // still lists them all.
  if (registry != nullptr) registry->pending = nullptr;
  return TRUE;
}
