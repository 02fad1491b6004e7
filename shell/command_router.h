#pragma once
// One route for every command, whether it comes from a menu, a key, a tool
// button, a posted message or the demo player: rows of {ids, enable rule,
// handler} that the windows register, the active view's rows tried before the
// main window's, and the enable rule asked before every dispatch. A command
// that no row handles is disabled and does nothing.

#include <functional>
#include <vector>

using CommandRule = std::function<bool(int id)>;
using CommandHandler = std::function<void(int id)>;

// A rule for commands that are always enabled.
inline bool AlwaysEnabled(int) { return true; }

struct CommandRow {
  int first = 0;
  int last = 0;  // inclusive
  CommandRule enabled;
  CommandHandler handler;
  // A check mark rule for menus (none: no mark).
  CommandRule checked;
};

class CommandTable {
 public:
  // A later row for the same id replaces what an earlier one said.
  void Register(int first, int last, CommandRule enabled, CommandHandler handler, CommandRule checked = {});
  void Register(int id, CommandRule enabled, CommandHandler handler, CommandRule checked = {}) {
    Register(id, id, std::move(enabled), std::move(handler), std::move(checked));
  }
  void Clear() { rows_.clear(); }
  // Every row registered, in order (the catalogue's check lists the handlers).
  const std::vector<CommandRow>& Rows() const { return rows_; }
  // The row that handles the id, or null.
  const CommandRow* Find(int id) const;
  bool IsEnabled(int id) const;

 private:
  std::vector<CommandRow> rows_;
};

// Where a command came from; menus and tool buttons only send enabled ones,
// the others are checked here as well.
enum class CommandSource { kMenu, kKey, kButton, kPosted, kDemo };

class CommandRouter {
 public:
  CommandTable& Main() { return main_; }
  // The active view's commands, tried first; null when no view is active.
  void SetViewCommands(const CommandTable* table) { view_ = table; }
  const CommandTable* ViewCommands() const { return view_; }
  // Ids from 32000 up to (not including) nextFreeId select a component of the
  // component menu; they are neither counted nor asked about.
  void SetDynamicComponents(int nextFreeId, CommandHandler select);
  // The probe mode's command switch: true when it took the command.
  void SetProbeSwitch(std::function<bool(int id)> probe) { probe_ = std::move(probe); }

  bool IsEnabled(int id) const;
  bool IsChecked(int id) const;
  // Runs the command when it is enabled, after counting its use; true when a
  // handler ran.
  bool Dispatch(int id, CommandSource source = CommandSource::kMenu);

 private:
  const CommandRow* Route(int id) const;
  bool IsDynamicComponent(int id) const { return id >= kFirstDynamicCommand && id < nextDynamic_; }

  static constexpr int kFirstDynamicCommand = 32000;
  CommandTable main_;
  const CommandTable* view_ = nullptr;
  int nextDynamic_ = kFirstDynamicCommand;
  CommandHandler selectComponent_;
  std::function<bool(int)> probe_;
};

// The program's one router.
CommandRouter& Commands();
