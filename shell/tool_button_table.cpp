/*
 * Keeps the fixed list of tool-bar buttons and, beside it, one changeable array with the run-time
 * commands of the twenty user component buttons. Callers take the rows as a span or look up a row
 * number by command or by preferences key; both searches start at the top and give -1 for no
 * match. MapUserButtonCommand joins the two stores: it finds the row of a command and, for a user
 * button, returns what SetUserButtonRuntimeCommand stored for it. The stored commands must be set
 * first, since an unset one yields 0.
 */
#include "shell/tool_button_table.h"

#include <array>

#include "core/text_search.h"
#include "shell/command_ids.h"

namespace {

// The finders return positions in this table, so inserting a row shifts the numbers of those below
// it. Flags add up: 0x18 is on a main bar and shown, 0x28 on a main bar but shown by default just
// on wide screens, 0x19 is 0x18 with a separator after it, and 0x10 alone has no place on a main
// bar. The glyph strip does not decide the group: PROPERTY draws from 611 like PREF but belongs to
// group 1. The preferences store the keys, so FILPX must stay as spelled or saved settings stop
// matching.
constexpr ToolButtonDef kRows[] = {
    {"SELECT", cmd::kSelectMode, 613, 0, 0x10, 7},
    {"COMP", cmd::kComponentMode, 613, 1, 0x10, 7},
    {"TEXT", cmd::kTextMode, 613, 2, 0x10, 7},
    {"WIRE", cmd::kWireMode, 613, 3, 0x10, 7},
    {"WIRED", cmd::kDiagonalWireMode, 613, 4, 0x10, 7},
    {"GRAPHIC", cmd::kGraphics, 613, 6, 0x20, 7},
    {"LINE", cmd::kLineMode, 613, 7, 0x0, 7},
    {"ELLIPSE", cmd::kEllipseMode, 613, 8, 0x0, 7},
    {"RECT", cmd::kRectangleMode, 613, 9, 0x0, 7},
    {"DIAM", cmd::kDiamondMode, 613, 10, 0x0, 7},
    {"ARC", cmd::kArcMode, 613, 11, 0x0, 7},
    {"PIE", cmd::kPieMode, 613, 12, 0x0, 7},
    {"POLYCLOS", cmd::kClosedPolygon, 616, 0, 0x0, 7},
    {"FLAG", cmd::kFlagMode, 613, 13, 0x20, 7},
    {"META", cmd::kPictureMode, 613, 19, 0x0, 7},
    {"SCALE", cmd::kScaleMode, 613, 14, 0x10, 7},
    {"CURSOR", cmd::kCursorMode, 613, 15, 0x10, 7},
    {"MEASUREH", cmd::kHorizontalTagMode, 613, 16, 0x10, 7},
    {"MEASUREV", cmd::kVerticalTagMode, 613, 17, 0x10, 7},
    {"TAG", cmd::kTagMode, 613, 18, 0x10, 7},
    {"INFO", cmd::kInfoMode, 613, 20, 0x10, 7},
    {"HELP", cmd::kHelpMode, 613, 21, 0x10, 7},
    {"DIGTRC", cmd::kPointToEndPathsMode, 613, 22, 0x0, 7},
    {"DIGTRC2", cmd::kPointToPointPathsMode, 613, 23, 0x0, 7},
    {"TCOMP01", cmd::kFirstUserButton, 0, 0, 0x18, 2},
    {"TCOMP02", cmd::kFirstUserButton + 1, 1, 1, 0x18, 2},
    {"TCOMP03", cmd::kFirstUserButton + 2, 2, 2, 0x18, 2},
    {"TCOMP04", cmd::kFirstUserButton + 3, 3, 3, 0x28, 2},
    {"TCOMP05", cmd::kFirstUserButton + 4, 4, 4, 0x18, 2},
    {"TCOMP06", cmd::kFirstUserButton + 5, 5, 5, 0x18, 2},
    {"TCOMP07", cmd::kFirstUserButton + 6, 6, 6, 0x28, 2},
    {"TCOMP08", cmd::kFirstUserButton + 7, 7, 7, 0x28, 2},
    {"TCOMP09", cmd::kFirstUserButton + 8, 8, 8, 0x18, 2},
    {"TCOMP10", cmd::kFirstUserButton + 9, 9, 9, 0x18, 2},
    {"TCOMP11", cmd::kFirstUserButton + 10, 10, 10, 0x18, 2},
    {"TCOMP12", cmd::kFirstUserButton + 11, 11, 11, 0x28, 2},
    {"TCOMP13", cmd::kFirstUserButton + 12, 12, 12, 0x8, 2},
    {"TCOMP14", cmd::kFirstUserButton + 13, 13, 13, 0x8, 2},
    {"TCOMP15", cmd::kFirstUserButton + 14, 14, 14, 0x8, 2},
    {"TCOMP16", cmd::kFirstUserButton + 15, 15, 15, 0x8, 2},
    {"TCOMP17", cmd::kFirstUserButton + 16, 16, 16, 0x8, 2},
    {"TCOMP18", cmd::kFirstUserButton + 17, 17, 17, 0x8, 2},
    {"TCOMP19", cmd::kFirstUserButton + 18, 18, 18, 0x8, 2},
    {"TCOMP20", cmd::kFirstUserButton + 19, 19, 19, 0x8, 2},
    {"UNDO", cmd::kUndo, 600, 0, 0x18, 1},
    {"REDO", cmd::kRedo, 600, 17, 0x18, 1},
    {"CUT", cmd::kCut, 600, 1, 0x18, 1},
    {"COPY", cmd::kCopy, 600, 2, 0x18, 1},
    {"PASTE", cmd::kPaste, 600, 3, 0x18, 1},
    {"CLEAR", cmd::kClear, 600, 4, 0x28, 1},
    {"SELECTAL", cmd::kSelectAll, 600, 5, 0x28, 1},
    {"FINDCOMP", cmd::kFindComponent, 600, 6, 0x20, 1},
    {"COLOR", cmd::kColor, 600, 7, 0x10, 1},
    {"FONT", cmd::kFont, 600, 8, 0x10, 1},
    {"ATTDISP", cmd::kAttributeDisplay, 600, 9, 0x0, 1},
    {"TOFRONT", cmd::kBringToFront, 600, 10, 0x20, 1},
    {"TOBACK", cmd::kSendToBack, 600, 11, 0x20, 1},
    {"PAGEADD", cmd::kAddPage, 600, 12, 0x20, 1},
    {"PAGEDEL", cmd::kDeletePage, 600, 13, 0x20, 1},
    {"FIND", cmd::kFind, 600, 14, 0x10, 1},
    {"REPEAT", cmd::kRepeatNext, 600, 15, 0x0, 1},
    {"MODEL", cmd::kRefreshModels, 600, 16, 0x10, 1},
    {"STEP", cmd::kStepBox, 610, 0, 0x10, 6},
    {"MIRROR", cmd::kMirror, 610, 1, 0x10, 6},
    {"ROTATE", cmd::kRotate, 610, 2, 0x10, 6},
    {"FLIPY", cmd::kFlipY, 610, 3, 0x10, 6},
    {"FILPX", cmd::kFlipX, 610, 4, 0x10, 6},
    {"NEW", cmd::kNew, 609, 4, 0x18, 0},
    {"OPENFILE", cmd::kOpen, 609, 0, 0x18, 0},
    {"SAVEFILE", cmd::kSave, 609, 1, 0x18, 0},
    {"REVERT", cmd::kRevert, 609, 2, 0x18, 0},
    {"PRINT", cmd::kPrint, 609, 5, 0x18, 0},
    {"PPREVIEW", cmd::kPrintPreview, 609, 6, 0x18, 0},
    {"PRTSETUP", cmd::kPrinterSetup, 609, 7, 0x8, 0},
    {"LBR2LIB", cmd::kConvertToSpiceLibrary, 609, 8, 0x10, 0},
    {"LIB2LBR", cmd::kConvertToQv6Library, 609, 9, 0x10, 0},
    {"CIR2CKT", cmd::kCreateSpiceNetlist, 609, 10, 0x0, 0},
    {"PREF", cmd::kPreferences, 611, 0, 0x18, 4},
    {"GS", cmd::kGlobalSettings, 611, 1, 0x18, 4},
    {"DIGALL", cmd::kAllPaths, 611, 2, 0x0, 4},
    {"PROPERTY", cmd::kProperties, 611, 3, 0x10, 1},
    {"TILEH", cmd::kTileHorizontal, 615, 0, 0x28, 3},
    {"TILEV", cmd::kTileVertical, 615, 1, 0x18, 3},
    {"CASCADE", cmd::kCascade, 615, 2, 0x28, 3},
    {"MAKEMAX", cmd::kMaximize, 615, 3, 0x18, 3},
    {"MAKEQRT", cmd::kOverlap, 615, 8, 0x19, 3},
    {"CALC", cmd::kCalculator, 615, 4, 0x19, 3},
    {"ZOOMIN", cmd::kZoomIn, 615, 6, 0x20, 3},
    {"ZOOMOUT", cmd::kZoomOut, 615, 7, 0x20, 3},
    {"GOTOFLAG", cmd::kGoToFlag, 615, 9, 0x20, 3},
    {"LIMITS", cmd::kLimits, 617, 1, 0x18, 5},
    {"STEPPING", cmd::kStepping, 617, 3, 0x18, 5},
    {"ANIMATE", cmd::kAnimate, 617, 15, 0x18, 5},
    {"OPTIMIZE", cmd::kOptimize, 617, 17, 0x18, 5},
    {"AGRAPH", cmd::kAnalysisWindow, 617, 0, 0x18, 5},
    {"AOUTPUT", cmd::kNumericOutput, 617, 11, 0x10, 5},
    {"MCSTATIS", cmd::kMonteCarloStatistics, 617, 11, 0x10, 5},
    {"VID", cmd::kStateVariables, 617, 2, 0x19, 5},
    {"MCOP", cmd::kMonteCarloOptions, 617, 4, 0x8, 5},
    {"MCADD", cmd::kAddMonteCarlo, 617, 9, 0x8, 5},
    {"MCDEL", cmd::kDeleteMonteCarlo, 617, 10, 0x9, 5},
    {"START", cmd::kRun, 617, 12, 0x10, 5},
    {"STOP", cmd::kStop, 617, 13, 0x10, 5},
    {"PAUSE", cmd::kPause, 617, 14, 0x20, 5},
    {"G3DADD", cmd::kAdd3D, 617, 7, 0x8, 5},
    {"G3DDEL", cmd::kDelete3D, 617, 8, 0x9, 5},
    {"PERFADD", cmd::kAddPerformance, 617, 5, 0x8, 5},
    {"PERFDEL", cmd::kDeletePerformance, 617, 6, 0x9, 5},
    {"THUMB", cmd::kThumbnailPlot, 617, 16, 0x18, 5},
    {"GRIDTEXT", cmd::kShowGridText, 619, 0, 0x10, 8},
    {"COMPTEXT", cmd::kShowAttributeText, 619, 1, 0x10, 8},
    {"NODE", cmd::kShowNodeNumbers, 619, 2, 0x10, 8},
    {"NODEV", cmd::kShowNodeVoltages, 619, 3, 0x10, 8},
    {"CURRENT", cmd::kShowCurrents, 619, 11, 0x10, 8},
    {"POWER", cmd::kShowPowers, 619, 12, 0x10, 8},
    {"CONDITIN", cmd::kShowConditions, 619, 13, 0x10, 8},
    {"PIN", cmd::kShowPinConnections, 619, 4, 0x10, 8},
    {"CROSS", cmd::kShowCrossCursor, 619, 6, 0x20, 8},
    {"GRID", cmd::kShowGrid, 619, 7, 0x10, 8},
    {"BORDER", cmd::kShowBorder, 619, 8, 0x20, 8},
    {"TITLE", cmd::kShowTitleBox, 619, 9, 0x10, 8},
    {"RUBBER", cmd::kRubberbanding, 619, 10, 0x10, 8},
    {"DATAPTS", cmd::kShowDataPoints, 612, 0, 0x10, 9},
    {"RULER", cmd::kShowRuler, 612, 1, 0x20, 9},
    {"PLUS", cmd::kShowPlusMark, 612, 12, 0x20, 9},
    {"TOKENS", cmd::kShowTokens, 612, 2, 0x10, 9},
    {"XAXIS", cmd::kShowHorizontalAxis, 612, 3, 0x10, 9},
    {"YAXIS", cmd::kShowVerticalAxis, 612, 4, 0x10, 9},
    {"MINORLOG", cmd::kShowMinorLogGrids, 612, 5, 0x20, 9},
    {"BASELINE", cmd::kShowBaseline, 612, 6, 0x20, 9},
    {"GOTOX", cmd::kGoToX, 612, 7, 0x10, 9},
    {"GOTOY", cmd::kGoToY, 612, 8, 0x10, 9},
    {"GOTOPERF", cmd::kGoToPerformance, 612, 9, 0x10, 9},
    {"GOTOBRNC", cmd::kGoToBranch, 612, 11, 0x10, 9},
    {"HORIZCUR", cmd::kHorizontalCursor, 612, 10, 0x20, 9},
    {"NEXT", cmd::kNextSimulationDataPoint, 614, 0, 0x10, 10},
    {"NEXTIN", cmd::kNextInterpolatedDataPoint, 614, 10, 0x10, 10},
    {"PEAK", cmd::kPeak, 614, 1, 0x10, 10},
    {"VALLEY", cmd::kValley, 614, 2, 0x10, 10},
    {"HIGH", cmd::kHigh, 614, 3, 0x10, 10},
    {"LOW", cmd::kLow, 614, 4, 0x10, 10},
    {"INFLECTN", cmd::kInflection, 614, 5, 0x10, 10},
    {"TOP", cmd::kTop, 614, 8, 0x10, 10},
    {"BOTTOM", cmd::kBottom, 614, 9, 0x10, 10},
    {"GHIGH", cmd::kGlobalHigh, 614, 6, 0x10, 10},
    {"GLOW", cmd::kGlobalLow, 614, 7, 0x10, 10},
    {"SHREMOVE", cmd::kRemoveFile, 616, 13, 0x0, -1},
    {"POLYOPEN", cmd::kOpenPolygon, 616, 1, 0x0, -1},
    {"ROOT", cmd::kIncludedShape, 613, 1, 0x0, 7},
    {"SHTEXT", cmd::kShapeText, 613, 2, 0x0, 7},
    {"PAN", cmd::kPan, 616, 2, 0x0, -1},
    {"SELNEXT", cmd::kNextObject, 616, 3, 0x0, -1},
    {"DIP", cmd::kBlock, 616, 4, 0x0, -1},
    {"TRANS", cmd::kTransparent, 616, 5, 0x0, -1},
    {"SOLID", cmd::kSolid, 616, 6, 0x0, -1},
    {"SEVEN", cmd::kSevenSegment, 616, 7, 0x0, -1},
    {"LED", cmd::kLed, 616, 8, 0x0, -1},
    {"SWITCH", cmd::kSwitch, 616, 10, 0x0, -1},
    {"GRIDLOCK", cmd::kGridSnap, 616, 11, 0x0, -1},
    {"CURRENTS", cmd::kCurrentArrow, 616, 12, 0x0, -1},
    {"ADDCOMP", cmd::kAddPart, 17306, 0, 0x0, -1},
    {"ADDGROUP", cmd::kAddGroup, 17306, 1, 0x0, -1},
    {"MERGE", cmd::kMerge, 17306, 2, 0x0, -1},
    {"CMPHELP", cmd::kHelp, 17306, 3, 0x0, -1},
    {"CLRPAL", cmd::kClearPalettes, 17306, 4, 0x0, -1},
    {"COMPIMP", cmd::kImportWizard, 17306, 5, 0x0, -1},
    {"CMPXPORT", cmd::kExportToQv6, 17306, 6, 0x0, -1},
    {"CMPREPLC", cmd::kReplaceWithTemplate, 17306, 7, 0x0, -1},
    {"CMPSORT", cmd::kSort, 17306, 8, 0x0, -1},
    {"PARTLIST", cmd::kPartsList, 17306, 9, 0x0, -1},
    {"ADDWIZRD", cmd::kAddPartWizard, 17306, 10, 0x0, -1},
    {"COMPMOVE", cmd::kMoveParts, 17306, 11, 0x0, -1},
};
// The count is written out so that a row added or lost by accident stops the build; change it
// together with the table.
static_assert(std::size(kRows) == 172);

// Slot n belongs to user button n, so slot 2 serves TCOMP03. The empty braces start the slots at
// 0, the value for a button without a component.
std::array<int, kUserButtonCount> runtimeCommands{};

}  // namespace

