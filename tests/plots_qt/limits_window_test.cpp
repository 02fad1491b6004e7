// The analysis limits window on the offscreen platform: its cell ids, the
// scrolling of a long grid, the wrapping Up and Down keys, cell texts that
// go into the curve rows when left and come back as typed, and a run
// error's focus.

#include <gtest/gtest.h>

#include <memory>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QGridLayout>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <QWidgetAction>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>

#include "analysis/analysis_view.h"
#include "analysis/curve_rows.h"
#include "analysis/limits_grid.h"
#include "analysis/limit_fields.h"
#include "analysis/limits_options.h"
#include "analysis/limits_prompts.h"
#include "platform/status_bar.h"
#include "platform/control_id.h"
#include "plots/qt/data_points_dialog.h"
#include "plots/qt/expand_dialog.h"
#include "plots/qt/expression_menu_popup.h"
#include "plots/qt/limits_option_strip.h"
#include "plots/qt/limits_window.h"
#include "plots/qt/qt_analysis_windows.h"

namespace {

class LimitsWindowTest : public ::testing::Test {
 protected:
  LimitsWindowTest() {
    view.analysisKind = kTransientAnalysis;
    for (int i = 0; i < 50; ++i) AddCurveRow(state, kTransientAnalysis, i - 1);
    window.show();
    QApplication::processEvents();
  }
  QLineEdit* Cell(int visibleRow, int column) {
    return FindControlAs<QLineEdit>(&window, CAnalysisLimitsWindow::kFirstCell + 100 * visibleRow + column);
  }
  std::vector<CurveRow>& Rows() { return state.kinds[kTransientAnalysis].curveRows; }

  AnalysisState state;
  AnalysisView view{state};
  CAnalysisLimitsWindow window{view, 10, nullptr};
};

TEST_F(LimitsWindowTest, FiftyRowsScrollByPagesOfNine) {
  auto* scroll = FindControlAs<QScrollBar>(&window, CAnalysisLimitsWindow::kScrollBar);
  ASSERT_NE(scroll, nullptr);
  EXPECT_EQ(scroll->minimum(), 0);
  EXPECT_EQ(scroll->maximum(), 40);
  EXPECT_EQ(scroll->pageStep(), 9);
  ASSERT_NE(Cell(9, 4), nullptr);
  EXPECT_EQ(Cell(10, 0), nullptr) << "ten visible rows";
  scroll->setValue(40);
  EXPECT_EQ(window.TopRow(), 40);
  Rows()[49].yExpression = "V(LAST)";
  window.Refresh();
  EXPECT_EQ(Cell(9, 2)->text(), "V(LAST)");
}

// A cell keeps what is typed to itself until it loses the focus (a refresh
// meanwhile leaves the typing alone); then the text goes into its curve row
// and the cell shows the stored form. Down out of the last visible row
// stores the typing in its own row before the grid scrolls.
TEST_F(LimitsWindowTest, CellsStoreTheirTextsWhenTheyLoseTheFocusAndShowThemBack) {
  window.FocusField(2, 1, kCellY);
  QTest::keyClicks(Cell(1, kCellY), "V(OUT)");
  EXPECT_NE(Rows()[1].yExpression, "V(OUT)") << "nothing stored while typing";
  EXPECT_FALSE(window.Changed());
  window.Refresh();
  EXPECT_EQ(Cell(1, kCellY)->text(), "V(OUT)") << "a refresh keeps the typing";
  window.FocusField(2, 1, kCellXRange);
  EXPECT_EQ(Rows()[1].yExpression, "V(OUT)");
  EXPECT_TRUE(window.Changed());
  QTest::keyClicks(Cell(1, kCellXRange), "10,1,2,5");
  window.FocusField(2, 1, kCellPlotGroup);
  window.Refresh();
  EXPECT_EQ(Cell(1, kCellXRange)->text(), "10,1,2,5");

  const std::string next = Rows()[10].yExpression;
  window.FocusField(2, 9, kCellY);
  QTest::keyClicks(Cell(9, kCellY), "V(NINE)");
  QTest::keyClick(Cell(9, kCellY), Qt::Key_Down);
  ASSERT_GT(window.TopRow(), 0) << "the grid scrolled";
  EXPECT_EQ(Rows()[9].yExpression, "V(NINE)");
  EXPECT_EQ(Rows()[10].yExpression, next);
  QTest::keyClicks(QApplication::focusWidget(), "V(TEN)");
  window.StoreTyping();
  EXPECT_EQ(Rows()[10].yExpression, "V(TEN)") << "as when a run starts";
}

TEST_F(LimitsWindowTest, UpAndDownWrapAndARunErrorScrollsToItsCell) {
  window.FocusField(2, 49, kCellY);
  EXPECT_EQ(window.TopRow(), 40);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
  EXPECT_EQ(window.TopRow(), 0) << "Down in the last row wraps to the top";
  EXPECT_EQ(QApplication::focusWidget(), Cell(0, kCellY));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
  EXPECT_EQ(QApplication::focusWidget(), Cell(49 - window.TopRow(), kCellY));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), Cell(0, kCellY)) << "Enter moves down as Down does";
  window.FocusField(1, 3, 0);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), FindControl(&window, CAnalysisLimitsWindow::kFirstField)) << "wraps";
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
  EXPECT_EQ(QApplication::focusWidget(), FindControl(&window, CAnalysisLimitsWindow::kFirstField + 3));

  Rows()[12].yExpression = "V(NOSUCH)";
  window.ScrollTo(0);
  window.FocusField(2, 12, kCellY);
  QLineEdit* cell = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->text(), "V(NOSUCH)");
  EXPECT_EQ(cell->selectedText(), "V(NOSUCH)");
}

