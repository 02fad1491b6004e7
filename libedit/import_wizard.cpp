/*
 * Appends a suffix to the top-level subcircuit names of a SPICE library, and turns its top-level
 * subcircuits into components of the current library file. The import runs one scan twice: a
 * preview that chooses templates and writes status lines, then a pass that reads those choices
 * back out of the lines. Preview must therefore run before Import on the same object, and the
 * wording of the lines is part of the data. A fault in the preview sets faulty_, which stops
 * Import at its start. Library name and suffix are statics, shared by all wizard objects.
 */
#include "libedit/import_wizard.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <set>
#include <unordered_map>

#include "circuit/component_file.h"
#include "circuit/component_pins.h"
#include "circuit/device_kind.h"
#include "circuit/library_helpers.h"
#include "circuit/shape.h"
#include "core/document_registry.h"
#include "core/file_names.h"
#include "core/file_paths.h"
#include "core/format_text.h"
#include "core/message_args.h"
#include "core/message_reporter.h"
#include "core/message_text.h"
#include "core/program_folders.h"
#include "core/status_codes.h"
#include "core/stdio_file.h"
#include "core/temp_files.h"
#include "core/text_edits.h"
#include "core/text_search.h"
#include "core/text_stream.h"
#include "libedit/component_editor.h"
#include "libedit/library_registration.h"
#include "netlist/spice_lines.h"

namespace {

constexpr int kMessageMissingFileName = 13025;
constexpr int kMessageStrayEnds = 10931;
constexpr std::string_view kCheckShapeMemo = "Should check for right shape";
// What may stand in a name besides letters and digits; any other character, such as a blank, '('
// or ',', ends the name in NameAfter.
constexpr std::string_view kNameCharacters = "_$/-+*%.'#?";

bool IsNameChar(char c) {
  // isalnum is undefined for a negative char, so bytes above 127 have to become unsigned first.
  const auto u = static_cast<unsigned char>(c);
  return std::isalnum(u) || kNameCharacters.find(c) != std::string_view::npos;
}

// The word must end the line or be followed by a blank, tab or line end: ".ENDS AMP" matches
// .ENDS, ".ENDSX" does not. Line ends count because PhysicalLines leaves them on the lines.
bool StartsWithWord(std::string_view line, std::string_view word) {
  if (line.size() < word.size() || !EqualsNoCase(line.substr(0, word.size()), word)) return false;
  return line.size() == word.size() || line[word.size()] == ' ' || line[word.size()] == '\t' ||
         line[word.size()] == '\r' || line[word.size()] == '\n';
}

bool StartsWithNoCase(std::string_view text, std::string_view start) {
  return text.size() >= start.size() && EqualsNoCase(text.substr(0, start.size()), start);
}

bool EndsWithNoCase(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && EqualsNoCase(text.substr(text.size() - end.size()), end);
}

std::size_t FirstNonBlank(std::string_view line) {
  std::size_t at = 0;
  while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
  return at;
}

// The run of name characters after the keyword and its blanks: [from, to).
std::pair<std::size_t, std::size_t> NameAfter(std::string_view line, std::size_t keywordEnd) {
  std::size_t from = keywordEnd;
  while (from < line.size() && (line[from] == ' ' || line[from] == '\t')) ++from;
  std::size_t to = from;
  while (to < line.size() && IsNameChar(line[to])) ++to;
  return {from, to};
}

// Each line keeps its own line end, so joining the lines gives back the text byte for byte, even
// with mixed line ends. A CR LF pair counts as one end, and a last line without an end is kept
// too.
std::vector<std::string> PhysicalLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find_first_of("\r\n", at);
    if (end == std::string_view::npos) {
      end = text.size();
    } else {
      end += (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1;
    }
    lines.emplace_back(text.substr(at, end - at));
    at = end;
  }
  return lines;
}

std::string ReportStrayEnds(std::string_view line) {
  int code = kMessageStrayEnds;
  std::string text;
  GetMessageText(text, 200, code);
  std::string shown(line.substr(0, line.find_first_of("\r\n")));
  CutMessageText(shown, 50);
  return FormatText("Error %s '%s'.", text, shown);
}

// Positions instead of text, so that the suffix rewrite can insert into the very line the word
// stands on.
struct Word {
  std::size_t line;
  std::size_t from;
  std::size_t to;
};