// The rows have static storage, so the span stays valid for the whole run, and a row number from
// the finders can index it once -1 is ruled out.
std::span<const ToolButtonDef> ToolButtonTable() { return kRows; }

// Were two rows to send the same command, the upper one would be returned. Test the result for -1
// before indexing with it.
int FindToolButtonRow(int command) {
  for (std::size_t i = 0; i < std::size(kRows); ++i)
    if (kRows[i].command == command) return static_cast<int>(i);
  return -1;
}

// The key must match in full apart from case: "undo" gives 44, the row after the 24 mode rows and
// the 20 user rows, while "UND" gives -1.
int FindToolButtonKey(std::string_view key) {
  for (std::size_t i = 0; i < std::size(kRows); ++i)
    if (EqualsNoCase(kRows[i].key, key)) return static_cast<int>(i);
  return -1;
}

// The range test comes before the cast, because a negative n turned into size_t would be a huge
// index. A number outside 0 to 19 gives 0, which the caller cannot tell from a button without a
// component.
int UserButtonRuntimeCommand(int n) {
  return n >= 0 && n < kUserButtonCount ? runtimeCommands[static_cast<std::size_t>(n)] : 0;
}

// A number outside 0 to 19 is dropped without a sign to the caller. Storing 0 sets a button back
// to having no component.
void SetUserButtonRuntimeCommand(int n, int command) {
  if (n >= 0 && n < kUserButtonCount) runtimeCommands[static_cast<std::size_t>(n)] = command;
}

// With 32005 stored for button 2, the command of TCOMP03 becomes 32005; with nothing stored it
// becomes 0, so callers must expect a result that is no command. A command without a row comes
// back unchanged.
int MapUserButtonCommand(int command) {
  const int row = FindToolButtonRow(command);
  // The test for a missing row must stand first, so that kRows is never read at -1. The group, not
  // the command number, tells a user button; the twenty TCOMP rows alone are in group 2.
  if (row < 0 || kRows[row].group != kGroupComponent) return command;
  // The bitmap field of a user row serves as the slot index: row 26, TCOMP03, has 2 there.
  return UserButtonRuntimeCommand(kRows[row].bitmap);
}
