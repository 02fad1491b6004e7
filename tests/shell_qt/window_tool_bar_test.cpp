/*
 * Checks the tool bar of a document window: its buttons, its place at the top or left, its
 * wrapping into rows and its stored position. Tests start the program through the fixture and
 * reach the bar through Bar(), which looks up the active frame on each call, so a document window
 * must be open by then. Mouse input goes to the bar as events, while resizes need the event loop
 * to run before sizes are compared.
 */
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QTest>
#include <QToolButton>
#include <algorithm>

#include "shell/qt/window_tool_bar.h"
#include "core/option_bits.h"
#include "shell/tool_button_table.h"
#include "tests/shell_qt/main_window_fixture.h"

namespace {

// The offscreen screen is 800 pixels wide.
class WindowToolBarTest : public MainWindowFixture {
 protected:
  // The width is set before the base fixture sets up and put back only after it has torn down, so
  // the program sees 800 throughout.
  void SetUp() override {
    ScreenWidth = 800;
    MainWindowFixture::SetUp();
  }
  void TearDown() override {
    MainWindowFixture::TearDown();
    ScreenWidth = 1024;
  }
  CToolBar2& Bar() { return Frame().ActiveFrame()->ToolBar(); }
  bool Shows(int command) {
    const std::vector<int> shown = Bar().ShownCommands();
    return std::find(shown.begin(), shown.end(), command) != shown.end();
  }
  // Sends the event straight to the bar even where a button covers the point, so the bar itself
  // has to tell buttons from gaps.
  void DoubleClick(QPoint at) {
    QMouseEvent press(QEvent::MouseButtonDblClick, at, Bar().mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(&Bar(), &press);
  }
};

}  // namespace

TEST_F(WindowToolBarTest, ANewCircuitWindowShowsItsDefaultSet) {
  Start(Example("divider.cir"));
  ASSERT_TRUE(Bar().isVisibleTo(Frame().ActiveFrame()));
  for (const int command : {17504, 17505, 17584, 17561}) EXPECT_TRUE(Shows(command)) << command;
  for (const int command : {17576, 17408}) EXPECT_FALSE(Shows(command)) << command;
  EXPECT_TRUE(Bar().IsTop());
  EXPECT_EQ(Bar().Button(17561)->toolTip(), "Select Mode (Ctrl+E)");
}

TEST_F(WindowToolBarTest, DoubleClickingBetweenButtonsMovesTheBarButOnAButtonNot) {
  Start(Example("divider.cir"));
  Frame().ActiveFrame()->resize(700, 500);
  QApplication::processEvents();
  // The default options lock the bars in place.
  DoubleClick(QPoint(Bar().width() - 2, Bar().height() - 2));
  EXPECT_TRUE(Bar().IsTop());
  // Clearing this bit unlocks the bars; the same double click near the corner left the bar at the
  // top before.
  OptionBits &= ~0x200;
  QToolButton* select = Bar().Button(17561);
  DoubleClick(select->geometry().center());
  EXPECT_TRUE(Bar().IsTop());
  DoubleClick(QPoint(Bar().width() - 2, Bar().height() - 2));
  EXPECT_FALSE(Bar().IsTop());
  // At the left the bar may be 8 * 23 + 6 = 190 pixels wide at most.
  EXPECT_LE(Bar().width(), 8 * 23 + 6);
  DoubleClick(QPoint(Bar().width() - 1, Bar().height() - 2));
  EXPECT_TRUE(Bar().IsTop());
}

TEST_F(WindowToolBarTest, AWideBarWrapsIntoRows) {
  Start(Example("divider.cir"));
  Bar().LayOut(QSize(300, 400));
  // With 23 pixels a button, a width of 300 holds at most 13 in a row.
  const int rows = TopBarRows(static_cast<int>(Bar().ShownCommands().size()), 23, 300);
  EXPECT_GT(rows, 1);
  EXPECT_GE(Bar().height(), rows * 22);
}

// A window made narrower (or, with the bar at the left, shorter) lays its
// bar out again and gives the view the whole new width (or height): the
// bar's length never holds the window at its old size.
TEST_F(WindowToolBarTest, TheBarFollowsAWindowMadeSmaller) {
  Start(Example("divider.cir"));
  QMdiSubWindow* frame = Frame().ActiveFrame();
  QWidget* client = frame->widget();
  frame->showMaximized();
  for (const bool top : {true, false}) {
    SCOPED_TRACE(top ? "top" : "left");
    Bar().SetTop(top);
    Frame().resize(780, 580);
    // Lets the bar settle at the larger size first, so that the next resize really makes a
    // laid-out window smaller.
    QApplication::processEvents();
    Frame().resize(420, 300);
    QApplication::processEvents();
    const QWidget* area = frame->mdiArea()->viewport();
    EXPECT_LE(client->width(), area->width());
    EXPECT_LE(client->height(), area->height());
    // Along the edge it is docked to, the bar must match the client: in width at the top, in
    // height at the left.
    EXPECT_EQ(top ? Bar().width() : Bar().height(), top ? client->width() : client->height());
    // The client holds the bar and, beside it, the view.
    const QWidget* view = client->layout()->itemAt(1)->widget();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(top ? view->width() : view->height(), top ? client->width() : client->height());
  }
}

TEST_F(WindowToolBarTest, TheSetsPositionComesFromItsSection) {
  for (const auto& [value, top] : {std::pair{"top", 1}, std::pair{"Left", 0}, std::pair{"TOP", 1}}) {
    const std::string text = std::string("[G2D Default ToolBar]\nPos=") + value + "\n";
    // Written before Start so that the program finds it. Dropping the program at the end of each
    // pass makes the next one read its own value.
    WriteFileBytes(folder.Path("program/qvrl.dat"), std::vector<uint8_t>(text.begin(), text.end()));
    Start();
    // A position of 1 means top and 0 left; the spellings show that case does not matter.
    EXPECT_EQ(GetDefaultButtonSet(5)->positionTop, top) << value;
    app.reset();
    QApplication::processEvents();
  }
}
