/*
 * Holds the button lists behind the tool bars, decides which buttons are shown by default, and
 * reads and writes these choices as preferences sections. The default sets, the main list, the
 * user component buttons and the palette names are shared by all functions here. The lists are
 * built from the button table first, then given their defaults, after which the Serve functions
 * lay saved values over them. MapUserButtonsToList needs the finished main list, and
 * ResolveUserComponentButtons needs the user names and the component files, since it hides buttons
 * whose component it cannot find.
 */
#include "shell/tool_bar_sets.h"

#include <cstdlib>

#include "circuit/component_file.h"
#include "core/format_text.h"
#include "core/section_file.h"
#include "core/status_codes.h"
#include "core/text_search.h"
#include "core/text_to_number.h"
#include "shell/command_ids.h"
#include "shell/key_number.h"
#include "shell/tool_button_table.h"

namespace {

// Component commands are numbered upward from here, in the order ResolveUserComponentButtons walks
// the component files.
constexpr int kFirstDynamicCommand = 32000;

// One window type's default bar in source form; BuildDefaultButtonSets turns the keys into button
// entries.
struct DefaultSetSource {
  int windowType;
  int positionTop;
  std::string_view keys;  // the buttons' keys, "/" for a separator
};

// The pieces of a key list are joined by the compiler with nothing between them, so each piece but
// the last must end in a space, or two keys would run together into one unknown key.
constexpr DefaultSetSource kDefaultSets[] = {
    {1, 1,
     "SELECT COMP TEXT WIRE WIRED GRAPHIC LINE ELLIPSE RECT DIAM ARC PIE FLAG META INFO HELP DIGTRC DIGTRC2 / DIGALL / "
     "GRIDTEXT COMPTEXT NODE NODEV CURRENT POWER CONDITIN PIN CROSS GRID BORDER TITLE RUBBER / PROPERTY / STEP MIRROR "
     "ROTATE FLIPY FILPX / FINDCOMP FIND REPEAT / MODEL / CIR2CKT / ATTDISP / TOFRONT TOBACK / PAGEADD PAGEDEL / ZOOMIN "
     "ZOOMOUT / GOTOFLAG / COLOR FONT"},
    {2, 1, "SELECT INFO HELP / PROPERTY / FIND REPEAT / MODEL LIB2LBR / ZOOMIN ZOOMOUT / COLOR FONT"},
    {3, 0, "FIND / LBR2LIB"},
    {5, 1,
     "SELECT GRAPHIC LINE ELLIPSE RECT DIAM ARC PIE POLYCLOS SCALE CURSOR MEASUREH MEASUREV TAG TEXT / PROPERTY / START "
     "STOP PAUSE / DATAPTS TOKENS / RULER PLUS / XAXIS YAXIS MINORLOG / BASELINE HORIZCUR / GOTOX GOTOY GOTOPERF "
     "GOTOBRNC / NEXT NEXTIN PEAK VALLEY HIGH LOW INFLECTN GHIGH GLOW BOTTOM TOP / AOUTPUT / ZOOMIN ZOOMOUT / COLOR FONT"},
    {8, 1,
     "SELECT GRAPHIC LINE ELLIPSE RECT DIAM ARC PIE POLYCLOS CURSOR TEXT / PROPERTY / MINORLOG / GOTOX GOTOY GOTOPERF / "
     "NEXT NEXTIN PEAK VALLEY HIGH LOW INFLECTN GHIGH GLOW / COLOR FONT"},
    {6, 1, "SELECT GRAPHIC LINE ELLIPSE RECT DIAM ARC PIE POLYCLOS TEXT / PROPERTY / COLOR FONT / MCSTATIS"},
    {19, 1,
     "SELECT GRAPHIC LINE ELLIPSE RECT DIAM ARC PIE POLYCLOS SCALE CURSOR MEASUREH MEASUREV TAG TEXT / PROPERTY / "
     "DATAPTS TOKENS / RULER PLUS / XAXIS YAXIS MINORLOG / BASELINE HORIZCUR / GOTOX GOTOY GOTOPERF GOTOBRNC / NEXT "
     "NEXTIN PEAK VALLEY HIGH LOW INFLECTN GHIGH GLOW / ZOOMIN ZOOMOUT / COLOR FONT"},
    {10, 1,
     "SELECT SCALE CURSOR MEASUREH MEASUREV TAG TEXT / PROPERTY / DATAPTS TOKENS / RULER PLUS / XAXIS YAXIS MINORLOG / "
     "BASELINE HORIZCUR / GOTOX GOTOY GOTOPERF / NEXT NEXTIN PEAK VALLEY HIGH LOW INFLECTN GHIGH GLOW"},
    {11, 1,
     "SELECT SCALE CURSOR MEASUREH MEASUREV TAG TEXT / PROPERTY LIMITS / DATAPTS TOKENS / RULER PLUS / XAXIS YAXIS "
     "MINORLOG / BASELINE HORIZCUR / GOTOX GOTOY GOTOPERF / NEXT NEXTIN PEAK VALLEY HIGH LOW INFLECTN GHIGH GLOW"},
    {12, 0, "PROPERTY"},
};

// Names and glyphs are paired by index: entry n here belongs to entry n of kDefaultGlyphArt, so
// both tables must be reordered or extended together.
constexpr std::array<std::string_view, 12> kDefaultComponents = {
    "Ground", "Resistor", "Capacitor", "Inductor", "Diode", "NPN",
    "NMOS",   "Opamp",    "INV",       "Battery",  "Pulse_source", "Sine_source"};

// Palette n, counted from 1 in the tool tips, has index n - 1 here.
constexpr std::array<std::string_view, 9> kDefaultPaletteNames = {
    "Analog", "Analog Models", "Digital", "Digital ICs", "Palette 5", "Palette 6", "Palette 7", "Palette 8", "Palette 9"};

using GlyphArt = std::array<std::string_view, 15>;

// The glyphs of the default components, '#' for a drawn pixel.
constexpr std::array<GlyphArt, 12> kDefaultGlyphArt = {{
    {"       #        ", "       #        ", "       #        ", "       #        ", "       #        ",
     "  ###########   ", "                ", "    #######     ", "                ", "      ###       ",
     "                ", "       #        ", "", "", ""},
    {"", "", "", "", "   #   #   #    ", "  # # # # # #   ", " #   #   #   #  ", "#             # ", "", "", "", "", "",
     "", ""},
    {"       #        ", "       #        ", "       #        ", "       #        ", "  ###########   ",
     "                ", "                ", "  ###########   ", "       #        ", "       #        ",
     "       #        ", "       #        ", "", "", ""},
    {"", "", "", "", "  ##  ##  ##    ", " #  ##  ##  #   ", "#            #  ", "", "", "", "", "", "", "", ""},
    {"       #        ", "       #        ", "  ###########   ", "   #       #    ", "    #     #     ",
     "     #   #      ", "      # #       ", "       #        ", "  ###########   ", "       #        ",
     "       #        ", "", "", "", ""},
    {"          #     ", "         #      ", "        #       ", "    #  #        ", "    # #         ",
     "#####           ", "    # #         ", "    #  #        ", "        #       ", "         ##     ",
     "          #     ", "", "", "", ""},
    {"          ####  ", "          #     ", "    #     #     ", "    #  #  #     ", "    #  ####     ",
     "#####  #        ", "    #  ####     ", "    #  #  #     ", "          #     ", "          ####  ", "", "", "",
     "", ""},
    {"  #             ", "  ###           ", "  #  ##         ", "  #    ##       ", "  #      ##     ",
     "  #        ##  #", "  #      ##     ", "  #    ##       ", "  #  ##         ", "  ###           ",
     "  #             ", "", "", "", ""},
    {"    #           ", "    ###         ", "    #  ##       ", "    #    ##     ", "    #      ## ##",
     "#####       #  #", "    #      ## ##", "    #    ##     ", "    #  ##       ", "    ###         ",
     "    #           ", "", "", "", ""},
    {"       #        ", "       #        ", "  ###########   ", "                ", "    #######     ",
     "                ", "  ###########   ", "                ", "    #######     ", "       #        ",
     "       #        ", "", "", "", ""},
    {"                ", "   #####        ", "   #   #        ", "   #   #        ", "   #   #        ",
     "   #   #        ", "####   ######## ", "", "", "", "", "", "", "", ""},
    {"    ##          ", "   #  #         ", "  #    #        ", " #      #       ", "#        #     #",
     "          #   # ", "           # #  ", "            #   ", "", "", "", "", "", "", ""},
}};

// Packs each row into an integer with the leftmost column in the lowest bit. A single '#' in
// column 7 gives 1 << 7 = 128, and a bar over columns 2 to 12 gives 8192 - 4 = 8188. Empty strings
// leave their row at 0, which is why short drawings need no padding.
constexpr ButtonGlyph GlyphFromArt(const GlyphArt& art) {
  ButtonGlyph glyph{};
  for (std::size_t row = 0; row < art.size(); ++row)
    for (std::size_t column = 0; column < art[row].size() && column < 16; ++column)
      if (art[row][column] == '#') glyph[row] |= 1 << column;
  return glyph;
}

// GetDefaultButtonSet hands out pointers into this vector, so they last only until
// BuildDefaultButtonSets runs again.
std::vector<DefaultButtonSet> defaultSets;
// Kept in button table order. userButtons.listIndex stores positions in this vector, so a rebuild
// or any reordering calls for MapUserButtonsToList afterwards.
std::vector<ToolBarButton> mainButtons;
UserComponentButtons userButtons;
std::array<std::string, 9> paletteNames;

// Makes a list entry for a table row. The entry starts hidden; SetDefaultToolBarButtons or a saved
// section settles that later. A negative row gives the default entry, the same one that stands for
// a separator.
ToolBarButton EntryOfRow(int row) {
  if (row < 0) return {};
  const ToolButtonDef& def = ToolButtonTable()[static_cast<std::size_t>(row)];
  return {def.command, 0, def.group, row};
}

std::vector<ToolBarButton> EntriesOfKeys(std::string_view keys) {
  std::vector<ToolBarButton> entries;
  while (!keys.empty()) {
    const std::size_t end = std::min(keys.find(' '), keys.size());
    const std::string_view key = keys.substr(0, end);
    // The min covers the last key, which has no space after it: end + 1 would then go past the end
    // of the view, which remove_prefix does not allow.
    keys.remove_prefix(std::min(end + 1, keys.size()));
    // Two spaces in a row give an empty key, which is passed over and does not become an entry.
    if (key.empty()) continue;
    entries.push_back(key == "/" ? ToolBarButton{} : EntryOfRow(FindToolButtonKey(key)));
  }
  return entries;
}

// On screens under 1024 wide a button needs kButtonShown itself; from 1024 on, kButtonShownWide is
// enough too. The width is looked at on every call, so defaults applied after it changes can
// differ from earlier ones.
int DefaultMask() { return ScreenWidth < 1024 ? kButtonShown : kButtonShown | kButtonShownWide; }

// Writes the rows as decimal numbers with commas between them; the default "Ground" glyph becomes
// "128,128,128,128,128,8188,0,2032,0,448,0,128,0,0,0". The loop leaves one comma too many, which
// pop_back removes.
std::string GlyphText(const ButtonGlyph& glyph) {
  std::string text;
  for (int row : glyph) text += FormatText("%d,", row);
  text.pop_back();
  return text;
}

// Fills the glyph from the top with the numbers of a comma list. Rows the list does not reach keep
// their old values, and numbers beyond the last row are ignored. With skipFirst the first number
// is dropped, so "7,128,64" sets row 0 to 128 and row 1 to 64.
void ReadGlyphRows(ButtonGlyph& glyph, std::string_view list, bool skipFirst) {
  std::size_t row = 0;
  bool first = true;
  while (!list.empty() && row < glyph.size()) {
    const std::size_t end = std::min(list.find(','), list.size());
    const std::string field(list.substr(0, end));
    list.remove_prefix(std::min(end + 1, list.size()));
    if (first && skipFirst) {
      first = false;
      continue;
    }
    first = false;
    glyph[row++] = TextToInt(field);
  }
}

}  // namespace