// A limit field keeps what is typed to itself until it loses the focus (a
// refresh meanwhile leaves the typing alone); then the text goes into the
// limits trimmed of blanks and the window counts as changed. A run or the
// window's closing takes the focused field's text the same way.
TEST_F(LimitsWindowTest, LimitFieldsStoreTheirTrimmedTextWhenTheyLoseTheFocus) {
  std::vector<std::string>& texts = state.kinds[kTransientAnalysis].limits.texts;
  texts.resize(4);
  texts[0] = "3m";
  window.Refresh();
  window.FocusField(1, 0, 0);
  auto* range = FindControlAs<QLineEdit>(&window, CAnalysisLimitsWindow::kFirstField);
  QTest::keyClicks(range, "  7m ");
  EXPECT_EQ(texts[0], "3m") << "nothing stored while typing";
  EXPECT_FALSE(window.Changed());
  window.Refresh();
  EXPECT_EQ(range->text(), "  7m ") << "a refresh keeps the typing";
  window.FocusField(1, 1, 0);
  EXPECT_EQ(texts[0], "7m");
  EXPECT_TRUE(window.Changed());

  auto* step = FindControlAs<QLineEdit>(&window, CAnalysisLimitsWindow::kFirstField + 1);
  ASSERT_EQ(QApplication::focusWidget(), step);
  QTest::keyClicks(step, " 1u");
  window.StoreTyping();
  EXPECT_EQ(texts[1], "1u");
  window.FocusField(1, 3, 0);
  QTest::keyClicks(QApplication::focusWidget(), "50 ");
  window.close();
  EXPECT_EQ(texts[3], "50") << "closing stores the field being typed in";
}

