// The filter generation in the program's circuit windows, offscreen: a build
// opens a maximised circuit window in Select mode whose text area editor
// holds the models; the preview window is rebuilt in place and closed
// without a question; a failed append leaves the user's window and the text
// typed into its editor as they were.

#include <QApplication>
#include <QImage>

#include <filesystem>
#include <fstream>

#include "circuit/device_kind.h"
#include "filter/design_filter.h"
#include "filter/filter_generation.h"
#include "filter/qt/circuit_filter_windows.h"
#include "schematic/qt/circuit_view_widget.h"
#include "schematic/qt/circuit_window.h"
#include "shell/document_kinds.h"
#include "shell/file_types.h"
#include "shell/qt/document_frame.h"
#include "tests/shell_qt/main_window_fixture.h"

namespace filter {
namespace {

class CircuitFilterWindowsTest : public MainWindowFixture {
 protected:
  void SetUp() override {
    MainWindowFixture::SetUp();
    Start();
    windows = MakeCircuitFilterWindows();
  }
  // A low-pass given by its order. Topology and order stay at their defaults, so a test sets only
  // what it varies.
  static FilterDesign SallenKey() {
    FilterDesign d;
    d.settings.mode[kLowPass] = 2;
    d.settings.typeCaption = "Low-Pass";
    d.settings.responseCaption = "Butterworth";
    d.saveAs = 1;
    return d;
  }
  // Null when no view is active or the active one isn't a circuit window, as dynamic_cast passes
  // null through.
  CircuitWindowView* Active() const { return dynamic_cast<CircuitWindowView*>(app->Frame().ActiveView()); }
  // Counts by the view's class, so the preview window is included.
  static int CircuitWindows() {
    int n = 0;
    for (DocumentView* v : WindowList::Get().Views()) n += dynamic_cast<CircuitWindowView*>(v) != nullptr;
    return n;
  }
  static int Parts(const CircuitDocument& c, int kind) {
    int n = 0;
    for (const CircuitObject& o : c.objects) n += o.IsPart() && o.DeviceKindNumber() == kind;
    return n;
  }
  std::unique_ptr<FilterWindows> windows;
};

TEST_F(CircuitFilterWindowsTest, ABuildOpensTheCircuitReadyToRun) {
  FilterDesign d = SallenKey();
  // The last argument chooses between a build into a circuit window (true) and the preview
  // (false).
  ASSERT_EQ(DesignFilter(d, windows.get(), true), 0);
  // Qt events still in the queue are handled before the window's state is read.
  QApplication::processEvents();
  CircuitWindowView* view = Active();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(Parts(view->Circuit(), device_kind::kResistor), 2);
  EXPECT_TRUE(std::string(view->TextArea().Text()).starts_with(".MODEL Step PUL")) << "the editor shows the models";
  EXPECT_TRUE(view->Frame()->isMaximized());
  EXPECT_EQ(view->Mode(), kModeSelect);
  EXPECT_TRUE(view->IsModified());
  // The high limit comes first: 100 times and a tenth of a 1000 Hz design frequency.
  EXPECT_EQ(view->Circuit().analysis.LimitText(1, "FRange"), "100000,100");
  const std::string folder = std::string(QUARVEL_BINARY_DIR) + "/screenshots";
  std::filesystem::create_directories(folder);
  view->ViewWidget()->resize(900, 500);
  QApplication::processEvents();
  // The picture is for looking at; no check depends on it.
  view->ViewWidget()->grab().save(QString::fromStdString(folder + "/filter-generated-circuit.png"));
}

TEST_F(CircuitFilterWindowsTest, ThePreviewIsRebuiltInPlaceAndClosesWithoutAQuestion) {
  const int before = CircuitWindows();
  FilterDesign d = SallenKey();
  ASSERT_EQ(DesignFilter(d, windows.get(), false), 0);
  CircuitDocument* preview = windows->Preview();
  ASSERT_NE(preview, nullptr);
  d.settings.lowHighMode2.order = 4;
  ASSERT_EQ(DesignFilter(d, windows.get(), false), 0);
  EXPECT_EQ(windows->Preview(), preview);
  EXPECT_EQ(CircuitWindows(), before + 1);
  // Order 4 takes two second-order stages with an opamp each. Counting them through the earlier
  // pointer shows that the same document was refilled.
  EXPECT_EQ(Parts(*preview, device_kind::kOpamp), 2);
  // Counted just before the close, so earlier messages don't matter. From the close on, preview
  // must not be dereferenced.
  const std::size_t messages = dialog.Messages().size();
  CloseFilterResponseWindow(*windows);
  QApplication::processEvents();
  EXPECT_EQ(CircuitWindows(), before);
  EXPECT_EQ(windows->Preview(), nullptr);
  EXPECT_EQ(dialog.Messages().size(), messages) << "no save question";
}

TEST_F(CircuitFilterWindowsTest, AFailedAppendKeepsTheUsersWindowAndItsText) {
  auto* user = dynamic_cast<CircuitWindowView*>(CreateDocument(kFileTypeCircuit, ""));
  ASSERT_NE(user, nullptr);
  QApplication::processEvents();
  user->TextArea().SetText("* typed by the user\r\n");
  // Cleared after the text is set, so that the last check tells only whether the failed append
  // marked the window as modified.
  user->SetModified(false);
  FilterDesign d = SallenKey();
  d.saveTo = 2;
  d.resistors.exact = 0;
  d.resistors.path = folder.Path("decades.res");
  // The list holds just 1 and 10, so the resistors the circuit needs find no close value and the
  // build fails. The temporary stream closes at the end of the statement, before LoadValueFile
  // reads the file.
  std::ofstream(d.resistors.path) << "Digits\n1\nMultipliers\n1\n10\n";
  d.resistors.LoadValueFile();
  // The append goes to the active window, so the test means something only if that is the user's.
  ASSERT_EQ(Active(), user);
  EXPECT_EQ(DesignFilter(d, windows.get(), true), 15055);
  QApplication::processEvents();
  EXPECT_TRUE(WindowList::Get().IsListed(user));
  EXPECT_EQ(std::string(user->TextArea().Text()), "* typed by the user\r\n");
  EXPECT_EQ(user->Circuit().objects.Count(), 0);
  EXPECT_FALSE(user->IsModified());
}

}  // namespace
}  // namespace filter