// Starts over from the built-in key lists, so shown flags and bar positions read from preferences
// are lost if this runs after the sections are loaded.
void BuildDefaultButtonSets() {
  defaultSets.clear();
  for (const DefaultSetSource& source : kDefaultSets) {
    DefaultButtonSet set{source.windowType, EntriesOfKeys(source.keys), source.positionTop};
    SetDefaultToolBarButtons(set.windowType, set.entries, true, nullptr);
    defaultSets.push_back(std::move(set));
  }
}

// Gives null for a window type that has no default set, so callers must test the result.
DefaultButtonSet* GetDefaultButtonSet(int windowType) {
  for (DefaultButtonSet& set : defaultSets)
    if (set.windowType == windowType) return &set;
  return nullptr;
}

std::vector<ToolBarButton>& MainButtonList() { return mainButtons; }

void BuildMainButtonList() {
  mainButtons.clear();
  const auto table = ToolButtonTable();
  for (std::size_t row = 0; row < table.size(); ++row)
    if (table[row].flags & kButtonOnMainBar) mainButtons.push_back(EntryOfRow(static_cast<int>(row)));
}

// Without applyDefaults everything counts as shown, separators included. With it, an entry without
// a table row is hidden and the others need a flag that is in the mask.
bool IsButtonShownByDefault(const ToolBarButton& entry, int windowType, bool applyDefaults, int mask) {
  if (!applyDefaults) return true;
  if (entry.row < 0) return false;
  int flags = ToolButtonTable()[static_cast<std::size_t>(entry.row)].flags;
  const bool zoom = entry.command == cmd::kZoomIn || entry.command == cmd::kZoomOut;
  // In these windows the table's flags are replaced, so the zoom buttons, and in type 1 the
  // graphics button, are shown under both values of DefaultMask whatever their row says.
  if ((windowType == 2 && zoom) || (windowType == 1 && (zoom || entry.command == cmd::kGraphics))) flags = kButtonShown;
  return (flags & mask) != 0;
}

