// The gallery's entry of drag and drop between applications: the gallery's "Shapes" window
// and a second application, "Shelf", running as a task of its own, each with a drop list box
// of shapes drawn from one image strip. The shelf takes shapes (copied, or moved with Alt);
// the shapes window refuses the shelf's items. The dragged items travel in the shared record:
// the source keeps a copy of them that the target reads while the source waits for it.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "play.h"
#include "shape_strip.h"

namespace gallery {

namespace {

constexpr char kShapesCaption[] = "Shapes";
constexpr char kShelfCaption[] = "Shelf";
constexpr WORD kListId = 100;
constexpr int kShapeKind = 1, kShelfKind = 2;
constexpr int kDialogX = 24, kShelfX = 330, kDialogY = 150, kDialogW = 286, kDialogH = 170;

class CShape : public CObject {
 public:
  CShape(const CString& name, int image) : m_name(name), m_image(image) {}
  CString m_name;
  int m_image;
};

// What a drag carries: the dragged items' names and images, kept by the source.
class CCargo : public CObject {
 public:
  std::vector<std::pair<CString, int>> m_items;
};

class CShapeList : public CDropListBox {
 public:
  CShapeList(int kind, int accepts) : m_kind(kind), m_accepts(accepts) {}
  void DRAWITEM(LPDRAWITEMSTRUCT d) override {
    auto* shape = reinterpret_cast<CShape*>(d->itemData);
    CString none;
    DRAWITEMCONTENTS(d, shape ? shape->m_image : 0, shape ? shape->m_name : none, 0);
  }
  // Asked after the record's reset at a button-down and at every query of a drag: the
  // record then names the items selected now.
  int GETSERVERID() override {
    if (::GetCapture() == m_hWnd) {
      m_cargo.m_items.clear();
      for (int i = 0; i < GetCount(); ++i) {
        if (GetSel(i) <= 0) continue;
        auto* shape = static_cast<CShape*>(GetItemDataPtr(i));
        if (shape) m_cargo.m_items.emplace_back(shape->m_name, shape->m_image);
      }
      SETDDOBJECT(&m_cargo);
      SETDDOBJECTID(static_cast<std::int16_t>(m_cargo.m_items.size()));
    }
    return m_kind;
  }
  int ISVALIDSERVER(int nServerID) override { return nServerID == m_accepts; }
  void DROPNOTIFY(int nEvent) override {
    if (nEvent != DDN_DROP || GETDDSERVERID() != m_accepts || !GETDDOBJECT()) return;
    const auto* cargo = static_cast<const CCargo*>(GETDDOBJECT());
    for (const auto& [name, image] : cargo->m_items) ADDITEM(new CShape(name, image));
  }

 private:
  int m_kind;
  int m_accepts;
  CCargo m_cargo;
};

// A window of one of the two applications: the list box at the left, a Close button.
class CShapesWindow : public CDialog {
 public:
  CShapesWindow(const char* caption, int x, int kind, int accepts,
                std::vector<std::pair<const char*, int>> items)
      : m_list(kind, accepts), m_x(x), m_items(std::move(items)) {
    m_template =
        zeptal::DialogTemplate{WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                               0,
                               0,
                               150,
                               90,
                               caption,
                               nullptr,
                               nullptr,
                               0,
                               m_controls,
                               2};
  }
  BOOL Open(CWnd* owner) {
    m_strip = LoadLibrary(ShapeStripModule());
    if (m_strip < HINSTANCE_ERROR) return FALSE;
    return CreateIndirect(&m_template, owner);
  }
  BOOL ONINITDIALOG() override {
    CDialog::ONINITDIALOG();
    ::MoveWindow(m_hWnd, static_cast<std::int16_t>(m_x), kDialogY, kDialogW, kDialogH, FALSE);
    ::MoveWindow(::GetDlgItem(m_hWnd, kListId), 10, 10, 180, 2 + 6 * 18, FALSE);
    ::MoveWindow(::GetDlgItem(m_hWnd, IDCANCEL), 200, 10, 70, 24, FALSE);
    m_list.SETSTATUS(DLS_DRAGSOURCE | DLS_DROPTARGET | DLS_ALLOWMOVE);
    m_list.SETPARAMS(m_strip, kShapeStripId, kShapeCell);
    m_list.SUBCLASSLISTBOX(kListId, this);
    for (const auto& [name, image] : m_items) m_list.ADDITEM(new CShape(name, image));
    return TRUE;
  }
  // No OK button: Enter leaves the window as it is (EndDialog would only hide it).
  void ONOK() override {}
  void ONCANCEL() override { DestroyWindow(); }
  void POSTNCDESTROY() override {
    CDialog::POSTNCDESTROY();
    if (m_strip >= HINSTANCE_ERROR) FreeLibrary(m_strip);
    Closed();
  }
  // After the window went: the shapes window deletes itself, the shelf ends its task.
  virtual void Closed() = 0;