// The option boxes left of a row: OUTPUT prints the row, which enables the
// point count; LINEARY switches the whole plot group to a log axis.
TEST_F(LimitsWindowTest, OptionBoxesToggleTheRowAndItsPlotGroup) {
  for (CurveRow& row : Rows()) row.options = kRowLinearX | kRowLinearY;
  Rows()[0].plotGroup = Rows()[1].plotGroup = '2';
  window.Refresh();
  std::vector<LimitsOptionStrip*> strips;
  for (QWidget* child : window.findChildren<QWidget*>())
    if (auto* strip = dynamic_cast<LimitsOptionStrip*>(child)) strips.push_back(strip);
  ASSERT_EQ(strips.size(), 10u);
  auto* points = FindControlAs<QLineEdit>(&window, CAnalysisLimitsWindow::kFirstField + 2);
  EXPECT_FALSE(points->isEnabled()) << "nothing printed";
  const auto click = [&](int box) {
    QTest::mouseClick(strips[0], Qt::LeftButton, {}, QPoint(box * LimitsOptionStrip::kBoxWidth + 5, 5));
  };
  click(kBoxOutput);
  EXPECT_TRUE(Rows()[0].options & kRowOutput);
  EXPECT_TRUE(points->isEnabled());
  click(kBoxLinearY);
  EXPECT_FALSE(Rows()[0].options & kRowLinearY);
  EXPECT_FALSE(Rows()[1].options & kRowLinearY) << "the same plot group";
  EXPECT_TRUE(Rows()[2].options & kRowLinearY) << "another plot group";
}

// The plot-group choices "9" and "None" fill and empty the cell; a header
// button's choice goes into that column of every row.
TEST_F(LimitsWindowTest, ChoicesFillACellOrAWholeColumn) {
  window.ApplyChoice(kCellPlotGroup, 2, "9");
  EXPECT_EQ(Rows()[2].plotGroup, '9');
  EXPECT_EQ(Cell(2, kCellPlotGroup)->text(), "9");
  window.ApplyChoice(kCellPlotGroup, 2, ChoiceText(ChoiceMenuItems(state, kTransientAnalysis, kCellPlotGroup), 0));
  EXPECT_EQ(Rows()[2].plotGroup, 0) << "None";
  ASSERT_NE(FindControl(&window, CAnalysisLimitsWindow::kFirstHeaderButton + kCellYRange), nullptr);
  window.ApplyChoice(kCellYRange, -1, "5,0");
  for (const CurveRow& row : Rows()) ASSERT_EQ(row.yRange, "5,0");
  EXPECT_EQ(Cell(9, kCellYRange)->text(), "5,0");
}

// Delete and More... work on cells: a limit field's focus disables them, and
// the plot-group cell has nothing to expand. The expand dialog edits the
// text in the cell's font.
TEST_F(LimitsWindowTest, MoreExpandsTheFocusedCell) {
  QWidget* more = FindControl(&window, 17114);
  QWidget* remove = FindControl(&window, 17113);
  ASSERT_NE(more, nullptr);
  window.FocusField(1, 0, 0);
  QApplication::processEvents();
  EXPECT_FALSE(more->isEnabled());
  EXPECT_FALSE(remove->isEnabled());
  window.FocusField(2, 3, kCellPlotGroup);
  EXPECT_TRUE(remove->isEnabled());
  EXPECT_FALSE(more->isEnabled());
  window.FocusField(2, 3, kCellY);
  EXPECT_TRUE(more->isEnabled());

  CExpandDialog dialog("Y Expression", "V(A)", Cell(3, kCellY)->font());
  auto* edit = FindControlAs<QPlainTextEdit>(&dialog, CExpandDialog::kEditId);
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->toPlainText(), "V(A)");
  EXPECT_EQ(dialog.windowTitle(), "Y Expression");
  edit->setPlainText("V(A)+\nV(B)");
  window.ApplyChoice(kCellY, 3, ExpandedCellText(dialog.Text().toStdString()));
  EXPECT_EQ(Rows()[3].yExpression, "V(A)+ V(B)");
}

