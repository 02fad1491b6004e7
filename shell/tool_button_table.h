#pragma once
// The program-wide table of tool-bar buttons: every button of the main tool
// bars, the document windows' bars and the editors' bars, with the key that
// names it in the preferences sections, the command it sends and its glyph.

#include <span>
#include <string_view>

enum ToolButtonFlags : int {
  kButtonSeparatorAfter = 0x1,  // a separator follows on a main bar
  kButtonOnMainBar = 0x8,
  kButtonShown = 0x10,          // shown by default
  kButtonShownWide = 0x20,      // shown by default on screens 1024 pixels wide and more
};

// The groups of the six main bars, then the groups of the document bars.
enum ToolButtonGroup : int {
  kGroupNone = -1,
  kGroupFile = 0,
  kGroupEdit = 1,
  kGroupComponent = 2,
  kGroupWindows = 3,
  kGroupOptions = 4,
  kGroupAnalysis = 5,
  kGroupRegion = 6,
  kGroupModes = 7,
  kGroupSchematicDisplay = 8,
  kGroupPlotDisplay = 9,
  kGroupCursor = 10,
};

constexpr int kFirstUserButtonCommand = 14200;
constexpr int kUserButtonCount = 20;

struct ToolButtonDef {
  std::string_view key;  // upper case, at most 8 characters
  int command;
  int bitmap;  // the glyph strip; for the user component rows the user button 0-19
  int glyph;
  int flags;
  int group;
};

std::span<const ToolButtonDef> ToolButtonTable();
// The row of a command, -1 when no row sends it.
int FindToolButtonRow(int command);
// The row of a key (compared without regard to case), -1 for none.
int FindToolButtonKey(std::string_view key);

// The run-time command of user button n: the dynamic command of its library
// component, 0 while it has none.
int UserButtonRuntimeCommand(int n);
void SetUserButtonRuntimeCommand(int n, int command);
// A user component button's command becomes its component's run-time command;
// other commands stay.
int MapUserButtonCommand(int command);