// The words of the statement from line `first` on: its line and its '+'
// continuation lines, each up to a ';'.
std::vector<Word> StatementWords(const std::vector<std::string>& lines, std::size_t first) {
  std::vector<Word> words;
  for (std::size_t i = first; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    std::size_t at = FirstNonBlank(line);
    if (i > first) {
      // The first line without a leading '+', a blank one included, ends the statement. The '+'
      // itself is stepped over: "+AMP" yields the word AMP.
      if (at >= line.size() || line[at] != '+') break;
      ++at;
    }
    const std::size_t end = std::min(line.find(';'), line.size());
    while (at < end) {
      while (at < end && std::isspace(static_cast<unsigned char>(line[at]))) ++at;
      std::size_t to = at;
      while (to < end && !std::isspace(static_cast<unsigned char>(line[to]))) ++to;
      if (to > at) words.push_back({i, at, to});
      at = to;
    }
  }
  return words;
}

// The index of the called subcircuit's word: the last before PARAMS: or
// TEXT: (and OPTIONAL: with optional), else the last; -1 for the first word.
int CalledWord(const std::vector<std::string>& lines, const std::vector<Word>& words, bool optional) {
  // In "X1 A B AMP PARAMS: R=1" the word PARAMS: has index 4, so the answer is 3, AMP. A lone "X1"
  // gives 0 and a statement without words -1; callers accept only answers above 0, since word 0 is
  // the X element's own name.
  int called = static_cast<int>(words.size()) - 1;
  for (std::size_t w = 1; w < words.size(); ++w) {
    const std::string_view word = std::string_view(lines[words[w].line]).substr(words[w].from, words[w].to - words[w].from);
    if (StartsWithNoCase(word, "PARAMS:") || StartsWithNoCase(word, "TEXT:") ||
        (optional && StartsWithNoCase(word, "OPTIONAL:"))) {
      called = static_cast<int>(w) - 1;
      break;
    }
  }
  return called;
}

// Every component by its upper-cased name, the first of the libraries' order
// (FindComponent's answer, kind Short left out), and those the import adds.
class ComponentNames {
 public:
  ComponentNames() {
    for (ComponentFile& file : ComponentFiles) {
      for (ComponentEntry& entry : file.entries) {
        if (entry.kind != kShortKind) Add(entry);
      }
    }
    // Added last, so a library component of the same name wins. It must be in the map because it
    // can be a preview's choice, which the import finds again by name.
    Add(NotFoundComponent);
  }
  // emplace leaves an existing key alone, which is what keeps the first component of a name.
  void Add(ComponentEntry& entry) { byName_.emplace(CopyUpperCase(entry.name.View()), &entry); }
  ComponentEntry* Find(std::string_view name) const {
    const auto at = byName_.find(CopyUpperCase(name));
    return at == byName_.end() ? nullptr : at->second;
  }

 private:
  std::unordered_map<std::string, ComponentEntry*> byName_;
};

// Works on a copy, so LibraryName keeps the name as it was entered.
std::string ResolvedLibrary() {
  std::string path = ImportWizard::LibraryName();
  ResolveFilePath(path, kLibraryFolders);
  return path;
}

std::string FailureText(int code) {
  std::string text;
  GetMessageText(text, 300, code);
  return text;
}

}  // namespace

std::string& ImportWizard::LibraryName() {
  static std::string name;
  return name;
}

std::string& ImportWizard::Suffix() {
  static std::string suffix;
  return suffix;
}

std::string ImportWizard::CopyCheckText() {
  return FormatText("Copy the above file to the library directory %s", GetFirstFolder(kLibraryFolders));
}

int ImportWizard::FileNext(std::string_view name) {
  std::string file(name);
  TrimSpaces(file);
  // Stored before the checks, so a name that is then refused is remembered as well.
  LibraryName() = file;
  if (file.empty()) {
    ReportMessage("E", kMessageMissingFileName);
    return kStay;
  }
  // Only a check: the resolved path is dropped, and ResolvedLibrary works it out again when it is
  // needed.
  if (const int code = ResolveFilePath(file, kLibraryFolders)) {
    SetMessageArg(LibraryName());
    ReportMessage("E", code);
    return kStay;
  }
  return 0;
}

