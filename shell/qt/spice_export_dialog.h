#pragma once
// The dialog that starts a SPICE netlist export: the dialect, the analyses
// written, subcircuit expansion, the parts-count report, the .OPTIONS line
// and the file to write. It opens on the settings the last OK kept (for the
// program's life) and on the proposed file name; Browse chooses another.

#include <QString>
#include <array>
#include <optional>
#include <string>

#include "netlist/spice_export.h"
#include "platform/dialog_base.h"

class QCheckBox;
class QLineEdit;
class QRadioButton;

class SpiceExportDialog : public CDialog2 {
 public:
  static constexpr int kTemplateId = 19600;
  static constexpr int kFileEdit = 10;
  static constexpr int kBrowse = 19611;

  SpiceExportDialog(const SpiceExportSettings& settings, const std::string& path, QWidget* parent = nullptr);
  // After OK: what the controls held.
  const SpiceExportSettings& Settings() const { return settings_; }
  std::string Path() const;

 protected:
  void OnOK() override;
  void OnCommand(int id) override;

 private:
  SpiceExportSettings settings_;
  std::array<QRadioButton*, 3> dialects_{};
  std::array<QCheckBox*, 5> analyses_{};
  QCheckBox* expand_ = nullptr;
  QCheckBox* report_ = nullptr;
  QCheckBox* options_ = nullptr;
  QLineEdit* file_ = nullptr;
};

// The dialog on the program-wide settings and the proposed path: after OK
// with a file name the settings are kept and the path comes back.
std::optional<std::string> RunSpiceExportDialog(const std::string& proposedPath, QWidget* parent);
