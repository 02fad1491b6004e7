/*
 * Runs the property sheet of a grid text over the fields of a CGridTextSheet. The text, colour and
 * orientation pages copy the fields into their controls in OnInitDialog and write them back in
 * OnOK, while the font page is bound to the font field directly. The sheet reads and checks the
 * step page itself. The text page previews with choices still pending on the colour and font
 * pages, and the created flags tell whether those pages hold any yet.
 */
#include "schematic/qt/grid_text_sheet.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "circuit/circuit_document.h"
#include "platform/control_id.h"
#include "platform/qt_font.h"
#include "platform/qt_slot_pens.h"
#include "platform/translated_text.h"
#include "schematic/cir_draw.h"
#include "shell/color_table.h"

namespace {

constexpr std::uint8_t kRotationBits = kFontRotate90 | kFontRotate270 | kFontRotate180;
constexpr int kMaxBorderWidth = 10;
// Zero-based position of the step page behind text, colour, orientation and font. It has to follow
// the AddPage order in the sheet's constructor.
constexpr int kStepPageIndex = 4;

RememberedPosition& Position() {
  static RememberedPosition position;
  return position;
}

// A slot outside the table takes its nearest end, so -1 reads slot 0. Callers must therefore test
// for kNoColour first, or it would show as a real colour.
QColor SlotColour(int slot) { return ToQColor(ColorTable::Slot(std::clamp(slot, 0, kColorSlotCount - 1)).rgb); }

}  // namespace

QString ShownText(const std::string& text) { return QString::fromStdString(text).replace("\r\n", "\n"); }
// Expects bare LF, which is what toPlainText gives: "a\nb" becomes "a\r\nb". Text that already
// held CR LF would gain a second CR.
std::string StoredText(const QString& text) { return QString(text).replace("\n", "\r\n").toStdString(); }

CTextPage::CTextPage(CGridTextSheetWindow& sheet)
    : CPropertyPage2(kTextPageTemplate, tr("Text")), sheet_(sheet),
      edit_(WithControlId(new QPlainTextEdit(this), kEditId)) {
  (new QVBoxLayout(this))->addWidget(edit_);
}

void CTextPage::OnInitDialog() {
  CPropertyPage2::OnInitDialog();
  edit_->setPlainText(ShownText(sheet_.Rules().fields.text));
}

// Runs at each activation, not just once, so that the edit follows changes made on the other pages
// in between.
void CTextPage::OnSetActive() {
  FontSpec font = sheet_.ShownFont();
  // The edit shows its text upright whatever the orientation. Only this copy loses the rotation
  // bits; the fields keep them.
  font.style &= static_cast<std::uint8_t>(~kRotationBits);
  QFont qfont;
  CreateFontFromSpec(qfont, font, 0);
  edit_->setFont(qfont);
  QPalette palette = edit_->palette();
  palette.setColor(QPalette::Text, SlotColour(font.colour));
  const int fill = sheet_.ShownFillColour();
  // The base colour for no fill comes from a fresh palette, because the edit's own may still hold
  // an earlier fill.
  palette.setColor(QPalette::Base, fill == kNoColour ? QPalette().color(QPalette::Base) : SlotColour(fill));
  edit_->setPalette(palette);
  edit_->setFocus();
}

void CTextPage::OnOK() { sheet_.Rules().fields.text = StoredText(edit_->toPlainText()); }

CTextColorPage::CTextColorPage(TextSheetFields& fields)
    : CPropertyPage2(kTextColorPageTemplate, tr("Colors")), fields_(fields),
      text_(kTextColorId, 0, false), border_(kBorderColorId, 0, true), fill_(kFillColorId, 0, true),
      width_(WithControlId(new QComboBox(this), kBorderWidthId)) {
  auto* layout = new QHBoxLayout(this);
  const auto group = [this, layout](const QString& title, ColorGrid& grid, QWidget* extra) {
    auto* box = new QGroupBox(title, this);
    auto* inner = new QVBoxLayout(box);
    // The grids are members that the layout gives a Qt parent. They are destroyed before the base
    // class deletes its children, and leave their parent then, so Qt does not delete them again.
    inner->addWidget(&grid, 0, Qt::AlignLeft);
    if (extra) inner->addWidget(extra, 0, Qt::AlignLeft);
    inner->addStretch();
    layout->addWidget(box, 0, Qt::AlignTop);
  };
  group(tr("Text"), text_, nullptr);
  group(tr("Border"), border_, width_);
  group(tr("Fill"), fill_, nullptr);
  for (int width = 1; width <= kMaxBorderWidth; ++width) width_->addItem(QString::number(width));
  // The items point into colours and not into the fields, so the page's choices reach the fields
  // only in OnOK.
  text_.AttachButtons(&textItems_);
  border_.AttachButtons(&borderItems_);
  fill_.AttachButtons(&fillItems_);
  for (ColorGrid* grid : {&text_, &border_, &fill_}) grid->cellClicked = [this](int) { SetModified(true); };
}

void CTextColorPage::OnInitDialog() {
  CPropertyPage2::OnInitDialog();
  // Must come before RefreshSelection, since the grids' items read these entries.
  colours = {fields_.font.colour, fields_.borderColor, fields_.fillColor};
  for (ColorGrid* grid : {&text_, &border_, &fill_}) grid->RefreshSelection();
  // Widths 1 to 10 sit at indexes 0 to 9, and OnOK adds the 1 back. A stored 25 is clamped to 10
  // and shown at index 9; a stored 0 shows as 1.
  width_->setCurrentIndex(std::clamp(fields_.borderWidth, 1, kMaxBorderWidth) - 1);
}

