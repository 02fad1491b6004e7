/*
 * Shows the property dialog for a graphic object on top of a CGraphicObjectDialog, which holds the
 * values and says which controls apply. The constructor makes just those controls and fills them
 * from the rules; the pointers of the others stay null. Vertex edits, the anchor and the font go
 * into the rules while the dialog is open, whereas width, styles and check boxes are copied in
 * OnOK. The runner at the end wraps a rules object in such a window and returns the modal result.
 */
#include "schematic/qt/graphic_object_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "platform/control_id.h"
#include "schematic/qt/plot_anchor_controls.h"
#include "platform/font_prop.h"
#include "platform/style_combo.h"
#include "platform/translated_text.h"
#include "schematic/qt/picture_dialog.h"

namespace {

// One position serves every template id this class is opened with, so all kinds of object share
// the remembered place.
RememberedPosition& Position() {
  static RememberedPosition position;
  return position;
}

constexpr int kVertexButtonWidth = 28;

QGroupBox* GridGroup(const QString& title, ColorGrid* grid, QWidget* parent) {
  auto* box = new QGroupBox(title, parent);
  (new QVBoxLayout(box))->addWidget(grid, 0, Qt::AlignLeft | Qt::AlignTop);
  return box;
}

constexpr int kBackgroundId = 17560;
constexpr int kAnchorCurveId = 18813;

}  // namespace

// The window keeps a reference to the rules and writes into them, so they must outlive it.
CGraphicObjectDialogWindow::CGraphicObjectDialogWindow(CGraphicObjectDialog& rules, QWidget* parent)
    : CDialog2(rules.TemplateId(), &Position(), parent), rules_(rules),
      colour_(new ColorGrid(CGraphicObjectDialog::kColourId, 0, rules.ShowsFill(), this)),
      width_(WithControlId(new QComboBox(this), CGraphicObjectDialog::kWidthId)) {
  setWindowTitle(WindowText(rules.Caption().c_str()));
  auto* layout = new QVBoxLayout(this);
  auto* grids = new QHBoxLayout;
  grids->addWidget(GridGroup(tr("Line"), colour_, this));
  // The grid works directly on the member colourItems_, as the fill grid does on fillItems_; OnOK
  // therefore copies no colours.
  colour_->AttachButtons(&colourItems_);
  if (rules.ShowsFill()) {
    fill_ = new ColorGrid(CGraphicObjectDialog::kFillColourId, 0, true, this);
    fill_->AttachButtons(&fillItems_);
    grids->addWidget(GridGroup(tr("Fill"), fill_, this));
  }
  layout->addLayout(grids);
  auto* form = new QFormLayout;
  for (int width = 1; width <= CGraphicObjectDialog::kMaxWidth; ++width) width_->addItem(QString::number(width));
  // Entry 0 stands for width 1, so width 3 selects index 2, and OnOK adds the one back.
  width_->setCurrentIndex(rules.width - 1);
  form->addRow(tr("Width"), width_);
  if (rules.ShowsLinePattern()) {
    linePattern_ = WithControlId(new CStyleCombo(StyleComboKind::kLineStyles), CGraphicObjectDialog::kLinePatternId);
    linePattern_->FillLineStyles(rules.linePattern);
    form->addRow(tr("Line Style"), linePattern_);
  }
  if (rules.ShowsFill()) {
    fillPattern_ = WithControlId(new CStyleCombo(StyleComboKind::kPatterns), CGraphicObjectDialog::kFillPatternId);
    fillPattern_->FillPatterns(rules.fillPattern);
    form->addRow(tr("Pattern"), fillPattern_);
  }
  if (rules.ShowsLineEnds()) {
    lineEnds_ = WithControlId(new CStyleCombo(StyleComboKind::kLineEnds), CGraphicObjectDialog::kLineEndsId);
    lineEnds_->FillArrowStyles(rules.lineEnds);
    form->addRow(tr("Line Ends"), lineEnds_);
  }
  layout->addLayout(form);
  if (rules.ShowsRounded()) {
    rounded_ = WithControlId(new QCheckBox(tr("Rounded"), this), CGraphicObjectDialog::kRoundedId);
    rounded_->setChecked(rules.rounded);
    layout->addWidget(rounded_);
  }
  if (rules.ShowsVertexRows()) {
    auto* grid = new QGridLayout;
    MakeVertexRows(*grid);
    layout->addLayout(grid);
    // Needs the edits, buttons and scroll bar that MakeVertexRows has just made.
    ShowVertexRows();
  }
  if (rules.ShowsFixed()) {
    fixed_ = WithControlId(new QCheckBox(tr("Fixed"), this), CGraphicObjectDialog::kFixedId);
    fixed_->setChecked(rules.fixed);
    layout->addWidget(fixed_);
  }
  if (rules.ShowsBackground()) {
    background_ = WithControlId(new QCheckBox(tr("Background"), this), kBackgroundId);
    background_->setChecked(rules.background);
    layout->addWidget(background_);
  }
  if (rules.ShowsAnchor()) MakeAnchorControls(*layout);
  auto* buttons = new QHBoxLayout;
  if (rules.ShowsFont()) buttons->addWidget(MakeButton(CGraphicObjectDialog::kFontId, tr("&Font...")));
  buttons->addStretch();
  QPushButton* ok = MakeButton(kIdOk, tr("OK"));
  ok->setDefault(true);  // Enter in an edit presses it
  buttons->addWidget(ok);
  buttons->addWidget(MakeButton(kIdCancel, tr("Cancel")));
  layout->addLayout(buttons);
}

