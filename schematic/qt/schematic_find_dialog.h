#pragma once
// CSchematicFindDialog: the Find dialog of a circuit window (17213), built in
// code over the headless controller. It stays open while the user searches:
// Find, a recent search chosen in the combo and a candidate picked in the
// list each show the next match at once.

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>

#include "platform/dialog_base.h"
#include "schematic/schematic_find.h"
#include "schematic/schematic_find_dialog_rules.h"

class CSchematicFindDialog : public CDialog2 {
 public:
  explicit CSchematicFindDialog(CCirDraw& view, QWidget* parent = nullptr);

  SchematicFindController& Controller() { return controller_; }

 protected:
  void OnInitDialog() override;
  // Enter runs the default button, Find.
  void OnOK() override { OnCommand(kFindButton); }
  void OnCommand(int id) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowFields();
  void FillRecent();
  void FillCandidates();
  void PickCandidate(int row);

  SchematicFindController controller_;
  QButtonGroup* categories_ = nullptr;
  QComboBox* search_ = nullptr;
  QListWidget* candidates_ = nullptr;
  QCheckBox* exact_ = nullptr;
  bool filling_ = false;
};

// The dialog behind the headless Find of every circuit window.
class QtSchematicFindDialog : public SchematicFindDialogRunner {
 public:
  void Run(CCirDraw& view) override;
};
