#pragma once
// The program-wide folders: the program folder (where the program file and its
// own data files such as "help.qv7" lie), the root folder (the program folder
// unless the command line names another with "/ROOT:") and three ';'-separated
// folder lists searched in order for data files, libraries and pictures.

#include <optional>
#include <string>
#include <string_view>

enum FolderListKind : int {
  kDataFolders = 0,
  kLibraryFolders = 1,
  kPictureFolders = 2,
  kProgramFolderList = 3,  // the program folder as a one-entry list
};

// Sets the program folder from the program file's path and the root folder from
// a "/ROOT:" option of the command line, which is cut out of it. Without one
// the root folder is the writable folder.
void InitProgramFolders(std::string& commandLine);
void InitProgramFolders(std::string& commandLine, std::string_view programFile);
void FreeProgramFolders();

const std::string& ProgramFolder();
const std::string& RootFolder();
// Where the program writes its own files (the import libraries, the default
// data folder): the program folder, or when that cannot be written the
// per-user folder "quarvel" under $XDG_DATA_HOME or ~/.local/share, made when
// missing.
const std::string& WritableFolder();

// "<folder>/<name>" in the program, the root or the writable folder.
std::string ProgramFolderPath(std::string_view name);
std::string RootFolderPath(std::string_view name);
std::string WritableFolderPath(std::string_view name);
// The file of the program folder, or of the writable folder when only that one
// holds it.
std::string ProgramFileOrWritable(std::string_view name);

// Paths as the preferences file keeps them. A folder or file inside the program
// folder is written relative to it ("data/", "Standard.shp"), so that a copied
// or moved program folder goes on using its own folders instead of the ones it
// was copied from; a relative entry read back lies in the program folder. Paths
// elsewhere (a folder the user chose) are kept as they are. The lists are
// ';'-separated folder lists.
std::string PathForSettingsFile(std::string_view path);
std::string PathFromSettingsFile(std::string_view path);
std::string FolderListForSettingsFile(std::string_view list);
std::string FolderListFromSettingsFile(std::string_view list);

// Data and picture files in "<writable folder>/data/", libraries in
// "<program folder>/library/".
void ResetFolderPaths();

// The list of a kind (for kProgramFolderList the program folder); the lists are
// set from the preferences.
const std::string& GetFolderList(int kind);
void SetFolderList(int kind, std::string_view list);

// The first entry of the kind's list.
std::string GetFirstFolder(int kind);

// Skips leading ';', copies the next entry into folder and skips the ';' behind
// it; returns the rest of the list, nothing when no entry was left.
std::optional<std::string_view> NextListFolder(std::string_view list, std::string& folder);

// The Path dialog's check: 0 with the first entry that does not exist in
// missing, 1 with missing empty when every entry exists.
int FindFirstMissingFolder(std::string_view list, std::string& missing);
