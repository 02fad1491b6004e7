#pragma once
// The PCB netlist dialog: the board program's format (Protel 1 and 2,
// Accel, OrCad, PADS), the netlist's path, Browse, and whether the
// components are renamed for the netlist. Choosing a format gives the path
// that format's extension at once. OK keeps the format and the rename
// choice for the program's life.

#include <array>
#include <optional>
#include <string>

#include "platform/dialog_base.h"

class QCheckBox;
class QLineEdit;
class QRadioButton;

// What the dialog remembers between uses: Protel 1 and no renaming at first.
struct PcbNetlistChoice {
  int formatButton = 1240;
  bool renameComponents = false;
};
PcbNetlistChoice& RememberedPcbNetlistChoice();

class CPcbNetlistDlg : public CDialog2 {
 public:
  static constexpr int kTemplateId = 161;
  static constexpr int kRename = 1238;
  static constexpr int kBrowse = 1239;
  static constexpr int kPathEdit = 1245;

  CPcbNetlistDlg(const PcbNetlistChoice& choice, const std::string& path, QWidget* parent = nullptr);
  const PcbNetlistChoice& Choice() const { return choice_; }
  std::string Path() const;

 protected:
  void OnOK() override;
  void OnCommand(int id) override;

 private:
  int CheckedFormat() const;
  void FormatChosen(int button);

  PcbNetlistChoice choice_;
  std::array<QRadioButton*, 5> formats_{};
  QCheckBox* rename_ = nullptr;
  QLineEdit* path_ = nullptr;
};

// The dialog from the path proposed for the remembered format; after OK the
// choice is remembered and comes back with the path.
struct PcbNetlistRequest {
  PcbNetlistChoice choice;
  std::string path;
};
std::optional<PcbNetlistRequest> RunPcbNetlistDialog(const std::string& windowTitle, QWidget* parent);
