/*
 * Finds models, subcircuits, macros and parameter statements by walking the index images of the
 * libraries in list 0. FindModelInLibraries takes one library or goes through the list in order;
 * SearchLibrary sees to it that an image is loaded, WalkIndex checks each file record against the
 * file, and ActOnRecord does what the search mode asks for. An index found out of date is
 * generated again and walked once more. The result is a statement index, a position or 0,
 * depending on the mode, and kNotFound also covers failures, so callers must look at search.status
 * too.
 */
#include "netlist/library_search.h"

#include <cstdio>

#include "core/message_reporter.h"
#include "core/status_codes.h"
#include "core/stdio_file.h"
#include "core/text_edits.h"
#include "core/text_search.h"
#include "netlist/lbr_file.h"
#include "netlist/library_index.h"
#include "netlist/library_list.h"
#include "netlist/library_text.h"
#include "netlist/library_windows.h"
#include "netlist/model_circuit.h"
#include "netlist/model_limits_report.h"
#include "netlist/model_statement.h"
#include "netlist/model_statement_text.h"
#include "circuit/model_type.h"

namespace {

using namespace library_search;

constexpr int kNotFound = -1;
// The walk found nothing and needs a rebuilt index.
constexpr int kOutOfDate = -2;

bool IsModelMode(int mode) { return mode == kModel || mode == kModelAlso || mode == kModelInLibrary; }
bool SearchesOneLibrary(int mode) {
  return mode == kModelInLibrary || mode == kSubcircuitInLibrary || mode == kParamStatementsInLibrary;
}

// Cut to 32 bits just as the index writer cuts it, so that the two times can compare equal.
std::uint32_t FileTimeNow(std::string_view path) { return static_cast<std::uint32_t>(FileModificationTime(path)); }

// A model record of a binary library has no position, so the whole file is read, and the first
// model with the type and name is turned into text and parsed like a text statement.
int ReadBinaryModel(ModelCircuit& circuit, LibrarySearch& search, std::string_view file) {
  LbrModelList models;
  if ((search.status = ReadLbrFile(models, file, true)) != status::kOk) return kNotFound;
  for (const LbrModel& model : models) {
    if (model.modelType != search.modelType && !ModelTypeMatches(search.modelType, model.modelType)) continue;
    if (!EqualsNoCase(model.name, search.name)) continue;
    std::string text = LbrModelText(model, ModelTextMode());
    RemoveChar(text, '\r');
    const ModelStatementSource source{model_source::kBinaryLibrary, nullptr, 0, std::string(file)};
    if ((search.status = ParseModelStatement(circuit, text, 1, source)) != status::kOk) return kNotFound;
    if (!model.memo.empty()) circuit.modelStatements.back().description = model.memo;
    return static_cast<int>(circuit.modelStatements.size()) - 1;
  }
  return kNotFound;
}

// The one logical line a record points at.
bool ReadRecordLine(LibrarySearch& search, std::string_view file, const IndexRecord& record, bool raw,
                    LibraryLine& line) {
  LibraryText text;
  if (const int code = text.Open(file); code != status::kOk) {
    ReportMessage("E", code, file);
    search.status = status::kAlreadyReported;
    return false;
  }
  text.Seek(record.position, record.line);
  return text.Next(line, raw);
}

int ReadTextModel(ModelCircuit& circuit, LibrarySearch& search, std::string_view file, const IndexRecord& record) {
  LibraryLine line;
  if (!ReadRecordLine(search, file, record, ModelTextMode(), line)) return kNotFound;
  // The line is checked against the search again, since the record only says where it should be. A
  // mismatch leaves the status at kOk, so the walk goes on with the next record.
  if (!LineBeginsWithWord(line.text, ".MODEL") && !line.text.starts_with(".MODEL\n")) return kNotFound;
  const SplitStatement split = SplitModelStatement(std::string_view(line.text).substr(6));
  if (!ModelTypeMatches(search.modelType, ModelTypeByName(split.typeWord)) || !EqualsNoCase(split.name, search.name)) {
    return kNotFound;
  }
  const ModelStatementSource source{model_source::kTextFile, nullptr, record.line, std::string(file)};
  if ((search.status = ParseModelStatement(circuit, line.text, 1, source)) != status::kOk) return kNotFound;
  return static_cast<int>(circuit.modelStatements.size()) - 1;
}

bool ModelRecordMatches(const LibrarySearch& search, const IndexRecord& record) {
  if (ModelTypeMatches(search.modelType, record.modelType)) return true;
  // Only the kModelNames listing adds PNP models to an LPNP search here.
  return search.mode == kModelNames && search.modelType == model_type::kLpnp && record.modelType == model_type::kPnp;
}

// Acts on one record of the types 20 to 23; kNotFound to go on.
int ActOnRecord(ModelCircuit& circuit, LibrarySearch& search, std::string_view file, int fileKind,
                const IndexRecord& record) {
  const int mode = search.mode;
  switch (record.type) {
    case index_record::kModel:
      if (mode == kModelNames || mode == kModelNamesOnly) {
        // Names pile up in search.names while the walk goes on, so a listing returns kNotFound
        // even when it has found some.
        if (ModelRecordMatches(search, record)) search.names.emplace_back(record.name);
        return kNotFound;
      }
      // Names are compared exactly, so search.name has to be in upper case already.
      if (!IsModelMode(mode) || record.name != search.name || !ModelTypeMatches(search.modelType, record.modelType)) {
        return kNotFound;
      }
      return fileKind == index_record::kBinaryLibrary ? ReadBinaryModel(circuit, search, file)
                                                       : ReadTextModel(circuit, search, file, record);
    case index_record::kSubcircuit:
      if ((mode != kSubcircuit && mode != kSubcircuitInLibrary) || record.name != search.name) return kNotFound;
      search.target = file;
      search.line = record.line;
      return static_cast<int>(record.position);
    case index_record::kMacro: {
      if ((mode != kMacroText && mode != kMacroPosition) || record.name != search.name) return kNotFound;
      if (mode == kMacroPosition) {
        search.target = file;
        return static_cast<int>(record.position);
      }
      LibraryLine line;
      if (!ReadRecordLine(search, file, record, false, line)) return kNotFound;
      // The macro's text is the real result; the 0 only says that it was found.
      search.target = line.text;
      return 0;
    }
    case index_record::kParamStatement: {
      if (mode != kParamStatements && mode != kParamStatementsInLibrary) return kNotFound;
      // For a single library a scope that was set wins, else the library's number serves as scope:
      // scope -1 with library 3 gives 3.
      const int scope = mode == kParamStatements ? 1 : search.scope >= 0 ? search.scope : search.library;
      LibraryLine line;
      if (!ReadRecordLine(search, file, record, false, line)) return kNotFound;
      search.status = circuit.ReadParamStatement(line.text, scope, record.line, file);
      return kNotFound;
    }
    default:
      return kNotFound;
  }
}

// Tests a file record once while the image stays loaded: the file has no
// unsaved edits (or they were saved) and its time is the recorded one.
// False when the index is out of date; a failed save ends the search.
bool FileRecordCurrent(LibrarySearch& search, std::vector<std::uint8_t>& image, const IndexRecord& record,
                       bool accept) {
  if (image[record.checkedOffset] != 0) return true;
  // True does not mean current in this case: the caller must look at the status before it uses the
  // file.
  if ((search.status = CheckLibrarySaved(record.name)) != status::kOk) return true;
  // accept is set once the index was rebuilt; the recorded times are then taken as they are, or a
  // file that keeps changing would cause one rebuild after another.
  if (!accept && record.time != FileTimeNow(record.name)) return false;
  // Changes only the image in memory, so the test is made again after the index is next loaded
  // from disk.
  image[record.checkedOffset] = 1;
  return true;
}

// Walks the image of the library; a statement index, position or 0 when
// found, kNotFound, or kOutOfDate.
int WalkIndex(ModelCircuit& circuit, LibrarySearch& search, std::string_view library,
              std::vector<std::uint8_t>& image, bool accept) {
  IndexWalker walker(image);
  IndexRecord record;
  std::string file;
  bool first = true;
  while (walker.Next(record)) {
    if (record.type <= index_record::kBinaryLibrary) {
      // The first file record must name the library itself, by its full path. An index that was
      // moved to another folder together with its library fails here and is rebuilt.
      if (first && !accept && !EqualsNoCase(record.name, library)) return kOutOfDate;
      first = false;
      if (!FileRecordCurrent(search, image, record, accept)) return kOutOfDate;
      if (search.status != status::kOk) return kNotFound;
      file = record.name;
      if (search.mode == kHasFile && EqualsNoCase(file, search.name)) return 0;
      if (search.mode == kLimitsReport) CheckLibraryLimits(circuit, file);
      continue;
    }
    const int result = ActOnRecord(circuit, search, file, walker.FileKind(), record);
    // An action returns kNotFound on failure as well, so the status decides between going on and
    // stopping.
    if (result != kNotFound || search.status != status::kOk) return result;
  }
  return kNotFound;
}

std::shared_ptr<std::vector<std::uint8_t>> LoadIndexImage(const std::string& indexFile) {
  auto image = ReadLibraryIndexImage(indexFile);
  return image ? std::make_shared<std::vector<std::uint8_t>>(std::move(*image)) : nullptr;
}

// Builds the index again and loads it; false after a failure (the status set).
bool RebuildIndex(ModelCircuit& circuit, LibrarySearch& search, LibraryEntry& entry) {
  const std::string indexFile = LibraryIndexFileName(entry.fileName);
  if ((search.status = GenerateLibraryIndex(circuit, entry.fileName)) != status::kOk) return false;
  entry.image = LoadIndexImage(indexFile);
  if (entry.image) return true;
  std::remove(indexFile.c_str());
  ReportMessage("E", status::kFileNotFound, indexFile);
  search.status = status::kAlreadyReported;
  return false;
}

int SearchLibrary(ModelCircuit& circuit, LibrarySearch& search, std::size_t index) {
  bool rebuilt = false;
  {
    LibraryEntry& entry = circuit.libraries[0][index];
    if (!entry.image) {
      // The mark is asked for only when no image is loaded; a marked library skips its index file
      // and goes straight to the rebuild.
      const bool marked = CurrentLibraryWindows().TakeIndexOutOfDateMark(entry.fileName);
      if (!marked) entry.image = LoadIndexImage(LibraryIndexFileName(entry.fileName));
      if (!entry.image) {
        if (!RebuildIndex(circuit, search, entry)) return kNotFound;
        rebuilt = true;
      }
      if (CurrentLibraryWindows().IsModifiedActiveCircuit(entry.fileName)) {
        // The image in memory stays in use, but the file goes, so that a later load does not pick
        // it up and the index is built again.
        std::remove(LibraryIndexFileName(entry.fileName).c_str());
      }
    }
  }
  for (;;) {
    // The search may add libraries to the list, so the entry is found again.
    LibraryEntry& entry = circuit.libraries[0][index];
    // Name and image are held by value: the walk can append to list 0, which may move its entries
    // and leave a reference dangling.
    const std::string library = entry.fileName;
    const std::shared_ptr<std::vector<std::uint8_t>> image = entry.image;
    // With rebuilt set the walk cannot return kOutOfDate, so the loop runs at most twice.
    const int result = WalkIndex(circuit, search, library, *image, rebuilt);
    if (result != kOutOfDate) return result;
    LibraryEntry& again = circuit.libraries[0][index];
    if (!RebuildIndex(circuit, search, again)) return kNotFound;
    rebuilt = true;
  }
}

}  // namespace

