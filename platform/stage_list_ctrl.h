#pragma once
// The filter designer's table of stages: an edit list over a design's stages
// whose F0, Q0, FN and gain cells follow the stage-table rules. A click in
// the circuit column asks the designer's stage menu; an edited value is
// stored (a gain balanced against the overall gain) and the designer
// recomputes; the right button offers "Swap with Stage %d" for the other
// editable rows of an F0, Q0 or FN cell.

#include <QMenu>
#include <functional>

#include "platform/edit_list_ctrl.h"
#include "shell/stage_table_rules.h"

class CStageListCtrl : public CEditListCtrl {
 public:
  static constexpr int kFirstSwapCommand = 200;

  void SetDesign(StageDesign* design, const StageColumns& columns);
  // F0, Q0 and FN of stage i as the rules write them.
  void FillRow(int row);

  void OnCellClick(int left) override;
  bool CanEdit(int column, int row) const override;
  void EndEdit() override;
  // The swap menu of a cell, its items' commands 200 + row.
  std::unique_ptr<QMenu> BuildSwapMenu(int column, int row);
  void OnSwapCommand(int command);

  // The designer's side: the stage menu at a point, and the recomputation
  // and refill after a change.
  std::function<void(QPoint)> showStageTableMenu;
  std::function<void()> designChanged;

 protected:
  void mousePressEvent(QMouseEvent* event) override;

 private:
  StageDesign* design_ = nullptr;
  StageColumns columns_;
  int swapColumn_ = -1;
  int swapRow_ = -1;
};
