// The analysis tool dialogs on the offscreen platform: which command opens
// which dialog and when, from its menu command and from its key; then the
// Stepping, Monte Carlo, DSP and Global Settings dialogs' rules on a text
// circuit in analysis mode.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <functional>

#include "analysis/analysis_view.h"
#include "analysis/global_settings.h"
#include "engine/simulator_options.h"
#include "platform/control_id.h"
#include "platform/dialog_base.h"
#include "plots/qt/dsp_parameters_dialog.h"
#include "plots/qt/global_settings_dialog.h"
#include "plots/qt/monte_carlo_dialog.h"
#include "plots/qt/stepping_dialog_window.h"
#include "schematic/qt/text_window.h"
#include "shell/preferences_file.h"
#include "tests/schematic_qt/analysis_entry_fixture.h"

namespace {

// Opens the analysis tool dialogs from commands, keys and a run, and also builds them directly on
// a view to test their fields. OpenedBy does the first: a timer finds the open dialog, acts on it
// and reports its template. The direct tests enter transient analysis, change controls and end
// with accept or reject, then compare the document's state, which is where OK writes. Global
// settings lie outside the document and are put back by the test that changes them.
class AnalysisToolDialogsTest : public AnalysisEntryFixture {
 protected:
  // The text circuit in transient analysis mode; its view.
  AnalysisView* EnterTransient(const std::string& example = "rc_step.ckt") {
    // Null stands for each way this can fail, so callers assert on the result before they use the
    // view.
    int error = 0;
    if (OpenTextFile(Example(example), text_open::kMaximized, error) == nullptr) return nullptr;
    // A dispatched command is not enough: the analysis window has to exist before its view can be
    // taken.
    if (!Commands().Dispatch(cmd::kTransient) || CurrentAnalysisWindow() == nullptr) return nullptr;
    return &CurrentAnalysisWindow()->View();
  }
  // The template of the dialog that the trigger opened (0: none); the
  // dialog is acted on, by default cancelled.
  static int OpenedBy(const std::function<void()>& trigger,
                      std::function<void(CDialog2&)> act = [](CDialog2& d) { d.reject(); }) {
    // Zero remains when nothing opens, which is the expected result for a disabled command.
    int opened = 0;
    // Keys reach the window through the event queue: the dialog is looked
    // for until it has opened and been acted on, or the queue ran dry.
    QTimer poll;
    // A modal dialog keeps the trigger from returning until it closes, so the timer has to be
    // running beforehand to reach the dialog from inside its event loop.
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&opened, &poll, act] {
      // The cast gives null both when no dialog is open and when the open one is of another type;
      // either way the next tick looks again.
      auto* dialog = dynamic_cast<CDialog2*>(CurrentDialog);
      if (dialog == nullptr) return;
      // Stopping before acting keeps a further tick from acting twice, should the action itself
      // process events.
      poll.stop();
      opened = dialog->TemplateId();
      act(*dialog);
    });
    poll.start();
    trigger();
    // The wait is at most 20 turns of 5 ms, about 100 ms, and ends as soon as the timer has
    // stopped itself. A trigger that opens nothing uses all of it.
    for (int i = 0; i < 20 && poll.isActive(); ++i) QTest::qWait(5);
    poll.stop();
    return opened;
  }
  int ByCommand(int command, std::function<void(CDialog2&)> act = [](CDialog2& d) { d.reject(); }) {
    return OpenedBy([command] { Commands().Dispatch(command); }, std::move(act));
  }
  int ByKey(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    // The key goes to the native window handle rather than to a widget, so it takes Qt's shortcut
    // handling as a real key press does.
    return OpenedBy([this, key, modifiers] { QTest::keyClick(Frame().windowHandle(), key, modifiers); });
  }
  static AnalysisKindState& Kind(AnalysisView& view) {
    // This is a reference into the document, picked by the view's kind at the time of the call; a
    // later change of kind does not move it.
    return view.Document().kinds[static_cast<std::size_t>(view.analysisKind)];
  }
};

