#include "shell/tool_button_table.h"

#include <array>

#include "core/text_search.h"

namespace {

constexpr ToolButtonDef kRows[] = {
    {"SELECT", 17561, 613, 0, 0x10, 7},
    {"COMP", 17562, 613, 1, 0x10, 7},
    {"TEXT", 17563, 613, 2, 0x10, 7},
    {"WIRE", 17564, 613, 3, 0x10, 7},
    {"WIRED", 17565, 613, 4, 0x10, 7},
    {"GRAPHIC", 17584, 613, 6, 0x20, 7},
    {"LINE", 17568, 613, 7, 0x0, 7},
    {"ELLIPSE", 17569, 613, 8, 0x0, 7},
    {"RECT", 17570, 613, 9, 0x0, 7},
    {"DIAM", 17571, 613, 10, 0x0, 7},
    {"ARC", 17572, 613, 11, 0x0, 7},
    {"PIE", 17575, 613, 12, 0x0, 7},
    {"POLYCLOS", 17586, 616, 0, 0x0, 7},
    {"FLAG", 17576, 613, 13, 0x20, 7},
    {"META", 17585, 613, 19, 0x0, 7},
    {"SCALE", 17573, 613, 14, 0x10, 7},
    {"CURSOR", 17574, 613, 15, 0x10, 7},
    {"MEASUREH", 17579, 613, 16, 0x10, 7},
    {"MEASUREV", 17580, 613, 17, 0x10, 7},
    {"TAG", 17581, 613, 18, 0x10, 7},
    {"INFO", 17578, 613, 20, 0x10, 7},
    {"HELP", 17567, 613, 21, 0x10, 7},
    {"DIGTRC", 17582, 613, 22, 0x0, 7},
    {"DIGTRC2", 17583, 613, 23, 0x0, 7},
    {"TCOMP01", 14200, 0, 0, 0x18, 2},
    {"TCOMP02", 14201, 1, 1, 0x18, 2},
    {"TCOMP03", 14202, 2, 2, 0x18, 2},
    {"TCOMP04", 14203, 3, 3, 0x28, 2},
    {"TCOMP05", 14204, 4, 4, 0x18, 2},
    {"TCOMP06", 14205, 5, 5, 0x18, 2},
    {"TCOMP07", 14206, 6, 6, 0x28, 2},
    {"TCOMP08", 14207, 7, 7, 0x28, 2},
    {"TCOMP09", 14208, 8, 8, 0x18, 2},
    {"TCOMP10", 14209, 9, 9, 0x18, 2},
    {"TCOMP11", 14210, 10, 10, 0x18, 2},
    {"TCOMP12", 14211, 11, 11, 0x28, 2},
    {"TCOMP13", 14212, 12, 12, 0x8, 2},
    {"TCOMP14", 14213, 13, 13, 0x8, 2},
    {"TCOMP15", 14214, 14, 14, 0x8, 2},
    {"TCOMP16", 14215, 15, 15, 0x8, 2},
    {"TCOMP17", 14216, 16, 16, 0x8, 2},
    {"TCOMP18", 14217, 17, 17, 0x8, 2},
    {"TCOMP19", 14218, 18, 18, 0x8, 2},
    {"TCOMP20", 14219, 19, 19, 0x8, 2},
    {"UNDO", 57643, 600, 0, 0x18, 1},
    {"REDO", 57644, 600, 17, 0x18, 1},
    {"CUT", 57635, 600, 1, 0x18, 1},
    {"COPY", 57634, 600, 2, 0x18, 1},
    {"PASTE", 57637, 600, 3, 0x18, 1},
    {"CLEAR", 57632, 600, 4, 0x28, 1},
    {"SELECTAL", 57642, 600, 5, 0x28, 1},
    {"FINDCOMP", 17308, 600, 6, 0x20, 1},
    {"COLOR", 17450, 600, 7, 0x10, 1},
    {"FONT", 17452, 600, 8, 0x10, 1},
    {"ATTDISP", 11500, 600, 9, 0x0, 1},
    {"TOFRONT", 17597, 600, 10, 0x20, 1},
    {"TOBACK", 17598, 600, 11, 0x20, 1},
    {"PAGEADD", 12200, 600, 12, 0x20, 1},
    {"PAGEDEL", 12201, 600, 13, 0x20, 1},
    {"FIND", 17213, 600, 14, 0x10, 1},
    {"REPEAT", 17217, 600, 15, 0x0, 1},
    {"MODEL", 12913, 600, 16, 0x10, 1},
    {"STEP", 17207, 610, 0, 0x10, 6},
    {"MIRROR", 17208, 610, 1, 0x10, 6},
    {"ROTATE", 17209, 610, 2, 0x10, 6},
    {"FLIPY", 17211, 610, 3, 0x10, 6},
    {"FILPX", 17210, 610, 4, 0x10, 6},
    {"NEW", 11400, 609, 4, 0x18, 0},
    {"OPENFILE", 57601, 609, 0, 0x18, 0},
    {"SAVEFILE", 57603, 609, 1, 0x18, 0},
    {"REVERT", 12506, 609, 2, 0x18, 0},
    {"PRINT", 57607, 609, 5, 0x18, 0},
    {"PPREVIEW", 57609, 609, 6, 0x18, 0},
    {"PRTSETUP", 57606, 609, 7, 0x8, 0},
    {"LBR2LIB", 18500, 609, 8, 0x10, 0},
    {"LIB2LBR", 18502, 609, 9, 0x10, 0},
    {"CIR2CKT", 19600, 609, 10, 0x0, 0},
    {"PREF", 18410, 611, 0, 0x18, 4},
    {"GS", 18408, 611, 1, 0x18, 4},
    {"DIGALL", 17453, 611, 2, 0x0, 4},
    {"PROPERTY", 15678, 611, 3, 0x10, 1},
    {"TILEH", 57651, 615, 0, 0x28, 3},
    {"TILEV", 57652, 615, 1, 0x18, 3},
    {"CASCADE", 57650, 615, 2, 0x28, 3},
    {"MAKEMAX", 17305, 615, 3, 0x18, 3},
    {"MAKEQRT", 17304, 615, 8, 0x19, 3},
    {"CALC", 17330, 615, 4, 0x19, 3},
    {"ZOOMIN", 17504, 615, 6, 0x20, 3},
    {"ZOOMOUT", 17505, 615, 7, 0x20, 3},
    {"GOTOFLAG", 17317, 615, 9, 0x20, 3},
    {"LIMITS", 16070, 617, 1, 0x18, 5},
    {"STEPPING", 18100, 617, 3, 0x18, 5},
    {"ANIMATE", 17177, 617, 15, 0x18, 5},
    {"OPTIMIZE", 18899, 617, 17, 0x18, 5},
    {"AGRAPH", 17141, 617, 0, 0x18, 5},
    {"AOUTPUT", 17140, 617, 11, 0x10, 5},
    {"MCSTATIS", 17160, 617, 11, 0x10, 5},
    {"VID", 5400, 617, 2, 0x19, 5},
    {"MCOP", 17145, 617, 4, 0x8, 5},
    {"MCADD", 17144, 617, 9, 0x8, 5},
    {"MCDEL", 17181, 617, 10, 0x9, 5},
    {"START", 16067, 617, 12, 0x10, 5},
    {"STOP", 16068, 617, 13, 0x10, 5},
    {"PAUSE", 16066, 617, 14, 0x20, 5},
    {"G3DADD", 14600, 617, 7, 0x8, 5},
    {"G3DDEL", 14602, 617, 8, 0x9, 5},
    {"PERFADD", 14570, 617, 5, 0x8, 5},
    {"PERFDEL", 14572, 617, 6, 0x9, 5},
    {"THUMB", 24101, 617, 16, 0x18, 5},
    {"GRIDTEXT", 17402, 619, 0, 0x10, 8},
    {"COMPTEXT", 17400, 619, 1, 0x10, 8},
    {"NODE", 17403, 619, 2, 0x10, 8},
    {"NODEV", 17404, 619, 3, 0x10, 8},
    {"CURRENT", 219, 619, 11, 0x10, 8},
    {"POWER", 220, 619, 12, 0x10, 8},
    {"CONDITIN", 222, 619, 13, 0x10, 8},
    {"PIN", 17405, 619, 4, 0x10, 8},
    {"CROSS", 17408, 619, 6, 0x20, 8},
    {"GRID", 17409, 619, 7, 0x10, 8},
    {"BORDER", 17406, 619, 8, 0x20, 8},
    {"TITLE", 17407, 619, 9, 0x10, 8},
    {"RUBBER", 19710, 619, 10, 0x10, 8},
    {"DATAPTS", 18400, 612, 0, 0x10, 9},
    {"RULER", 18401, 612, 1, 0x20, 9},
    {"PLUS", 18407, 612, 12, 0x20, 9},
    {"TOKENS", 18402, 612, 2, 0x10, 9},
    {"XAXIS", 18403, 612, 3, 0x10, 9},
    {"YAXIS", 18404, 612, 4, 0x10, 9},
    {"MINORLOG", 18405, 612, 5, 0x20, 9},
    {"BASELINE", 18406, 612, 6, 0x20, 9},
    {"GOTOX", 17182, 612, 7, 0x10, 9},
    {"GOTOY", 17183, 612, 8, 0x10, 9},
    {"GOTOPERF", 17190, 612, 9, 0x10, 9},
    {"GOTOBRNC", 17194, 612, 11, 0x10, 9},
    {"HORIZCUR", 18047, 612, 10, 0x20, 9},
    {"NEXT", 18670, 614, 0, 0x10, 10},
    {"NEXTIN", 18671, 614, 10, 0x10, 10},
    {"PEAK", 18672, 614, 1, 0x10, 10},
    {"VALLEY", 18673, 614, 2, 0x10, 10},
    {"HIGH", 18674, 614, 3, 0x10, 10},
    {"LOW", 18675, 614, 4, 0x10, 10},
    {"INFLECTN", 18676, 614, 5, 0x10, 10},
    {"TOP", 18686, 614, 8, 0x10, 10},
    {"BOTTOM", 18685, 614, 9, 0x10, 10},
    {"GHIGH", 18677, 614, 6, 0x10, 10},
    {"GLOW", 18678, 614, 7, 0x10, 10},
    {"SHREMOVE", 12120, 616, 13, 0x0, -1},
    {"POLYOPEN", 17588, 616, 1, 0x0, -1},
    {"ROOT", 17589, 613, 1, 0x0, 7},
    {"SHTEXT", 17592, 613, 2, 0x0, 7},
    {"PAN", 17590, 616, 2, 0x0, -1},
    {"SELNEXT", 17599, 616, 3, 0x0, -1},
    {"DIP", 17591, 616, 4, 0x0, -1},
    {"TRANS", 17873, 616, 5, 0x0, -1},
    {"SOLID", 17874, 616, 6, 0x0, -1},
    {"SEVEN", 17593, 616, 7, 0x0, -1},
    {"LED", 17594, 616, 8, 0x0, -1},
    {"SWITCH", 17595, 616, 10, 0x0, -1},
    {"GRIDLOCK", 12110, 616, 11, 0x0, -1},
    {"CURRENTS", 17596, 616, 12, 0x0, -1},
    {"ADDCOMP", 12311, 17306, 0, 0x0, -1},
    {"ADDGROUP", 12312, 17306, 1, 0x0, -1},
    {"MERGE", 12314, 17306, 2, 0x0, -1},
    {"CMPHELP", 9, 17306, 3, 0x0, -1},
    {"CLRPAL", 12342, 17306, 4, 0x0, -1},
    {"COMPIMP", 12347, 17306, 5, 0x0, -1},
    {"CMPXPORT", 12348, 17306, 6, 0x0, -1},
    {"CMPREPLC", 12351, 17306, 7, 0x0, -1},
    {"CMPSORT", 12354, 17306, 8, 0x0, -1},
    {"PARTLIST", 12355, 17306, 9, 0x0, -1},
    {"ADDWIZRD", 12310, 17306, 10, 0x0, -1},
    {"COMPMOVE", 1324, 17306, 11, 0x0, -1},
};
static_assert(std::size(kRows) == 172);

std::array<int, kUserButtonCount> runtimeCommands{};

}  // namespace

std::span<const ToolButtonDef> ToolButtonTable() { return kRows; }

int FindToolButtonRow(int command) {
  for (std::size_t i = 0; i < std::size(kRows); ++i)
    if (kRows[i].command == command) return static_cast<int>(i);
  return -1;
}

int FindToolButtonKey(std::string_view key) {
  for (std::size_t i = 0; i < std::size(kRows); ++i)
    if (EqualsNoCase(kRows[i].key, key)) return static_cast<int>(i);
  return -1;
}

int UserButtonRuntimeCommand(int n) {
  return n >= 0 && n < kUserButtonCount ? runtimeCommands[static_cast<std::size_t>(n)] : 0;
}

void SetUserButtonRuntimeCommand(int n, int command) {
  if (n >= 0 && n < kUserButtonCount) runtimeCommands[static_cast<std::size_t>(n)] = command;
}

int MapUserButtonCommand(int command) {
  const int row = FindToolButtonRow(command);
  if (row < 0 || kRows[row].group != kGroupComponent) return command;
  return UserButtonRuntimeCommand(kRows[row].bitmap);
}
