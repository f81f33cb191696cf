// CCmdTarget and message maps: the tables that tie a window message, a control notification or
// a command to a member function of a class, each table pointing to its base class's table.
//
// A class declares its map with DECLARE_MESSAGE_MAP() and defines it in one source file:
//
//   BEGIN_MESSAGE_MAP(CMyDialog, CDialog)
//     ON_WM_PAINT()
//     ON_BN_CLICKED(IDC_APPLY, ONAPPLY)
//     ON_REGISTERED_MESSAGE(g_nMyMessage, ONMYMESSAGE)
//   END_MESSAGE_MAP()
//
// The typed ON_WM_ entries name the handler the framework gives each message (ONPAINT for
// WM_PAINT, ONLBUTTONDOWN for WM_LBUTTONDOWN...); a class that maps one and does not define
// that handler gets its base's, which hands the message on to the default processing.
#pragma once

#include <zeptal/framework/object.h>

class CCmdTarget;
class CCmdUI;
class CWnd;
class CDC;
class CPoint;
struct CREATESTRUCT;
struct DRAWITEMSTRUCT;
struct MEASUREITEMSTRUCT;
struct COMPAREITEMSTRUCT;
struct DELETEITEMSTRUCT;
struct MINMAXINFO;
struct WINDOWPOS;
using LPCREATESTRUCT = CREATESTRUCT*;
using LPDRAWITEMSTRUCT = DRAWITEMSTRUCT*;
using LPMEASUREITEMSTRUCT = MEASUREITEMSTRUCT*;
using LPCOMPAREITEMSTRUCT = COMPAREITEMSTRUCT*;
using LPDELETEITEMSTRUCT = DELETEITEMSTRUCT*;

// A command handler; the form in which ONCMDMSG calls and describes handlers.
using AFX_PMSG = void (CCmdTarget::*)();

// The handler forms. The letters say the result and the arguments (v void, b BOOL, i int,
// w UINT, l LPARAM/LRESULT, p CPoint, W CWnd*, D CDC*, h a handle, s CREATESTRUCT*).
enum AfxSig : UINT {
  AfxSig_end = 0,   // the end of a table
  AfxSig_vv,        // void ()
  AfxSig_bv,        // BOOL ()
  AfxSig_wv,        // UINT ()
  AfxSig_is,        // int (LPCREATESTRUCT)
  AfxSig_bs,        // BOOL (LPCREATESTRUCT)
  AfxSig_vwp,       // void (UINT, CPoint)
  AfxSig_wp,        // UINT (CPoint)
  AfxSig_vwww,      // void (UINT, UINT, UINT)
  AfxSig_vW,        // void (CWnd*)
  AfxSig_vw,        // void (UINT)
  AfxSig_vb,        // void (BOOL)
  AfxSig_bb,        // BOOL (BOOL)
  AfxSig_vwii,      // void (UINT, int, int)
  AfxSig_vii,       // void (int, int)
  AfxSig_bD,        // BOOL (CDC*)
  AfxSig_hDWw,      // HBRUSH (CDC*, CWnd*, UINT)
  AfxSig_vDRAW,     // void (int, LPDRAWITEMSTRUCT)
  AfxSig_vMEASURE,  // void (int, LPMEASUREITEMSTRUCT)
  AfxSig_iCOMPARE,  // int (int, LPCOMPAREITEMSTRUCT)
  AfxSig_vDELETE,   // void (int, LPDELETEITEMSTRUCT)
  AfxSig_bWww,      // BOOL (CWnd*, UINT, UINT)
  AfxSig_iWww,      // int (CWnd*, UINT, UINT)
  AfxSig_vwWb,      // void (UINT, CWnd*, BOOL)
  AfxSig_vbh,       // void (BOOL, HTASK)
  AfxSig_vwwW,      // void (UINT, UINT, CWnd*)
  AfxSig_vbw,       // void (BOOL, UINT)
  AfxSig_vwl,       // void (UINT, LPARAM)
  AfxSig_vMINMAX,   // void (MINMAXINFO*)
  AfxSig_vPOS,      // void (WINDOWPOS*)
  AfxSig_lwl,       // LRESULT (WPARAM, LPARAM): ON_MESSAGE and registered messages
  AfxSig_cmd,       // void (): a command or a control notification
};