CGraphicObjectDialogWindow::~CGraphicObjectDialogWindow() = default;

// Absolute (201) or relative (202) to the curve of the list (18813).
void CGraphicObjectDialogWindow::MakeAnchorControls(QVBoxLayout& layout) {
  anchor_ = std::make_unique<PlotAnchorControls>(*this, kAnchorCurveId);
  layout.addLayout(anchor_->Row());
  // Both pointers are dereferenced, so rules that show the anchor must have set plotAnchor and
  // anchorFrame.
  anchor_->Bind(*rules_.plotAnchor, *rules_.anchorFrame, [this] { rules_.anchorChanged = true; });
}

// Each row: "+", "-", the X and the Y edit; the scroll bar beside them.
void CGraphicObjectDialogWindow::MakeVertexRows(QGridLayout& grid) {
  using Rows = PolygonVertexRows;
  // Control ids run on by row from a first id for each column: the X edit of row 2 is kFirstXId +
  // 2. OnCommand relies on this to get the row back from a button.
  for (int row = 0; row < Rows::kRows; ++row) {
    VertexRow& made = vertexRows_[static_cast<std::size_t>(row)];
    made.plus = MakeButton(Rows::kFirstPlusId + row, QStringLiteral("+"));
    made.minus = MakeButton(Rows::kFirstMinusId + row, QStringLiteral("-"));
    made.plus->setFixedWidth(kVertexButtonWidth);
    made.minus->setFixedWidth(kVertexButtonWidth);
    made.x = WithControlId(new QLineEdit(this), Rows::kFirstXId + row);
    made.y = WithControlId(new QLineEdit(this), Rows::kFirstYId + row);
    for (QLineEdit* edit : {made.x, made.y}) {
      edit->setMaxLength(Rows::kMaxEditLength);
      const bool y = edit == made.y;
      connect(edit, &QLineEdit::editingFinished, this, [this, edit, row, y] {
        // The rules take the typed text when the edit is left and return what the edit is to show,
        // which may differ from what was typed.
        const std::string shown = rules_.vertexRows.LeaveEdit(row, y, edit->text().toStdString());
        edit->setText(QString::fromStdString(shown));
      });
    }
    grid.addWidget(made.plus, row, 0);
    grid.addWidget(made.minus, row, 1);
    grid.addWidget(made.x, row, 2);
    grid.addWidget(made.y, row, 3);
  }
  vertexScroll_ = WithControlId(new QScrollBar(Qt::Vertical, this), Rows::kScrollBarId);
  vertexScroll_->setPageStep(Rows::kRows);
  connect(vertexScroll_, &QScrollBar::valueChanged, this, [this](int position) {
    // The rules scroll first, since ShowVertexRows reads the texts and the position back from
    // them.
    rules_.vertexRows.ScrollTo(position);
    ShowVertexRows();
  });
  // The bar takes the fifth column and spans all the vertex rows.
  grid.addWidget(vertexScroll_, 0, 4, Rows::kRows, 1);
}

