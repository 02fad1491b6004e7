/*
 * Edits a plot text through working copies. The window fills fields_ and anchor_ from the text,
 * the pages work on those by reference, and Store writes them back into the object. Run calls
 * Store only after OK, so a cancelled sheet writes nothing to the text.
 */
#include "schematic/qt/plot_text_sheet.h"

#include <QPlainTextEdit>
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
      edit_(WithControlId(new QPlainTextEdit(this), kTextAnchorEdit)), anchorControls_(*this, kTextCurveList) {
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(edit_);
  layout->addLayout(anchorControls_.Row());
}

void CPlotTextPage::OnInitDialog() {
  CPropertyPage2::OnInitDialog();
  edit_->setPlainText(ShownText(fields_.text));
  // Anchor choices go into the working record at once, whereas the typed text waits in the edit
  // until OnOK; the callback only marks the page as modified.
  anchorControls_.Bind(anchor_, frame_, [this] { SetModified(true); });
}

void CPlotTextPage::OnOK() { fields_.text = StoredText(edit_->toPlainText()); }

// The pages take references to fields_ and anchor_, so these two must stay declared before them.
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
  // Weight and colours are narrowed to eight bits, so they must lie between 0 and 255 to arrive
  // unchanged.
  object_.style.weight = static_cast<std::uint8_t>(fields_.borderWidth);
  object_.text = fields_.text;
  object_.style.colour = static_cast<std::uint8_t>(fields_.borderColor);
  object_.style.fillColour = static_cast<std::uint8_t>(fields_.fillColor);
  ApplyTextAnchor(frame_, anchor_, object_);
}

// OK returns true even when nothing was changed.
bool PlotTextSheetRunner::Run(PlotObject& text, const PlotObjectFrame& frame, int curveUnderPoint, bool isNew) {
  CPlotTextSheetWindow sheet(text, frame, curveUnderPoint, isNew, MainFrame());
  if (sheet.DoModal() != kIdOk) return false;
  sheet.Store();
  return true;
}
