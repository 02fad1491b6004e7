/*
 * Gathers the text for the Info window, choosing the source by the kind of the selected part. A
 * macro's circuit file is read whole, while subcircuits and models are looked up with
 * SearchLibraries, whose callback fills in the result. For a subcircuit the callback passes a byte
 * position on to SubcircuitInfo, which reads only the surroundings and works out the line to
 * select. When nothing is found, ComponentInfo returns an InfoText with empty text and no
 * selection.
 */
#include "libedit/component_info.h"

#include <algorithm>
#include <cstdio>

#include "circuit/circuit_document.h"
#include "circuit/circuit_file.h"
#include "circuit/component_file.h"
#include "circuit/device_kind.h"
#include "circuit/library_stream.h"
#include "core/file_names.h"
#include "core/format_text.h"
#include "core/stdio_file.h"
#include "core/text_edits.h"
#include "core/text_search.h"
#include "engine/engine_state.h"
#include "expr/macro_instance.h"
#include "libedit/component_kind_rules.h"
#include "libedit/library_lookup.h"
#include "netlist/definition_sources.h"
#include "netlist/library_search.h"
#include "netlist/model_text_area.h"
#include "netlist/netlist_build.h"
#include "shell/document_circuit.h"

namespace {

constexpr long kMostBytes = 5000;
constexpr uint16_t kMaskAssignName = 0x0080;
constexpr int kMacroNameLimit = 260;

std::string ToCrLf(std::string_view text) {
  std::string out;
  for (char c : text) {
    // Only a line feed without a carriage return before it gets one, so "a\nb\r\n" becomes
    // "a\r\nb\r\n" and no pair is doubled.
    if (c == '\n' && (out.empty() || out.back() != '\r')) out += '\r';
    out += c;
  }
  return out;
}

// The first .PARAMETERS statement of a circuit's text: comment lines
// skipped, continuation lines joined.
std::string ParametersLine(const CircuitDocument& circuit) {
  std::vector<std::string> lines;
  std::string_view text = circuit.textArea;
  // The last line may lack a line feed: its end is then the text's size, and at = end + 1 goes
  // past the size and ends the loop.
  for (std::size_t at = 0; at <= text.size();) {
    std::size_t end = std::min(text.find('\n', at), text.size());
    std::string line(text.substr(at, end - at));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    at = end + 1;
    if (line.empty() || line[0] == '*') continue;
    // A continuation loses its '+' and joins the last kept line, even with comment lines between
    // them: ".PARAMETERS A=1" and "+B=2" give ".PARAMETERS A=1 B=2". With no line before it, it is
    // kept as a line of its own.
    if (line[0] == '+' && !lines.empty()) lines.back() += " " + line.substr(1);
    else lines.push_back(line);
  }
  auto isParameters = [](std::string_view line) {
    std::size_t first = line.find_first_not_of(" \t");
    // Eleven characters are the length of ".PARAMETERS", so the word must come first after any
    // blanks, in either case. An empty optional does not equal 0, so a failed search counts as no
    // match.
    return first != std::string_view::npos && FindTextNoCase(line.substr(first, 11), ".PARAMETERS") == 0;
  };
  for (const std::string& line : lines) {
    if (isParameters(line)) return line;
  }
  // Grid texts are consulted only when the text area has no such statement.
  for (const GridText& grid : circuit.gridTexts) {
    if (isParameters(grid.text)) return grid.text;
  }
  return {};
}

InfoText MacroInfo(const ComponentEntry& entry) {
  InfoText info;
  std::string path = ResolveMacroFileName(entry.name.View().substr(0, kMacroNameLimit));
  if (!FileExists(path)) return info;
  CircuitDocument circuit;
  if (ReadCircuitFile(circuit, path, kLoadSilent | kLoadHidden | kLoadNoRenumber) != 0) return info;
  info.text = "File: " + path + "\r\n";
  if (std::string parameters = ParametersLine(circuit); !parameters.empty()) info.text += "\r\n" + parameters + "\r\n";
  bool first = true;
  for (const GridText& grid : circuit.gridTexts) {
    if (!grid.IsNodeLabel()) continue;
    // The heading is written with the first node label, so a circuit without labels gets no empty
    // section.
    if (first) info.text += "\r\nPossible Pins (Grid text):\r\n";
    first = false;
    info.text += "  " + grid.text + "\r\n";
  }
  return info;
}

InfoText ModelInfo(const ComponentEntry& entry, int modelType) {
  InfoText info;
  LibrarySearch search;
  search.mode = library_search::kModel;
  search.modelType = modelType;
  search.name = CopyUpperCase(entry.name.View());
  SearchLibraries(search, [&](ModelCircuit& circuit, int) {
    ModelText model = GetModelText(circuit, modelType, search.name, true);
    // A call that yields no text leaves the result alone; a call with text replaces both caption
    // and text.
    if (model.text.empty()) return;
    info.caption = "Info: " + GetFileNameAndExt(model.sourceFile);
    info.text = FormatText("File:%s\r\n\r\n%s", model.sourceFile, ToCrLf(model.text));
  });
  return info;
}

}  // namespace