void CGraphicObjectDialogWindow::ShowVertexRows() {
  const PolygonVertexRows& rows = rules_.vertexRows;
  for (int row = 0; row < PolygonVertexRows::kRows; ++row) {
    VertexRow& shown = vertexRows_[static_cast<std::size_t>(row)];
    const bool visible = rows.RowShown(row);
    // The casts give the list one element type; buttons and edits have different classes and would
    // not deduce together.
    for (QWidget* widget : {static_cast<QWidget*>(shown.plus), static_cast<QWidget*>(shown.minus),
                            static_cast<QWidget*>(shown.x), static_cast<QWidget*>(shown.y)}) {
      widget->setVisible(visible);
    }
    shown.x->setText(QString::fromStdString(rows.XText(row)));
    shown.y->setText(QString::fromStdString(rows.YText(row)));
  }
  // Setting the range or the value can emit valueChanged, whose handler calls this method again;
  // the blocker prevents that loop while the bar is brought in line with the rules.
  const QSignalBlocker quiet(vertexScroll_);
  vertexScroll_->setRange(0, rows.ScrollRange());
  vertexScroll_->setValue(rows.Scroll());
  vertexScroll_->setVisible(rows.ScrollBarShown());
}

void CGraphicObjectDialogWindow::OnCommand(int id) {
  using Rows = PolygonVertexRows;
  // The id less the first plus id is the row in the dialog, not the vertex number: kFirstPlusId +
  // 1 is the second row shown, whatever the scroll position. After the change all rows are shown
  // anew, because texts, visibility and scroll range may have moved.
  if (id >= Rows::kFirstPlusId && id < Rows::kFirstPlusId + Rows::kRows) {
    rules_.vertexRows.Insert(id - Rows::kFirstPlusId);
    return ShowVertexRows();
  }
  if (id >= Rows::kFirstMinusId && id < Rows::kFirstMinusId + Rows::kRows) {
    rules_.vertexRows.Remove(id - Rows::kFirstMinusId);
    return ShowVertexRows();
  }
  if (id != CGraphicObjectDialog::kFontId) return CDialog2::OnCommand(id);
  // A copy is edited, and SetFont is called only when the font dialog reports success, so a
  // cancelled choice leaves the rules' font alone.
  FontSpec font = rules_.font;
  if (EditFontSpec(this, font, 0)) rules_.SetFont(font);
}

void CGraphicObjectDialogWindow::OnOK() {
  rules_.width = width_->currentIndex() + 1;
  // A control that was not made is null here, and its value in the rules stays untouched.
  if (linePattern_) rules_.linePattern = linePattern_->GetSelCode();
  if (fillPattern_) rules_.fillPattern = fillPattern_->GetSelCode();
  if (lineEnds_) rules_.lineEnds = lineEnds_->GetSelCode();
  if (rounded_) rules_.rounded = rounded_->isChecked();
  if (fixed_) rules_.fixed = fixed_->isChecked();
  if (background_) rules_.background = background_->isChecked();
  // Runs last, because the rules' own OnOK must find the values stored above; what it returns
  // becomes the dialog's result.
  EndDialog(rules_.OnOK());
}

// The window lives only for this call; the values stay in the caller's dialog object.
int GraphicObjectDialogWindowRunner::Run(CGraphicObjectDialog& dialog) {
  CGraphicObjectDialogWindow window(dialog, parent_);
  return window.DoModal();
}

int GraphicObjectDialogWindowRunner::RunPicture(CPictureDlg& dialog) {
  CPictureDlgWindow window(dialog, parent_);
  return window.DoModal();
}
