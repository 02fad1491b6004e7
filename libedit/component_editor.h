#pragma once
// The component editor without its window: the selection, the modified flag,
// the field edits, the control rules, the library commands, undo and the
// template, and what opening and closing do to the libraries and to the
// parts of open circuits. It works on the program-wide ComponentFiles while
// it is open; nothing is written before closing.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "circuit/component_file.h"
#include "libedit/component_editor_host.h"

class Shape;

// A group as the editor holds it across changes: the file slot and the
// group's id in that file (kRootGroupId for the file root). Group records move
// when their siblings change, so no pointer to one is kept.
struct GroupRef {
  int file = -1;
  int16_t id = kRootGroupId;
  bool operator==(const GroupRef&) const = default;
};

// What one control shows after UpdateControls.
struct ControlState {
  bool visible = true;
  bool enabled = true;
  bool readOnly = false;
  bool checked = false;
  std::string text;  // label text, edit text or the selected list text
};
using ControlRecord = std::map<int, ControlState>;

struct ComponentSortSettings {
  bool withSubgroups = true;   // "Group and subgroups", else the local group only
  bool numbered = true;        // "Alphanumeric+": digit runs compare as numbers
  bool partNames = true;
  bool groupNames = true;
};

class ComponentEditor {
 public:
  explicit ComponentEditor(ComponentEditorHost& host);
  ~ComponentEditor();
  ComponentEditor(const ComponentEditor&) = delete;
  ComponentEditor& operator=(const ComponentEditor&) = delete;

  // The opening steps: in-use marks, the default library when none is listed,
  // the roots named after their files, the selection, the names the parts of
  // open circuits were placed with.
  void Open();
  // Esc, Enter and the close box alike. False when the user chose Cancel, or
  // a save was refused: the editor stays open.
  bool Close();

  // Selection (as the tree reports it; clears the undo list).
  void SelectEntry(ComponentEntry* entry);
  void SelectGroup(GroupRef group);
  ComponentEntry* SelectedEntry() const { return entry_; }
  ComponentGroup* SelectedGroup() const;
  GroupRef SelectedGroupRef() const { return group_; }
  // The file of the selected part or group; null when none.
  ComponentFile* CurrentFile() const;
  int CurrentFileSlot() const;
  bool Modified() const { return modified_; }
  void SetModified();

  // Field edits; each acts on the selected part (the name also on a group).
  void EditName(std::string_view text);
  void EditMemo(std::string_view text);
  void EditCost(std::string_view text);
  void EditPower(std::string_view text);
  void EditShape(Shape* shape);
  void EditDefinition(int kind);
  void EditPalette(int index);
  void EditFlag(int controlId, bool ticked);
  void EditFirstCount(std::string_view text);
  void EditSecondCount(std::string_view text);

  // Brings the selected part up to date (shape check, typed pin counts,
  // flags its kind cannot take) and returns what every control shows.
  ControlRecord UpdateControls();
  bool CommandEnabled(int id) const;

  // Commands.
  // The tool-bar commands that need no answer from a dialog; false when the
  // command is disabled or is none of them.
  bool RunCommand(int id);
  void NewFile();
  void OpenFile(std::string_view path);
  // Asks for another library and adds its groups and parts to the current
  // file, whose root becomes the selection; false when nothing was added.
  bool Merge();
  void Delete();
  ComponentEntry* AddPart(bool refresh);
  void AddGroup(std::string_view name);
  void ClearPalettes();
  int SaveAsQv6(std::string_view path);
  void Sort(const ComponentSortSettings& settings);
  void Undo();
  void Redo();
  void CopyTemplate();
  void PasteTemplate();
  void ReplaceWithTemplate();
  void ZoomIn();
  void ZoomOut();
  // The part that Find chose becomes the selection.
  void SelectFound(ComponentEntry* entry);
  // Moves the selected rows' parts into the destination group.
  bool MoveParts(const std::vector<ComponentEntry*>& parts, GroupRef destination);

  // The program-wide state of the preview panes.
  double PreviewScale() const { return previewScale_; }
  void ResetPreview();
  int PinPaneOffsetX = 0;
  int PinPaneOffsetY = 0;

  // Used by the tree's drop rules and the commands.
  // A copy of the part before the given entry (at the head when null) in the
  // group of a file: with a free name and no in-use mark.
  ComponentEntry* CopyPartTo(const ComponentEntry& source, int file, ComponentEntry* before, int16_t group);
  // The part moved to another file: a copy under the same name that parts of
  // open circuits follow when the changes are saved.
  ComponentEntry* MovePartToFile(ComponentEntry* source, int file, ComponentEntry* before, int16_t group);
  // Within its file: to the position before the given entry (head when null).
  void MovePartWithinFile(ComponentEntry* source, ComponentEntry* before, int16_t group);
  // Out of its file; kept until closing.
  void RemoveEntry(ComponentEntry* entry);
  void ClearUndo();
  // A name no entry of any library carries: "<base>_<n>" with the smallest n.
  std::string FreeCopyName(std::string_view base) const;
  void AfterDrop();
  // The selection a drop leaves, without the refreshes of a user's choice.
  void SelectEntryQuietly(ComponentEntry* entry);
  void SelectGroupQuietly(GroupRef group);
  // Moves a library in the list to another position; it stays selected.
  void MoveFileSlot(int from, int to);
  ComponentEditorHost& Host() { return host_; }
  const std::string& RememberedName() const { return rememberedName_; }

  // Snapshot of the selected part before a change (undo).
  void SaveUndo();
  bool CanUndo() const;
  bool CanRedo() const;

 private:
  void MarkComponentsInUse();
  void NameRoots();
  void Refresh(bool showSelection);
  void FieldChanged();
  void DeletePart();
  void DeleteGroup();
  void DeleteFile();
  void SelectFirstFileInUse();
  bool PrepareSaveTargets(std::vector<std::string>& targets);
  void CompactFiles(bool save, const std::vector<std::string>& targets);
  void FinishClosing(bool changed);
  void FreeRemovedEntries();
  ComponentEntry* CopyEntryTo(const ComponentEntry& source, int file, ComponentEntry* before, int16_t group);
  void EditDouble(double ComponentEntryData::* field, std::string_view text);
  void EditCount(int16_t ComponentEntryData::* field, std::string_view text, void (*refuse)(int kind));

  ComponentEditorHost& host_;
  ComponentEntry* entry_ = nullptr;
  GroupRef group_;
  bool modified_ = false;
  bool open_ = false;
  std::string rememberedName_;
  double previewScale_ = 0.5;
  std::vector<std::unique_ptr<ComponentEntry>> undo_;
  int undoPosition_ = -1;  // the snapshot the next Undo applies; -1 none
  // Entries removed while the editor is open, kept until closing so that no
  // address a part holds is taken by a new entry; and where a moved entry went.
  std::vector<std::unique_ptr<ComponentEntry>> removed_;
  std::unordered_map<const ComponentEntry*, ComponentEntry*> movedTo_;

  friend class ComponentEditorRelinker;
};

// The template of Copy, Paste and Replace; kept for the whole program run.
ComponentEntry& ComponentTemplate();
bool HasComponentTemplate();
// At program exit: the template's texts are freed and none is held.
void FreeComponentTemplate();

// The settings of the Sort dialog, kept between uses.
ComponentSortSettings& SortSettings();

// The editor that is open; null when none.
ComponentEditor* ActiveComponentEditor();
