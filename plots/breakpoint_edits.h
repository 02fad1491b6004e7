#pragma once
// The Breakpoints dialog's rules on its working copy of a kind's
// breakpoints. The list shows one row per breakpoint with its check box,
// then a trailing empty row on which a new breakpoint is typed. Each
// function returns the row selected afterwards.

#include <string_view>

struct BreakpointList;

// The edit box's text changed to `text` with row `selected` selected, whose
// check box shows `rowChecked`: on the trailing row a text is appended as a
// checked breakpoint; on a breakpoint row it replaces the text (the check
// taken from the row), and an empty text removes it as Remove does. -1 when
// nothing changed (no row, or an empty text on the trailing row keeps the
// selection as it is).
int TypeBreakpointText(BreakpointList& list, int selected, std::string_view text, bool rowChecked);

// Remove (1085): the selected breakpoint goes; the trailing row stays.
int RemoveBreakpoint(BreakpointList& list, int selected);
