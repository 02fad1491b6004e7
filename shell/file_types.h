#pragma once
// The document kind of a file, decided by its extension through one fixed
// table: circuits (CIR, MAC), text (CKT, LIB, STM, RES, CAP, IND and any other
// extension), model libraries (LBR) and model data (MDL, handed to the model
// program). Names are completed in the data or the library folders by kind.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

enum FileTypeKey : int {
  kFileNotFoundType = -1,
  kFileTypeNone = 0,
  kFileTypeCircuit = 1,
  kFileTypeText = 2,
  kFileTypeModelLibrary = 3,
  kFileTypeModelData = 4,
};

enum ExtensionRule : int {
  kExtensionFree = 0,
  kExtensionForced = 1,
  kExtensionOfType = 2,  // one of the type's own extensions
};

struct FileTypeRow {
  std::string_view extension;
  int type;
  int rule;
  int folderKind;  // kDataFolders or kLibraryFolders
};

std::span<const FileTypeRow> FileTypeTable();

// Any key: every row is tried.
constexpr int kAnyFileType = -1;
// Mode 1 completes the name (a name without extension gets the first of the
// key's extensions that exists in that row's folders; -1 when none does);
// mode 2 forces the extension the type needs ("CIR" for circuits). Returns the
// file type of the resulting name.
constexpr int kCompleteName = 1;
constexpr int kForceExtension = 2;
int ResolveFileType(std::string& name, int mode, int key);

// Every path where mode 1 of ResolveFileType looks for the name, in order: a
// name with an extension in the folders of its row's kind (the data folders
// for an extension of no row), a name without one with each of the key's
// extensions in the folders of that row.
std::vector<std::string> FileTypePlaces(std::string_view name, int key);

// Looks for a file the user named: a relative name in the folder first (the
// batch file's own folder, the working folder), then where FileTypePlaces
// says. Returns the path on disk, or nothing; places gets every path looked
// at, in order.
std::optional<std::string> FindNamedFile(std::string_view name, std::string_view folder, int key,
                                         std::vector<std::string>& places);

// Reports "File not found" with every place looked in; returns 15055.
int ReportFileNotFound(const std::vector<std::string>& places);

// Options of CheckDocumentToOpen.
constexpr int kOpenSilently = 0x80;        // no message for a missing file
constexpr int kOpenNameIsFinal = 0x200;    // the name is not completed
constexpr int kOpenNotRecent = 0x800;      // the name does not enter the recent list
constexpr int kOpenSearchIncludes = 0x2000;

// The documents open in windows, by path; the window layer implements it.
class OpenDocumentFrames {
 public:
  virtual ~OpenDocumentFrames() = default;
  // The frame showing the file (paths compared without regard to case), or
  // null.
  virtual void* FindDocumentFrame(std::string_view path) = 0;
  // The text window opened for an include file of the current circuit, or null.
  virtual void* FindIncludeFrame(std::string_view /*path*/) { return nullptr; }
  virtual void ActivateFrame(void* frame) = 0;
};
void SetOpenDocumentFrames(OpenDocumentFrames* frames);

// Completes the name into out and tests that the file exists. Returns the
// frame that already shows it (activated, the name entered in the recent
// files), or null; status is 0, or 15055 after a missing file was reported
// ("File not found" with the name and extension), or the code when asked to
// be silent.
void* CheckDocumentToOpen(std::string& out, std::string_view name, int flags, int type, int& status);

// Starts "paramfit" of the program folder with the arguments, to run beside
// this program (its end is collected when it comes); 0, or 15055 after
// reporting that it could not be started.
int RunModelProgram(std::string_view arguments);
