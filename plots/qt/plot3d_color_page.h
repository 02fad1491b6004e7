#pragma once
// The Color page of a 3D plot (template 14591): the ten colour items of
// list 6424 over a colour grid from cell 19800, and the patch colour scheme
// (radio buttons 6425-6430, the button's id minus 6425 is the scheme). In a
// sheet it edits the view; in the defaults sheet (no view) the preferences
// that new 3D windows take. OK keeps the working colours and scheme, Cancel
// gives back those of the opening.

#include <QButtonGroup>
#include <functional>

#include "platform/color_grid.h"
#include "platform/property_sheet.h"
#include "plots/plot3d_pages.h"

class Plot3dView;
class QListWidget;

class CG3DColorPage : public CPropertyPage2 {
 public:
  static constexpr int kTemplateId = 14591;
  static constexpr int kListId = 6424;
  static constexpr int kFirstCellId = 19800;
  static constexpr int kFirstSchemeId = 6425;

  // view null: the preferences. noPatchColour runs when the user chooses
  // no patch colour (the surface is then drawn by its lines).
  explicit CG3DColorPage(Plot3dView* view, std::function<void()> noPatchColour = {});
  void OnOK() override;
  void OnCancel() override;
  int GetHelpControlId(const QWidget* window) const override;
  // Whether "none" is the scheme shown.
  bool NoPatchColour() const;

 protected:
  void OnInitDialog() override;

 private:
  void StoreColors(const Plot3dColours& colours);

  Plot3dView* view_;
  std::function<void()> noPatchColour_;
  Plot3dColours colours_{}, opening_{};
  ColorArrayItems items_{colours_.data()};
  int savedScheme_ = 0;
  QListWidget* list_;
  ColorGrid grid_;
  QButtonGroup schemes_;
};

// The page on the defaults sheet's "3D Plots" entry.
void RegisterPlot3dColorDefaults();
