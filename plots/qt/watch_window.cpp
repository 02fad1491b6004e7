/*
 * Shows the watch expressions of the current analysis in a two-column table and keeps list, table
 * and circuit in step. CWatchListCtrl turns keys, edits and header actions into calls on
 * CWatchDraw, which changes the stored list, refills the table through Refresh and marks the
 * circuit modified. The analysis is looked up at each call instead of being kept, so every path
 * has to cope with there being none. Filling the table sends the same signals as the user's
 * actions; filling_ tells them apart.
 */
#include "plots/qt/watch_window.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMdiArea>
#include <QTimer>

#include "analysis/analysis_kind.h"
#include "analysis/analysis_view.h"
#include "analysis/run_watches.h"
#include "circuit/analysis_state.h"
#include "platform/control_id.h"
#include "platform/number_format_dialog.h"
#include "plots/qt/analysis_window.h"
#include "plots/qt/breakpoint_dialog.h"
#include "plots/watch_list.h"
#include "shell/command_ids.h"
#include "shell/frame_geometry.h"
#include "shell/qt/document_frame.h"
#include "shell/qt/main_frame.h"

namespace {

constexpr int kRepeatKeyCommand = 17216;  // F3: leaves the analysis
constexpr int kPropertiesCommand = 15678;  // F10
constexpr int kExitAnalysisCommand = 17143;

// Does not own the view, which is handed over to its frame; the destructor clears the pointer.
CWatchDraw* openWatch = nullptr;

AnalysisView* Analysis() {
  AnalysisPlotView* window = CurrentAnalysisWindow();
  return window != nullptr ? &window->View() : nullptr;
}

bool AnalysisOpen(int) {
  const AnalysisView* view = Analysis();
  return view != nullptr && IsAnalysisKind(view->analysisKind);
}

QString Text(const std::string& text) { return QString::fromStdString(text); }

void Place(CMDIFrame* frame, const Rect& r) {
  if (frame == nullptr) return;
  // Restored first, so that the rectangle applies to the normal window and not to a maximised or
  // minimised one.
  frame->showNormal();
  frame->setGeometry(r.left, r.top, Width(r), Height(r));
}

// The watch window at the lower left, the analysed circuit at the upper
// left, the analysis at the right half.
void TileWithWatch() {
  AnalysisPlotView* analysis = CurrentAnalysisWindow();
  if (openWatch == nullptr || openWatch->Frame() == nullptr || MainFrame() == nullptr) return;
  QMdiArea* area = openWatch->Frame()->mdiArea();
  if (area == nullptr) return;
  // Subwindows are placed in the viewport's coordinates, so the rectangle to divide starts at 0,
  // 0.
  const QSize size = area->viewport()->size();
  const WatchLayout layout = ArrangeWatch(Rect{0, 0, size.width(), size.height()});
  Place(openWatch->Frame(), layout.watch);
  for (CMDIFrame* frame : MainFrame()->Frames())
    if (frame->View()->IsAnalysedCircuit()) Place(frame, layout.circuit);
  if (analysis != nullptr) Place(analysis->Frame(), layout.analysis);
}

}  // namespace

CWatchListCtrl::CWatchListCtrl(CWatchDraw& owner) : owner_(owner) {
  WithControlId(this, kControlId);
  setColumnCount(2);
  setHorizontalHeaderLabels({tr("Expr"), tr("Value")});
  horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  horizontalHeader()->setSectionsClickable(true);
  verticalHeader()->hide();
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::AnyKeyPressed);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Fires for items set by code as well as for edits; EndEdit sorts them out. Only column 0 holds
  // text the user may change.
  connect(this, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
    if (item->column() == 0) owner_.EndEdit(item->row(), item->text().toStdString());
  });
  connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
    if (column == 0) owner_.SortExpressions();
  });
  // Also fires when SetColumnWidths sets the widths, which StoreColumnWidth ignores.
  connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column, int, int size) {
    if (column == 0) owner_.StoreColumnWidth(size);
  });
}

