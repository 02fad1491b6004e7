// Circuit windows in the main window on the offscreen platform: the example
// with wires opens and paints its grid, wires and parts into the back buffer
// (antialiasing off), zoom changes the grid, ghost passes restore the picture.

#include <QApplication>
#include <QImage>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "schematic/qt/circuit_view_widget.h"
#include "schematic/qt/text_edit_widget.h"
#include "schematic/qt/circuit_window.h"
#include "schematic/rubber_band_tracker.h"
#include "shell/color_table.h"
#include "shell/file_types.h"
#include "shell/preference_values.h"
#include "tests/schematic/recording_editor_hooks.h"
#include "tests/shell_qt/main_window_fixture.h"

namespace {

class CircuitWindowTest : public MainWindowFixture {
 protected:
  void SetUp() override {
    MainWindowFixture::SetUp();
    RegisterCircuitWindows();
    Start();
    view = dynamic_cast<CircuitWindowView*>(CreateDocument(kFileTypeCircuit, Example("rc_lowpass.cir")));
    ASSERT_NE(view, nullptr);
    widget = view->ViewWidget();
    QApplication::processEvents();
  }
  // The back buffer after every pending paint, at a size of the test's own.
  const QImage& Buffer() {
    QApplication::processEvents();
    return widget->BackBuffer();
  }
  QRgb Pixel(int x, int y) { return Buffer().pixel(x, y) & 0xffffff; }
  static QRgb SlotRgb(int slot) {
    const ColorRef c = ColorTable::Slot(slot).rgb;
    return qRgb(c & 0xff, (c >> 8) & 0xff, (c >> 16) & 0xff) & 0xffffff;
  }
  void SetZoom(double zoom) {
    view->View().EditPage(0).zoom[3] = zoom;
    widget->InvalidateAll(true);
  }

  CircuitWindowView* view = nullptr;
  CircuitViewWidget* widget = nullptr;
};

TEST_F(CircuitWindowTest, GridDotsFollowTheZoom) {
  ASSERT_NE(widget, nullptr);
  const QRgb black = 0, white = 0xffffff;
  EXPECT_EQ(Pixel(8, 8), black);
  EXPECT_EQ(Pixel(16, 40), black);
  EXPECT_EQ(Pixel(9, 8), white);
  EXPECT_EQ(Pixel(12, 12), white);
  SetZoom(2.0);
  EXPECT_EQ(Pixel(4, 4), black);
  EXPECT_EQ(Pixel(8, 4), black);
  SetZoom(8.0 / 3.0);
  int dots = 0;
  // Left of and above the drawing, which begins at grid (12, 7).
  for (int y = 0; y < 18; ++y) {
    for (int x = 0; x < 30; ++x) dots += Pixel(x, y) == black ? 1 : 0;
  }
  EXPECT_EQ(dots, 0);
}

TEST_F(CircuitWindowTest, WiresArePaintedInTheWireColour) {
  ASSERT_NE(widget, nullptr);
  const QRgb wire = SlotRgb(view->Circuit().appearance.wireFont.colour);
  // The wire from (12, 20) to (28, 20) in grid units, 8 pixels to a unit.
  EXPECT_EQ(Pixel(20 * 8 + 3, 20 * 8), wire);
  EXPECT_EQ(Pixel(12 * 8, 9 * 8 + 4), wire);
  // The real-window check compares the screen with this render.
  if (const char* path = std::getenv("QUARVEL_CIRCUIT_RENDER")) Buffer().save(path);
}

TEST_F(CircuitWindowTest, GhostPassesDrawnTwiceRestoreThePicture) {
  ASSERT_NE(widget, nullptr);
  for (CircuitObject& object : view->Circuit().objects) object.style.state |= kStateSelected;
  widget->InvalidateAll(true);
  const QImage before = Buffer().copy();
  view->paintPass = kPassGhost;
  view->Redraw(kRedrawPaint);
  EXPECT_NE(Buffer(), before);
  view->Redraw(kRedrawPaint);
  view->paintPass = kPassNormal;
  EXPECT_EQ(Buffer(), before);
}

}  // namespace

namespace {

TEST_F(CircuitWindowTest, TheCrossHairDrawnTwiceRestoresThePicture) {
  ASSERT_NE(widget, nullptr);
  view->Circuit().viewOptions |= kShowCrossHair;
  const QImage before = Buffer().copy();
  DrawContext* context = widget->AcquireDrawContext();
  ASSERT_NE(context, nullptr);
  const Point at{100, 80};
  view->DrawCrossHair(*context, &at, false);
  widget->ReleaseDrawContext();
  EXPECT_NE(Buffer(), before);
  context = widget->AcquireDrawContext();
  view->DrawCrossHair(*context, nullptr, true);
  widget->ReleaseDrawContext();
  EXPECT_EQ(Buffer(), before);
}

}  // namespace