int FindModelInLibraries(ModelCircuit& circuit, LibrarySearch& search) {
  search.status = status::kOk;
  const std::size_t count = circuit.libraries[0].size();
  if (SearchesOneLibrary(search.mode)) {
    if (search.library < 0 || static_cast<std::size_t>(search.library) >= count) return kNotFound;
    return SearchLibrary(circuit, search, static_cast<std::size_t>(search.library));
  }
  // The count is taken before the loop, so libraries appended during the search are not searched
  // in this call; the second test covers a list that became shorter meanwhile.
  for (std::size_t i = 0; i < count && i < circuit.libraries[0].size(); ++i) {
    if (!search.excludeFile.empty() && EqualsNoCase(circuit.libraries[0][i].fileName, search.excludeFile)) continue;
    const int result = SearchLibrary(circuit, search, i);
    if (result != kNotFound || search.status != status::kOk) return result;
  }
  return kNotFound;
}

int ModelCircuit::FindModelInLibraries(int modelType, int /*scope*/, std::string_view name) {
  LibrarySearch search;
  search.modelType = BaseModelType(modelType);
  search.name = CopyUpperCase(name);
  // A library model asked for again under another case was filed already.
  if (const int filed = ScopeModelStatementIndex(*this, search.modelType, 1, search.name); filed >= 0) return filed;
  // The leading :: is needed, as the plain name would find this member function instead of the
  // free one.
  return ::FindModelInLibraries(*this, search);
}
