#pragma once
// The customizing pages of the Preferences sheet: the main tool bars' page
// (template 10189, "Main Tool Bar") with the bars' shown flag
// (20109), the user component buttons' names (edit 10) and the glyph editor
// (20113); and the palettes' page (template 10188, "Component Palettes") with
// each palette's name (114 + n) and shown box (1007 + n). Changes act on
// working copies; OK applies them to the bars, Cancel puts back what the page
// found.

#include <array>
#include <string>

#include "shell/qt/tool_bar_page.h"
#include "shell/user_button_edit.h"

class QLineEdit;
class QPushButton;
class GlyphEditorArea;
class MainToolBars;

// The component chooser that Browse... runs: the chosen component's name, or
// empty when none was chosen. Browse... is disabled while none is installed.
using ComponentChooser = std::string (*)(QWidget* parent, const std::string& text);
void SetComponentChooser(ComponentChooser chooser);

class CMainToolBarPage : public CButtonListPage {
 public:
  static constexpr int kTemplateId = 10189;
  static constexpr int kShowBarId = 20109;
  static constexpr int kGlyphAreaId = 20113;
  static constexpr int kNameEditId = 10;
  static constexpr int kBrowseId = 20112;
  static constexpr int kNameNotFound = 11212;

  explicit CMainToolBarPage(MainToolBars& bars);
  void OnOK() override;
  void OnCancel() override;
  const UserButtonState& Working() const { return working_; }
  // The user button (0-19) selected, -1 for none.
  int SelectedUserButton() const;
  // The glyph editor's mouse, in its own coordinates.
  void EditGlyphAt(QPoint point, bool press);

 protected:
  void OnInitDialog() override;
  void OnButtonSelected() override;
  void AllOn() override;
  void SetDefaults() override;
  QImage EntryGlyph(const ToolBarButton& entry) const override;

 private:
  void Apply(const UserButtonState& state);
  MainToolBars& bars_;
  UserButtonState working_;
  UserButtonState saved_;
  GlyphEditor editor_;
  QCheckBox* showBar_;
  GlyphEditorArea* glyphArea_;
  QLineEdit* name_;
  QPushButton* browse_;
};

class CPalettePage : public CPropertyPage2 {
 public:
  static constexpr int kTemplateId = 10188;
  static constexpr int kFirstNameId = 115;
  static constexpr int kFirstShowId = 1008;

  explicit CPalettePage(MainToolBars& bars);
  void OnOK() override;
  void OnCancel() override;

 protected:
  void OnInitDialog() override;

 private:
  void Apply(const std::array<std::string, 9>& names, const std::array<bool, 9>& shown);
  MainToolBars& bars_;
  std::array<std::string, 9> savedNames_;
  std::array<bool, 9> savedShown_{};
};