namespace {

TEST_F(CircuitWindowTest, ANewCircuitForAnOpenFileAsksAndYesDiscardsTheOldWindow) {
  ASSERT_NE(view, nullptr);
  const std::string path = view->Document()->Title();
  view->SetModified(true);
  dialog.SetAnswer(kButtonNo);
  CircuitWindowView* made = nullptr;
  EXPECT_EQ(NewCircuitForFile(path, made), kButtonNo);
  EXPECT_EQ(made, nullptr);
  EXPECT_TRUE(WindowList::Get().IsListed(view));
  dialog.SetAnswer(kButtonYes);
  EXPECT_EQ(NewCircuitForFile(path, made), kButtonYes);
  ASSERT_NE(made, nullptr);
  QApplication::processEvents();
  EXPECT_FALSE(WindowList::Get().IsListed(view));
  EXPECT_EQ(made->Document()->Title(), path);
  view = nullptr;
}

}  // namespace

namespace {

// New circuits, untitled or made for a file, give their plots the program's
// grid style; a circuit read from its file keeps the file's (solid when the
// file leaves the pattern out).
TEST_F(CircuitWindowTest, NewCircuitsTakeTheProgramsGridStyleAndReadOnesTheirFiles) {
  ASSERT_NE(view, nullptr);
  const PlotFormats before = Prefs().g2d;
  Prefs().g2d.gridWeight = 2;
  Prefs().g2d.gridPattern = 3;
  auto* untitled = dynamic_cast<CircuitWindowView*>(CreateDocument(kFileTypeCircuit, ""));
  CircuitWindowView* named = nullptr;
  const std::string path = (std::filesystem::path(::testing::TempDir()) / "new_grid.cir").string();
  std::filesystem::remove(path);
  EXPECT_EQ(NewCircuitForFile(path, named), kButtonYes);
  Prefs().g2d = before;
  ASSERT_NE(untitled, nullptr);
  ASSERT_NE(named, nullptr);
  for (const CircuitWindowView* made : {untitled, named}) {
    for (const PlotSettings& plot : made->Circuit().analysis.plots) {
      EXPECT_EQ(plot.gridWeight, 2);
      EXPECT_EQ(plot.gridPattern, 3);
    }
  }
  for (const PlotSettings& plot : view->Circuit().analysis.plots) {
    EXPECT_EQ(plot.gridWeight, 1);
    EXPECT_EQ(plot.gridPattern, 0) << "the file records no pattern: solid";
  }
}

TEST_F(CircuitWindowTest, CtrlGShowsTheTextAreaAndHidesItAgain) {
  ASSERT_NE(widget, nullptr);
  QWindow* window = Frame().windowHandle();
  QTest::keyClick(window, Qt::Key_G, Qt::ControlModifier);
  QApplication::processEvents();
  EXPECT_TRUE(view->TextPaneShown());
  EXPECT_TRUE(widget->TextArea().isVisible());
  QTest::keyClick(window, Qt::Key_G, Qt::ControlModifier);
  QApplication::processEvents();
  EXPECT_FALSE(view->TextPaneShown());
}

}  // namespace

namespace {

// Ctrl+W is also the toolkit's own close key of a document window; in a
// circuit window it chooses Wire mode and the window stays.
TEST_F(CircuitWindowTest, CtrlWAndCtrlDChooseTheirModesAndTheWindowStays) {
  ASSERT_NE(widget, nullptr);
  widget->setFocus();
  QWindow* window = Frame().windowHandle();
  const auto windows = Frame().Client()->subWindowList().size();
  constexpr int kModeWire = 17564;
  const struct {
    Qt::Key key;
    int mode;
  } cases[] = {{Qt::Key_W, kModeWire}, {Qt::Key_D, kModeComponent}, {Qt::Key_E, kModeSelect}, {Qt::Key_W, kModeWire}};
  for (const auto& c : cases) {
    QTest::keyClick(window, c.key, Qt::ControlModifier);
    QApplication::processEvents();
    ASSERT_EQ(Frame().Client()->subWindowList().size(), windows) << "after Ctrl+" << char(c.key);
    EXPECT_EQ(view->Mode(), c.mode) << "after Ctrl+" << char(c.key);
  }
}

}  // namespace

namespace {

// A selected part of a file that stores no colours sits on a block in the
// program's "Block Select" colour, never on a black one.
TEST_F(CircuitWindowTest, ASelectedPartSitsOnABlockOfTheBlockSelectColour) {
  ASSERT_NE(widget, nullptr);
  for (CircuitObject& object : view->Circuit().objects) {
    if (object.IsPart() && object.x1 == 16 && object.y1 == 8) object.style.state |= kStateSelected;
  }
  widget->InvalidateAll(true);
  const int block = view->Circuit().appearance.blockSelectColour;
  EXPECT_NE(SlotRgb(block), SlotRgb(0));
  EXPECT_EQ(Pixel(16 * 8 + 2, 8 * 8 - 2), SlotRgb(block));
}

}  // namespace

