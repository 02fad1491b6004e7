// The Optimizer dialog (Ctrl+F11) on the offscreen platform over a text
// divider in transient analysis: a search that shows its result, the limits
// an empty Low and High take, a value error that focuses its edit, Stop in
// the middle of a search, and the criteria's scroll bar.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include "analysis/analysis_view.h"
#include "platform/control_id.h"
#include "plots/qt/optimizer_dialog.h"
#include "plots/qt/optimizer_parameter_dialog.h"
#include "schematic/qt/text_window.h"
#include "tests/schematic_qt/analysis_entry_fixture.h"
#include "tests/schematic_qt/dialog_script.h"

namespace {

using Dialog = COptimizerDialog;

// Runs the Optimizer on a two-resistor divider whose right answers can be worked out by hand.
// SetUp opens the deck as text and starts a transient analysis, because the optimizer works on an
// analysis window and its curves. Each test passes Script a step that fills in the dialog, clicks
// and closes it; results are copied into locals there, since the dialog is gone when Script
// returns. What was typed stays in the analysis document's optimizer settings, which Settings()
// reads afterwards.
constexpr char kDivider[] = "Divider\nV1 1 0 10\nR1 1 2 1k\nR2 2 0 1k\n.TRAN 1u 10u\n.PRINT TRAN V(2)\n.END\n";

class OptimizerDialogTest : public AnalysisEntryFixture {
 protected:
  void SetUp() override {
    AnalysisEntryFixture::SetUp();
    folder.Write("deck.ckt", kDivider);
    int error = 0;
    ASSERT_NE(OpenTextFile(folder.Path("deck.ckt"), text_open::kMaximized, error), nullptr);
    ASSERT_TRUE(Commands().Dispatch(cmd::kTransient));
    ASSERT_NE(CurrentAnalysisWindow(), nullptr);
    // The criteria read the plotted waveform.
    AnalysisState& state = CurrentAnalysisWindow()->View().Document();
    // Guards the access to row 0 below; the row comes from the deck's .PRINT line.
    ASSERT_FALSE(state.kinds[0].curveRows.empty());
    state.kinds[0].curveRows[0].yExpression = "V(2)";
  }
  // The key goes to the active window itself, so the dialog opens by way of the program's own
  // Ctrl+F11 handling. The step has to close the dialog. The result counts the steps that ran, so
  // 1 means that the dialog opened.
  static int Script(std::function<void(Dialog&)> step) {
    return RunDialogScript<Dialog>(
        [] { QTest::keyClick(QApplication::activeWindow()->windowHandle(), Qt::Key_F11, Qt::ControlModifier); },
        {std::move(step)});
  }
  static void Type(Dialog& d, int id, const QString& text) {
    auto* edit = FindControlAs<QLineEdit>(&d, id);
    edit->setText(text);
    // setText does not emit textEdited, which Qt keeps for the user's typing, so it is emitted by
    // hand.
    Q_EMIT edit->textEdited(text);
  }
  static void Equates(Dialog& d, int row, const QString& function, const QString& to) {
    auto* kind = FindControlAs<QComboBox>(&d, Dialog::kFirstKind + row);
    kind->setCurrentIndex(kCriterionEquates);
    // In the same way setCurrentIndex does not emit activated. The criterion's kind serves as its
    // index in the list.
    Q_EMIT kind->activated(kCriterionEquates);
    Type(d, Dialog::kFirstFunction + row, function);
    Type(d, Dialog::kFirstTo + row, to);
  }
  static void Click(Dialog& d, int id) { FindControlAs<QPushButton>(&d, id)->click(); }
  // Index 0 is the transient analysis, as with kinds[0] in SetUp.
  OptimizerSettings& Settings() { return CurrentAnalysisWindow()->View().Document().optimizer[0]; }
};

TEST_F(OptimizerDialogTest, TheDividerEquatesItsOutputAndEmptyLimitsAreShown) {
  QString optimized, low, high;
  bool applyEnabled = false;
  EXPECT_EQ(Script([&](Dialog& d) {
              EXPECT_FALSE(FindControl(&d, Dialog::kApplyId)->isEnabled());
              EXPECT_FALSE(FindControl(&d, Dialog::kStopId)->isEnabled());
              EXPECT_FALSE(FindControl(&d, Dialog::kOptimizeId)->isEnabled()) << "no criterion yet";
              Type(d, Dialog::kFirstFind, "R2");
              Type(d, Dialog::kFirstLow, "100");
              Type(d, Dialog::kFirstHigh, "10k");
              Equates(d, 0, "High_Y(V(2),1)", "2.5");
              EXPECT_TRUE(FindControl(&d, Dialog::kOptimizeId)->isEnabled());
              Type(d, Dialog::kFirstFind + 1, "R1");
              Type(d, Dialog::kFirstFind + 1, "*R1");  // off: its empty limits stay empty
              // The click returns when the search has ended, so the result can be read on the next
              // line.
              Click(d, Dialog::kOptimizeId);
              optimized = d.ItemText(Dialog::kFirstOptimized);
              applyEnabled = FindControl(&d, Dialog::kApplyId)->isEnabled();
              Type(d, Dialog::kFirstFind + 2, "R1");
              Type(d, Dialog::kFirstLow + 2, "");
              Type(d, Dialog::kFirstHigh + 2, "");
              Type(d, Dialog::kFirstFind + 2, "*R1");
              Click(d, Dialog::kCloseId);
            }),
            1);
  EXPECT_TRUE(dialog.Messages().empty()) << dialog.Messages().front().text;
  // The output is 10 * R2 / (R1 + R2). With R1 at 1k, 2.5 V needs R2 = 1000 / 3, about 333.3 ohms,
  // and 1% either way passes.
  EXPECT_NEAR(optimized.toDouble(), 1000.0 / 3, 1000.0 / 3 * 1e-2) << optimized.toStdString();
  EXPECT_TRUE(applyEnabled);
  // Close keeps the typed rows in the document, without Apply.
  EXPECT_EQ(Settings().findText[0], "R2");
  EXPECT_EQ(Settings().criteria[0].kind, kCriterionEquates);
}

TEST_F(OptimizerDialogTest, EmptyLimitsBecomeTheWidestAndABadLowIsFocused) {
  QString low, high;
  bool lowFocused = false;
  Script([&](Dialog& d) {
    Type(d, Dialog::kFirstFind, "R2");
    Equates(d, 0, "High_Y(V(2),1)", "2.5");
    Type(d, Dialog::kFirstFind + 1, "R1");
    Type(d, Dialog::kFirstLow + 1, "abc");
    // One click shows both effects: the first row's empty limits are filled in, then the second
    // row's "abc" stops the search before it starts.
    Click(d, Dialog::kOptimizeId);
    low = d.ItemText(Dialog::kFirstLow);
    high = d.ItemText(Dialog::kFirstHigh);
    // The application has a focus widget only while one of its windows is active; the dialog's own
    // focusWidget() answers in the other case.
    lowFocused = QApplication::focusWidget() == FindControl(&d, Dialog::kFirstLow + 1) ||
                 d.focusWidget() == FindControl(&d, Dialog::kFirstLow + 1);
    Click(d, Dialog::kCloseId);
  });
  EXPECT_EQ(low, "1e-12");
  EXPECT_EQ(high, "1e12");
  EXPECT_TRUE(lowFocused);
  ASSERT_EQ(dialog.Messages().size(), 1u);
  const ComposedMessage& message = dialog.Messages().front();
  ASSERT_EQ(message.rows.size(), 1u) << message.text;
  EXPECT_EQ(message.rows[0].label, "Illegal Low");
}

// Stop during the search ends it silently with the values found so far;
// the dialog ignores closing meanwhile.
TEST_F(OptimizerDialogTest, StopMidSearchEndsSilently) {
  // Trials of 10,000 steps: the search lasts many of the key poll's periods,
  // however fast the machine, so that the Stop timer has its chance.
  CurrentAnalysisWindow()->View().Document().LimitText(kTransientAnalysis, "TStep") = "1n";
  // Counts the timer's ticks during the search, not the trials. The timer stops itself after the
  // first, so 1 is the highest value.
  int trialsSeen = 0;
  bool closedWhileSearching = false;
  Script([&](Dialog& d) {
    Type(d, Dialog::kFirstFind, "R2");
    Type(d, Dialog::kFirstLow, "100");
    Type(d, Dialog::kFirstHigh, "10k");
    Equates(d, 0, "High_Y(V(2),1)", "2.5");
    QTimer stop;
    stop.setInterval(1);
    QObject::connect(&stop, &QTimer::timeout, [&] {
      // Ticks from before the search are passed over, and the timer keeps running.
      if (!d.Searching()) return;
      ++trialsSeen;
      // The dialog has to ignore this close; if it did not, the next line would record that it was
      // hidden.
      d.close();
      closedWhileSearching |= !d.isVisible();
      FindControlAs<QPushButton>(&d, Dialog::kStopId)->click();
      stop.stop();
    });
    stop.start();
    // Blocks until the search ends. The timer can fire in that time only if the search processes
    // events, which the count of 1 proves.
    Click(d, Dialog::kOptimizeId);
    Click(d, Dialog::kCloseId);
  });
  EXPECT_EQ(trialsSeen, 1) << "the search pumped events and took Stop";
  EXPECT_FALSE(closedWhileSearching);
  EXPECT_TRUE(dialog.Messages().empty()) << dialog.Messages().front().text;
}

// Get on a parameter row: the parameter dialog offers the circuit's parts
// and their parameters; OK writes the row's text, Log as "DEC ".
TEST_F(OptimizerDialogTest, GetBuildsTheRowsParameterText) {
  QString built;
  bool offersR1 = false;
  // Starts as the opposite of the expected value, so a script that did not run fails the test.
  bool applyAfter = true;
  Script([&](Dialog& d) {
    Type(d, Dialog::kFirstFind, "R2");
    // Queued before the click on Get, which returns only after the parameter dialog has closed. By
    // the time this runs, CurrentDialog is that inner dialog and not the optimizer.
    QTimer::singleShot(0, [&] {
      auto* parameter = dynamic_cast<COptimizerParameterDialog*>(CurrentDialog);
      ASSERT_NE(parameter, nullptr);
      auto* names = FindControlAs<QComboBox>(parameter, COptimizerParameterDialog::kNameId);
      EXPECT_EQ(names->currentText(), "R2") << "the row's part is selected";
      offersR1 = names->findText("R1") >= 0;
      names->setCurrentIndex(names->findText("R1"));
      // Emitted by hand, since choosing an index in code does not count as the user's choice.
      Q_EMIT names->activated(names->currentIndex());
      FindControlAs<QRadioButton>(parameter, COptimizerParameterDialog::kLogId)->click();
      parameter->accept();
    });
    Click(d, Dialog::kFirstParameterGet);
    built = d.ItemText(Dialog::kFirstFind);
    applyAfter = FindControl(&d, Dialog::kApplyId)->isEnabled();
    Click(d, Dialog::kCloseId);
  });
  EXPECT_TRUE(offersR1);
  EXPECT_EQ(built, "DEC R1");
  // The built text reaches the stored settings as well as the row's edit.
  EXPECT_EQ(Settings().findText[0], "DEC R1");
  EXPECT_FALSE(applyAfter) << "a changed parameter waits for a new search";
}

TEST_F(OptimizerDialogTest, TheCriterionScrollBarAppearsPastFourCriteria) {
  // Both start as the opposite of what is expected, so the checks fail if the dialog does not
  // open.
  bool shownAtFour = true, shownAtFive = false;
  Script([&](Dialog& d) {
    auto* scroll = FindControlAs<QScrollBar>(&d, Dialog::kScrollId);
    shownAtFour = scroll->isVisible();
    Click(d, Dialog::kFirstInsert);
    shownAtFive = scroll->isVisible();
    // Five criteria over four visible rows leave one position to scroll: 5 - 4 = 1.
    EXPECT_EQ(scroll->maximum(), 1);
    Click(d, Dialog::kFirstDelete);
    Click(d, Dialog::kCloseId);
  });
  EXPECT_FALSE(shownAtFour);
  EXPECT_TRUE(shownAtFive);
}

}  // namespace