// With the suffix "_N", ".SUBCKT AMP 1 2" becomes ".SUBCKT AMP_N 1 2", "X1 1 2 AMP" becomes "X1 1
// 2 AMP_N" and ".ENDS AMP" becomes ".ENDS AMP_N".
std::string AppendSuffixToText(std::string_view text, std::string_view suffix, std::string_view fileName,
                               std::vector<std::string>& status) {
  std::vector<std::string> lines = PhysicalLines(text);
  // The names are gathered in a pass of their own because a call may stand above the definition it
  // names.
  std::set<std::string> topLevel;
  int depth = 0;
  for (const std::string& line : lines) {
    const std::string_view rest = std::string_view(line).substr(FirstNonBlank(line));
    if (StartsWithWord(rest, ".SUBCKT") && ++depth == 1) {
      const auto [from, to] = NameAfter(rest, 7);
      topLevel.insert(CopyUpperCase(rest.substr(from, to - from)));
    } else if (StartsWithWord(rest, ".ENDS")) {
      --depth;
    }
  }
  auto insertAfter = [&](std::string& line, std::size_t to) { line.insert(to, suffix); };
  int subckts = 0, suffixes = 0;
  bool stray = false;
  depth = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::string& line = lines[i];
    const std::size_t start = FirstNonBlank(line);
    const std::string_view rest = std::string_view(line).substr(start);
    if (StartsWithWord(rest, ".ENDS")) {
      // Tested before the decrement: at depth 1 this line closes a top-level subcircuit. A bare
      // .ENDS has no name (to equals from) and stays as it is. An insertion can move the line's
      // buffer and leave rest dangling; the stray report below may still use rest, because it
      // needs depth 0 here, where nothing was inserted.
      if (depth == 1) {
        const auto [from, to] = NameAfter(rest, 5);
        if (to > from && !EndsWithNoCase(rest.substr(from, to - from), suffix)) insertAfter(line, start + to);
      }
      if (--depth == -1 && !stray) {
        status.push_back(ReportStrayEnds(rest));
        stray = true;
      }
    } else if (!rest.empty() && (rest[0] == 'X' || rest[0] == 'x')) {
      // The called name may stand on a '+' line further down. A suffix inserted there does not
      // disturb the loop: when it reaches that line, the leading '+' matches none of the branches.
      const std::vector<Word> words = StatementWords(lines, i);
      const int called = CalledWord(lines, words, false);
      if (called > 0) {
        const Word& w = words[static_cast<std::size_t>(called)];
        const std::string name = lines[w.line].substr(w.from, w.to - w.from);
        // Names that already end in the suffix are left alone, so the same suffix is not appended
        // twice.
        if (topLevel.count(CopyUpperCase(name)) != 0 && !EndsWithNoCase(name, suffix))
          insertAfter(lines[w.line], w.to);
      }
    } else if (StartsWithWord(rest, ".SUBCKT") && ++depth == 1) {
      ++subckts;
      const auto [from, to] = NameAfter(rest, 7);
      if (to > from && !EndsWithNoCase(rest.substr(from, to - from), suffix)) {
        insertAfter(line, start + to);
        // Counts the changed .SUBCKT lines only, not the .ENDS and X lines changed along with
        // them.
        ++suffixes;
      }
    }
  }
  if (depth > 0) status.push_back("Missing .End.");
  status.push_back(FormatText("Library %s contains %d Subckts.", fileName, subckts));
  status.push_back(FormatText("%d suffixes appended.", suffixes));
  std::string result;
  for (const std::string& line : lines) result += line;
  return result;
}