void CTextColorPage::OnOK() {
  fields_.font.colour = static_cast<std::uint8_t>(colours[0]);
  fields_.borderColor = colours[1];
  fields_.fillColor = colours[2];
  fields_.borderWidth = width_->currentIndex() + 1;
}

COrientationPage::COrientationPage(TextSheetFields& fields)
    : CPropertyPage2(kOrientationPageTemplate, tr("Orientation")), fields_(fields) {
  auto* layout = new QVBoxLayout(this);
  const std::array<std::pair<int, QString>, 4> rows = {
      {{kOrientationNormal, tr("Normal")}, {kOrientationUp, tr("Up")}, {kOrientationDown, tr("Down")},
       {kOrientationTopDown, tr("Top Down")}}};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    buttons_[i] = WithControlId(new QRadioButton(rows[i].second, this), rows[i].first);
    layout->addWidget(buttons_[i]);
  }
  layout->addStretch();
}

void COrientationPage::OnInitDialog() {
  CPropertyPage2::OnInitDialog();
  const int chosen = OrientationButton(fields_.font.style);
  for (QRadioButton* button : buttons_) button->setChecked(ControlId(button) == chosen);
}

void COrientationPage::OnOK() {
  // With no button checked the style stays as it was.
  for (QRadioButton* button : buttons_) {
    if (button->isChecked()) fields_.font.style = WithOrientation(fields_.font.style, ControlId(button));
  }
}

CStepPage::CStepPage() : CPropertyPage2(kStepPageTemplate, tr("Stepping")) {
  auto* layout = new QFormLayout(this);
  const std::array<std::pair<int, QString>, 4> rows = {
      {{kCountXId, tr("Count X")}, {kStepXId, tr("Step X")}, {kCountYId, tr("Count Y")}, {kStepYId, tr("Step Y")}}};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    edits_[i] = WithControlId(new QLineEdit(this), rows[i].first);
    layout->addRow(rows[i].second, edits_[i]);
  }
}

void CStepPage::OnInitDialog() {
  CPropertyPage2::OnInitDialog();
  const StepFields start;
  edits_[0]->setText(QString::number(start.countX));
  edits_[1]->setText(QString::number(start.stepX));
  edits_[2]->setText(QString::number(start.countY));
  edits_[3]->setText(QString::number(start.stepY));
}

StepFields CStepPage::Values() const {
  // The edits run Count X, Step X, Count Y, Step Y, but the structure takes both counts first,
  // hence the order 0, 2, 1, 3. Counts are unsigned: "-3" reads 0 as a count but -3 as a step.
  return {edits_[0]->text().trimmed().toUInt(), edits_[2]->text().trimmed().toUInt(),
          edits_[1]->text().trimmed().toInt(), edits_[3]->text().trimmed().toInt()};
}

// The text page gets the sheet while it is still being built, so its constructor may only keep the
// reference. The step page is constructed in each case but added only when the rules ask for it.
CGridTextSheetWindow::CGridTextSheetWindow(CGridTextSheet& rules, QWidget* parent)
    : CPropertySheet2(WindowText(rules.Caption().c_str()), &Position(), parent),
      rules_(rules), text_(*this), colour_(rules.fields), orientation_(rules.fields),
      font_(kTextFontPageTemplate, tr("Font"), true) {
  font_.SetFont(&rules.fields.font, 0);
  AddPage(text_);
  AddPage(colour_);
  AddPage(orientation_);
  AddPage(font_);
  if (rules.HasStepPage()) AddPage(step_);
  if (!rules.HasApply()) HideApply();
}

FontSpec CGridTextSheetWindow::ShownFont() const {
  FontSpec font = rules_.fields.font;
  if (font_.created) LogFontToFontSpec(font, font_.WorkingFont());
  // Comes after the font page's values, so that the colour page has the last word on the text
  // colour.
  if (colour_.created) font.colour = static_cast<std::uint8_t>(colour_.colours[0]);
  return font;
}

int CGridTextSheetWindow::ShownFillColour() const { return colour_.created ? colour_.colours[2] : rules_.fields.fillColor; }

// The steps are checked before the base class's OnOK. Rejected values bring the step page to the
// front and leave the sheet open; a step page that was never shown leaves rules_.step alone.
void CGridTextSheetWindow::OnOK() {
  if (rules_.HasStepPage() && step_.created) {
    rules_.step = step_.Values();
    if (!CGridTextSheet::AcceptStep(rules_.step)) {
      SetActivePage(kStepPageIndex);
      return;
    }
  }
  CPropertySheet2::OnOK();
}

void CGridTextSheetWindow::OnApply() {
  CPropertySheet2::OnApply();
  rules_.OnApply();
}

void RunGridTextSheet(CCirDraw& view, GridText* text, Point grid, bool isFlag, QWidget* parent) {
  // Declared before the sheet so that it outlives it: the pages hold references to its fields.
  CGridTextSheet rules(view, text, grid, isFlag);
  CGridTextSheetWindow sheet(rules, parent);
  if (sheet.DoModal() == kIdOk) {
    rules.OnOK();
  } else {
    rules.OnCancel();
  }
}
