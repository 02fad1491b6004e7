#pragma once
// Names for temporary and numbered files that do not clash with existing ones.

#include <string>
#include <string_view>

// Creates an empty file with a unique name made from the name (its title, a
// unique suffix, its extension) in $TMPDIR, else /tmp, and stores its path in
// result; 0, or the message code of the failure.
int TempFilePath(std::string& result, std::string_view name);

// Replaces the extension of the path by 0, 1, 2 ... until no file of that name
// exists (compared without regard to case); after kMaxUnusedExtensions tries
// gives up with 16000 + EEXIST and leaves the path unchanged.
constexpr int kMaxUnusedExtensions = 1000;
int MakeUnusedExtension(std::string& path);
