/*
 * Finds the row for a command id and runs its handler if the row's rule allows it. IsEnabled,
 * IsChecked and Dispatch share Route, so menus and execution agree on which row counts; component
 * ids bypass the rows in IsEnabled and Dispatch.
 */
#include "shell/command_router.h"

#include "shell/usage_statistics.h"

void CommandTable::Register(int first, int last, CommandRule enabled, CommandHandler handler, CommandRule checked) {
  rows_.push_back({first, last, std::move(enabled), std::move(handler), std::move(checked)});
}

const CommandRow* CommandTable::Find(int id) const {
  // Searching from the back lets the latest row win. A row without a handler is passed over and
  // does not hide an earlier one.
  for (auto row = rows_.rbegin(); row != rows_.rend(); ++row) {
    if (id >= row->first && id <= row->last && row->handler) return &*row;
  }
  return nullptr;
}

bool CommandTable::IsEnabled(int id) const {
  const CommandRow* row = Find(id);
  return row != nullptr && (!row->enabled || row->enabled(id));
}

void CommandRouter::SetDynamicComponents(int nextFreeId, CommandHandler select) {
  nextDynamic_ = nextFreeId;
  selectComponent_ = std::move(select);
}

const CommandRow* CommandRouter::Route(int id) const {
  if (view_ != nullptr) {
    // The view's row decides even when its rule says disabled; the main table is not asked then.
    if (const CommandRow* row = view_->Find(id)) return row;
  }
  return main_.Find(id);
}

bool CommandRouter::IsEnabled(int id) const {
  if (IsDynamicComponent(id)) return static_cast<bool>(selectComponent_);
  const CommandRow* row = Route(id);
  return row != nullptr && (!row->enabled || row->enabled(id));
}

bool CommandRouter::IsChecked(int id) const {
  const CommandRow* row = Route(id);
  return row != nullptr && row->checked && row->checked(id);
}

bool CommandRouter::Dispatch(int id, CommandSource) {
  if (IsDynamicComponent(id)) {
    if (!selectComponent_) return false;
    selectComponent_(id);
    return true;
  }
  const CommandRow* row = Route(id);
  if (row == nullptr || (row->enabled && !row->enabled(id))) return false;
  CountCommandUse(id);
  // A command the probe takes has already been counted, and it reports true although its handler
  // did not run.
  if (probe_ && probe_(id)) return true;
  // The handler may register rows; keep it alive while it runs.
  const CommandHandler handler = row->handler;
  handler(id);
  return true;
}

CommandRouter& Commands() {
  static CommandRouter router;
  return router;
}
