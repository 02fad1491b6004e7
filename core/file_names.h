#pragma once
// Splitting file names into folder, name and extension. Stored paths may come
// from Windows files, so both '/' and '\' count as folder separators when a path
// is read; paths we build use '/'. File names compare without regard to case
// (EqualsNoCase).

#include <cstddef>
#include <string>
#include <string_view>

constexpr bool IsFolderSeparator(char c) { return c == '/' || c == '\\'; }

// True when the path names a folder (holds a separator).
bool HasFolder(std::string_view path);

// Turns every '\' into '/'.
void NormalizeSeparators(std::string& path);

// Position of the extension's point: the last '.' when it lies behind the last
// separator; npos when the name has no extension.
std::size_t FindExtension(std::string_view path);

// Cuts the extension with its point off the path and returns the extension
// without the point ("" when there was none).
std::string CutExtension(std::string& path);

// Cuts the extension and appends "." and the new one; returns the path.
std::string& ReplaceExtension(std::string& path, std::string_view extension);

// Appends ".MAC" when the path has no extension; true when it appended.
bool AddDefaultExtension(std::string& path);

// The extension with its point, "" when none.
std::string GetExtension(std::string_view path);

// The name without folder and extension.
std::string GetFileTitle(std::string_view path);

// The name with its extension, without the folder.
std::string GetFileNameAndExt(std::string_view path);

// The folder part including its final separator, "" for a bare name.
std::string GetFolderOfPath(std::string_view path);
