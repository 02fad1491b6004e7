// What a circuit window shows of its drawing on the offscreen platform: draws
// nested inside a redraw share the window's one context, a new circuit shows
// its grid of dots, node numbers follow a placement at once, and the attribute
// texts of placed parts and of the examples stand beside the symbols.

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
    view.Redraw(kRedrawAll);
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

bool Meet(const Rect& a, const Rect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

Rect Grown(const Rect& r, int by) { return {r.left - by, r.top - by, r.right + by, r.bottom + by}; }

// Every shown attribute text of every part: clear of every part's symbol, of
// every other text, and near its own part.
void ExpectTextsBesideTheSymbols(CCirDraw& view, const std::string& what) {
  struct Text {
    const CircuitObject* part;
    std::string text;
    Rect rect;
  };
  std::vector<Text> texts;
  std::vector<const CircuitObject*> parts;
  for (CircuitObject& object : view.Circuit().objects) {
    if (!object.IsPart() || object.component == nullptr) continue;
    parts.push_back(&object);
    for (Attribute& attribute : object.attributes) {
      const std::uint16_t show = attribute.flags & (kAttrShowName | kAttrShowValue);
      if (show != 0) texts.push_back({&object, FormatAttributeText(attribute, show), view.GetAttributeRect(object, attribute)});
    }
  }
  ASSERT_FALSE(texts.empty()) << what;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const Text& t = texts[i];
    for (const CircuitObject* part : parts) {
      EXPECT_FALSE(Meet(t.rect, view.GetObjectRect(const_cast<CircuitObject&>(*part))))
          << what << ": " << t.text << " over the symbol of " << GetPartAttribute(part, kAttrPart);
    }
    for (std::size_t j = i + 1; j < texts.size(); ++j) {
      EXPECT_FALSE(Meet(t.rect, texts[j].rect)) << what << ": " << t.text << " over " << texts[j].text;
    }
    const Rect own = view.GetObjectRect(const_cast<CircuitObject&>(*t.part));
    EXPECT_TRUE(Meet(t.rect, Grown(own, 3 * kLogicalPerGrid))) << what << ": " << t.text << " far from its part";
  }
}

// A dynamic DC run inside a redraw paints the values with a redraw of its
// own while the outer redraw still holds the window's draw context: both
// draw through the one context, which outlives the inner release.
TEST_F(CircuitCanvasTest, ARedrawInsideTheDynamicDcRunOfARedrawSharesTheWindowsContext) {
  Open(Example("rc_lowpass.cir"));
  const QImage picture = Repainted();
  view->Redraw(kRedrawDynamicDc | kRedrawAll);
  EXPECT_EQ(hooks.back()->dynamicDcRuns, 1);
  EXPECT_EQ(Shown(), picture) << "the outer redraw paints the whole picture after the inner one";
  view->rerunDynamicDc = true;
  view->Redraw(kRedrawAll);
  EXPECT_EQ(hooks.back()->dynamicDcRuns, 2);
  EXPECT_EQ(Shown(), picture);
}

TEST_F(CircuitCanvasTest, NewCircuitsShowTheGridOfDotsAndReadOnesWhatTheirFileSays) {
  Open("");
  EXPECT_TRUE(view->Shows(kShowGrid)) << "untitled";
  EXPECT_EQ(Pixel(8, 8), kBlack);
  EXPECT_EQ(Pixel(16, 24), kBlack);
  EXPECT_NE(Pixel(12, 12), kBlack);

  CircuitWindowView* named = nullptr;
  const std::string path = folder.Path("made_for_a_file.cir");
  ASSERT_EQ(NewCircuitForFile(path, named), kButtonYes);
  ASSERT_NE(named, nullptr);
  EXPECT_TRUE(named->Shows(kShowGrid)) << "made for a file";

  const std::string plain = folder.Path("no_grid.cir");
  std::ofstream(plain) << "[Main]\nFileType=CIR\nVersion=7.00\nProgram=Quarvel\n\n[Schematic]\nView=48\n";
  auto* read = dynamic_cast<CircuitWindowView*>(CreateDocument(kFileTypeCircuit, plain));
  ASSERT_NE(read, nullptr);
  EXPECT_FALSE(read->Shows(kShowGrid)) << "a file's display switches stay";
}

// With node numbers on, the window shows after each placement what a paint
// of the whole window shows: the new part's and wire's node numbers are
// there at once.
TEST_F(CircuitCanvasTest, NodeNumbersShownAfterAPlacementAreUpToDate) {
  Open("");
  view->OnDisplaySwitch(kCmdShowNodeNumbers);
  ASSERT_TRUE(view->Shows(kShowNodeNumbers));
  ASSERT_NE(Place("Resistor", 10, 10, false), nullptr);
  EXPECT_FALSE(view->Circuit().nodesStale);
  EXPECT_EQ(view->Circuit().labelCount, 2) << "the resistor's two nodes";
  const QImage afterPart = Shown();
  EXPECT_EQ(afterPart, Repainted()) << "after placing a part";

  DrawWire({14, 10}, {14, 20});
  ASSERT_EQ(view->Circuit().objects.Count(), 2);
  EXPECT_FALSE(view->Circuit().nodesStale);
  const QImage afterWire = Shown();
  EXPECT_NE(afterWire, afterPart);
  EXPECT_EQ(afterWire, Repainted()) << "after drawing a wire";
}

TEST_F(CircuitCanvasTest, PlacedResistorsAndCapacitorsShowTheirTextsBesideTheSymbol) {
  Open("");
  const struct {
    const char* component;
    int x, y;
    bool turned;
  } placements[] = {
      {"Resistor", 10, 10, false}, {"Resistor", 30, 10, true}, {"Capacitor", 10, 30, false}, {"Capacitor", 30, 30, true}};
  for (const auto& p : placements) {
    CircuitObject* part = Place(p.component, p.x, p.y, p.turned);
    ASSERT_NE(part, nullptr) << p.component;
    EXPECT_EQ(part->orientation, p.turned ? 1 : 0) << p.component;
  }
  ExpectTextsBesideTheSymbols(*view, "placed parts");
  // The real-window check looks at this render.
  if (const char* png = std::getenv("QUARVEL_CANVAS_RENDER")) Shown().save(png);
}

TEST_F(CircuitCanvasTest, TheExamplesShowTheirTextsBesideTheSymbols) {
  for (const char* name : {"divider.cir", "rc_lowpass.cir"}) {
    Open(Example(name));
    ExpectTextsBesideTheSymbols(*view, name);
  }
}

}  // namespace