void SetDefaultToolBarButtons(int windowType, std::span<ToolBarButton> list, bool applyDefaults,
                              const std::array<std::string, 20>* userNames) {
  const int mask = DefaultMask();
  for (ToolBarButton& entry : list) entry.shown = IsButtonShownByDefault(entry, windowType, applyDefaults, mask);
  // The names matter only where user component buttons can occur; the window sets pass null and
  // end here.
  if (!userNames) return;
  for (ToolBarButton& entry : list) {
    if (entry.group != kGroupComponent || entry.row < 0) continue;
    // For rows of the component group, bitmap is the number of the user button, counted from 0,
    // and serves as index into the names. Table rows of that group must therefore stay within the
    // 20 names.
    const int user = ToolButtonTable()[static_cast<std::size_t>(entry.row)].bitmap;
    if ((*userNames)[static_cast<std::size_t>(user)].empty()) entry.shown = 0;
  }
}

UserComponentButtons& UserButtons() { return userButtons; }
std::array<std::string, 9>& ComponentPaletteNames() { return paletteNames; }

// Twelve user buttons get a default component and its glyph; the remaining ones get an empty name
// and a blank glyph, and an empty name keeps a button hidden when defaults are applied.
void ResetComponentPaletteDefaults() {
  for (std::size_t n = 0; n < userButtons.names.size(); ++n) {
    userButtons.names[n] = n < kDefaultComponents.size() ? std::string(kDefaultComponents[n]) : std::string();
    userButtons.glyphs[n] = n < kDefaultGlyphArt.size() ? GlyphFromArt(kDefaultGlyphArt[n]) : ButtonGlyph{};
  }
  for (std::size_t i = 0; i < paletteNames.size(); ++i) paletteNames[i] = kDefaultPaletteNames[i];
}

