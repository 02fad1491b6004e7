/*
 * Reads a single tip from a binary file, builds the bytes of such a file, and moves the shared tip
 * state to and from a settings section. The file holds a 32-bit count, a table of 8-byte entries
 * that start with a tip's offset, and then each tip as a 32-bit length and its characters. Reading
 * checks every count, offset and length against the file size before using it.
 */
#include "shell/tip_file.h"

#include <climits>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "core/message_args.h"
#include "core/message_text.h"
#include "core/section_file.h"
#include "core/status_codes.h"
#include "core/text_search.h"
#include "core/text_to_number.h"
#include "core/key_values.h"

namespace {

TipState tipState;

constexpr std::size_t kEntrySize = 8;

// A little-endian 32-bit value at the offset; nothing when it does not fit.
bool ReadInt32At(const std::vector<char>& bytes, std::size_t offset, std::int32_t& value) {
  // The first test keeps the subtraction from wrapping; adding 4 to the offset instead could
  // overflow.
  if (offset > bytes.size() || bytes.size() - offset < 4) return false;
  std::uint32_t word = 0;
  // Goes from the highest byte down: the bytes 4, 1, 0, 0 give 1 * 256 + 4 = 260.
  for (int i = 3; i >= 0; --i) word = word << 8 | static_cast<unsigned char>(bytes[offset + static_cast<std::size_t>(i)]);
  value = static_cast<std::int32_t>(word);
  return true;
}

std::string OpenErrorText(std::string_view path) {
  SetMessageFileName(path);
  int code = status::kFileNotFound;
  const MessageText message = LoadMessageText(code);
  return message.severity.empty() ? message.text : std::string(message.severity) + "\n" + message.text;
}

void AppendInt32(std::string& bytes, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>(value >> (8 * i) & 0xff));
}

}  // namespace

TipState& Tips() { return tipState; }

void ResetTipState() { tipState = {}; }

int TransferTipSection(SectionFile& file) {
  if (file.IsWriting()) {
    file.WriteKeyYesNo("Show", tipState.show);
    file.WriteKeyInt("Index", tipState.index);
    return file.Error();
  }
  std::string key, value;
  // Keys may come in any order; unknown ones are skipped, and a missing one leaves its field
  // unchanged.
  while (file.ReadKeyValue(key, value) == status::kOk) {
    if (EqualsNoCase(key, "Show")) tipState.show = ParseYes(value);
    else if (EqualsNoCase(key, "Index")) tipState.index = TextToIntInRange(value, -1, INT_MAX - 1, 0);
  }
  return file.Error();
}

// A file that does not open gives the error message in place of a tip, while one with bad contents
// gives an empty string.
std::string LoadTip(std::string_view path, int index) {
  std::ifstream file{std::string(path), std::ios::binary};
  if (!file) return OpenErrorText(path);
  const std::vector<char> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  std::int32_t count = 0;
  if (!ReadInt32At(bytes, 0, count) || count <= 0) return {};
  // Compared in 64 bits, so a huge count cannot overflow; the count was read, so at least 4 bytes
  // exist to subtract.
  if (static_cast<std::uint64_t>(count) * kEntrySize > bytes.size() - 4) return {};
  // With 5 tips, -1 gives the last, index 4, and 7 wraps to 2.
  if (index < 0) index = count - 1;
  index %= count;
  std::int32_t offset = 0, length = 0;
  if (!ReadInt32At(bytes, 4 + static_cast<std::size_t>(index) * kEntrySize, offset) || offset < 0) return {};
  if (!ReadInt32At(bytes, static_cast<std::size_t>(offset), length) || length < 0) return {};
  const std::size_t start = static_cast<std::size_t>(offset) + 4;
  // The length was read just before start, so start is at most the file size and the subtraction
  // cannot wrap.
  if (static_cast<std::size_t>(length) > bytes.size() - start) return {};
  return std::string(bytes.data() + start, static_cast<std::size_t>(length));
}

std::string TipFileBytes(const std::vector<std::string>& tips) {
  std::string bytes;
  AppendInt32(bytes, static_cast<std::uint32_t>(tips.size()));
  // Offsets count from the start of the file: for "abc" and "de" the table ends at 4 + 16 = 20, so
  // the tips lie at 20 and 20 + 4 + 3 = 27.
  std::size_t offset = 4 + kEntrySize * tips.size();
  for (const std::string& tip : tips) {
    AppendInt32(bytes, static_cast<std::uint32_t>(offset));
    // Fills the entry to 8 bytes; LoadTip does not read this half.
    AppendInt32(bytes, 0);
    offset += 4 + tip.size();
  }
  for (const std::string& tip : tips) {
    AppendInt32(bytes, static_cast<std::uint32_t>(tip.size()));
    bytes += tip;
  }
  return bytes;
}
