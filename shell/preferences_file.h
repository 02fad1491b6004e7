#pragma once
// The preferences file "qvrl.dat" in the root folder: every setting of the
// program in one keyed section file, read once at start-up and written when
// the program ends. One table maps each section to the handler of the part of
// the program that owns those settings; each handler serves both directions.

#include <functional>
#include <string>
#include <string_view>

class SectionFile;

inline constexpr std::string_view kPreferencesFileName = "qvrl.dat";
inline constexpr int kPreferencesVersion = 7 << 16;

// The full path of the preferences file; saving does nothing while it is
// empty.
std::string& PreferencesPath();

// Sections whose settings belong to layers above or beside the shell ("Probe",
// the search-text histories) are served by the handler
// they register. Until one is registered, a section's lines are kept as read
// and written back unchanged.
using PreferencesSectionHandler = std::function<int(SectionFile&)>;
void SetPreferencesSectionHandler(std::string_view section, PreferencesSectionHandler handler);

// The [Main] section: the file type, version and program, the three folder
// lists and the screen size. Reading gives 15055 when the file type is not
// "QVRL.DAT".
int TransferMainSection(SectionFile& file);
// The whole table over an open stream, which it closes; returns the status of
// the table run.
int TransferPreferences(SectionFile& file);

// The defaults of every section (with the folder lists when asked).
void ResetPreferences(bool resetFolders);
// Start-up: the defaults, the user names of "QV6.INI" in the root folder,
// then the file; a file that cannot be read leaves the defaults.
void LoadPreferences();
// Writes the file through a replacement, so a failed write keeps the old one;
// nothing after a fatal start-up error or without a path. A failure is
// reported and returned.
int SavePreferences();