std::vector<std::string> ImportWizard::AppendSuffixToLibrary(std::string_view suffixText) {
  std::vector<std::string> status;
  std::string suffix(suffixText);
  TrimSpaces(suffix);
  Suffix() = suffix;
  const std::string path = ResolvedLibrary();
  if (suffix.empty()) return {"Missing Suffix."};
  std::string text;
  // An open document goes before the file on disk, so the rewrite starts from the text the editor
  // holds.
  if (OpenDocumentText* open = FindOpenDocument(path)) {
    text = std::string(open->Text());
  } else {
    FilePtr file = OpenBinaryRead(path);
    if (!file) return {FailureText(ErrnoToMessageCode())};
    char block[65536];
    for (std::size_t n; (n = std::fread(block, 1, sizeof block, file.get())) > 0;) text.append(block, n);
  }
  const std::string rewritten = AppendSuffixToText(text, suffix, GetFileNameAndExt(path), status);
  // The new text first goes to a file of its own; the library is not touched until that file is
  // written and closed without an error.
  std::string temporary = path;
  if (const int code = MakeUnusedExtension(temporary)) return {FailureText(code)};
  {
    TextStream out;
    int code = out.OpenWrite(temporary);
    if (code == status::kOk) {
      out.WriteText(rewritten);
      code = out.Close();
    }
    if (code != status::kOk) {
      std::remove(temporary.c_str());
      status.push_back(FailureText(code));
      return status;
    }
  }
  std::string backup = path;
  ReplaceExtension(backup, "bak");
  std::error_code error;
  // The error of this remove does not count, as the next rename overwrites it. The old library
  // becomes the .bak file, and only when that worked does the new text take over its name.
  std::filesystem::remove(backup, error);
  std::filesystem::rename(path, backup, error);
  if (!error) std::filesystem::rename(temporary, path, error);
  if (error) {
    std::filesystem::remove(temporary);
    status.push_back(FailureText(16000 + error.value()));
    return status;
  }
  // Has to follow the renames, so that an open document is reverted to the new text and not to the
  // old.
  CurrentDocumentRegistry().RevertOpenDocument(path);
  return status;
}

void CollectCalledSubckts(const std::string& path, std::vector<std::string>& names) {
  TextStream in;
  // A file that does not open adds no names; ImportSubckts opens the same path next and records
  // the failure.
  if (in.OpenReadShared(path, -1, 0, TextStream::kNoReadRange) != status::kOk) return;
  std::string line;
  while (ReadLogicalLine(in, line, 0) == status::kOk) {
    if (line.empty() || (line[0] != 'X' && line[0] != 'x')) continue;
    const std::vector<std::string> lines{line};
    const std::vector<Word> words = StatementWords(lines, 0);
    const int called = CalledWord(lines, words, true);
    if (called > 0) {
      const Word& w = words[static_cast<std::size_t>(called)];
      names.push_back(CopyUpperCase(line.substr(w.from, w.to - w.from)));
    }
  }
}

ImportTemplates::ImportTemplates() {
  for (ComponentFile& file : ComponentFiles) {
    for (ComponentEntry& c : file.entries) {
      // The shape tests let ChooseImportTemplate use the shape without a null check. The memo test
      // also keeps out freshly imported parts, whose memo ImportSubckts leaves empty.
      if (c.kind == device_kind::kSubckt && c.shape != nullptr && c.shape != &BuiltinShape &&
          !c.memo.View().empty() && c.memo.View() != kCheckShapeMemo)
        byPins_[PinKey(c)].push_back({&c, &file});
    }
  }
}

std::string ImportTemplates::PinKey(const ComponentEntry& entry) {
  std::vector<std::string> names;
  for (int i = 0; i < PinCount(entry); ++i) names.push_back(CopyUpperCase(GetPinName(entry, i)));
  std::sort(names.begin(), names.end());
  std::string key = std::to_string(names.size());
  for (const std::string& name : names) key += '\n' + name;
  return key;
}

std::vector<ComponentEntry*> ImportTemplates::Candidates(const ComponentEntry& subckt, const ComponentFile* file) const {
  std::vector<ComponentEntry*> found;
  const auto at = byPins_.find(PinKey(subckt));
  if (at == byPins_.end()) return found;
  for (const Candidate& c : at->second) {
    // The key only narrows the search; SamePinNames makes the decision.
    if ((file == nullptr || c.file == file) && SamePinNames(*c.entry, subckt)) found.push_back(c.entry);
  }
  return found;
}

