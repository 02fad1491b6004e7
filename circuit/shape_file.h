#pragma once
// Shape library files and the program-wide list of them, in search order.
//
// SHP files (extension ".SHP", versions 9 to 11): the 24-byte binary header
// with tag "SHP", a signed 32-bit shape count, then per shape its name (a
// counted text in version 11; 16 bytes, ending at the first zero, before), its
// bounding rectangle (4 x signed 32), the signed 32-bit length of its packed
// object data and the data. Files of any other extension are the old layout of
// versions 7 and 8: signed 16-bit version, shape count and old-number table
// size, then per shape a signed 16-bit old shape number before the name, which
// is always 16 bytes. Only version 11 is written.

#include <cstdint>
#include <list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "circuit/shape.h"

class CircuitObject;
class SectionFile;

constexpr int32_t kShapeFileVersion = 11;
constexpr int kShapeNameFieldSize = 16;  // the fixed name field of versions 7 to 10

struct ShapeFile {
  std::list<Shape> shapes;      // file order
  std::string editedShapeName;  // the shape the shape editor shows in this file
  std::string path;
  std::string savedPath;            // the path kept while the shape editor edits the file
  std::vector<Shape*> oldNumbers;   // versions 7 and 8: the shape of each old shape number
  int64_t fileTime = 0;             // modification time when last read or written; 0 before
  int32_t version = 0;              // as read (7 to 11)
};

extern std::vector<ShapeFile> ShapeFiles;

// The index of the listed file with this path (case-blind), else of a new
// record for it; the file is not read.
int AddShapeFile(std::string_view path);
void InitShapeFileRecord(ShapeFile& record);
// Drops file n from the list; nothing when n is not listed.
void RemoveShapeFile(int n);

// Reads the file into the record: 0, the open error, 15055 after 5355 or 14051
// (reported when asked), 15009 for counts and lengths that the file cannot
// hold or packed data that is not well framed, or the stream's read error
// (15007 for a file that ends inside a record). A failed read leaves the
// record without shapes.
int ReadShapeFile(ShapeFile& record, std::string_view path, bool reportErrors);
// Writes the record as version 11 through a temporary file renamed over the
// old one. 0 also when the user declines to overwrite a file changed on disk;
// 15055 after a failure has been reported (the old file is then unchanged).
int WriteShapeFile(ShapeFile& record);
int LoadShapeFile(int n);
// A file of version 10 or below must be saved under a new name before use;
// 0 when that is done or not needed, 15055 (file n removed) when refused.
int ConvertOldShapeFile(ShapeFile& record, int n);
void LoadShapeLibraries();
void SaveAllShapeFiles();
void FreeShapeLibraries();

// The preferences section "Shape Files": one key "SHAPE_FILE" per listed file,
// its full path, in list order. Returns the stream's status.
int ShapeFilesSection(SectionFile& file);

// "AUTOMACRO" gives AutoMacroShape and "Shape not Found" BuiltinShape (any
// case); else the first shape of that name, case-blind; null for an empty name
// or none.
Shape* FindShapeInFile(const ShapeFile& record, std::string_view name);
Shape* FindShape(std::string_view name);
bool IsLoadedShape(const Shape* shape);
void ClearShapeMarks(ShapeFile& record);
void FreeShapeImportNames();
Shape* FindShapeByImportName(std::string_view text);

// The bounding rectangle of the shape of the part's component; for a component
// drawn as an AutoMacro box, the bounds of the part's box with its pin stubs.
// None for a part without component, shape or AutoMacro record.
std::optional<ShapeRect> GetPartShapeBounds(const CircuitObject& part);

// The shape library that belongs to a component library: "x.cmp" gives
// "x.shp"; a name beginning with "comp" gives "SHAPE" and the rest of the
// name. 15055 for any other name.
int CompanionShapeFileName(std::string& output, std::string_view componentLibraryPath);

// Reads the shape library that belongs to a component library into a record
// that is not listed in ShapeFiles; when there is none or it cannot be read,
// the file the user picks. The path read goes into name.
int OpenCompanionShapeFile(ShapeFile& record, std::string& name, std::string_view componentLibraryPath);

// Adds and reads the shape library that belongs to an old component library
// (or the one the user picks when it cannot be read), then offers its
// conversion. The index of the file, or -1 when none could be had.
int LoadCompanionShapeFile(std::string_view componentLibraryPath);
