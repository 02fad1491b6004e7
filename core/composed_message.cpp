#include "core/composed_message.h"

namespace {

constexpr ButtonSpec kOk{kButtonOk, "&OK", true};
constexpr ButtonSpec kCancel{kButtonCancel, "&Cancel", false};
constexpr ButtonSpec kAbort{kButtonAbort, "&Abort", false};
constexpr ButtonSpec kRetry{kButtonRetry, "&Retry", true};
constexpr ButtonSpec kIgnore{kButtonIgnore, "&Ignore", false};
constexpr ButtonSpec kYes{kButtonYes, "&Yes", true};
constexpr ButtonSpec kNo{kButtonNo, "&No", false};
constexpr ButtonSpec kYesToAll{kButtonYesToAll, "Yes to &All", true};
constexpr ButtonSpec kNoToAll{kButtonNoToAll, "No to All", false};
constexpr ButtonSpec kHelp{kButtonHelp, "&Help...", false};
constexpr ButtonSpec kSyntax{kButtonSyntax, "&Syntax...", false};

constexpr ButtonSpec kStyle0[] = {kOk};
constexpr ButtonSpec kStyle1[] = {kOk, kCancel};
constexpr ButtonSpec kStyle2[] = {kAbort, kRetry, kIgnore};
constexpr ButtonSpec kStyle3[] = {kYes, kNo, kCancel};
constexpr ButtonSpec kStyle4[] = {kYes, kNo};
constexpr ButtonSpec kStyle5[] = {kRetry, kCancel};
constexpr ButtonSpec kStyle6[] = {kYes, kYesToAll, kNo, kNoToAll, kCancel};

constexpr std::span<const ButtonSpec> kButtonRows[] = {kStyle0, kStyle1, kStyle2, kStyle3,
                                                       kStyle4, kStyle5, kStyle6};

}  // namespace

std::span<const ButtonSpec> ButtonsOfStyle(int style) {
  const int row = style & kStyleButtonMask;
  if (row >= static_cast<int>(std::size(kButtonRows))) return {};
  return kButtonRows[row];
}

const ButtonSpec& HelpButton() { return kHelp; }
const ButtonSpec& SyntaxButton() { return kSyntax; }