// Records for each user button where it stands in the main list, so FindUserButtonCommand can test
// its shown flag without a search. The fill with -1 marks buttons that have no entry and clears
// positions from an earlier list.
void MapUserButtonsToList() {
  userButtons.listIndex.fill(-1);
  for (std::size_t i = 0; i < mainButtons.size(); ++i) {
    const ToolBarButton& entry = mainButtons[i];
    if (entry.group != kGroupComponent || entry.row < 0) continue;
    userButtons.listIndex[static_cast<std::size_t>(ToolButtonTable()[static_cast<std::size_t>(entry.row)].bitmap)] =
        static_cast<int>(i);
  }
}

// Looks up each user button's component by name, ignoring case, and stores its command, or 0 if
// there is none. Commands depend on the position across all files, so this must run again whenever
// the component files change.
void ResolveUserComponentButtons() {
  for (int n = 0; n < kUserButtonCount; ++n) {
    SetUserButtonRuntimeCommand(n, 0);
    const std::string& name = userButtons.names[static_cast<std::size_t>(n)];
    if (name.empty()) continue;
    int command = kFirstDynamicCommand;
    for (const ComponentFile& file : ComponentFiles) {
      for (const ComponentEntry& component : file.entries) {
        // Testing for 0 makes the first match win when several files hold a component of the same
        // name.
        if (EqualsNoCase(component.name.View(), name) && UserButtonRuntimeCommand(n) == 0)
          SetUserButtonRuntimeCommand(n, command);
        // Counts every component, matching or not. If the first file has 3 entries, the second
        // entry of the next file gets 32000 + 3 + 1 = 32004.
        ++command;
      }
    }
  }
  for (ToolBarButton& entry : mainButtons) {
    if (entry.group != kGroupComponent || entry.row < 0) continue;
    // This pass can hide a button but never shows one again. A component that turns up later needs
    // its shown flag set elsewhere, for example by ResetToolBarDefaults.
    if (UserButtonRuntimeCommand(ToolButtonTable()[static_cast<std::size_t>(entry.row)].bitmap) == 0) entry.shown = 0;
  }
}

