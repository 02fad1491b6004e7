#pragma once
// FaceNameTable: the program-wide table of font face names that FontSpec face
// indexes point into. Entries are only ever added, so an index stays valid for
// the whole run; files store the face's name, not its index. Names are kept
// whole; a file format with a fixed 32-byte name field cuts a name when it
// writes it.

#include <cstdint>
#include <string>
#include <string_view>

// Entry 0, present from the start and the fallback when the table is full.
inline constexpr std::string_view kDefaultFaceName = "Arial";

// The family alone of a name that Qt lists as "Family [foundry]" (it does so
// for a family that several foundries make); other names as they are.
std::string_view FamilyWithoutFoundry(std::string_view name);

// The index of the name (compared without regard to case, its foundry left
// out, so that no file names a face as only one machine lists it); a new name
// is appended. When the table holds as many names as a 16-bit index can reach, 0
// and the table unchanged.
int FindOrAddFaceName(std::string_view name);

// The name at an index; the default face for an index out of range.
const std::string& FaceName(int index);
int FaceNameCount();

// The installed face that stands in for a face named in a file ("Arial" is drawn
// with "Liberation Sans"); the name itself when no equivalent is listed.
std::string_view InstalledFaceName(std::string_view name);
