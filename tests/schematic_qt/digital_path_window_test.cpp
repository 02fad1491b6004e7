// The digital path window in the program on the offscreen platform: it opens
// on the example's paths with the first path selected and marked, greys the
// main menus, a second open only raises it, and Close or Esc give the circuit
// back to editing.

#include <QApplication>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include "circuit/attribute_kind.h"
#include "circuit/part_attributes.h"
#include "devices/device_families.h"
#include "expr/expression_engine.h"
#include "platform/control_id.h"
#include "schematic/cir_draw.h"
#include "schematic/qt/circuit_window.h"
#include "schematic/qt/digital_path_window.h"
#include "shell/command_ids.h"
#include "shell/file_types.h"
#include "shell/frame_state.h"
#include "tests/shell_qt/main_window_fixture.h"

namespace {

// Opens a circuit through the program's own document creation, then drives the digital path window
// from that circuit's view. The tests keep no pointer to the window: they open it, let Qt's events
// settle and look it up again by control id. What they check is spread over the list rows, the
// mark bit in each part's style state, the enabled state of the main menus and the global record
// of the open window. SetUp must have produced the view before the helpers that read the circuit
// can be used.
class DigitalPathWindowTest : public MainWindowFixture {
 protected:
  void SetUp() override {
    MainWindowFixture::SetUp();
    InstallExpressionEngine();
    InstallDeviceFamilies();
    Start();
    view = dynamic_cast<CircuitWindowView*>(CreateDocument(kFileTypeCircuit, Example("digital_paths.cir")));
    // A fatal failure in SetUp keeps the test body from running, so the tests use the view without
    // checking it again.
    ASSERT_NE(view, nullptr);
    QApplication::processEvents();
  }
  CircuitObject* Part(const std::string& name) {
    for (CircuitObject& object : view->Circuit().objects)
      if (object.IsPart() && GetPartAttribute(&object, kAttrPart) == name) return &object;
    return nullptr;
  }
  static QWidget* PathWindow() {
    // Visibility is part of the match, so a window that is closed but not yet deleted counts as
    // gone.
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (ControlId(widget) == CDigitalPathDialog::kTemplate && widget->isVisible()) return widget;
    return nullptr;
  }
  static QListWidget* List() { return FindControlAs<QListWidget>(PathWindow(), CDigitalPathDialog::kList); }
  // The part must exist in the circuit, since the lookup's result is used directly.
  bool Marked(const std::string& name) { return (Part(name)->style.state & kStatePathMarked) != 0; }
  int EnabledMenus() const {
    int enabled = 0;
    const QList<QAction*> menus = app->Frame().menuBar()->actions();
    // Each enabled menu adds one; the second bound covers a menu bar shorter than the locked
    // range.
    for (int i = 0; i < CDigitalPathDialog::kLockedMenus && i < menus.size(); ++i) enabled += menus[i]->isEnabled();
    return enabled;
  }
  void Settle() {
    QApplication::processEvents();
    // Objects given to deleteLater are not freed by processEvents outside an event loop, so their
    // deletion is sent explicitly.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  CircuitWindowView* view = nullptr;
};

TEST_F(DigitalPathWindowTest, PointToEndOpensThePathsWithTheFirstOneMarked) {
  // Taken before opening, because the menus must come back to this count, not to a fixed one.
  const int menusBefore = EnabledMenus();
  OpenDigitalPathWindow(*view, Part("SW1"), nullptr);
  Settle();
  ASSERT_NE(PathWindow(), nullptr) << (dialog.Messages().empty() ? "" : dialog.Messages()[0].text);
  EXPECT_EQ(PathWindow()->windowTitle(), "Path");
  ASSERT_NE(List(), nullptr);
  // Two rows are the heading and one path, so the first path is row 1 and carries the number 0000.
  ASSERT_EQ(List()->count(), 2);
  EXPECT_TRUE(List()->item(0)->text().startsWith("No.   Path"));
  EXPECT_TRUE(List()->item(1)->text().startsWith("0000  SW1 U1 U2 "));
  EXPECT_TRUE(List()->item(1)->text().endsWith("17n        7n"));
  EXPECT_EQ(List()->currentRow(), 1);
  EXPECT_TRUE(Marked("SW1") && Marked("U1") && Marked("U2"));
  EXPECT_FALSE(Marked("SW2"));
  EXPECT_EQ(EnabledMenus(), 0) << "menus before: " << menusBefore;
  EXPECT_TRUE(IsDigitalPathWindowOpen());
  EXPECT_FALSE(Commands().IsEnabled(cmd::kSaveAs));
  for (const int id : {CDigitalPathDialog::kClose, CDigitalPathDialog::kColor, CDigitalPathDialog::kPrint, kIdHelp})
    EXPECT_NE(FindControlAs<QPushButton>(PathWindow(), id), nullptr) << id;

  // All Paths while it is open only raises it.
  OpenDigitalPathWindow(*view, nullptr, nullptr);
  Settle();
  // A list rebuilt for all paths would have six rows or more, as the next test shows for the same
  // arguments.
  EXPECT_EQ(List()->count(), 2);

  // The header line takes the marks away.
  List()->setCurrentRow(0);
  EXPECT_FALSE(Marked("SW1"));
  // Selecting the path again puts its marks back for the check after closing.
  List()->setCurrentRow(1);

  FindControlAs<QPushButton>(PathWindow(), CDigitalPathDialog::kClose)->click();
  Settle();
  EXPECT_EQ(PathWindow(), nullptr);
  EXPECT_EQ(OpenDigitalPathDialog(), nullptr);
  EXPECT_FALSE(IsDigitalPathWindowOpen());
  EXPECT_EQ(EnabledMenus(), menusBefore);
  EXPECT_TRUE(Marked("U1")) << "the marks of the last path stay until the next deselection";
}

TEST_F(DigitalPathWindowTest, EscClosesTheWindowAndEveryPathListsItsSources) {
  OpenDigitalPathWindow(*view, nullptr, nullptr);
  Settle();
  ASSERT_NE(PathWindow(), nullptr);
  QStringList rows;
  for (int i = 0; i < List()->count(); ++i) rows << List()->item(i)->text();
  EXPECT_EQ(rows.filter("SW1 U1 U2 ").size(), 1) << rows.join('|').toStdString();
  // The heading and at least five paths.
  EXPECT_GE(List()->count(), 6);
  QTest::keyClick(PathWindow(), Qt::Key_Escape);
  Settle();
  EXPECT_EQ(PathWindow(), nullptr);
  EXPECT_FALSE(IsDigitalPathWindowOpen());
}

}  // namespace
