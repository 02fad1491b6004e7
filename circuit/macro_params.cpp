#include "circuit/macro_params.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "circuit/attribute_kind.h"
#include "circuit/attribute_kind_names.h"
#include "circuit/circuit_document.h"
#include "circuit/circuit_file.h"
#include "circuit/loaded_points.h"
#include "circuit/part_attributes.h"
#include "circuit/part_kinds.h"
#include "core/text_edits.h"
#include "core/text_search.h"
#include "expr/define_names.h"

namespace {

MacroFileResolver macroFileResolver = nullptr;

constexpr std::string_view kParametersKeyword = ".PARAMETERS";
constexpr std::uint32_t kMacroDeclLoad = 0xe1a2;

bool IsParametersStatement(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return false;
  text.remove_prefix(first);
  return text.size() >= kParametersKeyword.size() && EqualsNoCase(text.substr(0, kParametersKeyword.size()), kParametersKeyword);
}

std::string FromOpenParen(std::string_view statement) {
  const std::size_t open = statement.find('(');
  return open == std::string_view::npos ? std::string() : std::string(statement.substr(open));
}

// The statement's logical line: its first line and the lines after it that
// begin, after blanks, with "+", joined without line ends.
std::string FirstParametersStatement(std::string_view text) {
  std::size_t position = 0;
  while (position < text.size()) {
    std::size_t end = text.find_first_of("\r\n", position);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(position, end - position);
    position = text.find_first_not_of("\r\n", end);
    if (position == std::string_view::npos) position = text.size();
    if (!IsParametersStatement(line)) continue;
    std::string statement(line);
    while (position < text.size()) {
      std::size_t next = text.find_first_of("\r\n", position);
      if (next == std::string_view::npos) next = text.size();
      std::string_view more = text.substr(position, next - position);
      const std::size_t first = more.find_first_not_of(" \t");
      if (first == std::string_view::npos || more[first] != '+') break;
      statement += ' ';
      statement += more.substr(first + 1);
      position = text.find_first_not_of("\r\n", next);
      if (position == std::string_view::npos) position = text.size();
    }
    return statement;
  }
  return {};
}

// A macro file is read while another circuit is being read: the outer load's
// state is kept apart.
bool IsHelpStatement(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  return first != std::string_view::npos && text.size() - first >= 5 && EqualsNoCase(text.substr(first, 5), ".HELP");
}

std::vector<std::string> HelpLines(const CircuitDocument& macro) {
  std::vector<std::string> lines;
  std::size_t position = 0;
  const std::string_view text = macro.textArea;
  while (position < text.size()) {
    std::size_t end = text.find_first_of("\r\n", position);
    if (end == std::string_view::npos) end = text.size();
    if (IsHelpStatement(text.substr(position, end - position))) lines.emplace_back(text.substr(position, end - position));
    position = end + 1;
  }
  for (const GridText& grid : macro.gridTexts)
    if (IsHelpStatement(grid.text)) lines.push_back(grid.text);
  return lines;
}

std::string ReadDeclarationFrom(const std::string& path) {
  MacroFileDeclarations declarations;
  ReadMacroFileDeclarations(path, declarations);
  return declarations.parameters;
}

void CopyLook(Attribute& target, const Attribute& source, std::uint16_t flags) {
  target.flags = flags;
  target.font = source.font;
}

}  // namespace

bool ReadMacroFileDeclarations(const std::string& path, MacroFileDeclarations& out) {
  const CircuitLoaderState outer = LoaderState();
  const bool illegal = IllegalCoordinatesFound;
  CircuitDocument macro;
  macro.isCircuitWindow = false;
  const int status = ReadCircuitFile(macro, path, kMacroDeclLoad);
  out.parameters = FromOpenParen(FirstParametersStatement(macro.textArea));
  for (const GridText& text : macro.gridTexts) {
    if (IsParametersStatement(text.text)) {
      out.parameters = FromOpenParen(text.text);
      break;
    }
  }
  out.helpLines = HelpLines(macro);
  LoaderState() = outer;
  IllegalCoordinatesFound = illegal;
  return status == 0;
}

