#pragma once
// A text file read into memory in one block and then taken apart line by line
// (ReadLine as for every TextStream).

#include <string>
#include <string_view>

#include "core/text_stream.h"

class MemoryTextFile : public TextStream {
 public:
  // Reads the whole file; 0 or the errno code.
  int Load(std::string_view name);
  // The next line that is neither empty nor a ';' comment (of any length),
  // split into the upper-cased key and the value, which ends at
  // its first white space. At the end of the file both are empty. Returns 0.
  int ReadKeyValue(std::string& key, std::string& value);
  // As ReadKeyValue, but the end of the file gives its code (a line whose key
  // is empty gives 0).
  int ReadKeyValueOrEnd(std::string& key, std::string& value);
  void Free();
};
