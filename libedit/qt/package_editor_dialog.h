#pragma once
// The package editor's window, "Package Editor" (20498): the tabs of the
// package labels over the list of the chosen tab, the current package's
// names and pin count, its 14 visible pin rows (section, connection, pad name)
// with their scroll bar, and the command buttons. Every rule is
// PackageEditor's; one layout that fits 640x480 serves every screen.

#include <array>

#include "libedit/package_editor.h"
#include "platform/dialog_base.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QScrollBar;
class QTabBar;

class PackageEditorDialog : public CDialog2 {
 public:
  explicit PackageEditorDialog(QWidget* parent = nullptr);
  PackageEditor& Editor() { return editor_; }
  // Shows what the editor holds.
  void ShowControls();

 protected:
  void OnInitDialog() override;
  void OnOK() override { TryClose(); }
  void OnCancel() override { TryClose(); }
  void OnCommand(int id) override;

 private:
  class Host : public PackageEditorHost {
   public:
    explicit Host(PackageEditorDialog& dialog) : dialog_(dialog) {}
    ComponentEntry* ChooseComponent(const std::string& text) override;
    std::optional<std::string> ChooseMergeFile() override;
    std::optional<std::string> AskFindText(const std::string& last) override;
    std::optional<std::string> ChooseLabel(const std::vector<std::string>& labels) override;
    void ShowComponentInfo(const ComponentEntry* entry, bool open) override;
    bool DemoPlaying() const override;

   private:
    PackageEditorDialog& dialog_;
  };

  void BuildControls();
  void TryClose();
  void ShowTabsAndList();
  // A refused name: the field keeps its text and the focus.
  void Refused(QWidget* field);

  Host host_;
  PackageEditor editor_;
  QTabBar* tabs_ = nullptr;
  QListWidget* list_ = nullptr;
  QComboBox* master_ = nullptr;
  QLineEdit* component_ = nullptr;
  QLineEdit* pinCount_ = nullptr;
  std::array<QLineEdit*, kPackageFormatCount> formats_{};
  QLabel* sectionLabel_ = nullptr;
  QLabel* total_ = nullptr;
  std::array<QLabel*, package_editor::kVisiblePins> pinLabels_{};
  std::array<QComboBox*, package_editor::kVisiblePins> sections_{};
  std::array<QComboBox*, package_editor::kVisiblePins> connections_{};
  std::array<QLineEdit*, package_editor::kVisiblePins> pads_{};
  QScrollBar* scroll_ = nullptr;
  bool showing_ = false;  // controls are being filled: their signals are not edits
};

// Command 20498 of the main window: the editor, modally, while no analysis runs.
void RegisterPackageEditorCommand();