namespace {

// Every pane shows the grid where its own origin puts it: the right pane of
// a vertical split and a scrolled pane.
TEST_F(CircuitWindowTest, GridDotsFollowEachPanesCornerAndScroll) {
  ASSERT_NE(widget, nullptr);
  const QRgb black = 0, white = 0xffffff;
  view->SetVerticalSplit(400);
  view->LayoutPanes(false);
  view->UpdateAllScrollBars();
  widget->InvalidateAll(true);
  const Rect right = view->GetPaneRect(3);
  ASSERT_EQ(right.left, 405);
  EXPECT_EQ(Pixel(right.left + 8, 8), black);
  EXPECT_EQ(Pixel(right.left + 9, 8), white);
  view->SetPaneScrollPos(3, 12, 20);
  widget->InvalidateAll(true);
  // Grid x 40 (logical 320) lies 308 pixels in, grid y 30 (240) 220 down.
  EXPECT_EQ(Pixel(right.left + 308, 220), black);
  EXPECT_EQ(Pixel(right.left + 320, 240), white);
}

}  // namespace

namespace {

// The undo list keeps the newest copies of the drawing that fit its byte
// limit; a new step always fits, however small the limit.
TEST_F(CircuitWindowTest, TheUndoListDropsItsOldestCopiesBeyondItsLimit) {
  ASSERT_NE(widget, nullptr);
  view->SaveUndo("A");
  ASSERT_NE(view->CurrentUndoStep(), nullptr);
  const std::size_t one = view->CurrentUndoStep()->bytes;
  EXPECT_GT(one, 12 * sizeof(CircuitObject));  // the example's 4 parts and 8 wires
  auto undos = [&] {
    int n = 0;
    while (view->Undo()) ++n;
    return n;
  };
  const struct {
    std::size_t limit;
    int kept;
  } cases[] = {{kUndoByteLimit, 5}, {one * 3 - 1, 2}, {1, 1}};
  for (const auto& c : cases) {
    view->ClearUndo();
    view->SetUndoByteLimit(c.limit);
    for (const char* label : {"A", "B", "C", "D", "E"}) view->SaveUndo(label);
    EXPECT_EQ(undos(), c.kept) << "limit " << c.limit;
  }
}

}  // namespace

namespace {

// The client point of a grid point in the active pane.
Point At(const CircuitWindowView& view, int gx, int gy) {
  const int pane = view.GetActivePane();
  const Rect rect = view.GetPaneRect(pane);
  const Point p = view.GridToClient({gx, gy}, pane);
  return {p.x + rect.left, p.y + rect.top};
}

// The rubber band of a rectangle being drawn and the outline of the
// component under the mouse in Component mode, each drawn a second time in
// XOR, give back the back buffer bit for bit.
TEST_F(CircuitWindowTest, OutlinesDrawnTwiceRestoreThePicture) {
  ASSERT_NE(CurrentComponent, nullptr);
  ASSERT_NE(Prefs().componentCursor, 0);
  struct Case {
    const char* what;
    std::function<void()> show;   // draws the outline the first time
    std::function<void()> again;  // the same outline once more
    std::function<void()> end;
  };
  RecordingCirEditorHooks hooks;  // no dialog for the rectangle made at the end
  view->SetEditorHooks(&hooks);
  const Case cases[] = {
      {"the tracker outline (0x50 twice)",
       [&] {
         view->SetMode(kModeRectangle);
         view->OnLButtonDown(kMouseLeft, At(*view, 14, 12));
         view->OnMouseMove(kMouseLeft, At(*view, 30, 24));
       },
       [&] { TrackRubberBand(ProgramRubberBand(), Point{}, kTrackDraw); },
       [&] {
         TrackRubberBand(ProgramRubberBand(), Point{}, kTrackDraw);
         view->OnLButtonUp(0, At(*view, 30, 24));
       }},
      {"the component ghost",
       [&] {
         view->SetMode(kModeComponent);
         view->MoveComponentGhost(At(*view, 22, 14), 0);
       },
       [&] { view->DrawComponentGhost(false); }, [] {}},
  };
  for (const Case& c : cases) {
    const QImage before = Buffer().copy();
    c.show();
    EXPECT_NE(Buffer(), before) << c.what << " is drawn";
    c.again();
    EXPECT_EQ(Buffer(), before) << c.what << " drawn twice";
    c.end();
  }
  view->SetEditorHooks(nullptr);
}

}  // namespace