struct Reach {
  int command;
  int dialog;
  Qt::Key key;  // Qt::Key_unknown: no key
  Qt::KeyboardModifiers modifiers;
  bool outsideAnalysis;  // enabled with no analysis open
};

// Global Settings alone may open without an analysis. The two entries without a key are tested by
// command only.
const Reach kReach[] = {
    {cmd::kStepping, CSteppingDialog::kTemplateId, Qt::Key_F11, Qt::NoModifier, false},
    {cmd::kMonteCarloOptions, CMonteCarloDialog::kTemplateId, Qt::Key_unknown, Qt::NoModifier, false},
    {cmd::kDspParameters, CDspParametersDialog::kTemplateId, Qt::Key_unknown, Qt::NoModifier, false},
    {cmd::kGlobalSettings, CGlobalSettingsDialog::kTemplateId, Qt::Key_G, Qt::ControlModifier | Qt::ShiftModifier, true},
};

TEST_F(AnalysisToolDialogsTest, EachCommandOpensItsDialogExactlyWhenItsRuleEnablesIt) {
  int error = 0;
  ASSERT_NE(OpenTextFile(Example("rc_step.ckt"), text_open::kMaximized, error), nullptr);
  for (const Reach& r : kReach) {
    SCOPED_TRACE(r.command);
    // A circuit is open here but no analysis, so three commands must be disabled, and dispatching
    // them anyway or pressing their key must open nothing.
    EXPECT_EQ(Commands().IsEnabled(r.command), r.outsideAnalysis);
    EXPECT_EQ(ByCommand(r.command), r.outsideAnalysis ? r.dialog : 0);
    if (r.key != Qt::Key_unknown) EXPECT_EQ(ByKey(r.key, r.modifiers), r.outsideAnalysis ? r.dialog : 0);
  }
  // The same table is run again inside the analysis, where each entry has to open its dialog.
  ASSERT_TRUE(Commands().Dispatch(cmd::kTransient));
  ASSERT_NE(CurrentAnalysisWindow(), nullptr);
  for (const Reach& r : kReach) {
    SCOPED_TRACE(r.command);
    EXPECT_TRUE(Commands().IsEnabled(r.command));
    EXPECT_EQ(ByCommand(r.command), r.dialog);
    if (r.key != Qt::Key_unknown) EXPECT_EQ(ByKey(r.key, r.modifiers), r.dialog);
  }
  // The limits window's Stepping button posts F11's command.
  Commands().Dispatch(cmd::kLimits);
  QApplication::processEvents();
  QWidget* limits = QApplication::activeWindow();
  // The button is looked for in the analysis window first and in the active window second, so the
  // test holds wherever the limits are shown.
  auto* stepping = FindControlAs<QPushButton>(CurrentAnalysisWindow()->Frame()->window(), 17115);
  if (stepping == nullptr) stepping = FindControlAs<QPushButton>(limits, 17115);
  ASSERT_NE(stepping, nullptr);
  // The click only posts the command, so events are processed inside the trigger for the dialog to
  // open while the timer is looking.
  EXPECT_EQ(OpenedBy([stepping] { stepping->click(); QApplication::processEvents(); }), CSteppingDialog::kTemplateId);
}

