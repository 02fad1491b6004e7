// The mouse of a circuit window on the offscreen platform, driven through the
// widget with QTest: modes, drags, panning, zoom by the right button, double
// clicks and placing parts with their undo step.

#include <QApplication>
#include <QTest>

#include "circuit/attribute_kind.h"
#include "circuit/component_file.h"
#include "circuit/part_attributes.h"
#include "core/option_bits.h"
#include "schematic/qt/circuit_view_widget.h"
#include "schematic/qt/circuit_window.h"
#include "shell/file_types.h"
#include "tests/schematic/recording_editor_hooks.h"
#include "tests/shell_qt/main_window_fixture.h"

namespace {

// The tests turn grid positions into widget points, send presses, moves, releases and keys there,
// and then inspect the view's mode, drag state, scale and circuit. Recording hooks take the place
// of the view's own, so requests for dialogs are counted by name and answered by a flag without a
// dialog opening. OptionBits is shared by the whole program, so the fixture saves it and puts it
// back after each test.
constexpr int kModeWire = 17564;

class CircuitMouseTest : public MainWindowFixture {
 protected:
  void SetUp() override {
    MainWindowFixture::SetUp();
    RegisterCircuitWindows();
    Start();
    view = dynamic_cast<CircuitWindowView*>(CreateDocument(kFileTypeCircuit, ""));
    ASSERT_NE(view, nullptr);
    widget = view->ViewWidget();
    ASSERT_NE(widget, nullptr);
    // The view is given a pointer to a member of the fixture, so TearDown has to detach it while
    // both still exist.
    view->SetEditorHooks(&hooks);
    savedOptions = OptionBits;
    QApplication::processEvents();
  }
  void TearDown() override {
    OptionBits = savedOptions;
    // Done before the base class tears down, while the view can still be used.
    view->SetEditorHooks(nullptr);
    MainWindowFixture::TearDown();
  }
  // The widget point of a grid point in the active pane.
  QPoint At(int gx, int gy) const {
    const int pane = view->GetActivePane();
    const Rect rect = view->GetPaneRect(pane);
    const Point p = view->GridToClient({gx, gy}, pane);
    // GridToClient answers relative to the pane, so the pane's corner is added to get a point of
    // the widget.
    return {p.x + rect.left, p.y + rect.top};
  }
  void Press(QPoint at, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers keys = {}) {
    QTest::mousePress(widget, button, keys, at);
  }
  void Move(QPoint at) { QTest::mouseMove(widget, at); }
  void Release(QPoint at, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers keys = {}) {
    QTest::mouseRelease(widget, button, keys, at);
  }
  // Puts the wire straight into the circuit, without the mouse, so a test can start with something
  // to click on.
  CircuitObject& AddWire(int x1, int y1, int x2, int y2) {
    CircuitObject& wire = *view->Circuit().NewCircuitObject();
    wire.kind = kWire;
    wire.x1 = x1;
    wire.y1 = y1;
    wire.x2 = x2;
    wire.y2 = y2;
    return wire;
  }
  std::string NameOf(const CircuitObject& part) const { return std::string(GetPartAttribute(&part, kAttrPart)); }
  // Wires are left out, unlike in objects.Count().
  int Parts() const {
    int n = 0;
    for (const CircuitObject& object : view->Circuit().objects) n += object.IsPart() ? 1 : 0;
    return n;
  }

