/*
 * Edits the colours, line styles and fonts of a 2D plot's elements, one list row at a time. The
 * PlotColorTable holds the edits: controls write into it and then call Changed, while ShowEntry
 * carries its values back to the controls. With a sheet context the table works on the view's
 * records and grid style, and without one on the defaults of the plot kind. The table exists only
 * from OnInitDialog on, so methods that may be called earlier test created or the table first.
 * OnOK writes the working state and OnCancel the opening one.
 */
#include "plots/qt/plot_color_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QGridLayout>
#include <QFrame>
#include <QGroupBox>
#include <QImage>
#include <QPainter>
#include <QListWidget>
#include <QPushButton>

#include "analysis/analysis_view.h"
#include "platform/control_id.h"
#include "platform/qt_draw_context.h"
#include "plots/color_sample_painter.h"
#include "platform/style_combo.h"
#include "plots/qt/plot_sheet_context.h"
#include "shell/document_view.h"
#include "shell/qt/defaults_sheet.h"

namespace {

// The width box lists 1 to this number, so its index is always the width less one.
constexpr int kWidths = 7;

}  // namespace

// The selected element as the plot draws it.
class CG2DColorPage::Sample : public QFrame {
 public:
  explicit Sample(CG2DColorPage& page) : page_(page) {
    setFrameShape(QFrame::Box);
    setMinimumSize(180, 48);
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QFrame::paintEvent(event);
    const int entry = page_.Entry();
    // Only the frame is drawn while there is no table or no valid row.
    if (!page_.table_ || entry < 0) return;
    const QRect inside = contentsRect();
    QImage image(inside.size(), QImage::Format_RGB32);
    {
      // The block ends the drawing context before the image is copied to the widget.
      QtDrawContext dc(image);
      PaintColorSample(dc, {0, 0, inside.width(), inside.height()}, *page_.table_, entry);
    }
    QPainter(this).drawImage(inside.topLeft(), image);
  }

 private:
  CG2DColorPage& page_;
};

// The first grid gives an entry its (text) colour, the second its line colour.
class CG2DColorPage::TableColors : public ColorGridItems {
 public:
  // Both grids share one table; line chooses which of the two colours this adapter reads and
  // writes.
  TableColors(PlotColorTable& table, bool line) : table_(table), line_(line) {}
  int GetItemColor(int item) const override {
    const CurveStyle& s = table_.Element(item).style;
    return line_ ? s.lineColor : s.textColor;
  }
  void SetItemColor(int item, int slot) override {
    if (line_) table_.SetLineColor(item, slot);
    else table_.SetTextColor(item, slot);
  }

 private:
  PlotColorTable& table_;
  bool line_;
};

CG2DColorPage::CG2DColorPage(PlotSheetContext* context, int kind)
    : CFontPage(kTemplateId, tr("Colors, Fonts and Lines"), false),
      context_(context),
      kind_(kind),
      list_(WithControlId(new QListWidget, kListId)),
      colorGroup_(WithControlId(new QGroupBox, kColorGroupId)),
      lineGroup_(WithControlId(new QGroupBox, kLineGroupId)),
      textGrid_(19800, 0, true),
      lineGrid_(19865, 0, true),
      width_(WithControlId(new QComboBox, kWidthId)),
      pattern_(WithControlId(new CStyleCombo(StyleComboKind::kLineStyles), kPatternId)),
      rainbow_(WithControlId(new QCheckBox(tr("Rainbow")), kRainbowId)) {
  // The page adds its controls to the base page's layout, which must therefore be a QGridLayout.
  auto* grid = static_cast<QGridLayout*>(layout());
  // The element's sample takes the place of the font sample.
  sample_ = new Sample(*this);
  if (QWidget* fontSample = FindControl(this, kSampleId)) {
    delete grid->replaceWidget(fontSample, sample_);  // the old item is ours
    fontSample->hide();
  }
  grid->addWidget(list_, 0, 3, 9, 1);
  (new QVBoxLayout(colorGroup_))->addWidget(&textGrid_);
  (new QVBoxLayout(lineGroup_))->addWidget(&lineGrid_);
  grid->addWidget(colorGroup_, 6, 0, 1, 3, Qt::AlignLeft);
  grid->addWidget(lineGroup_, 7, 0, 1, 3, Qt::AlignLeft);
  auto* styles = new QHBoxLayout;
  styles->addWidget(width_);
  styles->addWidget(pattern_);
  styles->addWidget(rainbow_);
  auto* defaults = WithControlId(new QPushButton(tr("Default")), kDefaultId);
  styles->addWidget(defaults);
  grid->addLayout(styles, 8, 0, 1, 3);
  // QListWidget sends itemEntered only with mouse tracking on; the hover prompts depend on it.
  list_->setMouseTracking(true);
  list_->viewport()->setMouseTracking(true);
  connect(list_, &QListWidget::itemEntered, this, [this] { ShowControlPrompt(list_); });
  connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
    // The fixed elements come first in the list and the waveforms after them. With 6 fixed
    // elements, row 8 selects waveform 2, while a row below 6 leaves the sheet's selected waveform
    // as it was.
    if (context_ && table_ && row >= table_->FixedCount()) context_->records.selected = row - table_->FixedCount();
    ShowEntry();
  });
  textGrid_.cellClicked = [this](int) {
    const int entry = Entry();
    // An element with a font shows its text colour in the font controls too, so the colour is read
    // back from the table and passed on.
    if (entry >= 0 && table_->Element(entry).hasFont) SetColorSlot(table_->Element(entry).style.textColor);
    Changed();
  };
  lineGrid_.cellClicked = [this](int) { Changed(); };
  // The activated and clicked signals come only from the user, so ShowEntry can set these controls
  // without writing back into the table.
  connect(width_, &QComboBox::activated, this, [this](int index) {
    table_->SetLineWidth(Entry(), index + 1);
    Changed();
  });
  connect(pattern_, &QComboBox::activated, this, [this] {
    table_->SetLinePattern(Entry(), pattern_->GetSelCode());
    Changed();
  });
  connect(rainbow_, &QCheckBox::clicked, this, [this](bool on) {
    table_->SetRainbow(Entry(), on ? 1 : 0);
    Changed();
  });
  connect(defaults, &QPushButton::clicked, this, [this] {
    // Changed refreshes only the grids and the sample, so ShowEntry follows to bring the width,
    // pattern, rainbow and font controls up to date.
    table_->RestoreDefaults();
    Changed();
    ShowEntry();
  });
}

