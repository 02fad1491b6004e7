#pragma once
// Scanning a model library for the statements an index records: the file,
// the libraries it names, its .MODEL statements outside subcircuits, its
// top-level .SUBCKT definitions, its .MACRO definitions and its top-level
// .PARAM and .FUNC statements. Only lines that begin with "." are looked at.
// Index generation and the model-limits report both scan through it.

#include <cstdint>
#include <string_view>

#include "netlist/library_text.h"
#include "netlist/model_statement.h"

class LibraryScanSink {
 public:
  virtual ~LibraryScanSink() = default;
  // Each returns 0 to go on, else the status that ends the scan.
  virtual int File(int kind, std::string_view path) = 0;
  virtual int Library(std::string_view /*name*/) { return 0; }
  // A .MODEL line at nesting 0 of a text file; modelType is -1 for a type word
  // that names no type.
  virtual int ModelLine(const LibraryLine& line, const SplitStatement& split, int modelType) = 0;
  // A named model of a binary library.
  virtual int BinaryModel(std::string_view /*name*/, int /*modelType*/) { return 0; }
  virtual int Subcircuit(std::string_view /*name*/, std::int64_t /*position*/, int /*line*/) { return 0; }
  // The position is the line's plus 7 plus the name's length: the text after
  // ".MACRO NAME".
  virtual int Macro(std::string_view /*name*/, std::int64_t /*position*/, int /*line*/) { return 0; }
  virtual int ParamStatement(std::int64_t /*position*/, int /*line*/) { return 0; }
  // An .ENDS below nesting 0.
  virtual int EndsOutsideSubcircuit(const LibraryLine& line) = 0;
};

// True for a file with the extension LBR (any case) that is a binary model
// library of a version the program reads.
bool IsBinaryLibraryFile(std::string_view path);

// Opens the library and hands its statements to the sink. Returns the open
// error (nothing handed on), the first non-zero sink result, or 0.
int ScanLibrary(std::string_view path, LibraryScanSink& sink);

// 10931 ".Ends statement Found outside of a .Subckt." with the file, the line
// and its text; 15055.
int ReportEndsOutsideSubckt(std::string_view path, const LibraryLine& line);