// A handler as an entry holds it: one member per form, the one the entry's nSig names.
union AfxMsgHandler {
  AFX_PMSG cmd;
  void (CWnd::*vv)();
  BOOL (CWnd::*bv)();
  UINT (CWnd::*wv)();
  int (CWnd::*is)(LPCREATESTRUCT);
  BOOL (CWnd::*bs)(LPCREATESTRUCT);
  void (CWnd::*vwp)(UINT, CPoint);
  UINT (CWnd::*wp)(CPoint);
  void (CWnd::*vwww)(UINT, UINT, UINT);
  void (CWnd::*vW)(CWnd*);
  void (CWnd::*vw)(UINT);
  void (CWnd::*vb)(BOOL);
  BOOL (CWnd::*bb)(BOOL);
  void (CWnd::*vwii)(UINT, int, int);
  void (CWnd::*vii)(int, int);
  BOOL (CWnd::*bD)(CDC*);
  HBRUSH (CWnd::*hDWw)(CDC*, CWnd*, UINT);
  void (CWnd::*vDRAW)(int, LPDRAWITEMSTRUCT);
  void (CWnd::*vMEASURE)(int, LPMEASUREITEMSTRUCT);
  int (CWnd::*iCOMPARE)(int, LPCOMPAREITEMSTRUCT);
  void (CWnd::*vDELETE)(int, LPDELETEITEMSTRUCT);
  BOOL (CWnd::*bWww)(CWnd*, UINT, UINT);
  int (CWnd::*iWww)(CWnd*, UINT, UINT);
  void (CWnd::*vwWb)(UINT, CWnd*, BOOL);
  void (CWnd::*vbh)(BOOL, HTASK);
  void (CWnd::*vwwW)(UINT, UINT, CWnd*);
  void (CWnd::*vbw)(BOOL, UINT);
  void (CWnd::*vwl)(UINT, LPARAM);
  void (CWnd::*vMINMAX)(MINMAXINFO*);
  void (CWnd::*vPOS)(WINDOWPOS*);
  LRESULT (CWnd::*lwl)(WPARAM, LPARAM);
};

struct AFX_MSGMAP_ENTRY {
  UINT nMessage;  // the window message; WM_COMMAND for commands and notifications
  UINT nCode;     // the notification code (CN_COMMAND for commands)
  UINT nID;       // the first and last control or command id of a WM_COMMAND entry
  UINT nLastID;
  UINT nSig;  // an AfxSig
  AfxMsgHandler pfn;
  // A registered message: the variable that holds its number, read each time a message comes.
  const UINT* pnMessage;
};

struct AFX_MSGMAP {
  const AFX_MSGMAP* pBaseMap;  // null for the root
  const AFX_MSGMAP_ENTRY* (*pfnGetEntries)();
};

// The code of a command from a menu or an accelerator (and of BN_CLICKED, which is also 0).
inline constexpr int CN_COMMAND = 0;
inline constexpr int CN_UPDATE_COMMAND_UI = -1;

// What ONCMDMSG fills instead of calling the handler when it is given one.
struct AFX_CMDHANDLERINFO {
  CCmdTarget* pTarget;
  AFX_PMSG pmf;
};

// The message number of a registered message entry or of a plain one.
inline UINT AfxEntryMessage(const AFX_MSGMAP_ENTRY& e) {
  return e.pnMessage != nullptr ? *e.pnMessage : e.nMessage;
}

// The first entry of the map chain (the class's own table first, then its bases') for the
// message, or for a WM_COMMAND with the code and id; null when none. Window messages below
// the registered range are looked up once per map and remembered.
ZEPTAL_EXPORT const AFX_MSGMAP_ENTRY* AfxFindMessageEntry(const AFX_MSGMAP* pMap, UINT nMsg);
ZEPTAL_EXPORT const AFX_MSGMAP_ENTRY* AfxFindCommandEntry(const AFX_MSGMAP* pMap, UINT nID,
                                                          int nCode);

class ZEPTAL_EXPORT CCmdTarget : public CObject {
  DECLARE_DYNAMIC(CCmdTarget)
 public:
  CCmdTarget() = default;

