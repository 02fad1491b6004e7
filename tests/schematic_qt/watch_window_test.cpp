// The watch window and the Breakpoints dialog over the RC step (tau = 1 ms)
// on the offscreen platform: Watch tiles the windows, an expression typed on
// the trailing row shows its value, WATCH comments of the text show theirs
// after the run, and a breakpoint set in the dialog pauses the run at its
// first true point with the watch window refreshed.

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <functional>

#include "analysis/analysis_view.h"
#include "analysis/run_state.h"
#include "core/status_sink.h"
#include "devices/device_families.h"
#include "engine/run_keys.h"
#include "expr/expression_engine.h"
#include "expr/run_variables.h"
#include "platform/control_id.h"
#include "plots/qt/analysis_window.h"
#include "plots/qt/breakpoint_dialog.h"
#include "plots/qt/watch_window.h"
#include "schematic/qt/analysis_entry.h"
#include "schematic/qt/text_window.h"
#include "shell/command_ids.h"
#include "shell/frame_geometry.h"
#include "shell/qt/document_frame.h"
#include "shell/recording_draw_context.h"
#include "tests/schematic_qt/analysis_entry_fixture.h"

namespace {

constexpr int kTransient = 17600;
constexpr int kExitAnalysis = 17143;

class WatchWindowTest : public AnalysisEntryFixture {
 protected:
  // rc_step with a WATCH comment, in analysis.
  TextWindowView* EnterRcStep() {
    folder.Write("watched.ckt", TempFolder::Read(Example("rc_step.ckt")) + "* WATCH(V(OUT))\n");
    int error = 0;
    auto* text = dynamic_cast<TextWindowView*>(OpenTextFile(folder.Path("watched.ckt"), text_open::kMaximized, error));
    if (text == nullptr || !Commands().Dispatch(kTransient) || CurrentAnalysisWindow() == nullptr) return nullptr;
    return text;
  }
  static AnalysisView& View() { return CurrentAnalysisWindow()->View(); }
  static QString Cell(int row, int column) {
    const QTableWidgetItem* item = WatchWindow()->List()->item(row, column);
    return item != nullptr ? item->text() : QString("(none)");
  }
  // Types an expression on the row as a user would end an edit there.
  static void Type(int row, const QString& text) {
    WatchWindow()->List()->item(row, 0)->setText(text);
    QApplication::processEvents();
  }
};

QRect RectOf(const Rect& r) { return QRect(r.left, r.top, Width(r), Height(r)); }

TEST_F(WatchWindowTest, WatchTilesTheWindowsAndShowsValues) {
  TextWindowView* text = EnterRcStep();
  ASSERT_NE(text, nullptr) << (dialog.Messages().empty() ? "" : dialog.Messages().front().text);
  ASSERT_TRUE(Commands().Dispatch(cmd::kRun));
  QApplication::processEvents();
  ASSERT_TRUE(Commands().Dispatch(cmd::kWatch));
  QApplication::processEvents();
  CWatchDraw* watch = WatchWindow();
  ASSERT_NE(watch, nullptr);
  EXPECT_EQ(watch->Frame()->windowTitle(), "Watch");
  const QSize client = watch->Frame()->mdiArea()->viewport()->size();
  const WatchLayout layout = ArrangeWatch(Rect{0, 0, client.width(), client.height()});
  EXPECT_EQ(watch->Frame()->geometry(), RectOf(layout.watch)) << "the lower left quarter";
  EXPECT_EQ(text->Frame()->geometry(), RectOf(layout.circuit)) << "the upper left";
  EXPECT_EQ(CurrentAnalysisWindow()->Frame()->geometry(), RectOf(layout.analysis)) << "the right half";

  ASSERT_EQ(watch->List()->rowCount(), 1) << "only the trailing row";
  Type(0, " V(OUT) ");
  ASSERT_EQ(watch->List()->rowCount(), 2);
  EXPECT_EQ(Cell(0, 0), "V(OUT)");
  // 1 - exp(-3) at the run's end, within the integration's 0.1 mV.
  ASSERT_TRUE(Cell(0, 1).endsWith('m')) << Cell(0, 1).toStdString();
  EXPECT_NEAR(Cell(0, 1).chopped(1).toDouble(), 1e3 * (1 - std::exp(-3.0)), 0.1);
  EXPECT_EQ(watch->List()->currentRow(), 1) << "the next row is selected";
  Type(1, "V(OUT");
  EXPECT_EQ(Cell(1, 1), "error");
  Type(1, "   ");
  EXPECT_EQ(watch->List()->rowCount(), 2) << "blanks on a row delete it";
  EXPECT_EQ(View().Document().watch[0].expressions, (std::vector<std::string>{"V(OUT)"}));

  const int width = watch->List()->viewport()->width();
  EXPECT_EQ(watch->List()->columnWidth(0), static_cast<int>(80.5 * width * 0.01)) << "80 % for the expressions";
  ASSERT_TRUE(Commands().Dispatch(cmd::kWatch));
  EXPECT_EQ(WatchWindow(), watch) << "a second Watch only tiles";

  // The text's WATCH comment shows the value of the run's last point.
  RecordingDrawContext dc;
  text->TextArea().Paint(dc, 0, text->TextArea().Rows());
  std::string shown;
  for (const DrawRecord& record : dc.Records())
    if (record.primitive == "TextOut") shown += record.text;
  EXPECT_NE(shown.find("*V(OUT)=" + Cell(0, 1).toStdString()), std::string::npos) << shown;

  ASSERT_TRUE(Commands().Dispatch(kExitAnalysis));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QApplication::processEvents();
  EXPECT_EQ(WatchWindow(), nullptr) << "it closes with the analysis";
}

TEST_F(WatchWindowTest, DialogBreakpointPausesTheRunWithTheWatchRefreshed) {
  ASSERT_NE(EnterRcStep(), nullptr);
  ASSERT_TRUE(Commands().Dispatch(cmd::kWatch));
  QApplication::processEvents();
  Type(0, "V(OUT)");

  {
    CBreakpointDlg dialog(View());
    dialog.show();
    QApplication::processEvents();
    auto* edit = FindControlAs<QLineEdit>(&dialog, CBreakpointDlg::kEditId);
    auto* list = FindControlAs<QListWidget>(&dialog, CBreakpointDlg::kListId);
    ASSERT_NE(edit, nullptr);
    ASSERT_NE(list, nullptr);
    QTest::keyClicks(edit, "T>0");
    ASSERT_EQ(list->count(), 2) << "typed on the trailing row: a new breakpoint";
    EXPECT_EQ(list->item(0)->checkState(), Qt::Checked) << "checked at once";
    list->setCurrentRow(1);
    QTest::keyClicks(edit, "V(OUT)>0.5");
    list->setCurrentRow(0);
    list->item(0)->setCheckState(Qt::Unchecked);  // toggled on the selected row
    dialog.accept();
  }
  const BreakpointList& breakpoints = View().Document().breakpoints[0];
  EXPECT_EQ(breakpoints.texts, (std::vector<std::string>{"T>0", "V(OUT)>0.5"}));
  EXPECT_EQ(breakpoints.checks, (std::vector<std::uint8_t>{0, 1})) << "OK takes every row's box";

  // At the pause: the time, the prompt and the watch row; then Esc.
  double pausedAt = -1;
  QString status, value;
  // The run lets timers fire as it goes: the check waits for the pause.
  std::function<void()> atPause;
  atPause = [&] {
    if (!AnalysisRun.Paused) {
      QTimer::singleShot(1, atPause);
      return;
    }
    pausedAt = gRunVariables.time;
    status = QString::fromStdString(ShownStatusText());
    value = Cell(0, 1);
    RunKeys.LastRunKey = kEscapeKey;
  };
  QTimer::singleShot(0, atPause);
  ASSERT_TRUE(Commands().Dispatch(cmd::kRun));
  QApplication::processEvents();
  RunKeys = RunKeyState();
  // V(OUT) passes 0.5 V at ln 2 ms; the run stops at the next point it takes.
  EXPECT_GE(pausedAt, std::log(2.0) * 1e-3);
  EXPECT_LT(pausedAt, 0.75e-3);
  EXPECT_EQ(status, "Hit Ctrl+SPACE to continue.");
  ASSERT_TRUE(value.endsWith('m')) << value.toStdString();
  EXPECT_NEAR(value.chopped(1).toDouble(), 1e3 * (1 - std::exp(-pausedAt * 1e3)), 0.5)
      << "the watch shows the paused point: " << value.toStdString();
}

}  // namespace
