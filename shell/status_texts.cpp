/*
 * Works out the short texts of a status line: the prompt of an id, the mode text, the clock and a
 * progress percentage. A prompt request passes a fixed chain of tests, and the first that claims
 * the id answers, even with an empty text; the ids left over are mapped to a text id and looked
 * up. The lookups that other code installs sit in one shared object, and an unset one is skipped
 * or gives an empty text.
 */
#include "shell/status_texts.h"

#include <array>

#include "circuit/recent_components.h"
#include "core/format_text.h"
#include "core/message_table.h"
#include "core/recent_list.h"
#include "shell/command_strings.h"
#include "shell/recent_files_list.h"

namespace {

constexpr std::string_view kFirstNodeFormat = "First node is %s. Click again for the second node.";

// Both ends are inclusive. In the table below, 19870 lies in 19865..19880 and becomes 19870 - 65 =
// 19805, while all of 19816..19863 share the text of 19816.
struct IdMap {
  int first;
  int last;
  int target;  // the id that gives the text; -1: the id minus `offset`
  int offset;
};
// Ids that borrow another id's text.
constexpr std::array<IdMap, 20> kBorrowedTexts = {{
    {1, 1, 18001, 0},
    {2, 2, 18002, 0},
    {9, 9, 18009, 0},
    {12321, 12321, 18012, 0},
    {19816, 19863, 19816, 0},
    {19881, 19928, 19816, 0},
    {19865, 19880, -1, 65},
    {14603, 14612, 14603, 0},
    {14573, 14582, 14573, 0},
    {17371, 17380, 17371, 0},
    {16032, 16032, 16008, 0},
    {16054, 16054, 16008, 0},
    {16033, 16033, 16009, 0},
    {16055, 16055, 16009, 0},
    {16043, 16043, 16020, 0},
    {16057, 16057, 16020, 0},
    {16044, 16044, 16021, 0},
    {16059, 16059, 16021, 0},
    {16056, 16056, 16011, 0},
    {16060, 16060, 16023, 0},
}};

constexpr int kFirstSystemCommand = 61441;
constexpr int kLastSystemCommand = 61776;
constexpr int kFirstRecentFile = 57616;
constexpr int kLastRecentFile = 57631;
constexpr int kFirstRecentComponent = 17350;
constexpr int kLastRecentComponent = 17359;
constexpr int kFirstDynamicCommand = 32000;

int TextIdOf(int id) {
  for (const IdMap& map : kBorrowedTexts) {
    if (id >= map.first && id <= map.last) return map.target >= 0 ? map.target : id - map.offset;
  }
  // The division drops the low four bits, so 16 neighbouring ids share a text: 61441 / 16 = 3840
  // leaves 0 and gives 0xEF00, 61456 gives 0xEF01.
  if (id >= kFirstSystemCommand && id <= kLastSystemCommand) return 0xEF00 + (id / 16) % 256;
  return id;
}

// The string of an id: the command strings first, then the message table.
std::string StringOf(int id) {
  const std::string_view command = CommandString(id);
  if (!command.empty()) return std::string(command);
  return LoadText(id);
}

// Without a line break, find returns npos and substr keeps the whole text.
std::string PromptPart(std::string text) { return text.substr(0, text.find('\n')); }

}  // namespace

PromptSources& Prompts() {
  static PromptSources sources;
  return sources;
}

std::string GetPromptText(int id) {
  // A waiting probe overrides the prompt of every id, so this test has to come first.
  if (Prompts().probeFirstNode) {
    const std::string node = Prompts().probeFirstNode();
    if (!node.empty()) return FormatText(kFirstNodeFormat, node);
  }
  if (id >= kFirstRecentFile && id <= kLastRecentFile) {
    const RecentList& recent = RecentFilesList();
    const int entry = id - kFirstRecentFile;
    // The id range has 16 places but the list may hold fewer, so the size is checked before the
    // name is read.
    if (entry >= recent.Size() || recent.Name(entry).empty()) return {};
    return "Load " + recent.Name(entry);
  }
  if (id >= kFirstRecentComponent && id <= kLastRecentComponent) {
    return RecentComponentPrompt(id - kFirstRecentComponent).value_or(std::string());
  }
  // The upper bound is exclusive: while nextDynamicId is still 32000, no id falls in here.
  if (id >= kFirstDynamicCommand && id < Prompts().nextDynamicId) {
    return Prompts().dynamicComponentName ? Prompts().dynamicComponentName(id) : std::string();
  }
  const int textId = TextIdOf(id);
  return PromptPart(StringOf(textId));
}

std::string ModeTextOfCommand(int modeCommand) {
  constexpr int kGraphicsPopup = 17584;
  if (modeCommand == kGraphicsPopup) return "Graphic";
  const std::string_view tip = CommandTip(modeCommand);
  std::string text;
  for (const char c : tip.substr(0, tip.find('('))) {
    if (c == '\t') break;
    if (c != '&') text += c;
  }
  return text;
}

std::string ModePaneText(const ModePaneState& state) {
  constexpr int kPlotWindow = 5;
  constexpr int kLibraryWindow = 3;
  constexpr int kWaitText = 17888;
  // This wins even without an active frame, so it is tested before the frame.
  if (state.dynamicDc) return "DC Operating point";
  if (!state.hasActiveFrame) return {};
  if (state.frameType == kPlotWindow && state.runInProgress) return std::string(CommandString(kWaitText));
  if (state.frameType == kLibraryWindow) return "Edit";
  return ModeTextOfCommand(state.modeCommand);
}

std::string ClockText(int hour, int minute) {
  // Hours 0 and 12 both show as 12: 0 gives 12 AM, 13 gives 1 PM.
  const int twelve = hour % 12 == 0 ? 12 : hour % 12;
  return FormatText(" %d:%02.2d %s ", twelve, minute, hour < 12 ? "AM" : "PM");
}

int ProgressPercent(std::int64_t low, std::int64_t high, std::int64_t position) {
  if (high <= low) return 100;
  // In 128 bits: the differences and the hundredfold product of 64-bit
  // positions do not fit in 64.
  using Wide = __int128;
  // The quotient is cut, not rounded: position 2 in 0..3 gives 200 / 3 = 66.
  return static_cast<int>((Wide{position} - low) * 100 / (Wide{high} - low));
}

void ProgressCounter::SetRange(std::int64_t low, std::int64_t high) {
  low_ = low;
  high_ = high;
  shown_ = 0;
}

std::string ProgressCounter::Advance(std::int64_t position) {
  const int percent = ProgressPercent(low_, high_, position);
  // Since shown_ starts at 0, 0% is not reported; SetRange must run again before a new pass can
  // start from low figures.
  if (percent <= shown_) return {};
  shown_ = percent;
  return FormatText("%d%%", percent);
}
