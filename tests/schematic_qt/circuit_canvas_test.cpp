// What a circuit window shows of its drawing on the offscreen platform: draws
// nested inside a redraw share the window's one context.

#include <QApplication>
#include <QImage>
#include <QTest>
#include <fstream>
#include <string>
#include <vector>

#include "circuit/attribute_kind.h"
#include "circuit/component_file.h"
#include "circuit/part_attributes.h"
#include "schematic/qt/circuit_editor_hooks.h"
#include "schematic/qt/circuit_view_widget.h"
#include "schematic/qt/circuit_window.h"
#include "shell/file_types.h"
#include "shell/preference_values.h"
#include "tests/shell_qt/main_window_fixture.h"

namespace {

constexpr int kRepaintAll = 0x38;
constexpr int kRerunDynamicDc = 0x10000;
constexpr int kModeWire = 17564;
constexpr QRgb kBlack = 0;

// The window's hooks with the attribute dialog of a new part accepted at
// once with a value typed, and a dynamic DC run that repaints the drawing as the value refresh
// does.
class CanvasHooks : public CircuitEditorHooks {
 public:
  using CircuitEditorHooks::CircuitEditorHooks;
  bool EditNewPart(CircuitObject& part) override {
    SetPartAttribute(nullptr, part, kAttrValue, "4.7k");
    return true;
  }
  void RunDynamicDc(CCirDraw& view, int) override {
    ++dynamicDcRuns;
    view.Redraw(kRepaintAll);
  }
  int dynamicDcRuns = 0;
};

class CircuitCanvasTest : public MainWindowFixture {
 protected:
  void SetUp() override {
    MainWindowFixture::SetUp();
    Start();
    // No outline of the current component follows the mouse over the drawing.
    Prefs().componentCursor = 0;
  }
  void Open(const std::string& path) {
    view = dynamic_cast<CircuitWindowView*>(CreateDocument(kFileTypeCircuit, path));
    ASSERT_NE(view, nullptr);
    widget = view->ViewWidget();
    ASSERT_NE(widget, nullptr);
    hooks.push_back(std::make_unique<CanvasHooks>(*view));
    view->SetEditorHooks(hooks.back().get());
    QApplication::processEvents();
  }
  // The back buffer as the window shows it now, and as a paint of the whole
  // window makes it.
  QImage Shown() {
    QApplication::processEvents();
    return widget->BackBuffer().copy();
  }
  QImage Repainted() {
    widget->InvalidateAll(true);
    return Shown();
  }
  QRgb Pixel(int x, int y) { return Shown().pixel(x, y) & 0xffffff; }
  QPoint At(int gx, int gy) const {
    const int pane = view->GetActivePane();
    const Rect rect = view->GetPaneRect(pane);
    const Point p = view->GridToClient({gx, gy}, pane);
    return {p.x + rect.left, p.y + rect.top};
  }
  // A part of the component placed by a click at the grid point, turned a
  // quarter by Space while its button is down.
  CircuitObject* Place(const char* component, int gx, int gy, bool turned) {
    CurrentComponent = FindComponent(component, nullptr, false);
    if (CurrentComponent == nullptr) return nullptr;
    view->SetMode(kModeComponent);
    QTest::mousePress(widget, Qt::LeftButton, {}, At(gx, gy));
    CircuitObject* part = view->componentBeingPlaced;
    if (turned) QTest::keyClick(widget, Qt::Key_Space);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, At(gx, gy));
    return part;
  }
  void DrawWire(Point from, Point to) {
    view->SetMode(kModeWire);
    QTest::mousePress(widget, Qt::LeftButton, {}, At(from.x, from.y));
    QTest::mouseMove(widget, At((from.x + to.x) / 2, (from.y + to.y) / 2));
    QTest::mouseMove(widget, At(to.x, to.y));
    QTest::mouseRelease(widget, Qt::LeftButton, {}, At(to.x, to.y));
  }

  // The hooks of every window opened, which outlive the windows.
  std::vector<std::unique_ptr<CanvasHooks>> hooks;
  CircuitWindowView* view = nullptr;
  CircuitViewWidget* widget = nullptr;
};

// A dynamic DC run inside a redraw paints the values with a redraw of its
// own while the outer redraw still holds the window's draw context: both
// draw through the one context, which outlives the inner release.
TEST_F(CircuitCanvasTest, ARedrawInsideTheDynamicDcRunOfARedrawSharesTheWindowsContext) {
  Open(Example("rc_lowpass.cir"));
  const QImage picture = Repainted();
  view->Redraw(kRerunDynamicDc | kRepaintAll);
  EXPECT_EQ(hooks.back()->dynamicDcRuns, 1);
  EXPECT_EQ(Shown(), picture) << "the outer redraw paints the whole picture after the inner one";
  view->rerunDynamicDc = true;
  view->Redraw(kRepaintAll);
  EXPECT_EQ(hooks.back()->dynamicDcRuns, 2);
  EXPECT_EQ(Shown(), picture);
}

}  // namespace