TEST_F(AnalysisToolDialogsTest, SteppingTabsPageRulesOkAndCancel) {
  AnalysisView* view = EnterTransient();
  ASSERT_NE(view, nullptr);
  AnalysisKindState& kind = Kind(*view);
  // Monte Carlo starts switched on, so that the effect of OK, and the lack of one on Cancel, can
  // be seen. The low bits hold 1, which has to survive both.
  kind.monteCarlo = kMonteCarloOn | 1;
  kind.stepSlots[6].name = "R1";
  kind.stepSlots[6].param = "Value";
  // Slots count from 0 and tabs are labelled from 1: slot 6 is the tab that begins with 7:, and
  // the dialog has to open on it.
  view->stepping.faultySlot = 6;  // a run refused slot 7
  {
    CSteppingDialog dialog(*view);
    auto* tabs = FindControlAs<QTabBar>(&dialog, CSteppingDialog::kTabsId);
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->count(), kStepSlotCount);
    EXPECT_EQ(tabs->currentIndex(), 6);
    EXPECT_TRUE(tabs->tabText(6).startsWith("7:")) << tabs->tabText(6).toStdString();
    // An unused slot shows its number with no name after it.
    EXPECT_EQ(tabs->tabText(11), "12:");
    EXPECT_FALSE(FindControl(&dialog, CSteppingDialog::kSymbolicId)->isEnabled()) << "the deck has no symbols";

    // List greys To and Step and relabels From; back again they come back
    // with their texts.
    dialog.SetItemText(CSteppingDialog::kToId, "3k");
    FindControlAs<QRadioButton>(&dialog, CSteppingDialog::kListId)->click();
    EXPECT_FALSE(FindControl(&dialog, CSteppingDialog::kToId)->isEnabled());
    EXPECT_FALSE(FindControl(&dialog, CSteppingDialog::kStepId)->isEnabled());
    EXPECT_EQ(dialog.ItemText(CSteppingDialog::kFromLabelId), "&List");
    FindControlAs<QRadioButton>(&dialog, CSteppingDialog::kLinearId)->click();
    EXPECT_TRUE(FindControl(&dialog, CSteppingDialog::kToId)->isEnabled());
    EXPECT_EQ(dialog.ItemText(CSteppingDialog::kFromLabelId), "&From");
    EXPECT_EQ(dialog.ItemText(CSteppingDialog::kToId), "3k");

    // On is chosen before the reject, so Cancel has both a changed switch and a changed text to
    // discard.
    FindControlAs<QRadioButton>(&dialog, CSteppingDialog::kOnId)->click();
    dialog.reject();
  }
  EXPECT_EQ(kind.monteCarlo, kMonteCarloOn | 1) << "Cancel changes nothing";
  EXPECT_EQ(kind.stepSlots[6].flags & kStepEnabled, 0);
  EXPECT_EQ(kind.stepSlots[6].to, "");

  // A second dialog on the same view shows what the first one left behind: the tab is kept, while
  // the slot's values are as they were.
  CSteppingDialog dialog(*view);
  EXPECT_EQ(FindControlAs<QTabBar>(&dialog, CSteppingDialog::kTabsId)->currentIndex(), 6) << "the tab shown last";
  auto* names = FindControlAs<QComboBox>(&dialog, CSteppingDialog::kNameId);
  EXPECT_GE(names->findText("R1"), 0) << "the parts of the netlist are offered";
  EXPECT_EQ(names->currentText(), "R1");
  // A valid linear range goes in before OK: from 1k to 3k by 1k, or three values.
  dialog.SetItemText(CSteppingDialog::kFromId, "1k");
  dialog.SetItemText(CSteppingDialog::kToId, "3k");
  dialog.SetItemText(CSteppingDialog::kStepId, "1k");
  FindControlAs<QRadioButton>(&dialog, CSteppingDialog::kOnId)->click();
  dialog.accept();
  EXPECT_EQ(kind.monteCarlo, 1) << "a slot on switches Monte Carlo off";
  // On, linear and component are the only flags expected, so the comparison is for the exact value
  // rather than for one bit.
  EXPECT_EQ(kind.stepSlots[6].flags, kStepEnabled | kStepLinear | kStepComponent);
  EXPECT_EQ(kind.stepSlots[6].to, "3k");
}

