#include "analysis/monte_carlo_recreate.h"

#include <unistd.h>

#include <cstdlib>
#include <sstream>

#include "circuit/attribute_kind.h"
#include "circuit/circuit_document.h"
#include "circuit/circuit_file.h"
#include "circuit/circuit_object.h"
#include "circuit/grid_text.h"
#include "circuit/part_attributes.h"
#include "core/file_names.h"
#include "core/file_paths.h"
#include "core/format_text.h"
#include "core/message_reporter.h"
#include "core/program_folders.h"
#include "core/status_codes.h"
#include "core/text_edits.h"
#include "core/text_search.h"
#include "core/text_stream.h"
#include "netlist/spice_lines.h"

namespace {

constexpr int kNoFailures = 13952;  // "There were no Monte Carlo failures in the numeric output file for this circuit."
constexpr std::size_t kCopyTitleLength = 8;
constexpr std::string_view kFailureMark = "occurred for the following parameters";
constexpr std::string_view kPartsMark = "model for:";

std::vector<std::string> Words(std::string_view text) {
  std::vector<std::string> words;
  std::istringstream in{std::string(text)};
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

bool StartsWithNoCase(std::string_view text, std::string_view start) {
  return text.size() >= start.size() && EqualsNoCase(text.substr(0, start.size()), start);
}

// A .MODEL statement split into its name, the model it is a kind of and its
// type word; the parameters are the rest.
struct ModelLine {
  std::string name, ako, type, params;
};

bool SplitModelLine(std::string_view text, ModelLine& line) {
  std::string rest(text);
  TrimSpaces(rest);
  if (!StartsWithNoCase(rest, ".MODEL")) return false;
  std::istringstream in(rest.substr(6));
  if (!(in >> line.name)) return false;
  std::string word;
  if (!(in >> word)) return false;
  if (StartsWithNoCase(word, "AKO:")) {
    line.ako = word.substr(4);
    if (!(in >> word)) return false;
  }
  // "RES(R=1)": the type ends at its parenthesis.
  const std::size_t paren = word.find('(');
  line.type = word.substr(0, paren);
  std::getline(in, line.params, '\0');
  if (paren != std::string::npos) line.params = word.substr(paren) + line.params;
  TrimSpaces(line.params);
  return !line.type.empty();
}

bool IsStatementOf(std::string_view text, std::string_view name, std::string_view type) {
  ModelLine line;
  return SplitModelLine(text, line) && EqualsNoCase(line.name, name) && EqualsNoCase(line.type, type);
}

// Calls visit(text) for every line of the text area and every schematic text.
template <class Visit>
void ForEachStatementText(CircuitDocument& document, Visit visit) {
  std::size_t start = 0;
  while (start <= document.textArea.size()) {
    std::size_t end = document.textArea.find('\n', start);
    if (end == std::string::npos) end = document.textArea.size();
    visit(document.textArea, start, end - start, ';');
    start = end + 1;
  }
  for (GridText* text = document.gridTexts.Head(); text != nullptr; text = text->next)
    visit(text->text, 0, text->text.size(), '*');
}

// The circuit's own statement of the model stops counting: its first
// character becomes a comment mark.
void DisableStatement(CircuitDocument& document, std::string_view name, std::string_view type) {
  ForEachStatementText(document, [&](std::string& text, std::size_t at, std::size_t length, char mark) {
    if (length > 0 && IsStatementOf(std::string_view(text).substr(at, length), name, type)) text[at] = mark;
  });
}

bool ModelNameInUse(CircuitDocument& document, std::string_view name, std::string_view type) {
  bool used = false;
  ForEachStatementText(document, [&](std::string& text, std::size_t at, std::size_t length, char) {
    used = used || IsStatementOf(std::string_view(text).substr(at, length), name, type);
  });
  return used;
}

std::string UnusedModelName(CircuitDocument& document, const ModelLine& line) {
  for (int n = 1;; ++n) {
    std::string name = FormatText("%s_%d", line.name, n);
    if (!ModelNameInUse(document, name, line.type)) return name;
  }
}

// An empty file of a unique name in the circuit's folder, for the present
// state of an open circuit; empty when none can be made.
std::string UniqueFileBeside(std::string_view circuitPath) {
  std::string pattern = GetFolderOfPath(circuitPath) + "T$XXXXXX.CIR";
  const int descriptor = mkstemps(pattern.data(), 4);
  if (descriptor < 0) return {};
  close(descriptor);
  return pattern;
}

// The state of the reading: the copy being filled and what the lines before
// said.
class FailureReader {
 public:
  FailureReader(std::string circuit, std::string source, FailedCircuitHost& host)
      : circuit_(std::move(circuit)), source_(std::move(source)), host_(host) {}

  // 0 goes on; a failed opening ends the reading.
  int Line(std::string text) {
    // A statement's continuation lines join it.
    for (char c : {'\r', '\n', '\t'}) ReplaceChar(text, c, ' ');
    CollapseSpaces(text);
    TrimSpaces(text);
    if (text.find("Temperature") != std::string::npos) temperature_ = text;
    if (text.find(kFailureMark) != std::string::npos) return StartCopy(text);
    if (StartsWithNoCase(text, kPartsMark)) {
      std::string names = text.substr(kPartsMark.size());
      RemoveChar(names, '+');
      parts_ = Words(names);
      return 0;
    }
    ModelLine line;
    if (copy_ && SplitModelLine(text, line)) GiveModel(line);
    return 0;
  }
  int Copies() const { return copies_; }

 private:
  std::string NextCopyName() {
    for (int n = 1;; ++n) {
      std::string name = FailedCircuitName(circuit_, n);
      if (!FindFileNoCase(name) && !host_.IsOpenDocument(name)) return name;
    }
  }

  int StartCopy(const std::string& failure) {
    copy_ = host_.OpenCopy(source_, NextCopyName());
    if (!copy_) return status::kAlreadyReported;
    ++copies_;
    // Comment lines, so that the copy reads as the circuit did.
    copy_->textArea += "\n;****\n;" + temperature_ + "\n;" + failure + "\n";
    for (AnalysisKindState& kind : copy_->analysis.kinds) kind.monteCarlo &= ~kMonteCarloOn;
    copy_->MarkModified();
    parts_.clear();
    return 0;
  }

  // Every part of the block uses a model of its own with the run's values.
  void GiveModel(const ModelLine& line) {
    DisableStatement(*copy_, line.name, line.type);
    const std::string name = UnusedModelName(*copy_, line);
    for (CircuitObject* part = copy_->objects.Head(); part != nullptr; part = part->next) {
      if (!part->IsPart() || !IsNamedPart(*part)) continue;
      if (EqualsNoCase(GetPartAttribute(part, kAttrModel), line.name)) SetPartAttribute(copy_, *part, kAttrModel, name);
    }
    if (parts_.empty()) return;
    const std::string ako = line.ako.empty() ? std::string() : "AKO:" + line.ako + " ";
    copy_->textArea += FormatText(".MODEL %s %s%s %s\n", name, ako, line.type, line.params);
    parts_.clear();
  }

  bool IsNamedPart(const CircuitObject& part) const {
    for (const std::string& name : parts_)
      if (EqualsNoCase(GetPartAttribute(&part, kAttrPart), name)) return true;
    return false;
  }

  std::string circuit_, source_;
  FailedCircuitHost& host_;
  CircuitDocument* copy_ = nullptr;
  std::string temperature_;
  std::vector<std::string> parts_;
  int copies_ = 0;
};

int ReadFailures(std::string_view outputPath, FailureReader& reader) {
  TextStream in;
  if (const int st = in.OpenRead(outputPath)) return ReportMessage("E", st), status::kAlreadyReported;
  std::string text, unfolded;
  while (ReadLogicalLine(in, text, 0, &unfolded) == 0)
    if (const int st = reader.Line(unfolded)) return st;
  return 0;
}

}  // namespace

std::string FailedCircuitName(std::string_view circuitPath, int n) {
  const std::string number = FormatText("%d", n);
  std::string title = GetFileTitle(circuitPath);
  title.resize(std::min(title.size(), kCopyTitleLength > number.size() ? kCopyTitleLength - number.size() : 0));
  return GetFolderOfPath(circuitPath) + title + number + ".CIR";
}

int RecreateFailedCircuits(std::string_view outputPath, FailedCircuitHost& host) {
  std::string wanted(outputPath);
  ReplaceExtension(wanted, "CIR");
  bool open = false;
  const std::string circuit = host.FindCircuit(wanted, open);
  if (circuit.empty()) return ReportMessage("E", status::kFileNotFound, wanted), status::kAlreadyReported;
  // An open circuit is copied as it stands, through a file of its own name
  // that nothing else uses.
  std::string source = circuit;
  if (open) {
    source = UniqueFileBeside(circuit);
    if (source.empty()) return ReportMessage("E", status::kFileNotFound, circuit), status::kAlreadyReported;
    if (const int st = host.SaveOpenCircuit(circuit, source)) {
      std::remove(source.c_str());
      return st;
    }
  }
  FailureReader reader(circuit, source, host);
  const int st = ReadFailures(outputPath, reader);
  if (open) std::remove(source.c_str());
  if (st == 0 && reader.Copies() == 0) ReportMessage("E", kNoFailures);
  return st;
}

std::string FileFailedCircuitHost::FindCircuit(std::string_view path, bool& open) {
  open = false;
  if (std::optional<std::string> found = FindFileNoCase(path)) return *found;
  return SearchFolderList(GetFileNameAndExt(path), kDataFolders);
}

int FileFailedCircuitHost::SaveOpenCircuit(std::string_view, std::string_view) { return status::kAlreadyReported; }

bool FileFailedCircuitHost::IsOpenDocument(std::string_view path) const {
  for (const Copy& copy : copies)
    if (EqualsNoCase(copy.name, path)) return true;
  return false;
}

CircuitDocument* FileFailedCircuitHost::OpenCopy(std::string_view file, std::string_view name) {
  auto document = std::make_unique<CircuitDocument>();
  if (ReadCircuitFile(*document, file, 0) != 0) return nullptr;
  copies.push_back({std::string(name), std::move(document)});
  return copies.back().document.get();
}
