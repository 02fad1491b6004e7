/*
 * Registers the Find, Replace and Make Macro commands of a circuit window, and separately the
 * dialogs and preferences they share. Find chooses between text and schematic each time it runs,
 * by where the keyboard focus is, so one command serves both.
 */
#include "schematic/qt/circuit_find_macro_commands.h"

#include "schematic/qt/circuit_view_widget.h"
#include "schematic/qt/circuit_window.h"
#include "schematic/qt/make_macro_dialogs.h"
#include "schematic/qt/repeat_key.h"
#include "schematic/qt/schematic_find_dialog.h"
#include "schematic/region_commands.h"
#include "schematic/schematic_find.h"
#include "schematic/text_find.h"
#include "shell/frame_state.h"

namespace {

// The find dialog is handed on by address below, so it must outlive every search; at file level it
// lasts as long as the program.
QtSchematicFindDialog findDialog;
QtMakeMacroHost macroHost;

// Every command finishes a running in-place edit first.
void FinishInPlaceEdit(CircuitWindowView& view) {
  if (view.Hooks().InPlaceEditActive()) view.Hooks().FinishInPlaceEdit();
}

// With the keyboard in the text area, its text is searched instead.
void Find(CircuitWindowView& view, bool showDialog) {
  // The edit is finished before the focus is tested, so the choice of target is made with no edit
  // open.
  FinishInPlaceEdit(view);
  if (view.Host() && view.Host()->TextAreaHasFocus()) {
    FindText(view, showDialog);
  } else {
    FindInSchematic(view, showDialog);
  }
}

}  // namespace

void RegisterFindAndMacroCommands(CircuitWindowView& view) {
  CommandTable& table = view.ViewCommands();
  table.Register(kCmdSchematicFind, AlwaysEnabled, [&view](int) { Find(view, true); });
  table.Register(kCmdRepeatFind, kCmdRepeatFindNext, AlwaysEnabled, [&view](int) {
    // When the repeat key is used up by ending an analysis, no search follows.
    if (!RepeatKeyEndsAnalysis()) Find(view, false);
  });
  // Replace is the text area's: a schematic has nothing to replace.
  table.Register(
      kReplaceDialog,
      [&view](int) {
        // All four must hold: a host, focus in its text area, no active analysis window and no
        // open digital path.
        return view.Host() && view.Host()->TextAreaHasFocus() && !IsAnalysisWindowActive() && !DigitalPathOpen;
      },
      [&view](int) {
        FinishInPlaceEdit(view);
        ReplaceText(view);
      });
  // Enabled by the same test as the region commands, since a macro is made from a region.
  table.Register(
      kCmdMakeMacro, [&view](int) { return OnUpdateRegionCommand(view); },
      [&view](int) {
        FinishInPlaceEdit(view);
        OnMakeMacro(view, macroHost);
      });
}

// Takes no view, as nothing set up here belongs to a single window.
void RegisterFindAndMacroDialogs() {
  RegisterTextSearchPreferences();
  RegisterSchematicSearchPreferences();
  SetSchematicFindDialog(&findDialog);
}