TEST_F(AnalysisToolDialogsTest, MonteCarloOnClearsEverySlotAndGetInsertsAtTheCaret) {
  AnalysisView* view = EnterTransient();
  ASSERT_NE(view, nullptr);
  AnalysisKindState& kind = Kind(*view);
  // Each slot starts enabled, so the loop at the end can show that OK cleared them all and not
  // just the first.
  for (StepSlot& slot : kind.stepSlots) slot.flags |= kStepEnabled;
  kind.monteCarloPerformance = "A()";
  // The hook takes the place of the step that builds a performance call, so Get has a fixed text
  // to insert and needs no input.
  BuildPerformanceCall = [](AnalysisView&) { return std::optional<std::string>("Fall_Time(V(OUT))"); };
  CMonteCarloDialog dialog(*view);
  auto* report = FindControlAs<QLineEdit>(&dialog, CMonteCarloDialog::kReportId);
  // Position 2 lies between the parentheses of A(), so the inserted call becomes the argument
  // instead of replacing or following the text.
  report->setCursorPosition(2);
  FindControlAs<QPushButton>(&dialog, CMonteCarloDialog::kGetId)->click();
  EXPECT_EQ(report->text(), "A(Fall_Time(V(OUT)))");
  FindControlAs<QRadioButton>(&dialog, CMonteCarloDialog::kOnId)->click();
  FindControlAs<QRadioButton>(&dialog, CMonteCarloDialog::kWorstCaseId)->click();
  dialog.SetItemText(CMonteCarloDialog::kRunsId, " 10 ");
  dialog.accept();
  // The hook is global, so it is cleared before the checks and cannot reach a later test.
  BuildPerformanceCall = nullptr;
  // Worst case is stored as 3 in the low bits, next to the flag for On. The run count loses the
  // blanks around it.
  EXPECT_EQ(kind.monteCarlo, kMonteCarloOn | 3);
  EXPECT_EQ(kind.monteCarloRuns, "10");
  EXPECT_EQ(kind.monteCarloPerformance, "A(Fall_Time(V(OUT)))");
  for (const StepSlot& slot : kind.stepSlots) EXPECT_EQ(slot.flags & kStepEnabled, 0);
}

// A report that does not compile stops the run and opens the options.
TEST_F(AnalysisToolDialogsTest, AReportThatDoesNotCompileOpensTheOptions) {
  AnalysisView* view = EnterTransient();
  ASSERT_NE(view, nullptr);
  AnalysisKindState& kind = Kind(*view);
  kind.monteCarlo = kMonteCarloOn | 1;
  kind.monteCarloRuns = "3";
  // The name is unknown and the parentheses are left open, so the expression cannot compile.
  kind.monteCarloPerformance = "NOSUCHFUNCTION((";
  // The default action cancels the options dialog, which lets the run command return.
  EXPECT_EQ(OpenedBy([] { Commands().Dispatch(cmd::kRun); }), CMonteCarloDialog::kTemplateId);
}

TEST_F(AnalysisToolDialogsTest, DspInAcLeavesTheLowerLimitEmptyAndGreyed) {
  AnalysisView* view = EnterTransient();
  ASSERT_NE(view, nullptr);
  {
    // This local dialog hides the fixture's member of the same name. The block closes it before
    // the run below, which has to open one of its own.
    CDspParametersDialog dialog(*view);
    EXPECT_TRUE(FindControl(&dialog, CDspParametersDialog::kLowerId)->isEnabled());
    EXPECT_EQ(dialog.ItemText(CDspParametersDialog::kPointsId), "1024");
    EXPECT_EQ(dialog.ItemText(CDspParametersDialog::kUpperLabelId), "Upper Time Limit");
    // Blanks are removed inside the number as well as around it, so this is stored as 1000. That
    // lies between 512 and 1024 and is no power of 2, which makes the run refuse it.
    dialog.SetItemText(CDspParametersDialog::kPointsId, " 10 00 ");
    FindControlAs<QRadioButton>(&dialog, CDspParametersDialog::kOnId)->click();
    dialog.accept();
  }
  EXPECT_EQ(view->Document().dsp[0].points, "1000");
  EXPECT_EQ(view->Document().dsp[0].status, 1);
  // Points 1000 with DSP on: the run reports 10155 and opens the dialog.
  EXPECT_EQ(OpenedBy([] { Commands().Dispatch(cmd::kRun); }), CDspParametersDialog::kTemplateId);
  // Outside the block the name means the fixture's message recorder again, so this checks the
  // error that the run reported.
  ASSERT_FALSE(dialog.Messages().empty());
  EXPECT_NE(dialog.Messages().back().text.find("power of 2"), std::string::npos) << dialog.Messages().back().text;

  // Setting the kind directly gives the dialog its AC rules without running an AC analysis.
  view->analysisKind = kAcAnalysis;
  CDspParametersDialog ac(*view);
  EXPECT_FALSE(FindControl(&ac, CDspParametersDialog::kLowerId)->isEnabled());
  EXPECT_EQ(ac.ItemText(CDspParametersDialog::kLowerId), "");
  EXPECT_EQ(ac.ItemText(CDspParametersDialog::kUpperLabelId), "Upper Frequency Limit");
  // The kind is put back because teardown still has to leave the transient analysis that is open.
  view->analysisKind = kTransientAnalysis;
}

