#pragma once
// The Folders dialog: the data, the library and include-file, and the
// picture folder lists, each a list of folders separated by ';'. OK reports
// every list whose folders do not all exist and stays open; otherwise the
// lists become the program's.

#include "platform/dialog_base.h"

class CPathsDlg : public CDialog2 {
 public:
  static constexpr int kTemplateId = 11100;
  static constexpr int kDataFoldersId = 11108;
  static constexpr int kLibraryFoldersId = 11109;
  static constexpr int kPictureFoldersId = 11111;

  explicit CPathsDlg(QWidget* parent = nullptr);

 protected:
  void OnInitDialog() override;
  void OnOK() override;

 private:
  // Reports the first folder of the control's list that does not exist and
  // focuses the control; true when it reported.
  bool CheckFolder(int id);
};
