/*
 * Hosts the plot of a model's test circuit in a dialog, with a second, modal dialog for the limits
 * of its analysis. Replot asks the two callbacks for the current part and graph, hands them to
 * plot_ and repaints the widget. The limits dialog reads and writes the limit texts held by plot_
 * and calls Replot on its owner. While a build runs, buildState turns the Plot button off, and
 * closing is put off until the build has ended.
 */
#include "schematic/qt/model_plot_dialog.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <array>

#include "analysis/run_state.h"
#include "platform/control_id.h"
#include "plots/plot_display.h"
#include "plots/plot_view_state.h"
#include "plots/qt/plot_widget.h"

namespace {

// The positions and the size outlive the dialogs, which are given pointers to them.
RememberedPosition plotPosition;
RememberedPosition limitsPosition;
// The plot dialog's size, kept for the next opening.
int savedWidth = 0;
// A saved width of 0 means that no size has been kept yet, and the constructor then uses 420 by
// 340.
int savedHeight = 0;

constexpr int kF9 = Qt::Key_F9;

// One form of the limits dialog. Labels are matched to fields by index, so a null label leaves its
// field out without shifting the ids of the others.
struct LimitsTemplate {
  int id;
  const char* caption;
  std::array<const char*, 4> labels;  // of fields 17131-17134; null: none
};

// By analysis kind: transient, AC, DC.
const std::array<LimitsTemplate, 3> kLimitsTemplates{{
    {3203, QT_TRANSLATE_NOOP("CModelLimitsDialog", "Transient Analysis Limits"),
     {QT_TRANSLATE_NOOP("CModelLimitsDialog", "Time Range"),
      QT_TRANSLATE_NOOP("CModelLimitsDialog", "Maximum Time Step"),
      QT_TRANSLATE_NOOP("CModelLimitsDialog", "Temperature"), nullptr}},
    {3201, QT_TRANSLATE_NOOP("CModelLimitsDialog", "AC Analysis Limits"),
     {QT_TRANSLATE_NOOP("CModelLimitsDialog", "Frequency Range"),
      QT_TRANSLATE_NOOP("CModelLimitsDialog", "Number of Points"),
      QT_TRANSLATE_NOOP("CModelLimitsDialog", "Temperature"),
      QT_TRANSLATE_NOOP("CModelLimitsDialog", "Maximum Change %")}},
    {3202, QT_TRANSLATE_NOOP("CModelLimitsDialog", "DC Analysis Limits"),
     {QT_TRANSLATE_NOOP("CModelLimitsDialog", "Variable 1 Range"),
      QT_TRANSLATE_NOOP("CModelLimitsDialog", "Temperature"),
      QT_TRANSLATE_NOOP("CModelLimitsDialog", "Maximum Change %"), nullptr}},
}};

// A paused run counts as going, so closing then also asks for a stop and waits.
bool RunGoing() { return AnalysisRun.Running || AnalysisRun.Paused; }

// The plot's display takes the graph's title from the run's analysis kind.
class ModelPlotDisplay : public PlotDisplay {
 public:
  using PlotDisplay::PlotDisplay;
  // The plot entry is picked by the kind of the run and handled together with state before the
  // base class starts its display.
  void StartRunDisplay(AnalysisView& view) override {
    TakeSavedPlot(view.Document().plots[static_cast<std::size_t>(view.analysisKind)], state);
    PlotDisplay::StartRunDisplay(view);
  }
};

}  // namespace

// Members are initialized in the order of their declaration: widget_ needs plot_ and display_
// needs widget_, so that order in the class must stay. The callbacks are only stored here and
// first called by Replot.
CModelPlotDialog::CModelPlotDialog(std::function<ModelPlotSubject()> subject, std::function<int()> graph,
                                   QWidget* parent)
    : CPlotHostDialog(&plotPosition, parent),
      subject_(std::move(subject)),
      graph_(std::move(graph)),
      widget_(new PlotWidget(plot_.View())),
      display_(std::make_unique<ModelPlotDisplay>(*widget_)) {
  setWindowTitle(tr("Plot"));
  widget_->SetDisplay(display_.get());
  widget_->installEventFilter(this);
  widget_->setMinimumSize(200, 150);
  SetHostedView(widget_);
  SetSavedSize(&savedWidth, &savedHeight);
  if (savedWidth == 0) resize(420, 340);
  plot_.View().display = display_.get();
  plot_.buildState = [this](bool building) {
    if (limits_ != nullptr) limits_->SetPlotEnabled(!building);
    if (building) {
      // Qt stacks override cursors, so each call with true needs one with false to bring the old
      // cursor back.
      QApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
      QApplication::restoreOverrideCursor();
      widget_->Repaint();
      // This callback is run by the build itself, so the close is queued and happens from the
      // event loop, once the build has returned.
      if (closeAfterBuild_) QMetaObject::invokeMethod(this, [this] { SaveSizeAndClose(); }, Qt::QueuedConnection);
    }
  };
}

// display_ is destroyed before plot_, and buildState captures this dialog. Both links are cut
// first, so plot_ keeps no pointer to something already gone.
CModelPlotDialog::~CModelPlotDialog() {
  plot_.buildState = nullptr;
  plot_.View().display = &plot_.View().headlessDisplay;
}

void CModelPlotDialog::OnInitDialog() {
  CPlotHostDialog::OnInitDialog();
  Replot();
}

void CModelPlotDialog::Replot() {
  // The plot takes its width from the widget, but at least 1.
  plot_.plotWidth = std::max(1, widget_->width());
  plot_.PrepareData(subject_(), graph_());
  widget_->Repaint();
}

