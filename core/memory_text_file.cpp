#include "core/memory_text_file.h"

#include <climits>

#include "core/char_classes.h"
#include "core/key_line_split.h"
#include "core/section_file.h"
#include "core/status_codes.h"

int MemoryTextFile::Load(std::string_view name) {
  if (const int code = OpenRead(name)) return code;
  return SetReadRange(0, 0, TextStream::kToEndOfFile);
}

int MemoryTextFile::ReadKeyValue(std::string& key, std::string& value) {
  ReadKeyValueOrEnd(key, value);
  return status::kOk;
}

int MemoryTextFile::ReadKeyValueOrEnd(std::string& key, std::string& value) {
  std::string line;
  int code = ReadContentLine(*this, line, INT_MAX);
  // Every line it gives holds text; an empty one is the end of the file.
  if (code == status::kOk && line.empty()) code = status::kEndOfFile;
  SplitKeyValue(line, key, value);
  std::size_t end = 0;
  while (end < value.size() && !HasCharClass(value[end], CC_SPACE)) ++end;
  value.resize(end);
  return code;
}

void MemoryTextFile::Free() { Close(); }
