#include "schematic/qt/plot_text_sheet.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/control_id.h"
#include "platform/translated_text.h"
#include "shell/qt/main_frame.h"

namespace {

RememberedPosition& Position() {
  static RememberedPosition position;
  return position;
}

}  // namespace

CPlotTextPage::CPlotTextPage(TextSheetFields& fields, TextAnchorChoice& anchor, const PlotObjectFrame& frame)
    : CPropertyPage2(kPlotTextPageTemplate, tr("Text")), fields_(fields), anchor_(anchor), frame_(frame),
      edit_(WithControlId(new QPlainTextEdit(this), kTextAnchorEdit)),
      absolute_(WithControlId(new QRadioButton(tr("Absolute"), this), kTextAbsolute)),
      relative_(WithControlId(new QRadioButton(tr("Relative"), this), kTextRelative)),
      curves_(WithControlId(new QComboBox(this), kTextCurveList)) {
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(edit_);
  auto* row = new QHBoxLayout;
  row->addWidget(absolute_);
  row->addWidget(relative_);
  row->addWidget(curves_, 1);
  layout->addLayout(row);
  connect(absolute_, &QRadioButton::clicked, this, [this] {
    ChooseAbsolute(anchor_);
    ShowAnchor();
    SetModified(true);
  });
  connect(relative_, &QRadioButton::clicked, this, [this] {
    ChooseRelative(frame_, anchor_, wasAbsolute_);
    ShowAnchor();
    SetModified(true);
  });
  connect(curves_, &QComboBox::activated, this, [this](int index) {
    anchor_.selection = index;
    SetModified(true);
  });
}

void CPlotTextPage::OnInitDialog() {
  CPropertyPage2::OnInitDialog();
  edit_->setPlainText(ShownText(fields_.text));
  wasAbsolute_ = !anchor_.relative;
  ShowAnchor();
}

void CPlotTextPage::ShowAnchor() {
  absolute_->setChecked(!anchor_.relative);
  relative_->setChecked(anchor_.relative);
  absolute_->setEnabled(anchor_.radiosEnabled);
  relative_->setEnabled(anchor_.radiosEnabled);
  curves_->clear();
  for (const auto& [name, curve] : anchor_.curves) curves_->addItem(QString::fromStdString(name), curve);
  curves_->setCurrentIndex(anchor_.selection);
  curves_->setEnabled(anchor_.listEnabled);
}

void CPlotTextPage::OnOK() { fields_.text = StoredText(edit_->toPlainText()); }

CPlotTextSheetWindow::CPlotTextSheetWindow(PlotObject& text, const PlotObjectFrame& frame, int curveUnderPoint,
                                           bool isNew, QWidget* parent)
    : CPropertySheet2(tr("Analysis Text"), &Position(), parent), object_(text), frame_(frame),
      fields_{text.font, text.style.weight, text.text, text.style.colour, text.style.fillColour},
      anchor_(InitTextAnchor(frame, text, curveUnderPoint)), text_(fields_, anchor_, frame), colour_(fields_),
      font_(kTextFontPageTemplate, tr("Font"), true) {
  font_.SetFont(&fields_.font, 0);
  AddPage(text_);
  AddPage(colour_);
  AddPage(font_);
  if (isNew) HideApply();
}

void CPlotTextSheetWindow::Store() {
  object_.font = fields_.font;
  object_.style.weight = static_cast<std::uint8_t>(fields_.borderWidth);
  object_.text = fields_.text;
  object_.style.colour = static_cast<std::uint8_t>(fields_.borderColor);
  object_.style.fillColour = static_cast<std::uint8_t>(fields_.fillColor);
  ApplyTextAnchor(frame_, anchor_, object_);
}

bool PlotTextSheetRunner::Run(PlotObject& text, const PlotObjectFrame& frame, int curveUnderPoint, bool isNew) {
  CPlotTextSheetWindow sheet(text, frame, curveUnderPoint, isNew, MainFrame());
  if (sheet.DoModal() != kIdOk) return false;
  sheet.Store();
  return true;
}
