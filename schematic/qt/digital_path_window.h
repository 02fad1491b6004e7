#pragma once
// The digital path window ("Path", template 333): modeless and one at a
// time over the headless DigitalPathView. The list shows the paths in a
// fixed-width face; selecting a line marks its path on the schematic. While
// the window is open the first nine menus of the main window are grey.

#include <QFont>
#include <memory>

#include "platform/dialog_base.h"
#include "schematic/digital_path_view.h"

class QListWidget;

class CDigitalPathDialog : public CDialog2 {
 public:
  static constexpr int kTemplate = 333;
  static constexpr int kList = 109;
  static constexpr int kClose = 23;
  static constexpr int kColor = 31;
  static constexpr int kPrint = 200;
  // The menus of the main window's bar that stay grey while it is open.
  static constexpr int kLockedMenus = 9;

  explicit CDigitalPathDialog(std::unique_ptr<DigitalPathView> paths);
  ~CDigitalPathDialog() override;

  DigitalPathView& Paths() { return *paths_; }
  QListWidget* List() const { return list_; }

 protected:
  void OnInitDialog() override;
  void OnCancel() override;
  void OnCommand(int id) override;

 private:
  void Release();
  PathListLayout Layout() const;
  void FillList();
  void OnPathSelected();
  void OnColor();
  void OnPrint();

  std::unique_ptr<DigitalPathView> paths_;
  QListWidget* list_ = nullptr;
  QFont font_;
  FontSpec fontSpec_;
};

// The open window; null while none is.
CDigitalPathDialog* OpenDigitalPathDialog();
// Opens the window on the paths of the circuit (both parts null: every path;
// the from part alone: its paths to every end; both: the paths between
// them), or brings the open one to the top and does nothing else.
void OpenDigitalPathWindow(CCirDraw& view, const CircuitObject* from, const CircuitObject* to);