  RecordingCirEditorHooks hooks;
  CircuitWindowView* view = nullptr;
  CircuitViewWidget* widget = nullptr;
  int savedOptions = 0;
};

TEST_F(CircuitMouseTest, CtrlClickInWireModeSelects) {
  CircuitObject& wire = AddWire(10, 10, 30, 10);
  view->SetMode(kModeWire);
  // The point (20, 10) is the middle of the wire, so with Ctrl held the press must pick that wire
  // and not start another.
  Press(At(20, 10), Qt::LeftButton, Qt::ControlModifier);
  EXPECT_NE(view->dragState, 8);
  Release(At(20, 10), Qt::LeftButton, Qt::ControlModifier);
  EXPECT_TRUE(wire.Selected());
  EXPECT_EQ(view->Circuit().objects.Count(), 1) << "no wire drawn";
}

TEST_F(CircuitMouseTest, PressAndMoveAtTheSamePointStartNoDrag) {
  AddWire(10, 10, 30, 10);
  view->SetMode(kModeSelect);
  Press(At(20, 10));
  // A move event without a change of position must not count as the start of a drag.
  Move(At(20, 10));
  EXPECT_EQ(view->dragState, kDragIdle);
  Release(At(20, 10));
}

TEST_F(CircuitMouseTest, ShiftRightClickTogglesTheZoomAndTheRightButtonPans) {
  const int pane = view->GetActivePane();
  Press(At(30, 20), Qt::RightButton, Qt::ShiftModifier);
  Release(At(30, 20), Qt::RightButton, Qt::ShiftModifier);
  // The first click zooms to 4 and the second returns to 1, so the panning below is measured at
  // normal scale.
  EXPECT_EQ(view->GetPaneScale(pane), 4.0);
  Press(At(30, 20), Qt::RightButton, Qt::ShiftModifier);
  Release(At(30, 20), Qt::RightButton, Qt::ShiftModifier);
  EXPECT_EQ(view->GetPaneScale(pane), 1.0);

  view->SetPaneScrollPos(pane, 400, 400);
  Press({300, 200}, Qt::RightButton);
  Move({280, 190});
  Release({280, 190}, Qt::RightButton);
  // The drawing follows the pointer, so the origin moves the opposite way: 20 to the left and 10
  // up take it from (400, 400) to (420, 410).
  EXPECT_EQ(view->PaneOrigin(pane).x, 420);
  EXPECT_EQ(view->PaneOrigin(pane).y, 410);
}

TEST_F(CircuitMouseTest, ADoubleClickOnEmptySpaceOpensTheWindowProperties) {
  view->SetMode(kModeSelect);
  QTest::mouseDClick(widget, Qt::LeftButton, {}, At(40, 30));
  EXPECT_EQ(hooks.Count("window properties"), 1);
}

TEST_F(CircuitMouseTest, AWireEndsInSelectModeWhenTheOptionSaysSo) {
  // Sets just this bit and leaves the other options as they are; TearDown restores the whole
  // value.
  OptionBits |= 0x80;
  view->SetMode(kModeWire);
  Press(At(10, 10));
  Move(At(20, 10));
  Move(At(30, 10));
  Release(At(30, 10));
  EXPECT_EQ(view->Mode(), kModeSelect);
  // Two moves still make one wire, whose end follows the pointer to x = 30.
  ASSERT_EQ(view->Circuit().objects.Count(), 1);
  EXPECT_EQ(view->Circuit().objects.Head()->x2, 30);
}

TEST_F(CircuitMouseTest, PlacingAPartDragsItTurnsWithSpaceAndUndoes) {
  ASSERT_NE(CurrentComponent, nullptr);
  view->SetMode(kModeComponent);
  Press(At(20, 20));
  // The part joins the circuit on the press already; moving and turning then act on that object
  // until the release.
  ASSERT_EQ(Parts(), 1);
  CircuitObject* part = view->Circuit().objects.Head();
  const int orientation = part->orientation;
  Move(At(24, 22));
  QTest::keyClick(widget, Qt::Key_Space);
  // There are eight orientations, and the remainder wraps the last one round: 7 is followed by 0.
  EXPECT_EQ(part->orientation, (orientation + 1) % 8) << "Space turns the part being placed";
  // The program's Space reaches the window, whose accelerators make it a command.
  QTest::keyClick(widget->window()->windowHandle(), Qt::Key_Space);
  EXPECT_EQ(part->orientation, (orientation + 2) % 8) << "Space from the keyboard turns it too";
  EXPECT_EQ(view->Mode(), kModeComponent);
  Release(At(24, 22));
  ASSERT_EQ(Parts(), 1);
  // Read from the list again after the release, without relying on the pointer taken during the
  // drag.
  part = view->Circuit().objects.Head();
  EXPECT_EQ(part->x1, 24);
  EXPECT_EQ(part->y1, 22);
  // Drops the first letter, which depends on the current component, and compares the number: R1
  // gives "1".
  EXPECT_EQ(NameOf(*part).substr(1), "1") << NameOf(*part);
  EXPECT_EQ(hooks.Count("new part"), 1);

  EXPECT_EQ(view->UndoMenuText().find("Add") != std::string::npos, true) << view->UndoMenuText();
  // The argument 1 undoes and 0, used below, does the opposite.
  view->ApplyUndo(1);
  EXPECT_EQ(Parts(), 0) << "one Undo removes the placed part";
  view->ApplyUndo(0);
  ASSERT_EQ(Parts(), 1) << "Redo brings it back";
  EXPECT_EQ(view->Circuit().objects.Head()->x1, 24);
}

TEST_F(CircuitMouseTest, ACancelledDialogRemovesThePartAndTheNextOneTakesItsName) {
  view->SetMode(kModeComponent);
  // Makes the hook answer as a cancelled dialog would, so the part added on the press has to be
  // taken out again.
  hooks.acceptNewPart = false;
  Press(At(20, 20));
  Release(At(20, 20));
  EXPECT_EQ(Parts(), 0);
  hooks.acceptNewPart = true;
  Press(At(30, 20));
  Release(At(30, 20));
  ASSERT_EQ(Parts(), 1);
  // The number is 1 again, so the cancelled part did not use it up.
  EXPECT_EQ(NameOf(*view->Circuit().objects.Head()).substr(1), "1");
}

TEST_F(CircuitMouseTest, APartReachingPastTheTopEdgeIsCancelled) {
  view->SetMode(kModeComponent);
  Press(At(20, 20));
  // The x comes from a grid point, but y is in widget pixels, where a negative value lies above
  // the widget.
  const QPoint above(At(20, 20).x(), -16);  // dragged past the top edge
  Move(above);
  Release(above);
  EXPECT_EQ(Parts(), 0);
  // The part is dropped before the new-part hook is asked, so the user would see no dialog for it.
  EXPECT_EQ(hooks.Count("new part"), 0);
}

}  // namespace