// Alt+R and Alt+S reach the run mode and state variables combos before the
// Run button's mnemonic.
TEST_F(LimitsWindowTest, AltRAndAltSFocusTheRunOptions) {
  int runs = 0;
  QObject::connect(FindControlAs<QPushButton>(&window, 17111), &QPushButton::clicked, [&runs] { ++runs; });
  window.activateWindow();
  window.FocusField(1, 0, 0);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_R, Qt::AltModifier);
  EXPECT_EQ(QApplication::focusWidget(), FindControl(&window, kLimitsRunMode));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
  EXPECT_EQ(QApplication::focusWidget(), FindControl(&window, kLimitsStateVariables));
  EXPECT_EQ(runs, 0);
}

// The run options: AC with state variables "Zero" runs from the operating
// point, so its check box is on and disabled; the check boxes change the run
// without marking the circuit modified, the combo boxes mark it.
TEST(LimitsWindowOptionsTest, CheckBoxesNeverMarkTheCircuitModified) {
  AnalysisState state;
  AnalysisView view{state};
  view.analysisKind = kAcAnalysis;
  AddCurveRow(state, kAcAnalysis, -1);
  int modified = 0;
  view.markModified = [&modified] { ++modified; };
  CAnalysisLimitsWindow window{view, 10, nullptr};
  window.show();
  QApplication::processEvents();
  auto* operatingPoint = FindControlAs<QCheckBox>(&window, kLimitsOperatingPoint);
  auto* stateVariables = FindControlAs<QComboBox>(&window, kLimitsStateVariables);
  ASSERT_NE(operatingPoint, nullptr);
  ASSERT_NE(stateVariables, nullptr);
  EXPECT_EQ(stateVariables->currentText(), "Zero");
  EXPECT_TRUE(operatingPoint->isChecked());
  EXPECT_FALSE(operatingPoint->isEnabled());
  EXPECT_EQ(FindControl(&window, kLimitsOperatingPointOnly), nullptr) << "a transient option only";

  stateVariables->setCurrentIndex(1);
  Q_EMIT stateVariables->activated(1);
  EXPECT_EQ(state.kinds[kAcAnalysis].limits.options & 0xc00, 0x400) << "Read";
  EXPECT_TRUE(operatingPoint->isEnabled());
  EXPECT_EQ(modified, 1);
  operatingPoint->click();
  EXPECT_FALSE(state.kinds[kAcAnalysis].limits.options & 0x40);
  FindControlAs<QCheckBox>(&window, kLimitsAutoScale)->click();
  EXPECT_TRUE(state.kinds[kAcAnalysis].limits.options & 0x8000);
  EXPECT_EQ(modified, 1) << "check boxes leave the circuit unmodified";
  EXPECT_TRUE(window.Changed()) << "the combo box changed the limits";
}

