#pragma once
// The colour page (template 9900, "Color") and the small sheet that shows the
// font page, the colour page or both ("Font And Color", "Font", "Color"):
// EditFontSpec runs it on a font record, ChooseColorSlot on a colour slot.
// Installed as the font and colour choosers of the windows' commands.

#include <QListWidget>
#include <cstdint>

#include "platform/color_grid.h"
#include "platform/font_page.h"

class CColorPage : public CPropertyPage2 {
 public:
  static constexpr int kTemplateId = 9900;
  static constexpr int kFirstCellId = 19800;
  CColorPage();
  // The slot edited: the pointer is kept, the byte copied.
  void SetColorSlot(std::uint8_t* slot);
  ColorGrid& Grid() { return grid_; }
  void OnOK() override;

 private:
  std::uint8_t* target_ = nullptr;
  int slot_ = 0;
  ColorArrayItems items_{&slot_};
  ColorGrid grid_;
};

class CFontProp : public CPropertySheet2 {
 public:
  CFontProp(QWidget* parent, FontSpec* font, int filter, std::uint8_t* colour, RememberedPosition* position);
  CFontPage& FontPage() { return font_; }
  CColorPage& ColorPage() { return color_; }

 private:
  CFontPage font_;
  CColorPage color_;
};

// True when the sheet was closed with OK; the record then holds the choice.
bool EditFontSpec(QWidget* parent, FontSpec& spec, int filter);
bool ChooseColorSlot(QWidget* parent, std::uint8_t& slot);
// The same for a slot held in an int: only its low byte is used, written back
// only on OK.
bool ChooseColorSlotFor(QWidget* parent, int& slot);
// The choosers of the windows' Font and Color commands.
void InstallFontAndColorChoosers();
