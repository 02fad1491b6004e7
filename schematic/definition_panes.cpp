/*
 * Edits definitions inside circuit text and keeps a macro part's parameter attributes in step with
 * its file. The writers locate a definition by keyword and name, measure how many lines it covers,
 * and hand both to one routine that replaces those lines or inserts new ones and marks the area
 * modified; a line number of -1 stands for "not there" throughout. The parameter update works by
 * mark and sweep: the "Param:" attributes are marked temporary, those the file still declares are
 * unmarked, and the rest are deleted.
 */
#include "schematic/definition_panes.h"

#include <cctype>
#include <filesystem>
#include <vector>

#include "circuit/attribute_kind.h"
#include "circuit/attribute_kind_names.h"
#include "circuit/component_entry.h"
#include "circuit/component_pins.h"
#include "circuit/macro_params.h"
#include "circuit/part_attributes.h"
#include "core/text_search.h"
#include "expr/define_names.h"
#include "expr/macro_instance.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The line without its leading blanks when it begins with the keyword, a
// blank and the name (case-blind).
bool LineDefines(std::string_view line, std::string_view keyword, std::string_view name) {
  const std::size_t first = line.find_first_not_of(" \t");
  if (first == std::string_view::npos) return false;
  line.remove_prefix(first);
  // The line must be longer than the keyword, since a blank and a name have to follow.
  if (line.size() <= keyword.size() || !EqualsNoCase(line.substr(0, keyword.size()), keyword)) return false;
  line.remove_prefix(keyword.size());
  const std::size_t start = line.find_first_not_of(" \t");
  // A start of 0 means that the keyword runs on into other characters, as in ".SUBCKTS"; npos
  // means that only blanks follow.
  if (start == 0 || start == std::string_view::npos) return false;
  line.remove_prefix(start);
  // "(" ends the name too, so ".define F(x) x*2" is found under "F".
  const std::size_t end = line.find_first_of(" \t;(");
  return EqualsNoCase(line.substr(0, end), name);
}

// The area takes lines broken by "\n" alone, so the carriage returns of the pane's "\r\n" are
// dropped.
std::string AreaText(std::string_view paneText) {
  std::string text;
  for (std::size_t i = 0; i < paneText.size(); ++i) {
    if (paneText[i] == '\r') continue;
    text += paneText[i];
  }
  return text;
}

// A negative line inserts the text and ignores the count; otherwise the count lines from that line
// on are replaced. Only the inserted text gets a closing line break.
void WriteDefinition(CircuitTextArea& area, int line, int count, std::string_view paneText) {
  const std::string text = AreaText(paneText);
  if (line < 0) {
    area.InsertLines(area.InsertLine(), text + "\n", text_insert::kInPlace);
  } else {
    area.ReplaceLines(line, count, text);
  }
  area.MarkModified();
}

// Expects the part's "Param:" attributes to be marked temporary already. Returning early leaves
// the marks in place, so a declaration without a parameter list ends with the caller deleting them
// all.
void RebuildParams(const CircuitDocument& circuit, CircuitObject& part, std::string_view declaration) {
  std::vector<std::string> items;
  const std::size_t open = declaration.find('(');
  if (open == std::string_view::npos || SplitArgumentList(items, declaration.substr(open + 1)) < 0) return;
  for (const std::string& item : items) {
    // "GAIN =10" gives the name "GAIN" and the value "10"; an item without "=" is all name and
    // gets an empty value.
    const std::size_t equals = item.find('=');
    std::string name = item.substr(0, equals);
    while (!name.empty() && IsBlank(name.back())) name.pop_back();
    const std::string value = equals == std::string::npos ? std::string() : item.substr(equals + 1);
    const std::string attributeName = std::string(kParamPrefix) + name;
    if (Attribute* existing = FindPartAttribute(&part, attributeName)) {
      // A parameter the part already has keeps its present value and merely loses the mark; the
      // file's value is used for new ones only.
      existing->flags &= static_cast<std::uint16_t>(~kAttrTemporary);
      continue;
    }
    SetPartAttribute(&circuit, part, attributeName, value);
  }
}

}  // namespace

std::string SubcktSkeleton(std::string_view name, const ComponentEntry& component) {
  std::string text = ".SUBCKT " + std::string(name) + " ";
  for (int pin = 0; pin < static_cast<int>(component.pins.size()); ++pin) text += GetPinName(component, pin) + " ";
  return text + "\r\n.ENDS " + std::string(name);
}

std::string ReplaceNameAfter(std::string_view text, std::string_view keyword, std::string_view name) {
  const std::optional<std::size_t> found = FindTextNoCase(text, keyword);
  if (!found) return std::string(text);
  std::size_t at = *found + keyword.size();
  std::size_t token = at;
  while (token < text.size() && IsBlank(text[token])) ++token;
  std::string result(text.substr(0, at));
  // No blank follows the keyword, because the text ends there or goes straight on, for instance
  // with a line break.
  if (token == at) return result + " " + std::string(name) + " " + std::string(text.substr(at));
  std::size_t end = token;
  while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end])) && text[end] != ';') ++end;
  return std::string(text.substr(0, token)) + std::string(name) + std::string(text.substr(end));
}