// DC: the name combos offer TEMP; a model name fills its parameter combo
// and the pair goes into the limit text; variable 2's combos wait for its
// method, and a swept TEMP disables the temperature field.
TEST(LimitsWindowDcSweepTest, NameAndParameterCombosWriteTheVariablesName) {
  AnalysisState state;
  AnalysisView view{state};
  view.analysisKind = kDcAnalysis;
  AddCurveRow(state, kDcAnalysis, -1);
  state.kinds[kDcAnalysis].limits.texts = {"", "", "10,0,.5", "NPN QMOD(BF)", "51", "27", "5"};
  CAnalysisLimitsWindow window{view, 4, nullptr};
  window.show();
  QApplication::processEvents();
  auto* name1 = FindControlAs<QComboBox>(&window, 17134);
  auto* parameter1 = FindControlAs<QComboBox>(&window, 17138);
  ASSERT_NE(name1, nullptr);
  ASSERT_NE(parameter1, nullptr);
  EXPECT_EQ(name1->itemText(0), "TEMP");
  EXPECT_EQ(name1->currentText(), "NPN QMOD") << "the name without its parameter";
  EXPECT_EQ(parameter1->currentText(), "BF");
  EXPECT_TRUE(parameter1->isEnabled());
  parameter1->setCurrentIndex(0);
  Q_EMIT parameter1->activated(0);
  std::vector<std::string>& texts = state.kinds[kDcAnalysis].limits.texts;
  EXPECT_EQ(texts[3], "NPN QMOD(IS)");

  name1->lineEdit()->selectAll();
  QTest::keyClicks(name1->lineEdit(), "V1");
  EXPECT_EQ(texts[3], "V1") << "a source has no parameter";
  EXPECT_FALSE(parameter1->isEnabled());
  EXPECT_TRUE(FindControl(&window, CAnalysisLimitsWindow::kFirstField + 5)->isEnabled());
  name1->setCurrentIndex(0);
  Q_EMIT name1->textActivated("TEMP");
  EXPECT_EQ(texts[3], "TEMP");
  EXPECT_FALSE(FindControl(&window, CAnalysisLimitsWindow::kFirstField + 5)->isEnabled()) << "TEMP is swept";

  EXPECT_FALSE(FindControl(&window, 17132)->isEnabled()) << "variable 2's method is None";
  auto* method2 = FindControlAs<QComboBox>(&window, kLimitsSweep2Method);
  method2->setCurrentIndex(1);
  Q_EMIT method2->activated(1);
  EXPECT_TRUE(FindControl(&window, 17132)->isEnabled());
  EXPECT_FALSE(FindControl(&window, 17139)->isEnabled()) << "no model named";
}

