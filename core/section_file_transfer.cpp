// The comma-field transfers of keyed files: the older form of several values on
// one line, written or read by the stream's direction.

#include <climits>
#include <string>

#include "core/char_classes.h"
#include "core/format_text.h"
#include "core/key_line_split.h"
#include "core/section_file.h"
#include "core/status_codes.h"
#include "core/text_to_number.h"

int SectionFile::WriteField(std::string_view text, int flags) {
  WriteText(text);
  return WriteText((flags & kEndLine) ? "\n" : ",");
}

int SectionFile::ReadCommaField(std::string& field) {
  return ReadField(field, INT_MAX);
}

template <class T>
int SectionFile::TransferInteger(T& n, int flags) {
  if (IsWriting()) return WriteField(std::to_string(n), flags);
  std::string field;
  const int code = ReadCommaField(field);
  if (code == status::kOk) n = static_cast<T>(TextToLongLong(field));
  return code;
}

int SectionFile::TransferInt(int& n, int flags) { return TransferInteger(n, flags); }
int SectionFile::TransferUInt(std::uint32_t& n, int flags) { return TransferInteger(n, flags); }
int SectionFile::TransferLong(std::int32_t& n, int flags) { return TransferInteger(n, flags); }
int SectionFile::TransferUShort(std::uint16_t& n, int flags) { return TransferInteger(n, flags); }
int SectionFile::TransferByte(std::uint8_t& n, int flags) { return TransferInteger(n, flags); }

int SectionFile::TransferDouble(double& x, int flags) {
  if (IsWriting()) return WriteField(FormatText("%g", x), flags);
  std::string field;
  const int code = ReadCommaField(field);
  if (code == status::kOk) x = TextToDouble(field);
  return code;
}

int SectionFile::TransferLongPair(std::array<std::int32_t, 2>& pair, int flags) {
  TransferLong(pair[0], 0);
  return TransferLong(pair[1], flags);
}

int SectionFile::TransferRect(Rect& rect) {
  TransferInt(rect.left, 0);
  TransferInt(rect.top, 0);
  TransferInt(rect.right, 0);
  return TransferInt(rect.bottom, kEndLine);
}

int SectionFile::TransferLongValue(std::int32_t value, std::int32_t& target) {
  if (IsWriting()) target = value;
  return TransferLong(target, kEndLine);
}

int SectionFile::TransferText(std::string& text, int flags) {
  if (IsWriting()) return WriteField(text, flags);
  return ReadLine(text, INT_MAX);
}

int SectionFile::TransferHeapText(HeapString& text, int flags) {
  if (IsWriting()) return WriteField(text.View(), flags);
  std::string line;
  const int code = TransferText(line, flags);
  if (code == status::kOk) AssignHeapString(text, line);
  return code;
}

int SectionFile::TransferMultiLineText(HeapString& text) {
  if (IsWriting()) return WriteField(StoreLineBreaks(text.View()), kEndLine);
  std::string line;
  const int code = ReadLongLine(line);
  if (code == status::kOk) AssignHeapString(text, line);
  return code;
}

int SectionFile::SkipField() {
  if (IsWriting()) return WriteText("\n");
  std::string field;
  return ReadCommaField(field);
}

int SectionFile::SkipFields(int n) {
  int code = status::kOk;
  for (int i = 0; i < n && code == status::kOk; ++i) code = SkipField();
  return code;
}

int SectionFile::CheckOldSectionHeader(std::string_view name) {
  std::string lowerName(name);
  for (char& c : lowerName) c = ToLowerChar(c);
  const std::string marker = FormatText(":**** %s ****", lowerName);
  if (IsWriting()) return Printf("%s\n", marker);
  std::string line;
  const int code = ReadLine(line, INT_MAX);
  if (code != status::kOk) return code;
  return line == marker ? status::kOk : SetError(status::kBadFormat);
}
