// Demo steps on a circuit window: the cursor goes to grid points and node
// labels on the view, and drags select what they span.

#include <QCursor>

#include "schematic/qt/circuit_view_widget.h"
#include "schematic/qt/circuit_window.h"
#include "shell/command_router.h"
#include "shell/document_kinds.h"
#include "shell/file_types.h"
#include "tests/shell_qt/demo_test_fixture.h"

namespace {

// Playback drives the code under test: each test writes a script that posts these two commands and
// then plays it to the end. The first opens the example circuit and sets view; the second calls
// back into the test between demo steps to record the cursor or the selection, which the test
// checks after playback.
constexpr int kOpenCircuit = 4242;  // the test's own commands, which the script posts
constexpr int kLookAtCircuit = 4243;

class CircuitDemoTest : public DemoTestFixture {
 protected:
  void SetUp() override {
    DemoTestFixture::SetUp();
    RegisterCircuitWindows();
    Start();
    const std::string path = Example("divider.cir");
    // The handler runs during playback, after SetUp has returned, so it holds its own copy of
    // path. Until then view stays null.
    Commands().Main().Register(kOpenCircuit, AlwaysEnabled, [this, path](int) {
      view = dynamic_cast<CircuitWindowView*>(CreateDocument(kFileTypeCircuit, path));
    });
  }
  // The screen point of a client point of the circuit's view.
  QPoint Screen(Point client) const { return view->ViewWidget()->mapToGlobal(QPoint(client.x, client.y)); }
  // GridToClient counts from the pane's corner, so the pane's offset is added before mapping to
  // the screen: with a pane at left 0, top 20, pixel (48, 112) becomes client point (48, 132).
  QPoint ScreenOfGrid(Point grid) const {
    const int pane = view->GetActivePane();
    const Point pixel = view->GridToClient(grid, pane);
    const Rect rect = view->GetPaneRect(pane);
    return Screen({pixel.x + rect.left, pixel.y + rect.top});
  }

  CircuitWindowView* view = nullptr;
};

TEST_F(CircuitDemoTest, TheCursorFindsGridPointsAndNodeLabels) {
  DemoScript script;
  script.Label(kTour).Op(56).Short(kOpenCircuit).Op(15).Short(1).Op(5);
  script.Op(13).Short(6).Short(14).Short(0).Op(56).Short(kLookAtCircuit).Op(15).Short(1);
  script.Op(60).Text("OUT").Short(0).Op(56).Short(kLookAtCircuit).Op(15).Short(1);
  script.Op(60).Text("NONE").Short(0).Op(56).Short(kLookAtCircuit).Op(100);  // a label it lacks interrupts
  WriteDemo(script);
  std::vector<QPoint> cursor, gridPoint;
  std::vector<std::string> under;  // the grid text under the cursor
  Commands().Main().Register(kLookAtCircuit, AlwaysEnabled, [&](int) {
    cursor.push_back(QCursor::pos());
    // Worked out inside the handler because view exists only once the script has opened the
    // circuit.
    gridPoint.push_back(ScreenOfGrid({6, 14}));
    const QPoint client = view->ViewWidget()->mapFromGlobal(QCursor::pos());
    const CCirDraw::ObjectHit hit = view->HitTestObject({client.x(), client.y()}, 0, false);
    under.push_back(hit.text ? hit.text->text : std::string());
  });
  ASSERT_TRUE(StartDemo(kTour));
  PlayToTheEnd();
  EXPECT_FALSE(DemoPlaying);
  // The script holds three look commands, but the unknown label ends it before the third, so two
  // samples remain.
  ASSERT_EQ(cursor.size(), 2u);
  EXPECT_EQ(cursor[0], gridPoint[0]);
  EXPECT_EQ(under, (std::vector<std::string>{"", "OUT"}));
}

TEST_F(CircuitDemoTest, ADragOnTheSchematicSelectsWhatItSpans) {
  DemoScript script;
  script.Label(kTour).Op(56).Short(kOpenCircuit).Op(15).Short(1).Op(5);
  script.Op(9).Short(0).Short(0).Short(30).Short(30).Op(56).Short(kLookAtCircuit).Op(15).Short(1).Op(100);
  WriteDemo(script);
  // If the handler never runs, objects stays 0 and the check for more than none fails.
  int selected = -1, objects = 0;
  Commands().Main().Register(kLookAtCircuit, AlwaysEnabled, [&](int) {
    selected = 0;
    for (CircuitObject& object : view->Circuit().objects) {
      ++objects;
      selected += object.Selected();
    }
  });
  ASSERT_TRUE(StartDemo(kTour));
  PlayToTheEnd();
  EXPECT_FALSE(DemoPlaying);
  EXPECT_GT(objects, 0);
  EXPECT_EQ(selected, objects);
}

}  // namespace