// Probe mode's forms: no grid, no run buttons, run mode or Auto Scale, no
// "Number of Points" for transient and DC; Stepping, Help and Close. Closing
// after a change runs the probe again, closing without one does not.
TEST(LimitsWindowProbeTest, TheProbeFormKeepsTheLimitsAndRunsAgainAfterAChange) {
  struct Case {
    int kind;
    bool hasPointCount;
  };
  for (const Case& c : {Case{kTransientAnalysis, false}, Case{kAcAnalysis, true}, Case{kDcAnalysis, false}}) {
    AnalysisState state;
    AnalysisView view{state};
    view.analysisKind = c.kind;
    view.probeState = kProbeRerunDone;
    int reruns = 0;
    view.probeLimitsClosed = [&reruns] { ++reruns; };
    AddCurveRow(state, c.kind, -1);
    {
      CAnalysisLimitsWindow window(view, 10, nullptr);
      window.show();
      QApplication::processEvents();
      for (int absent : {300, 17111, 17112, 17113, 17114, 15678, kLimitsRunMode, kLimitsAutoScale, 17116})
        EXPECT_EQ(FindControl(&window, absent), nullptr) << c.kind << " " << absent;
      for (int present : {17115, 9, 8, kLimitsTemperatureMethod})
        EXPECT_NE(FindControl(&window, present), nullptr) << c.kind << " " << present;
      const int pointCount = CAnalysisLimitsWindow::kFirstField + LimitPointCountIndex(c.kind);
      EXPECT_EQ(FindControl(&window, pointCount) != nullptr, c.hasPointCount) << c.kind;
      window.close();
      EXPECT_EQ(reruns, 0) << "nothing changed";
    }
    CAnalysisLimitsWindow window(view, 10, nullptr);
    window.show();
    auto* range = FindControlAs<QLineEdit>(&window, CAnalysisLimitsWindow::kFirstField);
    range->selectAll();
    QTest::keyClicks(range, "5m");
    QTest::mouseClick(FindControlAs<QPushButton>(&window, 8), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(reruns, 1) << c.kind;
    EXPECT_EQ(state.kinds[static_cast<std::size_t>(c.kind)].limits.texts[0], "5m");
  }
}

// The window's own bar shows the prompt of what the mouse is over: a cell
// its column header's, a field its kind's, an option box its box's.
// Leaving an analysis closes its window (which Qt deletes only later), and an
// analysis entered before that must not be shown in the old session's window.
TEST(LimitsWindowSessionTest, AnotherSessionGetsANewWindowWhileTheClosedOneAwaitsDeletion) {
  RegisterLimitsWindow();
  AnalysisState firstState;
  auto first = std::make_unique<AnalysisView>(firstState);
  first->analysisKind = kTransientAnalysis;
  AddCurveRow(firstState, kTransientAnalysis, -1);
  LimitsHandlers().open(*first);
  const CAnalysisLimitsWindow* closed = LimitsWindow();
  ASSERT_NE(closed, nullptr);
  LimitsHandlers().close();
  EXPECT_EQ(LimitsWindow(), nullptr);
  first.reset();
  AnalysisState secondState;
  AnalysisView second{secondState};
  second.analysisKind = kAcAnalysis;
  AddCurveRow(secondState, kAcAnalysis, -1);
  LimitsHandlers().open(second);
  ASSERT_NE(LimitsWindow(), nullptr);
  EXPECT_NE(LimitsWindow(), closed);
  LimitsWindow()->Refresh();
  // Esc closes the window as leaving the analysis does.
  QPointer<CAnalysisLimitsWindow> open = LimitsWindow();
  QTest::keyClick(open.data(), Qt::Key_Escape);
  EXPECT_EQ(LimitsWindow(), nullptr);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(open.isNull()) << "a closed window is deleted";
}

TEST(LimitsWindowPromptTest, TheBarShowsThePromptOfThePlaceUnderTheMouse) {
  AnalysisState state;
  AnalysisView view{state};
  view.analysisKind = kAcAnalysis;
  AddCurveRow(state, kAcAnalysis, -1);
  CAnalysisLimitsWindow window{view, 3, nullptr};
  window.show();
  QApplication::processEvents();
  auto* bar = window.findChild<CStatusBar2*>();
  ASSERT_NE(bar, nullptr);
  const auto enter = [](QWidget* widget) {
    QEnterEvent event(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(widget, &event);
  };
  enter(FindControl(&window, 302));
  EXPECT_EQ(bar->Text().toStdString(), LimitsPromptText(17128));
  enter(FindControl(&window, CAnalysisLimitsWindow::kFirstField + 4));
  EXPECT_EQ(bar->Text().toStdString(), LimitsPromptText(19534)) << "Noise Input";
  LimitsOptionStrip* strip = nullptr;
  for (QWidget* child : window.findChildren<QWidget*>())
    if (!strip) strip = dynamic_cast<LimitsOptionStrip*>(child);
  ASSERT_NE(strip, nullptr);
  QMouseEvent move(QEvent::MouseMove, QPointF(kBoxChartType * LimitsOptionStrip::kBoxWidth + 4, 4),
                   QPointF(), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(strip, &move);
  EXPECT_EQ(bar->Text().toStdString(), LimitsPromptText(19554)) << "chart type";
}

// A popup that breaks into columns (12 node voltages: 10 and 2) is a grid
// of buttons; a click records its item and closes the menus.
TEST(ExpressionMenuPopupTest, ColumnsOfTenAreAGridOfButtons) {
  ExpressionMenuSources sources;
  for (int n = 1; n <= 12; ++n) sources.analogNodes.push_back("N" + std::to_string(n));
  const ExpressionMenu built = BuildExpressionMenu(sources);
  QMenu menu;
  int gridChoice = 0;
  AddExpressionItems(menu, built.items, gridChoice);
  QMenu* variables = menu.actions()[0]->menu();
  ASSERT_NE(variables, nullptr);
  QMenu* nodes = variables->actions()[0]->menu();
  ASSERT_NE(nodes, nullptr);
  ASSERT_EQ(nodes->actions().size(), 1);
  auto* action = qobject_cast<QWidgetAction*>(nodes->actions()[0]);
  ASSERT_NE(action, nullptr);
  auto* grid = qobject_cast<QGridLayout*>(action->defaultWidget()->layout());
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->columnCount(), 2);
  EXPECT_EQ(grid->rowCount(), 10);
  auto* last = qobject_cast<QToolButton*>(grid->itemAtPosition(1, 1)->widget());
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->text(), "V(N1)") << "from the last node to the first";
  last->click();
  const ExpressionMenuEdit edit = ExpressionMenuCommand(built, gridChoice, "", "T");
  EXPECT_EQ(edit.text, "V(N1)");
}

}  // namespace

