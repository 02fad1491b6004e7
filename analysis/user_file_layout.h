#pragma once
// What the reader, the writer and the conversion of user waveform files
// share: the content lines of a file (every line without white space at its
// ends, empty lines and ';' comments left out) and the head of a file.

#include <string>
#include <string_view>
#include <vector>

class SectionFile;

// 0, or the open's error code (the file name is the pending message
// argument).
int ReadUserFileLines(std::string_view path, std::vector<std::string>& lines);

inline bool IsSectionLine(std::string_view line) { return line.starts_with('['); }

// [Main] with the file header keys, [Menu] with its comment lines and one
// WaveformMenu line per label. Returns the stream's error.
int WriteUserFileHeader(SectionFile& file, const std::vector<std::string>& menu);
