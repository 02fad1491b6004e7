#pragma once
// Per-message help texts of "help.qv7" in the program folder. The file is
// little-endian: a 4-byte entry count n, n entries of a 4-byte offset and a
// 4-byte message code, and at each offset a 4-byte length followed by that many
// bytes of text. Every offset and length is checked against the file size; a
// damaged file gives no help.

#include <optional>
#include <string>
#include <string_view>

inline constexpr std::string_view kMessageHelpFileName = "help.qv7";

// The help text of the code from "help.qv7" in the program folder, nothing when
// there is none. With exists given, only *exists is set (true when there is a
// text) and nothing is returned.
std::optional<std::string> LoadMessageHelp(int code, bool* exists = nullptr);

// The same from a given file.
std::optional<std::string> LoadMessageHelpFile(const std::string& path, int code, bool* exists = nullptr);
