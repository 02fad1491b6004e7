/*
 * Walks a model library and hands the statements worth indexing to a LibraryScanSink. ScanLibrary
 * announces the file first, then passes on either the models of a binary library or the lines of a
 * text library, which ScanLine sorts by their first word. The subcircuit depth carried from line
 * to line decides which statements count as top level. A non-zero result from the sink ends the
 * scan at once.
 */
#include "netlist/library_scan.h"

#include "core/file_names.h"
#include "core/message_codes.h"
#include "core/message_reporter.h"
#include "core/status_codes.h"
#include "core/text_edits.h"
#include "core/text_search.h"
#include "netlist/lbr_file.h"
#include "circuit/model_type.h"

namespace {

int ScanBinaryLibrary(std::string_view path, LibraryScanSink& sink) {
  LbrModelList models;
  if (const int code = ReadLbrFile(models, path, false); code != status::kOk) return code;
  if (const int code = sink.File(library_kind::kBinary, path); code != status::kOk) return code;
  for (const LbrModel& model : models) {
    if (model.name.empty()) continue;
    // In upper case, because the search compares index names exactly with an upper-case name.
    if (const int code = sink.BinaryModel(CopyUpperCase(model.name), model.modelType); code != status::kOk) return code;
  }
  return status::kOk;
}

int ScanLine(const LibraryLine& line, int& depth, LibraryScanSink& sink) {
  const std::string_view text = line.text;
  if (LineBeginsWithWord(text, ".LIB") || LineBeginsWithWord(text, ".LIBRARY")) {
    const std::string_view written = line.written;
    // Without a blank the find gives npos, which the minimum turns into an empty name; npos itself
    // would make substr throw. IndexSink ends up with NOM.LIB for an empty name.
    return sink.Library(written.substr(std::min(written.find(' '), written.size())));
  }
  if (LineBeginsWithWord(text, ".MODEL")) {
    if (depth != 0) return status::kOk;
    const SplitStatement split = SplitModelStatement(text.substr(6));
    return sink.ModelLine(line, split, ModelTypeByName(split.typeWord));
  }
  if (text.starts_with(".SUBCKT ")) {
    // Only a definition met at depth 0 is handed on; a nested one just raises the depth, so that
    // two .ENDS are needed to get back to 0.
    return depth++ == 0 ? sink.Subcircuit(SecondWord(text), line.position, line.line) : status::kOk;
  }
  if (LineBeginsWithWord(text, ".ENDS")) {
    return --depth < 0 ? sink.EndsOutsideSubcircuit(line) : status::kOk;
  }
  if (LineBeginsWithWord(text, ".MACRO")) {
    const std::string_view name = SecondWord(text);
    // Handed on at any depth. With the line at 100 and the name AB the position is 100 + 7 + 2 =
    // 109, just after the name.
    return sink.Macro(name, line.position + 7 + static_cast<std::int64_t>(name.size()), line.line);
  }
  if ((LineBeginsWithWord(text, ".PARAM") || LineBeginsWithWord(text, ".FUNC")) && depth == 0) {
    return sink.ParamStatement(line.position, line.line);
  }
  return status::kOk;
}

}  // namespace

bool IsBinaryLibraryFile(std::string_view path) {
  return EqualsNoCase(GetExtension(path), ".LBR") && ReadLbrVersion(path);
}

int ScanLibrary(std::string_view path, LibraryScanSink& sink) {
  if (IsBinaryLibraryFile(path)) return ScanBinaryLibrary(path, sink);
  LibraryText text;
  if (const int code = text.Open(path); code != status::kOk) return code;
  if (const int code = sink.File(text.Kind(), path); code != status::kOk) return code;
  int depth = 0;
  LibraryLine line;
  while (text.Next(line)) {
    if (!line.text.starts_with('.')) continue;
    if (const int code = ScanLine(line, depth, sink); code != status::kOk) return code;
  }
  return status::kOk;
}

int ReportEndsOutsideSubckt(std::string_view path, const LibraryLine& line) {
  const std::string text = line.text.substr(0, line.text.find('\n'));
  ReportMessage("EMMt", kEndsOutsideSubckt, "File:", path, "Line:", std::to_string(line.line + 1), text);
  return status::kAlreadyReported;
}