  // Routes a command or a notification to the handler this object's map has for it: TRUE when
  // one was found (and called, or described in pHandlerInfo when that is given).
  virtual BOOL ONCMDMSG(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

  virtual const AFX_MSGMAP* GETMESSAGEMAP() const;
  static const AFX_MSGMAP MESSAGEMAP;

 private:
  static const AFX_MSGMAP_ENTRY* GetThisMessageEntries();
};

// ---------------------------------------------------------------------------------------
// Declaring and defining maps.

#define DECLARE_MESSAGE_MAP()                             \
 private:                                                 \
  static const AFX_MSGMAP_ENTRY* GetThisMessageEntries(); \
                                                          \
 public:                                                  \
  static const AFX_MSGMAP MESSAGEMAP;                     \
  const AFX_MSGMAP* GETMESSAGEMAP() const override;       \
                                                          \
 private:

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                \
  const AFX_MSGMAP theClass::MESSAGEMAP = {&baseClass::MESSAGEMAP,            \
                                           &theClass::GetThisMessageEntries}; \
  const AFX_MSGMAP* theClass::GETMESSAGEMAP() const {                         \
    return &theClass::MESSAGEMAP;                                             \
  }                                                                           \
  const AFX_MSGMAP_ENTRY* theClass::GetThisMessageEntries() {                 \
    using ThisClass [[maybe_unused]] = theClass;                              \
    static const AFX_MSGMAP_ENTRY entries[] = {
#define END_MESSAGE_MAP()                 \
  { 0, 0, 0, 0, AfxSig_end, {}, nullptr } \
  }                                       \
  ;                                       \
  return entries;                         \
  }

// A handler of the given form (the AfxSig letters), checked against the class's member.
#define ZEPTAL_MSG_HANDLER(form, sig_type, member)    \
  AfxMsgHandler {                                     \
    .form = static_cast<sig_type>(&ThisClass::member) \
  }

#define ZEPTAL_MSG_ENTRY(msg, form, sig_type, member) \
  {msg, 0, 0, 0, AfxSig_##form, ZEPTAL_MSG_HANDLER(form, sig_type, member), nullptr},

// Raw messages: LRESULT handler(WPARAM, LPARAM).
#define ON_MESSAGE(message, memberFxn) \
  ZEPTAL_MSG_ENTRY(message, lwl, LRESULT (CWnd::*)(WPARAM, LPARAM), memberFxn)
// The entry holds the variable's address: the number it has when a message comes counts.
#define ON_REGISTERED_MESSAGE(nMessageVariable, memberFxn)               \
  {0xC000,                                                               \
   0,                                                                    \
   0,                                                                    \
   0,                                                                    \
   AfxSig_lwl,                                                           \
   ZEPTAL_MSG_HANDLER(lwl, LRESULT(CWnd::*)(WPARAM, LPARAM), memberFxn), \
   &(nMessageVariable)},

// Commands and control notifications: void handler().
#define ON_CONTROL(wNotifyCode, id, memberFxn)                \
  {WM_COMMAND,                                                \
   static_cast<UINT>(wNotifyCode),                            \
   static_cast<UINT>(id),                                     \
   static_cast<UINT>(id),                                     \
   AfxSig_cmd,                                                \
   ZEPTAL_MSG_HANDLER(cmd, void(CCmdTarget::*)(), memberFxn), \
   nullptr},
#define ON_COMMAND(id, memberFxn) ON_CONTROL(CN_COMMAND, id, memberFxn)

#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_BN_DOUBLECLICKED(id, memberFxn) ON_CONTROL(BN_DOUBLECLICKED, id, memberFxn)
#define ON_BN_HILITE(id, memberFxn) ON_CONTROL(BN_HILITE, id, memberFxn)
#define ON_BN_UNHILITE(id, memberFxn) ON_CONTROL(BN_UNHILITE, id, memberFxn)
#define ON_BN_DISABLE(id, memberFxn) ON_CONTROL(BN_DISABLE, id, memberFxn)
#define ON_BN_PAINT(id, memberFxn) ON_CONTROL(BN_PAINT, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_EN_UPDATE(id, memberFxn) ON_CONTROL(EN_UPDATE, id, memberFxn)
#define ON_EN_SETFOCUS(id, memberFxn) ON_CONTROL(EN_SETFOCUS, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
#define ON_EN_MAXTEXT(id, memberFxn) ON_CONTROL(EN_MAXTEXT, id, memberFxn)
#define ON_EN_ERRSPACE(id, memberFxn) ON_CONTROL(EN_ERRSPACE, id, memberFxn)
#define ON_EN_HSCROLL(id, memberFxn) ON_CONTROL(EN_HSCROLL, id, memberFxn)
#define ON_EN_VSCROLL(id, memberFxn) ON_CONTROL(EN_VSCROLL, id, memberFxn)
// List and combo box notification codes, as the system numbers them.
#define ON_LBN_ERRSPACE(id, memberFxn) ON_CONTROL(-2, id, memberFxn)
#define ON_LBN_SELCHANGE(id, memberFxn) ON_CONTROL(1, id, memberFxn)
#define ON_LBN_DBLCLK(id, memberFxn) ON_CONTROL(2, id, memberFxn)
#define ON_LBN_SELCANCEL(id, memberFxn) ON_CONTROL(3, id, memberFxn)
#define ON_LBN_SETFOCUS(id, memberFxn) ON_CONTROL(4, id, memberFxn)
#define ON_LBN_KILLFOCUS(id, memberFxn) ON_CONTROL(5, id, memberFxn)
#define ON_CBN_ERRSPACE(id, memberFxn) ON_CONTROL(-1, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(1, id, memberFxn)
#define ON_CBN_DBLCLK(id, memberFxn) ON_CONTROL(2, id, memberFxn)
#define ON_CBN_SETFOCUS(id, memberFxn) ON_CONTROL(3, id, memberFxn)
#define ON_CBN_KILLFOCUS(id, memberFxn) ON_CONTROL(4, id, memberFxn)
#define ON_CBN_EDITCHANGE(id, memberFxn) ON_CONTROL(5, id, memberFxn)
#define ON_CBN_EDITUPDATE(id, memberFxn) ON_CONTROL(6, id, memberFxn)
#define ON_CBN_DROPDOWN(id, memberFxn) ON_CONTROL(7, id, memberFxn)
#define ON_CBN_CLOSEUP(id, memberFxn) ON_CONTROL(8, id, memberFxn)
#define ON_CBN_SELENDOK(id, memberFxn) ON_CONTROL(9, id, memberFxn)
#define ON_CBN_SELENDCANCEL(id, memberFxn) ON_CONTROL(10, id, memberFxn)

// Window messages with their typed handlers (members of a CWnd class).
#define ON_WM_CREATE() ZEPTAL_MSG_ENTRY(WM_CREATE, is, int (CWnd::*)(LPCREATESTRUCT), ONCREATE)
#define ON_WM_NCCREATE() \
  ZEPTAL_MSG_ENTRY(WM_NCCREATE, bs, BOOL (CWnd::*)(LPCREATESTRUCT), ONNCCREATE)
#define ON_WM_DESTROY() ZEPTAL_MSG_ENTRY(WM_DESTROY, vv, void (CWnd::*)(), ONDESTROY)
#define ON_WM_NCDESTROY() ZEPTAL_MSG_ENTRY(WM_NCDESTROY, vv, void (CWnd::*)(), ONNCDESTROY)
#define ON_WM_CLOSE() ZEPTAL_MSG_ENTRY(WM_CLOSE, vv, void (CWnd::*)(), ONCLOSE)
#define ON_WM_PAINT() ZEPTAL_MSG_ENTRY(WM_PAINT, vv, void (CWnd::*)(), ONPAINT)
#define ON_WM_NCPAINT() ZEPTAL_MSG_ENTRY(WM_NCPAINT, vv, void (CWnd::*)(), ONNCPAINT)
#define ON_WM_NCACTIVATE() ZEPTAL_MSG_ENTRY(WM_NCACTIVATE, bb, BOOL (CWnd::*)(BOOL), ONNCACTIVATE)
#define ON_WM_ERASEBKGND() ZEPTAL_MSG_ENTRY(WM_ERASEBKGND, bD, BOOL (CWnd::*)(CDC*), ONERASEBKGND)
#define ON_WM_CTLCOLOR() \
  ZEPTAL_MSG_ENTRY(WM_CTLCOLOR, hDWw, HBRUSH (CWnd::*)(CDC*, CWnd*, UINT), ONCTLCOLOR)
#define ON_WM_DRAWITEM() \
  ZEPTAL_MSG_ENTRY(WM_DRAWITEM, vDRAW, void (CWnd::*)(int, LPDRAWITEMSTRUCT), ONDRAWITEM)
#define ON_WM_MEASUREITEM()                                                            \
  ZEPTAL_MSG_ENTRY(WM_MEASUREITEM, vMEASURE, void (CWnd::*)(int, LPMEASUREITEMSTRUCT), \
                   ONMEASUREITEM)
#define ON_WM_COMPAREITEM() \
  ZEPTAL_MSG_ENTRY(WM_COMPAREITEM, iCOMPARE, int (CWnd::*)(int, LPCOMPAREITEMSTRUCT), ONCOMPAREITEM)
#define ON_WM_DELETEITEM() \
  ZEPTAL_MSG_ENTRY(WM_DELETEITEM, vDELETE, void (CWnd::*)(int, LPDELETEITEMSTRUCT), ONDELETEITEM)
#define ON_WM_MOUSEMOVE() \
  ZEPTAL_MSG_ENTRY(WM_MOUSEMOVE, vwp, void (CWnd::*)(UINT, CPoint), ONMOUSEMOVE)
#define ON_WM_LBUTTONDOWN() \
  ZEPTAL_MSG_ENTRY(WM_LBUTTONDOWN, vwp, void (CWnd::*)(UINT, CPoint), ONLBUTTONDOWN)
#define ON_WM_LBUTTONUP() \
  ZEPTAL_MSG_ENTRY(WM_LBUTTONUP, vwp, void (CWnd::*)(UINT, CPoint), ONLBUTTONUP)
#define ON_WM_LBUTTONDBLCLK() \
  ZEPTAL_MSG_ENTRY(WM_LBUTTONDBLCLK, vwp, void (CWnd::*)(UINT, CPoint), ONLBUTTONDBLCLK)
#define ON_WM_RBUTTONDOWN() \
  ZEPTAL_MSG_ENTRY(WM_RBUTTONDOWN, vwp, void (CWnd::*)(UINT, CPoint), ONRBUTTONDOWN)
#define ON_WM_RBUTTONUP() \
  ZEPTAL_MSG_ENTRY(WM_RBUTTONUP, vwp, void (CWnd::*)(UINT, CPoint), ONRBUTTONUP)
#define ON_WM_RBUTTONDBLCLK() \
  ZEPTAL_MSG_ENTRY(WM_RBUTTONDBLCLK, vwp, void (CWnd::*)(UINT, CPoint), ONRBUTTONDBLCLK)
#define ON_WM_NCHITTEST() ZEPTAL_MSG_ENTRY(WM_NCHITTEST, wp, UINT (CWnd::*)(CPoint), ONNCHITTEST)
#define ON_WM_KEYDOWN() \
  ZEPTAL_MSG_ENTRY(WM_KEYDOWN, vwww, void (CWnd::*)(UINT, UINT, UINT), ONKEYDOWN)
#define ON_WM_KEYUP() ZEPTAL_MSG_ENTRY(WM_KEYUP, vwww, void (CWnd::*)(UINT, UINT, UINT), ONKEYUP)
#define ON_WM_CHAR() ZEPTAL_MSG_ENTRY(WM_CHAR, vwww, void (CWnd::*)(UINT, UINT, UINT), ONCHAR)
#define ON_WM_SYSKEYDOWN() \
  ZEPTAL_MSG_ENTRY(WM_SYSKEYDOWN, vwww, void (CWnd::*)(UINT, UINT, UINT), ONSYSKEYDOWN)
#define ON_WM_SYSKEYUP() \
  ZEPTAL_MSG_ENTRY(WM_SYSKEYUP, vwww, void (CWnd::*)(UINT, UINT, UINT), ONSYSKEYUP)
#define ON_WM_SYSCHAR() \
  ZEPTAL_MSG_ENTRY(WM_SYSCHAR, vwww, void (CWnd::*)(UINT, UINT, UINT), ONSYSCHAR)
#define ON_WM_SETFOCUS() ZEPTAL_MSG_ENTRY(WM_SETFOCUS, vW, void (CWnd::*)(CWnd*), ONSETFOCUS)
#define ON_WM_KILLFOCUS() ZEPTAL_MSG_ENTRY(WM_KILLFOCUS, vW, void (CWnd::*)(CWnd*), ONKILLFOCUS)
#define ON_WM_TIMER() ZEPTAL_MSG_ENTRY(WM_TIMER, vw, void (CWnd::*)(UINT), ONTIMER)
#define ON_WM_SIZE() ZEPTAL_MSG_ENTRY(WM_SIZE, vwii, void (CWnd::*)(UINT, int, int), ONSIZE)
#define ON_WM_MOVE() ZEPTAL_MSG_ENTRY(WM_MOVE, vii, void (CWnd::*)(int, int), ONMOVE)
#define ON_WM_SYSCOLORCHANGE() \
  ZEPTAL_MSG_ENTRY(WM_SYSCOLORCHANGE, vv, void (CWnd::*)(), ONSYSCOLORCHANGE)
#define ON_WM_QUERYNEWPALETTE() \
  ZEPTAL_MSG_ENTRY(WM_QUERYNEWPALETTE, bv, BOOL (CWnd::*)(), ONQUERYNEWPALETTE)
#define ON_WM_PALETTECHANGED() \
  ZEPTAL_MSG_ENTRY(WM_PALETTECHANGED, vW, void (CWnd::*)(CWnd*), ONPALETTECHANGED)
#define ON_WM_PALETTEISCHANGING() \
  ZEPTAL_MSG_ENTRY(WM_PALETTEISCHANGING, vW, void (CWnd::*)(CWnd*), ONPALETTEISCHANGING)
#define ON_WM_ENABLE() ZEPTAL_MSG_ENTRY(WM_ENABLE, vb, void (CWnd::*)(BOOL), ONENABLE)
#define ON_WM_GETDLGCODE() ZEPTAL_MSG_ENTRY(WM_GETDLGCODE, wv, UINT (CWnd::*)(), ONGETDLGCODE)
#define ON_WM_SETCURSOR() \
  ZEPTAL_MSG_ENTRY(WM_SETCURSOR, bWww, BOOL (CWnd::*)(CWnd*, UINT, UINT), ONSETCURSOR)
#define ON_WM_MOUSEACTIVATE() \
  ZEPTAL_MSG_ENTRY(WM_MOUSEACTIVATE, iWww, int (CWnd::*)(CWnd*, UINT, UINT), ONMOUSEACTIVATE)
#define ON_WM_ACTIVATE() \
  ZEPTAL_MSG_ENTRY(WM_ACTIVATE, vwWb, void (CWnd::*)(UINT, CWnd*, BOOL), ONACTIVATE)
#define ON_WM_ACTIVATEAPP() \
  ZEPTAL_MSG_ENTRY(WM_ACTIVATEAPP, vbh, void (CWnd::*)(BOOL, HTASK), ONACTIVATEAPP)
#define ON_WM_HSCROLL() \
  ZEPTAL_MSG_ENTRY(WM_HSCROLL, vwwW, void (CWnd::*)(UINT, UINT, CWnd*), ONHSCROLL)
#define ON_WM_VSCROLL() \
  ZEPTAL_MSG_ENTRY(WM_VSCROLL, vwwW, void (CWnd::*)(UINT, UINT, CWnd*), ONVSCROLL)
#define ON_WM_SHOWWINDOW() \
  ZEPTAL_MSG_ENTRY(WM_SHOWWINDOW, vbw, void (CWnd::*)(BOOL, UINT), ONSHOWWINDOW)
#define ON_WM_PARENTNOTIFY() \
  ZEPTAL_MSG_ENTRY(WM_PARENTNOTIFY, vwl, void (CWnd::*)(UINT, LPARAM), ONPARENTNOTIFY)
#define ON_WM_SYSCOMMAND() \
  ZEPTAL_MSG_ENTRY(WM_SYSCOMMAND, vwl, void (CWnd::*)(UINT, LPARAM), ONSYSCOMMAND)
#define ON_WM_CANCELMODE() ZEPTAL_MSG_ENTRY(WM_CANCELMODE, vv, void (CWnd::*)(), ONCANCELMODE)
#define ON_WM_GETMINMAXINFO() \
  ZEPTAL_MSG_ENTRY(WM_GETMINMAXINFO, vMINMAX, void (CWnd::*)(MINMAXINFO*), ONGETMINMAXINFO)
#define ON_WM_WINDOWPOSCHANGING() \
  ZEPTAL_MSG_ENTRY(WM_WINDOWPOSCHANGING, vPOS, void (CWnd::*)(WINDOWPOS*), ONWINDOWPOSCHANGING)
#define ON_WM_WINDOWPOSCHANGED() \
  ZEPTAL_MSG_ENTRY(WM_WINDOWPOSCHANGED, vPOS, void (CWnd::*)(WINDOWPOS*), ONWINDOWPOSCHANGED)