// Defined here because the unique_ptr members need the complete TableColors type to delete it.
CG2DColorPage::~CG2DColorPage() = default;

// The null pointers stand for the preferences. In a sheet the table gets the address of viewGrid_,
// a local copy, so the sheet's grid style changes only when OnOK or OnCancel copies it back.
PlotColorOwner CG2DColorPage::Owner() {
  if (!context_) return {kind_, nullptr, nullptr, nullptr, nullptr, nullptr};
  return {kind_, &context_->view.Document().window, &context_->records.opening, &context_->records.working,
          &context_->view.plotGroups, &viewGrid_};
}

void CG2DColorPage::OnInitDialog() {
  CFontPage::OnInitDialog();
  // The order of these steps is fixed: viewGrid_ is loaded before the table that points to it, and
  // the table is made before the adapters that hold a reference to it.
  if (context_) viewGrid_ = {context_->state.gridWidth, context_->state.gridPattern};
  table_ = std::make_unique<PlotColorTable>(Owner());
  textColors_ = std::make_unique<TableColors>(*table_, false);
  lineColors_ = std::make_unique<TableColors>(*table_, true);
  for (int w = 1; w <= kWidths; ++w) width_->addItem(QString::number(w));
  pattern_->FillLineStyles(0);
  const bool waveforms = context_ && table_->Count() > table_->FixedCount();
  // Opens on the sheet's selected waveform when there are any, otherwise on the first row.
  FillList(waveforms ? table_->FixedCount() + context_->records.selected : 0);
  list_->viewport()->installEventFilter(this);
  ShowEntry();
}

void CG2DColorPage::FillList(int selected) {
  std::vector<QString> names;
  for (const std::string& name : table_->Names()) names.push_back(QString::fromStdString(name));
  // Refilling the list can move the current row, and the row handler would then overwrite the
  // sheet's selected waveform. Since that handler is silenced, callers run ShowEntry themselves.
  const QSignalBlocker quiet(list_);
  textGrid_.Attach(list_, names, textColors_.get(), selected);
  lineGrid_.Attach(list_, names, lineColors_.get(), selected);
}

void CG2DColorPage::FollowWorkingRecords() {
  if (!created || !context_) return;
  table_->RenameWaveforms();
  const int selected = table_->Count() > table_->FixedCount() ? table_->FixedCount() + context_->records.selected : 0;
  // The selection may point past waveforms that were taken away: with 6 fixed elements, 8 in all
  // and waveform 3 selected, row 9 is cut to 7.
  FillList(std::min(selected, table_->Count() - 1));
  ShowEntry();
}

