#pragma once
// AttributeDialogController: the attribute dialog without its window. It
// edits a working copy of one part (attributes, display switches, the SPICE
// source fields), offers the value choices, copies the copy back into the
// part on OK or on an arrow, walks the circuit with the arrows, and runs
// "Change" (one value to other parts of the kind) and "New" (a free model
// name). The window turns control events into these calls and shows what the
// accessors give after each Refresh.

#include <string>
#include <string_view>
#include <vector>

#include "circuit/circuit_object.h"
#include "schematic/attribute_dialog_window.h"
#include "schematic/model_pane.h"
#include "schematic/part_navigation.h"
#include "schematic/source_fields.h"
#include "shell/help_statements.h"

class AttributeDialogController {
 public:
  AttributeDialogController(AttributeDialogHost& host, CircuitObject& part, int selectMode, bool newPart);

  // Lays the dialog out for the part and makes the first selection.
  void Open(AttributeDialogWindow& window);

  CircuitObject& Part() { return *part_; }
  const CircuitObject& WorkingCopy() const { return work_; }
  std::string Caption() const;
  bool ArrowsShown() const { return !newPart_; }
  bool HasModel() const { return hasModel_; }
  // The help topic of the part's device kind ("Syntax...").
  int HelpContext() const;
  int ModelType() const { return modelType_; }

  // The attribute list: "name=value" per attribute.
  const std::vector<std::string>& AttributeLines() const { return lines_; }
  int SelectedRow() const { return selectedRow_; }
  void SelectAttribute(int row);
  // The help-bar text of a row of the list.
  std::string AttributeHelp(int row) const;
  // The help-bar text of a control; `param` is the parameter a grid edit
  // shows, `row` the attribute list's row under the mouse.
  std::string ControlHelp(int controlId, int param, int row) const;

  // The selected attribute's fields.
  const std::string& NameText() const { return nameText_; }
  bool NameReadOnly() const;
  const std::string& ValueText() const { return valueText_; }
  const std::vector<std::string>& ValueChoices() const { return choices_; }
  bool ShowName() const;
  bool ShowValue() const;
  bool CanDelete() const;
  bool CanCreateModelName() const;
  bool ModelListEnabled() const;

  // The name edit: typing renames, leaving checks for duplicates.
  void EditName(std::string_view text);
  void LeaveName();
  // The value box: typing commits as typed, leaving (or choosing a list
  // entry) commits and re-reads the source fields.
  void EditValue(std::string_view text);
  void LeaveValue();
  void ChooseValue(std::string_view text);
  void SetShowName(bool shown);
  void SetShowValue(bool shown);
  // Display switches by control id (pin numbers, markers, names, currents,
  // powers, conditions).
  bool DisplaySwitch(int controlId) const;
  void SetDisplaySwitch(int controlId, bool on);

  void AddAttribute();
  void DeleteAttribute();
  // "More..." and a double click in the list: the value in the text entry
  // dialog with the attribute's font; line breaks become blanks.
  void EditLongValue();

  // "Font...": the font sheet on the selected attribute's font and colour.
  void ChooseAttributeFont();
  // "Browse...", offered for a FILE attribute: the file chosen for the part's
  // device kind becomes the value.
  bool CanBrowse() const;
  int PartDeviceKind() const { return deviceKind_; }
  void TakeBrowsedFile(std::string_view path);

  // "Change": the selected value to the parts of the kind the user picks.
  void ChangeForAll();
  // "New": the first "NewModel%d" that no model of the part's type has.
  void NewModelName();

  // SPICE sources (device kinds 11 and 30).
  bool IsSpiceSource() const { return spiceSource_; }
  const SourceFields& Source() const { return source_; }
  SourceFields& EditSource() { return source_; }
  std::string SourceLabel(int index) const;
  // Leaving a source field writes VALUE unless "None" is shown; choosing a
  // format (list index, 0 "None") always does.
  void LeaveSourceField();
  void ChooseSourceFormat(int listIndex);

  // The model pane: the parameter grid of the model the part names.
  ModelPane& Model() { return model_; }
  const ModelPane& Model() const { return model_; }
  bool GridEnabled() const;
  // Leaving a parameter edit: the typed text is stored; a LEVEL that leaves
  // the NMOS or PMOS family asks first (No restores the old level).
  void LeaveParam(int index, std::string_view text);
  // The model list: choosing a name makes it the model attribute's value.
  std::vector<std::string> ModelNames();
  // The value of the model attribute the list serves (I/O MODEL while that
  // is selected).
  std::string ModelValue() const;
  void ChooseModel(std::string_view name);
  // Transmission lines: "Ideal" (false) or "Lossy" (true).
  void SetLossy(bool lossy);

  // The text pane of subcircuit and STIM parts, and the source line.
  bool TextPaneShown() const;
  const std::string& PaneText() const { return paneText_; }
  void EditPane(std::string_view text);
  const std::string& SourceLine() const { return sourceLine_; }

  // OK: true when the dialog closes (the part was changed).
  bool Ok();
  // An arrow: the part is changed and the dialog moves on; false when a
  // check kept it on the current part.
  bool Arrow(PartArrow arrow);
  void Cancel();

 private:
  void LoadWorkingCopy(CircuitObject& part);
  void Layout();
  void FillAttributeList();
  void ShowSelectedAttribute();
  void FirstSelection();
  int RowStartingWith(std::string_view prefix) const;
  Attribute* Selected() const;
  void CommitValue(bool reparse);
  void AddGateAttributes();
  void ReadSource();
  void WriteSource();
  bool CheckModelName(int modelType);
  void SetSourceLine(std::string_view file);
  void UpdateSubcktPane(bool first);
  void UpdateStimulusPane(bool first, bool storeName);
  void RebuildMacroParams();
  int ModelTypeOfSelection() const;
  void LoadModel(int modelType, bool savePrevious);
  int SaveModel(bool onOk);
  void WritePane();
  void AddSupplies();
  void ForgetWorkingCopy();
  bool Apply(bool moving, PartArrow arrow);
  void RemoveEmptyGateAttributes();
  void ScrollPartIntoView();
  void SetLongValue(std::string_view text, const FontSpec& font);
  void Refresh();

  AttributeDialogHost& host_;
  AttributeDialogWindow* window_ = nullptr;
  CircuitObject* part_;
  int selectMode_;
  bool newPart_;
  CircuitObject work_;

  int deviceKind_ = -1;
  int modelType_ = -1;
  int modelAttributeKind_ = 0;
  bool hasModel_ = false;
  bool spiceSource_ = false;
  bool modelNameChanged_ = false;
  bool replotNeeded_ = false;

  std::vector<Attribute*> rows_;
  std::vector<std::string> lines_;
  int selectedRow_ = -1;
  std::string nameText_;
  std::string valueText_;
  std::vector<std::string> choices_;
  SourceFields source_;
  ModelPane model_;
  std::string paneText_;
  bool paneModified_ = false;
  std::string sourceLine_;
  HelpStatementTable macroHelp_;
  bool definitionsRead_ = false;
  std::vector<std::string> libraryNames_;
  int libraryNamesType_ = -1;
};