std::string StimulusName(std::string_view command) {
  std::string name;
  for (const char c : command)
    if (!std::isspace(static_cast<unsigned char>(c))) name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // "1 clk" has become "1CLK" by now and ends as "_1CLK"; an empty name stays empty.
  if (!name.empty() && !std::isalpha(static_cast<unsigned char>(name[0])) && name[0] != '_') name.insert(0, "_");
  return name;
}

std::string DefineNameOfText(std::string_view text) {
  std::size_t position = 0;
  // Blank lines and comment lines ("*" or ";") before the statement.
  while (position < text.size()) {
    const std::size_t first = text.find_first_not_of(" \t\r\n", position);
    if (first == std::string_view::npos) return {};
    if (text[first] != '*' && text[first] != ';') {
      position = first;
      break;
    }
    // Moves to the end of the comment line; the next round skips the line break with the other
    // blanks.
    position = text.find('\n', first);
    if (position == std::string_view::npos) return {};
  }
  constexpr std::string_view kKeyword = ".define";
  // Requiring more than the keyword's length guarantees that the character read after it exists.
  if (text.size() - position <= kKeyword.size() || !EqualsNoCase(text.substr(position, kKeyword.size()), kKeyword))
    return {};
  position += kKeyword.size();
  if (!std::isspace(static_cast<unsigned char>(text[position]))) return {};
  while (position < text.size() && std::isspace(static_cast<unsigned char>(text[position]))) ++position;
  std::size_t end = position;
  while (end < text.size() && IsNameChar(text[end])) ++end;
  return std::string(text.substr(position, end - position));
}

int FindDefinitionLine(const CircuitTextArea& area, std::string_view keyword, std::string_view name) {
  for (int line = 0; line < area.LineCount(); ++line)
    if (LineDefines(area.Line(line), keyword, name)) return line;
  return -1;
}

std::string DefineStatementText(const CircuitTextArea& area, std::string_view name) {
  const int line = FindDefinitionLine(area, ".define", name);
  if (line < 0) return {};
  // Counted only after the line is known to exist, and takes in the continuation lines.
  const int count = StatementLineCount(area, line);
  std::string text;
  for (int i = line; i < line + count; ++i) text += (i > line ? "\r\n" : "") + area.Line(i);
  return text;
}

void WriteSubcktText(CircuitTextArea& area, std::string_view name, std::string_view text) {
  const int line = FindDefinitionLine(area, ".SUBCKT", name);
  int end = line;
  // The loop is skipped when no definition was found, as the end is then -1 and the count is not
  // used.
  while (end >= 0 && end < area.LineCount()) {
    const std::string ends = area.Line(end);
    const std::size_t first = ends.find_first_not_of(" \t");
    if (first != std::string::npos && ends.size() - first >= 5 && EqualsNoCase(ends.substr(first, 5), ".ENDS")) break;
    ++end;
  }
  WriteDefinition(area, line, end - line + 1, text);
}

void WriteDefineText(CircuitTextArea& area, std::string_view name, std::string_view text) {
  const int line = FindDefinitionLine(area, ".define", name);
  WriteDefinition(area, line, line < 0 ? 0 : StatementLineCount(area, line), text);
}

MacroParamResult UpdateMacroParams(const CircuitDocument& circuit, CircuitObject& part, HelpStatementTable& help,
                                   std::string& path) {
  // The marks must be set before the file is read, as RebuildParams clears them one by one.
  // Without a FILE attribute nothing clears them, and the sweep at the end removes these
  // parameters.
  for (Attribute& attribute : part.attributes)
    if (IsParamAttribute(attribute)) attribute.flags |= kAttrTemporary;
  const Attribute* file = FindPartAttribute(&part, kAttrFile);
  MacroParamResult result = MacroParamResult::kNoFile;
  MacroFileDeclarations declarations;
  if (file) {
    // The path is handed out before the file is tested, so the caller has it for a failure too.
    // The help table is emptied at this point as well, even when the file then turns out to be
    // missing.
    path = ResolveMacroFileName(file->value.View());
    help = HelpStatementTable();
    if (!std::filesystem::exists(path)) {
      result = MacroParamResult::kFileNotFound;
    } else if (!ReadMacroFileDeclarations(path, declarations)) {
      result = MacroParamResult::kUnreadable;
    } else {
      result = MacroParamResult::kRebuilt;
    }
  }
  if (result == MacroParamResult::kFileNotFound || result == MacroParamResult::kUnreadable) {
    // Nothing to go by: the values the user gave stay.
    for (Attribute& attribute : part.attributes)
      if (IsParamAttribute(attribute)) attribute.flags &= static_cast<std::uint16_t>(~kAttrTemporary);
    // The marks have to be gone before this return, or a later sweep would delete the user's
    // values.
    return result;
  }
  for (const std::string& line : declarations.helpLines) help.AddStatement(line);
  RebuildParams(circuit, part, declarations.parameters);
  // Must come after RebuildParams, which decides what survives.
  DeleteTemporaryAttributes(part);
  return result;
}