// Gives -1 without a table, without a current row, or for a row beyond the table, so callers test
// for a negative value before indexing.
int CG2DColorPage::Entry() const {
  const int row = list_->currentRow();
  return table_ && row >= 0 && row < table_->Count() ? row : -1;
}

void CG2DColorPage::ShowEntry() {
  const int entry = Entry();
  if (entry < 0) return;
  textGrid_.RefreshSelection();
  lineGrid_.RefreshSelection();
  colorGroup_->setTitle(QString::fromStdString(table_->ColorCaption(entry)));
  lineGroup_->setTitle(QString::fromStdString(table_->LineCaption(entry)));
  lineGrid_.SetEnabled(table_->LineColorEnabled(entry));
  const bool styles = table_->LineStyleEnabled(entry);
  const CurveStyle shown = table_->ShownStyle(entry);
  width_->setEnabled(styles);
  pattern_->setEnabled(styles);
  // Width 0 shows as 1 (index 0) and width 12 as 7 (index 6); an element without line styles
  // leaves the box blank.
  width_->setCurrentIndex(styles ? std::clamp(shown.lineWidth, 1, kWidths) - 1 : -1);
  pattern_->FillLineStyles(styles ? shown.linePattern : 0);
  rainbow_->setEnabled(table_->RainbowEnabled(entry));
  // An element that cannot have a rainbow shows the box unchecked, whatever its style holds.
  rainbow_->setChecked(table_->RainbowEnabled(entry) && shown.rainbow != 0);
  PlotColorElement& element = table_->Element(entry);
  if (element.hasFont) {
    SetFont(&element.font, 0);
    SetColorSlot(element.style.textColor);
  } else {
    SetFont(nullptr, 0);
  }
}

// Takes an edit in the font controls back into the selected element; elements without a font
// ignore it.
void CG2DColorPage::WorkingFontChanged() {
  const int entry = Entry();
  if (entry >= 0 && table_->Element(entry).hasFont) StoreFont(table_->Element(entry).font);
}

// Callers alter the table first, because the StylesChanged hook, the grids and the sample all
// follow it.
void CG2DColorPage::Changed() {
  SetModified(true);
  StylesChanged();
  textGrid_.RefreshSelection();
  lineGrid_.RefreshSelection();
  UpdateSample();
}

void CG2DColorPage::UpdateSample() { sample_->update(); }

// The selected waveform is shared through the sheet's records and may have moved while another
// page was in front. Setting the row triggers the row handler, which refreshes the controls.
void CG2DColorPage::OnSetActive() {
  if (!created || !context_ || table_->Count() <= table_->FixedCount()) return;
  list_->setCurrentRow(table_->FixedCount() + context_->records.selected);
}

// Only the waveform rows get new texts; unlike FollowWorkingRecords, the list is not refilled and
// the current row stays.
void CG2DColorPage::ShowAppliedState() {
  if (!created) return;
  table_->RenameWaveforms();
  for (int i = table_->FixedCount(); i < table_->Count() && i < list_->count(); ++i)
    list_->item(i)->setText(QString::fromStdString(table_->Name(i)));
  ShowEntry();
}

void CG2DColorPage::OnOK() {
  if (!created) return;
  CFontPage::OnOK();
  table_->WriteWorking();
  if (context_) {
    // The table knows only the local copy of the grid style, so it is handed to the sheet here.
    context_->state.gridWidth = viewGrid_.width;
    context_->state.gridPattern = viewGrid_.pattern;
  }
}

void CG2DColorPage::OnCancel() {
  // Once the sheet has ended with OK, writing the opening state would undo the accepted edits.
  if (!created || (context_ && context_->endedOk)) return;
  table_->WriteOpening();
  if (context_) {
    context_->state.gridWidth = viewGrid_.width;
    context_->state.gridPattern = viewGrid_.pattern;
  }
}

int CG2DColorPage::GetHelpControlId(const QWidget* window) const {
  if (window != list_ && window != list_->viewport()) return CFontPage::GetHelpControlId(window);
  // Help is for the row under the mouse, which need not be the selected one; 0 means there is
  // none.
  const QListWidgetItem* under = list_->itemAt(list_->viewport()->mapFromGlobal(QCursor::pos()));
  const int row = under ? list_->row(under) : -1;
  return table_ && row >= 0 && row < table_->Count() ? table_->PromptId(row) : 0;
}

void RegisterPlotColorDefaults() {
  // Each factory captures its kind by value and passes no context, which makes the page edit the
  // defaults.
  for (const int kind : {kPlotView, kPerformanceView})
    RegisterDefaultsColorPage(kind, [kind] { return std::make_unique<CG2DColorPage>(nullptr, kind); });
}