// Delete removes the focused expression (the trailing row stays); Return
// moves to the next row.
void CWatchListCtrl::keyPressEvent(QKeyEvent* event) {
  // While a cell is being edited the keys go to the base class, so Delete does not remove the
  // whole expression.
  if (state() != QAbstractItemView::EditingState) {
    if (event->key() == Qt::Key_Delete) {
      // With 4 rows, row 2 can be deleted (3 < 4) but row 3, the trailing one, cannot (4 < 4
      // fails). No current row is -1 and is refused too.
      if (currentRow() >= 0 && currentRow() + 1 < rowCount()) owner_.DeleteExpression(currentRow());
      return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
      owner_.SelectRow(std::min(currentRow() + 1, rowCount() - 1));
      return;
    }
  }
  QTableWidget::keyPressEvent(event);
}

// The widths are shares of the viewport, so they are worked out again once the base class has
// handled the new size.
void CWatchListCtrl::resizeEvent(QResizeEvent* event) {
  QTableWidget::resizeEvent(event);
  owner_.SetColumnWidths();
}

CWatchDraw::CWatchDraw() {
  StartView(kWatchView);
  flags |= kViewListed | kViewCloseGroupC;
  // Fixed when the view is created and clamped to 0 to 2 because it indexes the watch lists. The
  // column widths keep using this kind, while Expressions follows the kind of the present
  // analysis.
  if (const AnalysisView* view = Analysis()) widthKind_ = std::clamp(view->analysisKind, 0, 2);
  ViewCommands().Register(kRepeatKeyCommand, AlwaysEnabled, [](int) {
    // Leaving the analysis is put off until this handler has returned. The inner function captures
    // nothing, so it does not depend on the view still being there.
    QTimer::singleShot(0, [] { Commands().Dispatch(kExitAnalysisCommand, CommandSource::kPosted); });
  });
  ViewCommands().Register(kPropertiesCommand, AnalysisOpen, [this](int) { ShowProperties(); });
}

CWatchDraw::~CWatchDraw() {
  if (openWatch == this) openWatch = nullptr;
}

// list_ has to be set before Refresh, which does nothing without it, and the rows have to exist
// before one can be selected.
QWidget* CWatchDraw::CreateWidget() {
  list_ = new CWatchListCtrl(*this);
  widget = list_;
  Refresh(-1);
  SelectRow(0);
  return list_;
}

std::string CWatchDraw::Title() const { return QObject::tr("Watch").toStdString(); }

// Each analysis kind has its own list, found by using the kind as index. Null means there is
// nothing to edit, and the callers then leave everything as it is.
WatchList* CWatchDraw::Expressions() const {
  AnalysisView* view = Analysis();
  if (view == nullptr || !IsAnalysisKind(view->analysisKind)) return nullptr;
  return &view->Document().watch[static_cast<std::size_t>(view->analysisKind)];
}

void CWatchDraw::MarkModified() {
  AnalysisView* view = Analysis();
  if (view != nullptr && view->markModified) view->markModified();
}

// A negative row rebuilds the whole table and its row count; any other value replaces that row's
// items only and leaves the count alone.
void CWatchDraw::Refresh(int row) {
  WatchList* list = Expressions();
  if (list_ == nullptr) return;
  AnalysisView* view = Analysis();
  filling_ = true;
  // Without a list the table still gets one blank row. The view is dereferenced only when there is
  // a list, and a list implies a view. An expression that yields no value shows "error".
  const std::vector<WatchRow> rows =
      list != nullptr ? WatchRows(*list, [view](std::string_view e) { return WatchValueText(*view, e).value_or("error"); })
                      : std::vector<WatchRow>(1);
  if (row < 0) list_->setRowCount(static_cast<int>(rows.size()));
  // For a single row the loop runs once: with row 2 of 5 it starts at 2 and stops at 3, where r ==
  // row fails. A row past the end is not drawn.
  for (int r = row < 0 ? 0 : row; r < static_cast<int>(rows.size()) && (row < 0 || r == row); ++r) {
    const WatchRow& shown = rows[static_cast<std::size_t>(r)];
    auto* expression = new QTableWidgetItem(Text(shown.expression));
    auto* value = new QTableWidgetItem(Text(shown.value));
    value->setFlags(value->flags() & ~Qt::ItemIsEditable);
    // The table takes ownership of the new item and deletes the one it replaces, so any pointer to
    // the old item is dead afterwards.
    list_->setItem(r, 0, expression);
    list_->setItem(r, 1, value);
  }
  filling_ = false;
}

