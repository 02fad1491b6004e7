#pragma once
// The Refresh Models dialog (16600): what to refresh (model statements,
// subcircuits) and how (Add or Update), with the control prompts in a help
// bar while the dialogs' help bar preference is on; and the command 12913
// that runs it on a circuit or text window.

#include <optional>

#include "netlist/refresh_models.h"
#include "platform/dialog_base.h"

class CommandTable;
class CCirDraw;
class CTxtDraw;
class QCheckBox;
class QRadioButton;
class CStatusBar2;

class RefreshModelsDialog : public CDialog2 {
 public:
  static constexpr int kTemplate = 16600;
  static constexpr int kModels = 16601;
  static constexpr int kSubcircuits = 16602;
  static constexpr int kAdd = 16603;
  static constexpr int kUpdate = 16604;

  explicit RefreshModelsDialog(QWidget* parent = nullptr);

  RefreshChoices Choices() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QCheckBox* models_ = nullptr;
  QCheckBox* subcircuits_ = nullptr;
  QRadioButton* add_ = nullptr;
  QRadioButton* update_ = nullptr;
  CStatusBar2* helpBar_ = nullptr;
};

// The dialog run modally: its choices, nothing on Cancel.
std::optional<RefreshChoices> RunRefreshModelsDialog(QWidget* parent);

// Command 12913 of a circuit window and of a text window, disabled while an
// analysis is active.
void RegisterRefreshModelsCommand(CommandTable& table, CCirDraw& view);
void RegisterRefreshModelsCommand(CommandTable& table, CTxtDraw& view);
