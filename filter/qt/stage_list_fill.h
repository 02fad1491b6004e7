#pragma once
// The designer pages' stage lists: columns and rows from the page's stage
// binding.

#include "filter/stage_list_binding.h"
#include "platform/stage_list_ctrl.h"

// Puts the binding's rows into the list (the top row kept in view) and
// points the list's editing at the binding's view.
void FillStageList(CStageListCtrl& list, filter::StageListBinding& stages, const StageColumns& columns);
