#pragma once
// Component library files.
//
// CMP files (extension ".CMP"; versions 15, 0x70000 and 0x7000A): the 24-byte
// binary header with tag "CMP", the group tree depth first (per group a counted
// name, a signed 16-bit id and child count, then the children), a signed
// 32-bit entry count and the entries: shape name (counted), kind, Mask, group,
// Data1, Data2 (16 bits each), memo (counted), Label Offset (4 x 16), PinCnt,
// Name (counted), the pin positions and label offsets (PinCnt x 2 x 16 each),
// the pin texts of the kinds that store them (16-bit length and bytes), the
// AutoRect (4 x 32) of AutoMacro entries, then from 0x70000 Power and Cost
// (doubles) and in 0x7000A a spare word. Files of any other extension are the
// QV5 layout (versions 13 and 14) with a 16-bit version and pin-text layout
// word, palette names, a 16-bit entry count and old shape numbers in place of
// shape names. Versions 0x70000 and 15 are written.

#include <cstdint>
#include <string>
#include <string_view>

#include "circuit/component_file.h"

struct ShapeFile;
class SectionFile;
class BinaryStream;

constexpr int32_t kComponentLibraryVersion = 0x70000;
constexpr int32_t kComponentLibraryVersionQv6 = 15;

// Receives the names of the component palettes 1 to 8 from an old library.
using PaletteNameSink = void (*)(int palette, std::string_view name);
void SetPaletteNameSink(PaletteNameSink sink);

// Reads the file into the record's entries and the given root group. 0, the
// open error, 15055 after 5355 or 14051 (reported when asked) or a refused
// companion shape library, 15009 for counts, sizes, kinds or group depths that
// the file cannot hold, or the stream's read error (15007 for a file that ends
// inside an entry). A failed read leaves no entries.
int ReadComponentLibrary(ComponentFile& record, std::string_view path, ComponentGroup& root, bool loadPaletteNames,
                         ShapeFile* shapeFile, bool reportErrors);
// Writes version 0x70000 or 15 through a temporary file renamed over the old
// one. 0 also when the user declines to overwrite a file changed on disk;
// 15055 after a failure has been reported (the old file is then unchanged).
int WriteComponentLibrary(ComponentFile& record, int32_t version);
int ReadComponentGroup(BinaryStream& stream, ComponentGroup& node);
int WriteComponentGroup(BinaryStream& stream, const ComponentGroup& node);

// The preferences section "Component Files": one key "COMPONENT_FILE" per
// listed library, its full path, in list order. Read back, every value is
// taken as a file name in the program folder (NormalizeCmpFileName), or in the
// writable folder when only that one holds it.
int ComponentFilesSection(SectionFile& file);

int LoadComponentFile(int n);
int LoadComponentLibraries();
void SaveAllComponentFiles();
std::string GetStandardCmpPath();
// The base name of a library name from the settings, with the extension
// "cmp"; empty for a name that is not a plain file name (such as "..").
std::string NormalizeCmpFileName(std::string_view name);
// The library of that name in the program folder, or when the program folder
// does not hold it and is read-only, in the writable folder: its index when
// listed, else added (and read when it exists).
int OpenComponentFileByName(std::string_view fileName);
