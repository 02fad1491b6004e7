#pragma once
// What the document and file dialogs decide without a window: their filters
// (string-table texts of "description|patterns|" pairs), the check of a typed
// name with the extension it must carry, the type-ahead search of the file
// list, the default folder of a filter's kind and the answer of the New
// dialog.

#include <span>
#include <string>
#include <string_view>
#include <vector>

// Filters of the string table.
inline constexpr int kFirstSaveAsFilter = 10120;  // + file type key
inline constexpr int kAllFilesFilter = 10125;
inline constexpr int kSubcircuitFilter = 10147;
inline constexpr int kMacroFilter = 10120;
inline constexpr int kSpiceLibraryFilter = 10122;
inline constexpr int kWaveformFilter = 10141;
inline constexpr int kSParameterFilter = 10148;
inline constexpr int kJedecFilter = 10149;

struct FilterEntry {
  std::string description;
  std::string patterns;  // ';'-separated, as "*.CKT;*.STM"
};

// The pairs of a filter text; a pair without its patterns is dropped.
std::vector<FilterEntry> ParseFilter(std::string_view filter);
// The Open dialog's filter: schematics, macros, SPICE, SPICE libraries,
// model libraries, model data, filters and all files.
std::string OpenDialogFilter();
// The Save As filter of a file type key.
std::string SaveAsFilter(int key);

// The extensions a filter allows, at most ten: the three characters after
// each "*." ("*" for "*.*"), each kept once without regard to case.
std::vector<std::string> FilterExtensions(std::string_view filter);
// "'USR'" for one, "'RES', 'CAP' or 'IND'" for three: upper case, quoted.
std::string QuotedExtensionList(std::span<const std::string> extensions);
// The warning for a typed name whose extension the patterns do not allow
// ("File name must have an 'USR' extension."); empty when the name passes:
// no patterns, a "*" pattern, no extension, '?' or '*' in the name.
std::string CheckPatternExtension(std::string_view name, std::span<const std::string> extensions);
// A save dialog's new filter of exactly one extension replaces the typed
// name's extension; other filters leave the name.
std::string NameForFilter(std::string_view name, std::span<const std::string> extensions);

// The document dialogs' mode.
inline constexpr int kOpenMode = 1;
inline constexpr int kSaveAsMode = 2;

struct NameCheck {
  bool accepted = true;
  std::string name;     // the completed name that the dialog keeps
  int key = 0;          // its file type key
  std::string warning;  // why the name was refused
};
// Checks a name typed in a document dialog whose list shows the folder: an
// empty name or a pattern passes unchanged. A relative name lies in the
// folder when it is to be saved, or when a file of it exists there; otherwise
// the folder lists of its kind complete it. In the save mode a typed
// extension other than the one the type needs is refused.
NameCheck ValidateDocumentName(std::string_view typed, std::string_view folder, int mode, int key);

// The type-ahead of the file-name edit: the first entry beginning with the
// text (without regard to case), shortening the text by one character from
// the end down to one while nothing matches; -1 when nothing does.
int TypeAheadMatch(std::span<const std::string> entries, std::string_view text);

// The folder a filter's pair starts in: the first folder of the kind of its
// first extension (the library folders for macros, model libraries, model
// data, SPICE libraries and filters), the data folders for all files.
// filterIndex counts from 1.
std::string DefaultFolderOfFilter(std::string_view filter, int filterIndex);

// The dialogs' memory: the filter index (from 1) and the New dialog's last
// choice (11401 schematic, 11402 text, 11403 library).
inline int DocumentFilterIndex = 1;
inline constexpr int kNewSchematicChoice = 11401;
inline int LastNewFileChoice = kNewSchematicChoice;
// The file type key of a New dialog choice.
int NewFileChoiceType(int choice);

// The filter of the Browse button of a file-valued attribute, by the part's
// device kind, and the folders it starts in.
struct AttributeFileFilter {
  int filterId;
  int folderKind;
};
AttributeFileFilter AttributeFileFilterOf(int deviceKind);
