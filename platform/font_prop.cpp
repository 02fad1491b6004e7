/*
 * Runs one modal sheet for a font, a colour or both: CFontProp adds a page for each pointer that
 * is not null, and the pages write through those pointers in their OnOK. For a font record both
 * pages share it, the colour page working on its colour byte.
 */
#include "platform/font_prop.h"

#include <QApplication>
#include <QVBoxLayout>

#include "platform/translated_text.h"
#include "shell/font_colour_choosers.h"

namespace {

// The font and colour sheets each keep a position of their own for the whole run of the program.
RememberedPosition& FontPosition() {
  static RememberedPosition position;
  return position;
}

RememberedPosition& ColorPosition() {
  static RememberedPosition position;
  return position;
}

QString CaptionOf(const FontSpec* font, const std::uint8_t* colour) {
  if (font && colour) return WindowText(QT_TRANSLATE_NOOP("Quarvel", "Font And Color"));
  return WindowText(font ? QT_TRANSLATE_NOOP("Quarvel", "Font") : QT_TRANSLATE_NOOP("Quarvel", "Color"));
}

}  // namespace

CColorPage::CColorPage()
    : CPropertyPage2(kTemplateId, tr("Color")), grid_(kFirstCellId, 0, false) {
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(&grid_, 0, Qt::AlignLeft | Qt::AlignTop);
  layout->addStretch();
  // The grid works on slot_ through items_, so the caller's byte stays unchanged until OnOK.
  grid_.AttachButtons(&items_);
  grid_.cellClicked = [this](int) { SetModified(true); };
}

void CColorPage::SetColorSlot(std::uint8_t* slot) {
  target_ = slot;
  if (slot) slot_ = *slot;
  grid_.RefreshSelection();
}

void CColorPage::OnOK() {
  if (target_) *target_ = static_cast<std::uint8_t>(slot_);
}

CFontProp::CFontProp(QWidget* parent, FontSpec* font, int filter, std::uint8_t* colour, RememberedPosition* position)
    : CPropertySheet2(CaptionOf(font, colour), position, parent),
      font_(CFontPage::kTemplateId, tr("Font"), true) {
  HideApply();
  if (font) {
    font_.SetFont(font, filter);
    AddPage(font_);
  }
  if (colour) {
    color_.SetColorSlot(colour);
    AddPage(color_);
  }
}

bool EditFontSpec(QWidget* parent, FontSpec& spec, int filter) {
  CFontProp sheet(parent, &spec, filter, &spec.colour, &FontPosition());
  return sheet.DoModal() == kIdOk;
}

bool ChooseColorSlot(QWidget* parent, std::uint8_t& slot) {
  CFontProp sheet(parent, nullptr, 0, &slot, &ColorPosition());
  return sheet.DoModal() == kIdOk;
}

bool ChooseColorSlotFor(QWidget* parent, int& slot) {
  // A slot of 0x103 opens as 3; OK stores the chosen byte over the whole int, Cancel leaves 0x103.
  std::uint8_t byte = static_cast<std::uint8_t>(slot & 0xff);
  if (!ChooseColorSlot(parent, byte)) return false;
  slot = byte;
  return true;
}

void InstallFontAndColorChoosers() {
  // The parent is looked up at each call, not when the chooser is installed.
  SetFontChooser([](FontSpec& font) { return EditFontSpec(QApplication::activeWindow(), font, 0); });
  SetColourChooser([](std::uint8_t& slot) { return ChooseColorSlot(QApplication::activeWindow(), slot); });
}
