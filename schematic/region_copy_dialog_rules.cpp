/*
 * Carries the dialog's choices from one use of a command to the next. A run stamps the command id
 * into that command's static settings, the dialog copies them into its fields, and OnOK writes the
 * fields back to the same object.
 */
#include "schematic/region_copy_dialog_rules.h"

#include <climits>
#include <cstdint>

RegionCopySettings& StepSettings() {
  static RegionCopySettings settings;
  return settings;
}

RegionCopySettings& MirrorSettings() {
  static RegionCopySettings settings;
  return settings;
}

CRegionCopyDialog::CRegionCopyDialog(RegionCopySettings& settings) : settings_(settings) {
  direction = settings.direction == 0 ? kRegionHorizontal : settings.direction;
  copyTexts = settings.copyTexts != 0;
  if (HasCount()) countText = CountText(settings.count == 0 ? 1 : settings.count);
}

int CRegionCopyDialog::OnOK() {
  if (HasCount()) settings_.count = ReadCount(countText);
  settings_.direction = direction;
  settings_.copyTexts = copyTexts ? 1 : 0;
  return kRegionDialogOk;
}

std::string CountText(int count) { return std::to_string(static_cast<unsigned>(count)); }

int ReadCount(const std::string& text) {
  std::size_t at = text.find_first_not_of(" \t");
  std::int64_t value = 0;
  for (; at != std::string::npos && at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
    value = value * 10 + (text[at] - '0');
    // Clamping inside the loop keeps value small enough for 64 bits however many digits follow:
    // "99999999999" stops at the tenth digit and gives 2147483647.
    if (value > INT_MAX) return INT_MAX;
  }
  return static_cast<int>(value);
}

namespace {

int RunWith(RegionCopySettings& settings, int commandId, RegionDialogRunner& runner) {
  // Must come before the dialog is built, because the constructor fills countText only if HasCount
  // finds kCmdStepBox here.
  settings.commandId = commandId;
  CRegionCopyDialog dialog(settings);
  return runner.Run(dialog);
}

}  // namespace

int RunMirrorDialog(RegionDialogRunner& runner) { return RunWith(MirrorSettings(), kCmdMirror, runner); }
int RunStepDialog(RegionDialogRunner& runner) { return RunWith(StepSettings(), kCmdStepBox, runner); }