// The index found here serves both the options table and GlobalSettingTexts, which share one
// order. Callers convert it to an unsigned index at once, so the name has to be in the table; -1
// would not be a usable row.
int RowOf(std::string_view name) {
  const auto rows = SimulatorOptionsTable();
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (rows[i].name == name) return static_cast<int>(i);
  return -1;
}

TEST_F(AnalysisToolDialogsTest, GlobalSettingsHoldBackInAnalysisCancelAndWriteOnOk) {
  const auto rows = SimulatorOptionsTable();
  // The defaults are filled in first, so the copy taken next does not depend on what an earlier
  // test left in the global texts.
  FillGlobalSettingDefaults(1);
  const auto before = GlobalSettingTexts;
  {
    CGlobalSettingsDialog dialog;
    dialog.show();
    // Power Default changes only the dialog's controls, here GMIN to 1n and the method to Gear.
    // The globals must stay as they were until OK.
    FindControlAs<QPushButton>(&dialog, CGlobalSettingsDialog::kPowerDefaultId)->click();
    EXPECT_EQ(dialog.ItemText(rows[static_cast<std::size_t>(RowOf("GMIN"))].controlId), "1n");
    EXPECT_TRUE(FindControlAs<QRadioButton>(&dialog, CGlobalSettingsDialog::kGearId)->isChecked());
    dialog.reject();
  }
  EXPECT_EQ(GlobalSettingTexts, before) << "Power Default then Cancel changes nothing";
  EXPECT_EQ(IntegrationMethodSetting, 1);

  ASSERT_NE(EnterTransient(), nullptr);
  {
    CGlobalSettingsDialog dialog;
    dialog.show();
    // These four options and Power Default are greyed while an analysis is open, but RELTOL can
    // still be edited.
    for (const char* held : {"GMIN", "RMIN", "DIGFREQ", "DIGIOLVL"})
      EXPECT_FALSE(FindControl(&dialog, rows[static_cast<std::size_t>(RowOf(held))].controlId)->isEnabled()) << held;
    EXPECT_TRUE(FindControl(&dialog, rows[static_cast<std::size_t>(RowOf("RELTOL"))].controlId)->isEnabled());
    EXPECT_FALSE(FindControl(&dialog, CGlobalSettingsDialog::kPowerDefaultId)->isEnabled());
    dialog.SetItemText(rows[static_cast<std::size_t>(RowOf("RELTOL"))].controlId, " 2m ");
    dialog.accept();
  }
  EXPECT_EQ(GlobalSettingTexts[static_cast<std::size_t>(RowOf("RELTOL"))], "2m");
  // OK has to reach the preferences file as well as memory, so the file is read back from disk.
  const std::string preferences = TempFolder::Read(PreferencesPath());
  EXPECT_NE(preferences.find("[Global Settings]"), std::string::npos);
  EXPECT_NE(preferences.find("RELTOL=2m"), std::string::npos);
  // The changed RELTOL would otherwise stay in the global settings for the tests that follow, so
  // the defaults are filled in and applied again.
  FillGlobalSettingDefaults(1);
  ApplyGlobalSettingTexts(true);
}

}  // namespace
