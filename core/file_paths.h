#pragma once
// Resolving file names against the folder lists, and existence tests. Paths keep
// their case; a file that does not exist under the exact name is still found
// when a name in its folder differs only in case (an "AMP.CIR" on disk is found
// by "amp.cir"), and the path is then changed to the name on disk.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// 0 when the file exists under exactly this name, else 16000 + errno.
int CheckFileExists(std::string_view path);

// The path of an existing file or folder whose name equals the path's, each
// part compared without regard to case (the exact name first); nothing when
// there is none.
std::optional<std::string> FindFileNoCase(std::string_view path);

// Makes the path absolute and lexically normal; 16002 when it cannot be expanded.
int ExpandToFullPath(std::string& path);

// Blanks at both ends removed, '\' made '/', a name without a folder given the
// first folder of its kind, then expanded to a full path; 16002 when that fails.
int MakeFullPath(std::string& path, int kind);

// The paths SearchFolderList tries for the name, in order: a name with a
// folder as a full path first (an absolute name is only that), then the name
// under each folder of the kind's list.
std::vector<std::string> FolderListPlaces(std::string_view name, int kind);

// A name with a folder that exists is returned as a full path; otherwise the
// first folder of the kind's list that holds the name gives the result; empty
// when nothing was found.
std::string SearchFolderList(std::string_view name, int kind);

// Completes the path in place through the folder list of the kind: 0 when the
// file exists, else 16000 + errno with a bare name set back to that name.
int ResolveFilePath(std::string& path, int kind);

// As ResolveFilePath without the existence test (a bare name that is found
// nowhere lands in the first folder); always 0.
int CompleteFilePath(std::string& path, int kind);

// Replaces the folder of the path by the first folder of the kind; unchanged
// when the kind's list is empty.
void PutFileInFolder(std::string& path, int kind);

// result = name with the extension "MAC" when it has none; 12517 unless the
// extension is CIR or MAC (any case); then resolved in the library folders.
int MakeCircuitPath(std::string& result, std::string_view name);
