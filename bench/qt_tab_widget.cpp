// A Qt tab widget with the tab dialog's tabs and controls, rendered offscreen.
#include "qt_tab_widget.h"

#include <cstdlib>
#include <memory>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QWidget>

namespace zeptal::bench {

// Held by raw pointer in QtTabScene, which frees it in its destructor. The image outlasts each
// Render, so Pixel reads whatever was drawn last.
struct QtTabScene::Parts {
  std::unique_ptr<QApplication> app;
  std::unique_ptr<QWidget> top;
  QImage image;
};

namespace {

// QApplication keeps references to argc and argv, so both must outlive it; locals of the
// constructor would dangle.
int g_argc = 1;
char g_name[] = "zeptal-tab-dialog-bench";
char* g_argv[] = {g_name, nullptr};

QWidget* FirstPage() {
  auto* page = new QWidget;
  // The page becomes each widget's parent, so it deletes them and the coordinates count from its
  // corner.
  auto place = [page](QWidget* w, int x, int y, int cx, int cy) {
    w->setParent(page);
    w->setGeometry(x, y, cx, cy);
  };
  place(new QLabel("&Name:"), 6, 6, 50, 14);
  place(new QLineEdit("Ada Lovelace"), 60, 4, 140, 20);
  place(new QLabel("&Town:"), 6, 30, 50, 14);
  place(new QLineEdit("London"), 60, 28, 140, 20);
  place(new QCheckBox("&Remember me"), 6, 56, 120, 16);
  place(new QCheckBox("&Keep in touch"), 6, 74, 120, 16);
  auto* group = new QGroupBox("Size");
  place(group, 6, 94, 194, 70);
  // Radio buttons with the same parent exclude one another, so checking this one leaves the other
  // two clear.
  auto* small = new QRadioButton("&Small", group);
  small->setGeometry(8, 18, 80, 16);
  small->setChecked(true);
  (new QRadioButton("&Medium", group))->setGeometry(8, 34, 80, 16);
  (new QRadioButton("&Large", group))->setGeometry(8, 50, 80, 16);
  place(new QPushButton("&Browse..."), 210, 4, 70, 22);
  return page;
}

}  // namespace

QtTabScene::QtTabScene(int width, int height) : parts_(new Parts) {
  // Must precede the QApplication, which picks its platform plugin when constructed.
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  parts_->app = std::make_unique<QApplication>(g_argc, g_argv);
  parts_->top = std::make_unique<QWidget>();
  QWidget* top = parts_->top.get();
  top->resize(width, height);
  auto* tabs = new QTabWidget(top);
  tabs->addTab(FirstPage(), "Form");
  tabs->addTab(new QWidget, "Pictures");
  tabs->addTab(new QWidget, "Options");
  tabs->addTab(new QWidget, "About");
  tabs->setTabEnabled(3, false);
  // With a width of 400 the tabs span x 8 to 312 and the buttons start at 320.
  tabs->setGeometry(8, 8, width - 96, height - 16);
  int x = width - 80;
  const char* labels[] = {"OK", "Cancel", "&Apply"};
  for (int i = 0; i < 3; ++i) {
    auto* button = new QPushButton(labels[i], top);
    button->setGeometry(x, 30 + 28 * i, 70, 22);
    if (i == 0) button->setDefault(true);
  }
  // Lets show() lay out and polish the widgets without mapping a window.
  top->setAttribute(Qt::WA_DontShowOnScreen);
  top->show();
  parts_->image = QImage(width, height, QImage::Format_RGB32);
  parts_->image.fill(Qt::white);
}

QtTabScene::~QtTabScene() {
  // Widgets must be gone before the QApplication is destroyed.
  parts_->top.reset();
  parts_->app.reset();
  delete parts_;
}

void QtTabScene::Render() {
  parts_->top->render(&parts_->image);
}

unsigned QtTabScene::Pixel(int x, int y) const {
  // The mask drops the alpha byte: 0xFFC0C0C0 gives 0xC0C0C0.
  return parts_->image.pixel(x, y) & 0xFFFFFFu;
}

}  // namespace zeptal::bench