InfoText SubcircuitInfo(const std::string& path, long position) {
  InfoText info;
  FilePtr file = OpenBinaryRead(path);
  if (!file) return info;
  info.caption = "Info: " + path;
  long n = std::min<long>(static_cast<long>(FileLength(file.get())), kMostBytes);
  // h is the number of bytes to show before the position. In a file of 20000 bytes, position 8000
  // gives n = 5000 and h = 2500, so reading starts at 5500; position 100 gives h = 100 and starts
  // at 0.
  long h = std::min(n / 2, position);
  std::string text(static_cast<std::size_t>(n), '\0');
  std::fseek(file.get(), position - h, SEEK_SET);
  // Near the end of the file fewer than n bytes are left, so the text shrinks to what was read.
  text.resize(std::fread(text.data(), 1, text.size(), file.get()));
  // The text starts on a line: read from the file's start it already does.
  std::size_t cut = 0;
  if (h > 0 && position - h > 0) {
    std::size_t feed = text.find('\n');
    // The broken first line is dropped only if it ends before the position; otherwise the cut
    // would remove the start of the wanted line itself.
    if (feed != std::string::npos && static_cast<long>(feed) < h) cut = feed + 1;
  }
  text.erase(0, cut);
  // The position as an index into the text, moved back by the characters just cut.
  long at = h - static_cast<long>(cut);
  std::size_t start = text.rfind('\n', at > 0 ? static_cast<std::size_t>(at - 1) : 0);
  // At index 0 no earlier line exists, so a line feed found there must not count. In "ab\n.SUBCKT
  // X\r\n" with at = 3, the feed at 2 gives start 3, and the carriage return gives end 12.
  start = at == 0 || start == std::string::npos ? 0 : start + 1;
  std::size_t end = text.find_first_of("\r\n", static_cast<std::size_t>(std::max<long>(at, 0)));
  info.text = std::move(text);
  info.selectFrom = static_cast<int>(start);
  info.selectTo = static_cast<int>(end == std::string::npos ? info.text.size() : end);
  return info;
}

InfoText ComponentInfo(const ComponentEntry* entry) {
  if (entry == nullptr) return {};
  if (entry->kind == device_kind::kMacro) return MacroInfo(*entry);
  if (entry->kind == device_kind::kSubckt) {
    InfoText info;
    LibrarySearch search;
    search.mode = library_search::kSubcircuit;
    search.modelType = 0;
    search.name = CopyUpperCase(entry->name.View());
    // The file's path is taken from search.target while the callback runs, which is why search is
    // captured by reference.
    SearchLibraries(search, [&](ModelCircuit&, int position) { info = SubcircuitInfo(search.target, position); });
    return info;
  }
  const DeviceKind* kind = FindDeviceKind(entry->kind);
  // ModelAttributeName is empty for a negative model type, so ModelInfo is not called with one.
  if (kind == nullptr || !(entry->mask & kMaskAssignName) || ModelAttributeName(entry->kind).empty()) return {};
  return ModelInfo(*entry, kind->modelType);
}

InfoText LibraryFileInfo(const ComponentFile& file) {
  InfoText info;
  info.text = FormatText("File: %s \r\nComponent count:%d", file.path, file.entries.Count());
  return info;
}
