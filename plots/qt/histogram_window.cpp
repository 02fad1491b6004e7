/*
 * Keeps one HistogramView in step with its record, its panel and its property sheet. The
 * constructor loads the view from a record, and StoreTo writes it back. Prepare evaluates the runs
 * and calls Show, which fills the panel and ends in Redraw; Show and Redraw return quietly until
 * CreateWidget has made the panel. Changes made by the font command or the sheet are reported
 * through the changed callback, so that the owner can store the record again.
 */
#include "plots/qt/histogram_window.h"

#include "analysis/analysis_file_name.h"
#include "analysis/analysis_view.h"
#include "analysis/current_performance_call.h"
#include "analysis/run_state.h"
#include "core/message_reporter.h"
#include "plots/histogram_painter.h"
#include "plots/performance_row_state.h"
#include "plots/qt/histogram_panel.h"
#include "plots/qt/histogram_sheet.h"
#include "plots/qt/plot_font_command.h"
#include "plots/qt/plot_picture_commands.h"
#include "shell/accelerators.h"
#include "shell/qt/document_frame.h"
#include "shell/preference_values.h"

namespace {

constexpr int kPropertiesCommand = 15678;  // F10
constexpr int kHistogramKeyTables[] = {kAnalysisViewKeys, kViewKeys};
constexpr int kStatisticsFileError = 2;  // the file cannot be opened

// A paused run still counts as a run, so both flags must be zero.
bool NoRun() { return AnalysisRun.Running == 0 && AnalysisRun.Paused == 0; }
int ColourOf(std::string_view preference) { return DefaultAttributeFont(preference).colour; }

}  // namespace

MonteCarloWindow NewHistogramRecord(const AnalysisView& analysis) {
  MonteCarloWindow record;
  record.head.kind = analysis.analysisKind;
  record.head.font = DefaultAttributeFont("MC Font");
  record.head.objectDefaultFont = DefaultAttributeFont("MCL Default Object");
  record.head.windowBackground = ColourOf("MC Window Background");
  record.head.selectColour = ColourOf("MCL Select");
  record.head.selectBoxColour = ColourOf("MCL Select Box");
  record.background = ColourOf("MC Graph Background");
  record.gridColour = ColourOf("MC Grid");
  record.foreColour = ColourOf("MC Bar Front");
  record.shadowColour = ColourOf("MC Bar Top/Side");
  record.intervals = kHistogramInitialIntervals;
  // Init has to come before StoreRowState: the record's expression is written from the row state
  // that Init took from the analysis.
  PlotRowState row;
  row.Init(analysis);
  StoreRowState(row, record.expression);
  return record;
}

HistogramWindow::HistogramWindow(AnalysisView& analysis, const MonteCarloWindow& record) : analysis_(analysis) {
  StartView(kHistogramView);
  LoadHistogramView(view_, record);
  ViewCommands().Register(kPropertiesCommand, AlwaysEnabled, [this](int) {
    // The command is registered as enabled at all times, so the run state is tested here, when the
    // key arrives, and the key is ignored during a run.
    if (NoRun()) ShowProperties(1);
  });
  RegisterPlotFontCommand(*this, view_.font, [this] { return !view_.values.empty(); }, [this] {
    Show();
    if (changed) changed();
  });
  // The chart is looked up at each call, since panel_ is still null while the constructor runs.
  RegisterPlotPictureCommands({*this, analysis_, [this]() -> QWidget* { return panel_ ? panel_->Chart() : nullptr; },
                               [this](DrawContext& dc, const Rect& rect) { DrawHistogram(dc, view_, rect, true); },
                               [this] { Redraw(); }});
}

HistogramWindow::~HistogramWindow() {
  // The members still exist in this body, so the callback can still use StoreTo for the last
  // state.
  if (closing) closing();
}

QWidget* HistogramWindow::CreateWidget() {
  panel_ = new HistogramPanel(*this);
  widget = panel_;
  // Prepare needs panel_ to be set, or its Show would return without listing anything.
  Prepare();
  return panel_;
}

std::span<const int> HistogramWindow::KeyTables() const { return kHistogramKeyTables; }

void HistogramWindow::Prepare() {
  view_.PrepareData(analysis_);
  Show();
}

void HistogramWindow::Show() {
  if (panel_ == nullptr) return;
  panel_->ShowBackground();
  panel_->ShowValues();
  Redraw();
  if (Frame() != nullptr) Frame()->UpdateTitle();
}

void HistogramWindow::Redraw() {
  if (panel_ != nullptr) panel_->Chart()->Repaint();
}

bool HistogramWindow::ShowProperties(int mode) {
  CMCGetSheet sheet(*this, mode);
  const bool ok = sheet.DoModal() == kIdOk;
  // Reported after Cancel as well; the return value alone tells OK from the other ways out.
  if (changed) changed();
  return ok;
}

// The report of the window's title and values; a file that cannot be
// written is reported with its name.
void HistogramWindow::ShowStatistics() {
  MonteCarloReport report;
  report.title = view_.windowText;
  report.values = view_.values;
  report.formatValue = [this](double value) { return view_.FormatValue(value); };
  if (!WriteMonteCarloStatistics(analysis_, report).empty()) return;
  // A document that has no path yet gives the file the name of its circuit.
  const std::string& circuit = analysis_.documentPath.empty() ? analysis_.circuitName : analysis_.documentPath;
  ReportMessage("EM", kStatisticsFileError, "File:", AnalysisFileName(circuit, analysis_.analysisKind, "MC"));
}

void HistogramWindow::StoreTo(MonteCarloWindow& record) const { StoreHistogramView(view_, record); }