// Returns the button's fixed command, not the runtime one from ResolveUserComponentButtons. Hidden
// buttons are passed over, and -1 means that no shown button has the component. It relies on the
// positions stored by MapUserButtonsToList.
int FindUserButtonCommand(std::string_view componentName) {
  for (int n = 0; n < kUserButtonCount; ++n) {
    const int index = userButtons.listIndex[static_cast<std::size_t>(n)];
    if (index < 0 || !mainButtons[static_cast<std::size_t>(index)].shown) continue;
    if (EqualsNoCase(userButtons.names[static_cast<std::size_t>(n)], componentName)) return kFirstUserButtonCommand + n;
  }
  return -1;
}

void ResetToolBarDefaults() {
  // The names have to be reset first, because the main list below hides user buttons by them.
  // Whether a component really exists is not looked at here; ResolveUserComponentButtons does
  // that.
  ResetComponentPaletteDefaults();
  for (DefaultButtonSet& set : defaultSets) SetDefaultToolBarButtons(set.windowType, set.entries, true, nullptr);
  SetDefaultToolBarButtons(0, mainButtons, true, &userButtons.names);
}

// Keeps nothing of this section: writing adds no keys, and reading runs through the keys and drops
// them.
int ServeToolWindowsSection(SectionFile& file) {
  if (file.IsWriting()) return file.Error();
  std::string key, value;
  while (file.ReadKeyValue(key, value) == status::kOk) {
  }
  return file.Error();
}