// Needs shape marks of 0 at entry and a non-null first when several shapes fit. If A and B share
// one shape, only A is counted and is returned unasked; if C with another shape fits too, A and C
// are counted and the chooser is asked.
ComponentEntry* ChooseImportTemplate(const ComponentEntry& subckt, ComponentEntry* first,
                                     const std::vector<ComponentEntry*>& candidates, const TemplateChooser& chooser) {
  std::vector<ComponentEntry*> counted;
  ComponentEntry* result = nullptr;
  for (ComponentEntry* c : candidates) {
    // Marked by ImportSubckts when it was chosen for an earlier subcircuit, so one answer also
    // serves later ones with the same pins.
    if (c->wizardMark != 0) {
      result = c;
      break;
    }
    if (c->shape->mark != 0) continue;
    c->shape->mark = 1;
    c->useCount = 1;
    counted.push_back(c);
  }
  if (result == nullptr) {
    result = counted.empty() ? first : counted.front();
    if (counted.size() > 1) {
      first->useCount = 2;
      // Runs while the marks and use counts are still set. Cancel or an empty chooser gives null,
      // which the caller counts as skipped.
      result = chooser ? chooser(PartRows(true, true), subckt) : nullptr;
    }
  }
  // Only the marks set here are taken back: clearing every library's would
  // cost a pass over all of them per subcircuit.
  for (ComponentEntry* c : counted) {
    c->shape->mark = 0;
    c->useCount = 0;
  }
  if (first != nullptr) first->useCount = 0;
  return result;
}