// Changing from a transient graph (kind 0) to an AC graph (kind 1) ends the open limits dialog
// 3203 and opens 3201. If the kind stays the same or is negative, the open dialog is only filled
// again.
void CModelPlotDialog::ChooseGraph(int graph) {
  const int before = limits_ != nullptr ? limits_->Kind() : -1;
  plot_.SelectGraph(graph);
  Replot();
  if (limits_ == nullptr) return;
  const int after = plot_.GraphKind(graph);
  if (after < 0 || after == before) return limits_->Fill();
  limits_->EndDialog(CModelLimitsDialog::kCloseButton);
  // OpenLimits does nothing while limits_ is set, and the old dialog is cleared only after its
  // DoModal returns, so the new one is opened from the event loop.
  QMetaObject::invokeMethod(this, [this] { OpenLimits(); }, Qt::QueuedConnection);
}

// At most one limits dialog is open at a time. It lives on the stack for the length of DoModal,
// and limits_, a QPointer, turns null by itself when it is destroyed.
void CModelPlotDialog::OpenLimits() {
  const int kind = plot_.GraphKind(graph_());
  if (kind < 0 || limits_ != nullptr) return;
  CModelLimitsDialog dialog(*this, kind, widget_);
  limits_ = &dialog;
  dialog.DoModal();
}

void CModelPlotDialog::OnCommand(int id) {
  if (id == kLimitsCommand) return OpenLimits();
  CPlotHostDialog::OnCommand(id);
}

bool CModelPlotDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == widget_ && event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == kF9) {
    OpenLimits();
    // The key is used up here and does not reach the plot widget.
    return true;
  }
  return CPlotHostDialog::eventFilter(watched, event);
}

// During a run the first call only asks for the stop and sets closeAfterBuild_. When the build
// reports its end, buildState queues a second call, which finds nothing running and closes.
void CModelPlotDialog::SaveSizeAndClose() {
  if (RunGoing() || plot_.Building()) {
    AnalysisRun.StopRequested = 1;
    closeAfterBuild_ = true;
    return;
  }
  closeAfterBuild_ = false;
  if (limits_ != nullptr) limits_->EndDialog(CModelLimitsDialog::kCloseButton);
  CPlotHostDialog::SaveSizeAndClose();
}

// The kind indexes kLimitsTemplates, so it must be 0, 1 or 2; OpenLimits turns negative kinds away
// beforehand.
CModelLimitsDialog::CModelLimitsDialog(CModelPlotDialog& owner, int kind, QWidget* parent)
    : CDialog2(kLimitsTemplates[static_cast<std::size_t>(kind)].id, &limitsPosition, parent),
      owner_(owner),
      kind_(kind) {
  const LimitsTemplate& form = kLimitsTemplates[static_cast<std::size_t>(kind)];
  setWindowTitle(tr(form.caption));
  auto* column = new QVBoxLayout(this);
  auto* fields = new QGridLayout;
  for (int i = 0; i < 4; ++i) {
    if (form.labels[static_cast<std::size_t>(i)] == nullptr) continue;
    fields->addWidget(new QLabel(tr(form.labels[static_cast<std::size_t>(i)]), this), i, 0);
    auto* edit = new QLineEdit(this);
    // The id follows the index: a transient form has 17131 to 17133 and no 17134, while the AC
    // form has all four. Fill and Apply skip the fields that do not exist.
    edit->setProperty("qvId", kFirstField + i);
    fields->addWidget(edit, i, 1);
  }
  column->addLayout(fields);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(MakeButton(kPlotButton, tr("&Plot")));
  buttons->addWidget(MakeButton(kDefaultButton, tr("&Default")));
  buttons->addWidget(MakeButton(kCloseButton, tr("Close")));
  buttons->addWidget(MakeButton(kIdHelp, tr("&Help")));
  column->addLayout(buttons);
}

void CModelLimitsDialog::OnInitDialog() {
  CDialog2::OnInitDialog();
  // The dialog can open while a run is already going, when no buildState call has reached it yet.
  SetPlotEnabled(!RunGoing());
  Fill();
}

void CModelLimitsDialog::Fill() {
  for (int i = 0; i < 4; ++i)
    if (FindControl(this, kFirstField + i) != nullptr)
      SetItemText(kFirstField + i, QString::fromStdString(owner_.Plot().LimitField(kind_, i)));
}

void CModelLimitsDialog::SetPlotEnabled(bool enabled) {
  if (QWidget* button = FindControl(this, kPlotButton)) button->setEnabled(enabled);
}

// Hands the typed texts to the plot as they are; only the Plot button does this, so texts typed
// but not plotted are dropped by Close.
void CModelLimitsDialog::Apply() {
  for (int i = 0; i < 4; ++i)
    if (FindControl(this, kFirstField + i) != nullptr)
      owner_.Plot().SetLimitField(kind_, i, ItemText(kFirstField + i).toStdString());
}

void CModelLimitsDialog::OnCommand(int id) {
  switch (id) {
    case kPlotButton:
      Apply();
      owner_.Replot();
      break;
    case kDefaultButton:
      owner_.Plot().ResetGraphLimits(owner_.Plot().CurrentGraph());
      owner_.Replot();
      // Filling comes after the reset, so the fields show the new limits in place of anything
      // typed.
      Fill();
      break;
    case kCloseButton: EndDialog(kCloseButton); break;
    default: CDialog2::OnCommand(id); break;
  }
}