void CWatchDraw::SetColumnWidths() {
  const AnalysisView* view = Analysis();
  if (list_ == nullptr || view == nullptr) return;
  const int percent = view->Document().watch[static_cast<std::size_t>(widthKind_)].percentWidth;
  const auto [first, second] = WatchColumnWidths(percent, list_->viewport()->width());
  // Keeps the resize signals from storing the width as a new percentage, which rounding could make
  // drift.
  filling_ = true;
  list_->setColumnWidth(0, first);
  list_->setColumnWidth(1, second);
  filling_ = false;
}

void CWatchDraw::StoreColumnWidth(int column0Width) {
  AnalysisView* view = Analysis();
  if (filling_ || list_ == nullptr || view == nullptr) return;
  int& percent = view->Document().watch[static_cast<std::size_t>(widthKind_)].percentWidth;
  percent = std::clamp(WatchPercentOfColumn(column0Width, list_->viewport()->width(), percent), 1, 100);
}

void CWatchDraw::SelectRow(int row) {
  // Rows out of range are ignored, so callers may pass a computed row without checking it.
  if (list_ == nullptr || row < 0 || row >= list_->rowCount()) return;
  list_->setCurrentCell(row, 0);
  list_->scrollToItem(list_->item(row, 0));
}

void CWatchDraw::DeleteExpression(int row) {
  WatchList* list = Expressions();
  if (list == nullptr) return;
  MarkModified();
  const int select = DeleteWatchExpression(*list, row);
  Refresh(-1);
  SelectRow(select);
}

// The edit's end arrives as a change of the row's item; the refresh that
// follows changes items too, which are not edits.
void CWatchDraw::EndEdit(int row, const std::string& text) {
  WatchList* list = Expressions();
  if (filling_ || list == nullptr) return;
  const WatchEdit edit = EndWatchEdit(*list, row, text);
  // An edit that changed nothing neither redraws the table nor marks the circuit modified.
  if (!edit.changed) return;
  // The list changes under the item that reported the edit: the refresh
  // waits until the item's signal has returned.
  QTimer::singleShot(0, list_, [this, edit, row] {
    // The timer is tied to list_, so Qt drops this call if the list is destroyed first. edit and
    // row are copies because EndEdit has returned by then.
    Refresh(edit.wholeList ? -1 : row);
    SelectRow(edit.selectRow);
  });
  MarkModified();
}

void CWatchDraw::SortExpressions() {
  WatchList* list = Expressions();
  if (list == nullptr) return;
  SortWatchExpressions(*list);
  Refresh(-1);
  MarkModified();
}

void CWatchDraw::ShowProperties() {
  AnalysisView* view = Analysis();
  if (view == nullptr) return;
  NumberFormatDialog dialog(list_, view->Document().watchFormat);
  if (dialog.DoModal() != kIdOk) return;
  // The format applies to all values, so the whole table is filled again.
  Refresh(-1);
  MarkModified();
}

CWatchDraw* WatchWindow() { return openWatch; }

void OpenWatchWindow() {
  CMainFrame* main = MainFrame();
  if (main == nullptr || !AnalysisOpen(0)) return;
  if (openWatch == nullptr) {
    auto view = std::make_unique<CWatchDraw>();
    // Taken before the move, which leaves the unique_ptr empty. With the window already open this
    // block is skipped, and the call only tiles the windows again and moves the focus.
    openWatch = view.get();
    main->AddDocumentFrame(std::move(view), false);
  }
  TileWithWatch();
  // The list takes the keyboard, also from the limits window.
  main->activateWindow();
  main->ActivateFrame(openWatch->Frame());
  if (openWatch->List() != nullptr) openWatch->List()->setFocus();
}

void RefreshWatchWindow() {
  if (openWatch != nullptr) openWatch->Refresh(-1);
}

void RegisterWatchCommands() {
  CommandTable& table = Commands().Main();
  table.Register(cmd::kWatch, AnalysisOpen, [](int) { OpenWatchWindow(); });
  table.Register(cmd::kBreakpoints, AnalysisOpen, [](int) {
    // Looked up again, since the check that enables the command is a separate call.
    if (AnalysisView* view = Analysis()) EditBreakpoints(*view);
  });
}