// With doImport false, chooser must not be null: it chooses templates, writes lines and changes no
// library. With doImport true, chooser is unused, the choices come from preview_ and the parts are
// created. Returns the number added.
int ImportWizard::ImportSubckts(ComponentEditor& editor, bool doImport, const TemplateChooser* chooser,
                                std::vector<std::string>& lines) {
  ComponentFile* target = editor.CurrentFile();
  if (target == nullptr) return 0;
  // New parts go into the selected part's group, or into the selected group when no part is
  // selected.
  const int16_t group = editor.SelectedEntry() != nullptr ? editor.SelectedEntry()->group : editor.SelectedGroupRef().id;
  const std::string path = ResolvedLibrary();
  std::vector<std::string> called;
  CollectCalledSubckts(path, called);
  TextStream in;
  if (const int code = in.OpenReadShared(path, -1, 0, TextStream::kNoReadRange)) {
    if (!doImport) lines.push_back(FailureText(code));
    faulty_ = true;
    return 0;
  }
  ClearEntryTemplateMarks();
  ClearShapeAndComponentMarks();
  // Built once before the loop, so parts added by this import never serve as templates for later
  // subcircuits. The names map does grow with them.
  const ImportTemplates templates;
  ComponentNames names;
  int depth = 0, subckts = 0, added = 0, present = 0, skipped = 0;
  bool stray = false;
  std::string line;
  while (ReadLogicalLine(in, line, kLogicalLineStatementsOnly) == status::kOk) {
    if (StartsWithWord(line, ".ENDS")) {
      if (depth-- == 0 && !stray) {
        if (!doImport) lines.push_back(ReportStrayEnds(line));
        stray = faulty_ = true;
      }
      continue;
    }
    // depth counts only .SUBCKT lines, because && and || stop early. Nested definitions raise it
    // past 1 and are passed over, but their .ENDS lines still bring it back.
    if (!StartsWithWord(line, ".SUBCKT") || ++depth != 1) continue;
    ComponentEntry subckt;
    InitComponentEntry(subckt);
    subckt.kind = device_kind::kSubckt;
    if (ParseMacroHeader(subckt, line) != status::kOk || subckt.name.View().empty()) {
      if (!doImport) lines.push_back(FormatText("Error in the .SUBCKT line '%s'.", line.substr(0, 50)));
      faulty_ = true;
      ClearComponentEntry(subckt);
      break;
    }
    const std::string name(subckt.name.View());
    // A subcircuit that some X line of the file calls is a building block of another one: it
    // becomes no component and enters none of the counts.
    if (std::find(called.begin(), called.end(), name) != called.end()) {
      ClearComponentEntry(subckt);
      continue;
    }
    // From here each subcircuit ends in exactly one of present, skipped or added, so these three
    // add up to subckts.
    ++subckts;
    if (names.Find(name) != nullptr) {
      ++present;
      ClearComponentEntry(subckt);
      continue;
    }
    // Whether a template is used at all depends on the target file: without a match there the part
    // becomes generic, even if another library has one. With a match, the choice is among all
    // libraries.
    const std::vector<ComponentEntry*> own = templates.Candidates(subckt, target);
    ComponentEntry* first = own.empty() ? nullptr : own.front();
    ComponentEntry* made = nullptr;
    if (first != nullptr) {
      ComponentEntry* chosen = nullptr;
      if (!doImport) {
        chosen = ChooseImportTemplate(subckt, first, templates.Candidates(subckt, nullptr), *chooser);
      } else {
        // Must match the " Added %s using %s" line below to the letter. From " Added AMP using
        // OPA1" the rest "OPA1" is looked up in names; a skipped subcircuit has no such line, so
        // chosen stays null and it is skipped again.
        const std::string prefix = " Added " + name + " using ";
        for (const std::string& listed : preview_) {
          if (StartsWithNoCase(listed, prefix)) chosen = names.Find(listed.substr(prefix.size()));
        }
      }
      if (chosen == nullptr) {
        if (!doImport) lines.push_back(FormatText(" Skipped add for %s.", name));
        ++skipped;
      } else {
        if (chosen != &NotFoundComponent) chosen->wizardMark = 1;
        if (!doImport) lines.push_back(FormatText(" Added %s using %s", name, chosen->name.View()));
        ++added;
        if (doImport) {
          made = target->entries.AddNew(kComponentEntryListId);
          CopyComponentEntry(*made, *chosen, true);
          // The mark belongs to the template; the copy must not carry it.
          made->wizardMark = 0;
          // Without a shape of its own the copied entry has no use for its own pins, so the part
          // takes those of the .SUBCKT line.
          if (made->shape == nullptr || made->shape == &BuiltinShape) {
            made->kind = device_kind::kSubckt;
            CopyComponentPins(*made, subckt);
          }
        }
      }
    } else {
      if (!doImport) lines.push_back(FormatText(" Added %s using Generic Component [Needs Work]", name));
      ++added;
      if (doImport) {
        made = target->entries.AddNew(kComponentEntryListId);
        InitComponentEntry(*made);
        made->kind = device_kind::kSubckt;
        CopyComponentPins(*made, subckt);
        for (std::size_t i = 0; i < made->pins.size(); ++i) {
          made->pins[i].x = 0;
          // The pins stand in one column, two units apart: three pins get y 0, 2 and 4.
          made->pins[i].y = static_cast<int16_t>(2 * i);
        }
        SetComponentShape(*made, &BuiltinShape);
      }
    }
    if (made != nullptr) {
      // The name must be set before names.Add, which uses it as the key. A later .SUBCKT of the
      // same name then finds this part and counts as present.
      SetComponentName(*made, name);
      names.Add(*made);
      SetComponentMemo(*made, "");
      made->group = group;
      editor.SetModified();
      imported_ = true;
    }
    ClearComponentEntry(subckt);
  }
  ClearEntryTemplateMarks();
  if (depth > 0) faulty_ = true;
  if (!doImport) {
    lines.emplace_back();
    if (depth > 0) lines.push_back("Missing .End.");
    const std::string libraryName = GetFileNameAndExt(path);
    lines.push_back(FormatText("Library %s contains %d Subckt(s).", libraryName, subckts));
    lines.push_back(FormatText("%d component(s) have been added to %s.", added, GetFileNameAndExt(target->path)));
    lines.push_back(FormatText("%d %s already in the library.", present, present == 1 ? "part is" : "parts are"));
    lines.push_back(FormatText("%d component(s) have been skipped.", skipped));
    if (faulty_) lines.push_back("Nothing is imported until the library is corrected.");
  }
  return added;
}

// The lines are both returned and kept in preview_, where Import looks up the choices. Clearing
// faulty_ gives a corrected library a fresh start.
std::vector<std::string> ImportWizard::Preview(ComponentEditor& editor, const TemplateChooser& chooser) {
  faulty_ = false;
  preview_.clear();
  ImportSubckts(editor, false, &chooser, preview_);
  return preview_;
}

int ImportWizard::Import(ComponentEditor& editor, bool copyFile) {
  if (faulty_) return 0;
  std::vector<std::string> unused;
  const int added = ImportSubckts(editor, true, nullptr, unused);
  // The second scan can set faulty_ too, for instance when the file no longer opens; the library
  // is then not registered.
  if (faulty_) return added;
  RegisterLibraryFile(ResolvedLibrary(), copyFile, kLibraryFolders);
  if (imported_) editor.Host().TreeChanged(true);
  return added;
}