namespace {

TEST(DataPointsDialogTest, TheWarningOffersTheSuggestedIntervalAndReadsATypedOne) {
  DataPointsDialog dialog("There are 2500000 data points.", 2);
  EXPECT_EQ(FindControlAs<QLabel>(&dialog, DataPointsDialog::kCountId)->text(), "There are 2500000 data points.");
  auto* combo = FindControlAs<QComboBox>(&dialog, DataPointsDialog::kIntervalId);
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(combo->currentText(), "2nd");
  EXPECT_EQ(dialog.Interval(), 2);
  combo->setEditText("7");
  EXPECT_EQ(dialog.Interval(), 7);
  combo->setEditText("25th");
  EXPECT_EQ(dialog.Interval(), 25);
  EXPECT_EQ(combo->count(), 21);
  EXPECT_EQ(combo->itemText(20), "1000th");
}

// An interval typed into the warning is taken with Return.
TEST(DataPointsDialogTest, ReturnTakesATypedInterval) {
  DataPointsDialog dialog("There are 2500000 data points.", 2);
  dialog.show();
  auto* combo = FindControlAs<QComboBox>(&dialog, DataPointsDialog::kIntervalId);
  ASSERT_NE(combo, nullptr);
  combo->setFocus();
  combo->lineEdit()->selectAll();
  QTest::keyClicks(combo->lineEdit(), "7");
  QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), kIdOk);
  EXPECT_EQ(dialog.Interval(), 7);
}

// The settings form: without data Now is disabled and Later chosen; the
// save interval counts only for later runs.
TEST(DataPointsDialogTest, TheSettingsOfferNowOnlyWithDataToThin) {
  DataPointsDialog empty(DataPointIntervals{3, 2, false}, false, false);
  auto* now = FindControlAs<QRadioButton>(&empty, DataPointsDialog::kNowId);
  auto* later = FindControlAs<QRadioButton>(&empty, DataPointsDialog::kLaterId);
  auto* save = FindControlAs<QComboBox>(&empty, DataPointsDialog::kSaveIntervalId);
  ASSERT_NE(now, nullptr);
  ASSERT_NE(save, nullptr);
  EXPECT_EQ(now->text(), "Now");
  EXPECT_FALSE(now->isEnabled());
  EXPECT_TRUE(later->isChecked());
  EXPECT_EQ(save->currentText(), "3rd");
  EXPECT_TRUE(save->isEnabled());

  DataPointsDialog withData(DataPointIntervals{1, 1, true}, true, true);
  now = FindControlAs<QRadioButton>(&withData, DataPointsDialog::kNowId);
  save = FindControlAs<QComboBox>(&withData, DataPointsDialog::kSaveIntervalId);
  EXPECT_TRUE(now->isChecked());
  EXPECT_FALSE(save->isEnabled());
  EXPECT_FALSE(FindControlAs<QComboBox>(&withData, DataPointsDialog::kIntervalId)->isEnabled()) << "a DSP curve";
  FindControlAs<QRadioButton>(&withData, DataPointsDialog::kLaterId)->click();
  EXPECT_TRUE(save->isEnabled());
  save->setEditText("7");
  const DataPointIntervals chosen = withData.Chosen();
  EXPECT_EQ(chosen.save, 7);
  EXPECT_FALSE(chosen.now);
}

}  // namespace
