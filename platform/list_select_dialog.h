#pragma once
// The list selection dialog (template 12201: list box 109, OK, Cancel and
// Help): the caller fills the caption and the items, runs it, and after OK
// reads the chosen indices. All its uses share one remembered position.

#include <QString>
#include <string>
#include <vector>

#include "platform/dialog_base.h"

class CListSelectDialog : public CDialog2 {
 public:
  static constexpr int kTemplateId = 12201;
  static constexpr int kListId = 109;
  // Option bit: the results are the items' data instead of their indices.
  static constexpr int kResultsAreData = 0x1;

  // helpId is the help context (a command id for the window lists).
  explicit CListSelectDialog(int helpId = kTemplateId, QWidget* parent = nullptr);

  QString caption;
  std::vector<std::string> items;
  int initialSelection = -1;
  bool selectAll = false;
  bool multipleChoice = true;
  int options = 0;

  // After OK: the chosen items in list order.
  const std::vector<int>& Results() const { return results_; }

 protected:
  void OnInitDialog() override;
  void OnOK() override;

 private:
  std::vector<int> results_;
};
