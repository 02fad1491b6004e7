#pragma once
// The Tip of the Day: the tip file "tip.qv7" in the program folder and the
// state kept in the preferences section "Tip" (show at start-up, the current
// tip number). The file: a 4-byte tip count, per tip an 8-byte entry whose
// first 4 bytes are the file offset of its record, and the records, each a
// 4-byte length and that many bytes of text; little-endian. A tip's first line
// is its title.

#include <string>
#include <string_view>
#include <vector>

class SectionFile;

inline constexpr std::string_view kTipFileName = "tip.qv7";

struct TipState {
  int show = 1;
  int index = 0;
};
TipState& Tips();
void ResetTipState();

int TransferTipSection(SectionFile& file);

// The text of tip number index of the file: a negative index is the last
// tip, others are taken modulo the count. A file that cannot be opened gives
// its open message as the text (the caption as the title line); a damaged
// file (sizes and offsets that do not fit in it) or one without tips gives an
// empty text.
std::string LoadTip(std::string_view path, int index);

// The bytes of a tip file holding the tips in order.
std::string TipFileBytes(const std::vector<std::string>& tips);