  CShapeList m_list;

 private:
  int m_x;
  std::vector<std::pair<const char*, int>> m_items;
  HINSTANCE m_strip = 0;
  const zeptal::DialogItem m_controls[2] = {
      {"LISTBOX", kListId, "",
       WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_OWNERDRAWFIXED |
           LBS_EXTENDEDSEL | LBS_NOINTEGRALHEIGHT | LBS_NOTIFY,
       4, 4, 90, 60},
      {"BUTTON", IDCANCEL, "Close", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 100, 4, 40,
       14},
  };
  zeptal::DialogTemplate m_template{};
};

HWND g_shelf = 0;

HWND Shapes() {
  return Dialog(kShapesCaption);
}
HWND Shelf() {
  return Dialog(kShelfCaption);
}

class CShelfWindow : public CShapesWindow {
 public:
  CShelfWindow()
      : CShapesWindow(kShelfCaption, kShelfX, kShelfKind, kShapeKind,
                      {{"Spare square", 0}, {"Spare circle", 1}}) {}
  void Closed() override { PostQuitMessage(0); }
};

// The gallery's own window: the source whose drops the main window reports.
class CGalleryShapesWindow : public CShapesWindow {
 public:
  CGalleryShapesWindow()
      : CShapesWindow(kShapesCaption, kDialogX, kShapeKind, 0,
                      {{"Red square", 0},
                       {"Green circle", 1},
                       {"Yellow triangle", 2},
                       {"Purple diamond", 3}}) {}
  BOOL ONCOMMAND(WPARAM wParam, LPARAM lParam) override {
    if (LOWORD(static_cast<DWORD>(wParam)) == kListId &&
        HIWORD(static_cast<DWORD>(lParam)) == DLN_DROPPED) {
      const bool move = GETDDFLAG(DDF_MOVE) != 0;
      int n = 0;
      for (int i = m_list.GetCount() - 1; i >= 0; --i) {
        if (m_list.GetSel(i) <= 0) continue;
        ++n;
        if (move) m_list.REMOVEITEM(i);
      }
      ShowResult(std::string(move ? "Moved " : "Copied ") + std::to_string(n) +
                 (n == 1 ? " shape" : " shapes") + " to the shelf");
      return TRUE;
    }
    return CShapesWindow::ONCOMMAND(wParam, lParam);
  }
  void Closed() override {
    // The shelf goes with the window that started it.
    if (g_shelf && g_shelf == Shelf()) ::PostMessage(g_shelf, WM_CLOSE, 0, 0);
    g_shelf = 0;
    delete this;
  }
};

class ShelfApp : public CWinApp {
 public:
  ShelfApp() : CWinApp("SHELF") {}
  BOOL InitInstance() override {
    INITZEPTAL();
    m_window = std::make_unique<CShelfWindow>();
    if (!m_window->Open(nullptr)) return FALSE;
    m_pMainWnd = m_window.get();
    return TRUE;
  }

