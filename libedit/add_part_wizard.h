#pragma once
// The Add Part wizard without its window: what each of its nine pages checks
// and stores in the component being built, where Next and Back lead, the
// texts the pages show, and Finish, which adds the component to the
// component editor's current group and registers its library file.
//
// A page's Next or Back gives 0 for the neighbouring page, a page's template
// id to jump to it, or kStay to stay.

#include <string>
#include <string_view>
#include <vector>

#include "circuit/component_entry.h"
#include "libedit/component_list_rows.h"

class ComponentEditor;
class Shape;

namespace add_part {
inline constexpr int kDefinitionPage = 12600;
inline constexpr int kNamePage = 12601;
inline constexpr int kShapePage = 12602;
inline constexpr int kMemoPage = 12603;
inline constexpr int kPalettePage = 12604;
inline constexpr int kDisplayPage = 12605;
inline constexpr int kAssignPage = 12606;
inline constexpr int kFinishPage = 12607;
inline constexpr int kFilePage = 12608;
inline constexpr int kStay = -1;
// The pages in the order they are added to the sheet.
inline constexpr int kPageOrder[] = {kNamePage,     kDefinitionPage, kFilePage,   kShapePage, kMemoPage,
                                     kPalettePage, kDisplayPage,    kAssignPage, kFinishPage};
}  // namespace add_part

// A check box of the Display page: its text and whether it can be ticked.
struct WizardCheck {
  int id = 0;
  std::string text;
  bool enabled = true;
};

class AddPartWizard {
 public:
  AddPartWizard();
  ~AddPartWizard();
  AddPartWizard(const AddPartWizard&) = delete;
  AddPartWizard& operator=(const AddPartWizard&) = delete;

  ComponentEntry& Entry() { return entry_; }
  // Definitions with a model, Macro and Subckt: they have the File and Assign pages.
  bool HasFileDefinition() const;

  int NameNext(std::string_view text);
  int DefinitionNext(int kind);
  int DefinitionBack() const { return 0; }
  // The File page.
  std::string FilePrompt() const;
  static std::string CopyCheckText();
  int FileNext(std::string_view file);
  // The Shape page: the shapes of comparable components (one preselected),
  // or every shape when there are none.
  std::vector<ListViewRow> OfferedShapes();
  int ShapeNext(Shape* chosen);
  int ShapeBack() const;
  int MemoNext(std::string_view memo);
  int PaletteNext(int row);
  // The Display page's five check boxes (part name, value, model, pin
  // names, pin numbers) and their texts 12623-12625.
  std::vector<WizardCheck> DisplayChecks() const;
  std::vector<WizardCheck> DisplayTexts() const;
  int DisplayNext(bool partName, bool value, bool model, bool pinNames, bool pinNumbers);
  // The Assign page: the check box text and the text 12611.
  std::string AssignCheckText() const;
  std::string AssignText() const;
  int AssignNext(bool assign);
  int FinishBack() const;

  // Adds the component to the editor's current group (it becomes the editor's
  // selection and CurrentComponent) and registers the file when asked. Null
  // when the editor could add none.
  ComponentEntry* Finish(ComponentEditor& editor, bool copyFile);

  // The file name entered last, kept from one run to the next.
  static std::string& LastFileName();

 private:
  void LendPins(ComponentEntry& made) const;

  ComponentEntry entry_;
  std::string name_;
};