void SetMacroFileResolver(MacroFileResolver resolver) { macroFileResolver = resolver; }

std::string GetMacroParamDecl(std::string_view macroName) {
  if (!macroFileResolver) return {};
  const std::string path = macroFileResolver(macroName);
  if (path.empty() || !std::filesystem::exists(path)) return {};
  return ReadDeclarationFrom(path);
}

std::string MacroCallText(const CircuitObject& part) {
  std::string text(GetPartAttribute(&part, kAttrFile));
  std::string params;
  bool any = false;
  for (const Attribute& attribute : part.attributes) {
    if (!IsParamAttribute(attribute)) continue;
    if (any) params += ',';
    params += attribute.value.View();
    any = true;
  }
  if (any) text += "(" + params + ")";
  return text;
}

void SplitMacroValueToParams(CircuitDocument& document, CircuitObject& part, MacroDeclCache& cache) {
  Attribute* value = FindPartAttribute(&part, kAttrValue);
  if (!value) return;
  std::string call(value->value.View());
  TrimSpaces(call);
  if (!call.empty() && call.back() == ',') call.pop_back();
  const auto open = std::count(call.begin(), call.end(), '(');
  const auto close = std::count(call.begin(), call.end(), ')');
  if (open > close) call.append(static_cast<std::size_t>(open - close), ')');
  const std::size_t paren = call.find('(');
  const std::string name = call.substr(0, paren);
  if (!cache.valid || !EqualsNoCase(cache.name, name)) {
    cache = {name, GetMacroParamDecl(name), true};
  }
  const std::size_t declOpen = cache.declaration.find('(');
  // Without a declaration the arguments have nowhere to go: VALUE stays, so
  // that nothing of the part is lost.
  if (declOpen == std::string::npos && paren != std::string::npos) return;
  CopyLook(SetPartAttribute(&document, part, kAttrFile, name), *value, value->flags);
  if (declOpen != std::string::npos) {
    std::vector<std::string> declared;
    std::vector<std::string> actual;
    SplitArgumentList(declared, std::string_view(cache.declaration).substr(declOpen + 1));
    if (paren != std::string::npos) SplitArgumentList(actual, std::string_view(call).substr(paren + 1));
    Attribute* anchor = FindPartAttribute(&part, kAttrFile);
    for (std::size_t i = 0; i < declared.size(); ++i) {
      const std::string param = std::string(kParamPrefix) + declared[i].substr(0, declared[i].find('='));
      Attribute& attribute = SetPartAttribute(&document, part, param, i < actual.size() ? actual[i] : std::string());
      CopyLook(attribute, *value, value->flags & ~(kAttrShowName | kAttrShowValue));
      anchor = part.attributes.InsertAfter(anchor, part.attributes.Unlink(&attribute));
    }
  }
  part.attributes.Remove(FindPartAttribute(&part, kAttrValue));
  part.textLayoutPending = 1;
}

void FixMacroParamAttributes(CircuitDocument& document) {
  MacroDeclCache cache;
  for (CircuitObject& part : document.objects) {
    if (!part.IsPart() || part.DeviceKindNumber() != kKindMacro) continue;
    if (document.fileVersion < kVersion700) {
      SplitMacroValueToParams(document, part, cache);
      continue;
    }
    Attribute* anchor = FindPartAttribute(&part, kAttrFile);
    if (!anchor) continue;
    for (Attribute* attribute = part.attributes.Head(); attribute;) {
      Attribute* next = attribute->next;
      if (IsParamAttribute(*attribute) && attribute != anchor) {
        anchor = anchor->next == attribute ? attribute
                                           : part.attributes.InsertAfter(anchor, part.attributes.Unlink(attribute));
      }
      attribute = next;
    }
  }
}