 private:
  std::unique_ptr<CShelfWindow> m_window;
};

void Open(CWnd* main) {
  if (HWND open = Shapes()) {
    ::SetActiveWindow(open);
    return;
  }
  auto* window = new CGalleryShapesWindow;
  if (!window->Open(main)) {
    delete window;
    ShowResult("The shapes window could not be made");
    return;
  }
  zeptal::StartTask("SHELFTASK", [] {
    ShelfApp app;
    return AfxRunApplication(app);
  });
  g_shelf = FindWindow(WC_DIALOG, kShelfCaption);
  ShowResult(g_shelf ? "Drag shapes to the shelf" : "The shelf could not start");
}

// The shapes a list shows, top to bottom, joined by commas.
std::string Names(HWND dialog) {
  HWND list = GetDlgItem(dialog, kListId);
  std::string names;
  auto count = static_cast<int>(SendMessage(list, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    auto* shape = reinterpret_cast<CShape*>(SendMessage(list, LB_GETITEMDATA, WPARAM(i), 0));
    if (!names.empty()) names += ", ";
    names += shape ? static_cast<LPCSTR>(shape->m_name) : "?";
  }
  return names;
}

HCURSOR DragCursor(WORD id) {
  return LoadCursor(GetModuleHandle("ZEPTAL"), MAKEINTRESOURCE(id));
}

// A point in the middle of item `item` of a window's list.
POINT Item(HWND dialog, int item) {
  HWND list = GetDlgItem(dialog, kListId);
  POINT p{90, static_cast<std::int16_t>(1 + 18 * item + 9)};
  ClientToScreen(list, &p);
  return p;
}
// A point of a window's list below its items.
POINT Below(HWND dialog) {
  return Item(dialog, 5);
}
constexpr POINT kDesktop = {3, 250};

// Each press a second after the last, so that no two make a double click.
void PressAt(POINT p) {
  zeptal::AdvanceClock(1000);
  zeptal::InjectMouseMove(p);
  zeptal::InjectMouseButton(VK_LBUTTON, TRUE);
}
void ReleaseAt(POINT p) {
  zeptal::InjectMouseMove(p);
  zeptal::InjectMouseButton(VK_LBUTTON, FALSE);
}

// The main window's line (the shelf, a dialog of its own, may be the active window).
std::string Said(const std::string& result) {
  std::string got = LastResult();
  return got == result ? std::string() : "the gallery says \"" + got + "\"";
}

std::string Lists(const std::string& shapes, const std::string& shelf) {
  if (!Shapes() || !Shelf()) return "the shapes window or the shelf is not there";
  if (Names(Shapes()) != shapes) return "the shapes window holds " + Names(Shapes());
  if (Names(Shelf()) != shelf) return "the shelf holds " + Names(Shelf());
  return "";
}

// A drag in progress: the cursor shows `cursor`; the lists are as they were.
Check Dragging(WORD cursor, std::string shapes, std::string shelf) {
  return [cursor, shapes, shelf] {
    if (GetCursor() != DragCursor(cursor))
      return "the cursor is not the library's cursor " + std::to_string(cursor);
    return Lists(shapes, shelf);
  };
}

// After a drop: the lists, the main window's line, and the arrow again.
Check Dropped(std::string shapes, std::string shelf, std::string result) {
  return [shapes, shelf, result] {
    std::string problem = Lists(shapes, shelf);
    if (!problem.empty()) return problem;
    problem = Said(result);
    if (!problem.empty()) return problem;
    if (GetCapture()) return std::string("the mouse is still captured");
    return std::string();
  };
}

const char kAllShapes[] = "Red square, Green circle, Yellow triangle, Purple diamond";
const char kSpares[] = "Spare square, Spare circle";

std::vector<Step> Tour();

const Entry kEntry = {"dragdrop", "&Drag and drop...", Open, Tour};

std::vector<Step> Tour() {
  return {
      OpenStep(kEntry, "windows", "the shapes window and the shelf, a second application",
               [] {
                 if (Shelf() && GetWindowTask(Shelf()) == GetWindowTask(Shapes()))
                   return std::string("the shelf runs in the gallery's task");
                 std::string problem = Lists(kAllShapes, kSpares);
                 if (!problem.empty()) return problem;
                 return Said("Drag shapes to the shelf");
               }),
      {"item-over", "a shape dragged over the shelf: the copy cursor of one item",
       [] {
         PressAt(Item(Shapes(), 0));
         zeptal::RunUntilIdle();
         zeptal::InjectMouseMove(Below(Shelf()));
       },
       Dragging(IDC_DRAG_COPYITEM, kAllShapes, kSpares), true},
      {"item-copied", "dropped: the shelf has a copy, the parent heard of it",
       [] { ReleaseAt(Below(Shelf())); },
       Dropped(kAllShapes, std::string(kSpares) + ", Red square", "Copied 1 shape to the shelf")},
      {"group-over",
       "two shapes chosen with Shift and dragged with Alt: the move cursor of a group",
       [] {
         PressAt(Item(Shapes(), 1));
         ReleaseAt(Item(Shapes(), 1));
         zeptal::InjectKey(VK_SHIFT, TRUE);
         PressAt(Item(Shapes(), 2));
         ReleaseAt(Item(Shapes(), 2));
         zeptal::InjectKey(VK_SHIFT, FALSE);
         zeptal::RunUntilIdle();
         PressAt(Item(Shapes(), 2));
         zeptal::RunUntilIdle();
         zeptal::InjectMouseMove(Below(Shelf()));
         zeptal::InjectKey(VK_MENU, TRUE);
         zeptal::InjectMouseMove(Item(Shelf(), 4));
       },
       Dragging(IDC_DRAG_MOVEGROUP, kAllShapes, std::string(kSpares) + ", Red square"), true},
      {"group-moved", "dropped with Alt held: the two shapes moved to the shelf",
       [] {
         ReleaseAt(Item(Shelf(), 4));
         zeptal::InjectKey(VK_MENU, FALSE);
       },
       Dropped("Red square, Purple diamond",
               std::string(kSpares) + ", Red square, Green circle, Yellow triangle",
               "Moved 2 shapes to the shelf")},
      {"refused-over", "a shelf item dragged over the shapes window, which refuses it",
       [] {
         PressAt(Item(Shelf(), 0));
         zeptal::RunUntilIdle();
         zeptal::InjectMouseMove(Below(Shapes()));
       },
       Dragging(IDC_DRAG_NODROP, "Red square, Purple diamond",
                std::string(kSpares) + ", Red square, Green circle, Yellow triangle"),
       true},
      {"refused-drop", "dropped there: nothing changes on either side",
       [] { ReleaseAt(Below(Shapes())); },
       Dropped("Red square, Purple diamond",
               std::string(kSpares) + ", Red square, Green circle, Yellow triangle",
               "Moved 2 shapes to the shelf")},
      {"desktop-over", "a shape dragged over the desktop: the no-drop cursor",
       [] {
         PressAt(Item(Shapes(), 1));
         zeptal::RunUntilIdle();
         zeptal::InjectMouseMove(kDesktop);
       },
       Dragging(IDC_DRAG_NODROP, "Red square, Purple diamond",
                std::string(kSpares) + ", Red square, Green circle, Yellow triangle"),
       true},
      {"desktop-drop", "dropped on the desktop: nothing happens", [] { ReleaseAt(kDesktop); },
       Dropped("Red square, Purple diamond",
               std::string(kSpares) + ", Red square, Green circle, Yellow triangle",
               "Moved 2 shapes to the shelf")},
      {"closed", "Close: the shapes window goes, and the shelf with it",
       [] { Click(GetDlgItem(Shapes(), IDCANCEL)); },
       [] {
         if (Shapes() || Shelf()) return std::string("a window of the entry is still there");
         return Said("Moved 2 shapes to the shelf");
       }},
  };
}

}  // namespace

const Entry& DragAndDropEntry() {
  return kEntry;
}

}  // namespace gallery