int ServeComponentPaletteSection(SectionFile& file) {
  if (file.IsWriting()) {
    // Keys count from 0, so "Bar 0" holds the name of the palette that tips show with Ctrl+1.
    for (std::size_t i = 0; i < paletteNames.size(); ++i)
      file.WriteKeyText(FormatText("Bar %d", static_cast<int>(i)), paletteNames[i]);
    return file.Error();
  }
  std::string key, value;
  while (file.ReadKeyValue(key, value) == status::kOk) {
    const int bar = NumberAfterPrefix(key, "Bar ");
    // An empty value is ignored, so a palette always keeps the name it had before.
    if (bar >= 0 && bar < static_cast<int>(paletteNames.size()) && !value.empty())
      paletteNames[static_cast<std::size_t>(bar)] = value;
  }
  return file.Error();
}

// Saves or loads one bar, a key per button with On or Off. Separators have no row and are not
// written. Buttons the section does not mention keep their state, so defaults should be in place
// before reading. positionTop is null for a bar without a stored position.
int ServeToolBarSection(SectionFile& file, std::span<ToolBarButton> list, int* positionTop) {
  const auto table = ToolButtonTable();
  if (file.IsWriting()) {
    if (positionTop) file.WriteKeyText("Pos", *positionTop ? "Top" : "Left");
    for (const ToolBarButton& entry : list)
      if (entry.row >= 0) file.WriteKeyOnOff(table[static_cast<std::size_t>(entry.row)].key, entry.shown);
    return file.Error();
  }
  std::string key, value;
  while (file.ReadKeyValue(key, value) == status::kOk) {
    if (EqualsNoCase(key, "Pos")) {
      // Any value other than "Top" means left. Without positionTop the key is still consumed here
      // and not compared with button keys.
      if (positionTop) *positionTop = EqualsNoCase(value, "Top");
      continue;
    }
    for (ToolBarButton& entry : list) {
      if (entry.row >= 0 && EqualsNoCase(table[static_cast<std::size_t>(entry.row)].key, key)) {
        // The first entry with this key takes the value and the search ends; anything but "On"
        // hides the button.
        entry.shown = EqualsNoCase(value, "On");
        break;
      }
    }
  }
  return file.Error();
}

int ServeToolBitmapsSection(SectionFile& file) {
  if (file.IsWriting()) {
    // The size matches the 16 columns and 15 rows of the glyphs; the reading loop below does not
    // use either key.
    file.WriteKeyInt("BITMAP_COLS", 16);
    file.WriteKeyInt("BITMAP_ROWS", 15);
    for (int n = 0; n < kUserButtonCount; ++n) {
      const std::string& name = userButtons.names[static_cast<std::size_t>(n)];
      const ButtonGlyph& glyph = userButtons.glyphs[static_cast<std::size_t>(n)];
      // Keys count the user buttons from 1, the arrays from 0. Empty names and blank glyphs are
      // left out of the section.
      if (!name.empty()) file.WriteKeyText(FormatText("BITMAP_NAME_%d", n + 1), name);
      if (glyph != ButtonGlyph{}) file.WriteKeyText(FormatText("BITMAP_DATA_%d", n + 1), GlyphText(glyph));
    }
    return file.Error();
  }
  // The version has its major number in the upper 16 bits. In files of exactly this version the
  // first number of a glyph list is not a row, and reading it as one would move the picture down
  // by a row.
  const bool version540 = file.Version() == (5 << 16 | 40);
  std::string key, value;
  while (file.ReadKeyValue(key, value) == status::kOk) {
    const int name = NumberAfterPrefix(key, "BITMAP_NAME_");
    const int data = NumberAfterPrefix(key, "BITMAP_DATA_");
    if (name >= 1 && name <= kUserButtonCount) userButtons.names[static_cast<std::size_t>(name - 1)] = value;
    if (data >= 1 && data <= kUserButtonCount)
      ReadGlyphRows(userButtons.glyphs[static_cast<std::size_t>(data - 1)], value, version540);
  }
  return file.Error();
}
