/*
 * Gives macro expansion its access to a circuit document: it answers questions about parts and
 * carries out the changes. OpenMacroDocument loads a macro file and keeps it in loaded_; callers
 * hold it as a plain MacroDocument, which Loaded matches by address. CopyMacroParts adds parts
 * that still carry the macro's node numbers, and ApplyNodeMap replaces these afterwards, so it has
 * to run second. Parts and text lines that belong to an expansion are told apart by their scope
 * level.
 */
#include "netlist/document_macro_host.h"

#include <algorithm>
#include <cctype>

#include "circuit/attribute_kind.h"
#include "circuit/circuit_file.h"
#include "circuit/component_pins.h"
#include "circuit/device_kind.h"
#include "circuit/node_numbering.h"
#include "circuit/part_attributes.h"
#include "circuit/part_kinds.h"
#include "core/file_paths.h"
#include "core/message_args.h"
#include "core/message_reporter.h"
#include "core/program_folders.h"
#include "core/status_codes.h"
#include "core/text_edits.h"
#include "expr/define_entry.h"
#include "expr/define_table.h"
#include "expr/statement_keyword.h"
#include "netlist/dot_statements.h"
#include "netlist/include_defines.h"
#include "netlist/library_search.h"
#include "netlist/library_text.h"
#include "netlist/model_statement.h"
#include "netlist/spice_circuit.h"

namespace {

// The highest node number on the document's parts and node labels.
std::int32_t HighestNode(const CircuitDocument& document) {
  // Starting from 0 means that an empty document gives 0 and negative node numbers do not count.
  std::int32_t highest = 0;
  for (const CircuitObject& object : document.objects) {
    for (std::int32_t node : object.nodes) highest = std::max(highest, node);
    highest = std::max(highest, object.wireNode);
  }
  for (const GridText& text : document.gridTexts) {
    if (text.IsNodeLabel()) highest = std::max(highest, text.node);
  }
  return highest;
}

// Parts of the NULL kind and of the kinds with lettered generated pins
// (connectors) stay in the macro; Ground is always copied.
bool CopiedIntoScope(const CircuitObject& object) {
  if (!object.IsPart()) return false;
  const int kind = object.DeviceKindNumber();
  // Tested before the table lookup, so Ground is copied whatever its row says.
  if (kind == kKindGround) return true;
  const DeviceKind* row = FindDeviceKind(kind);
  return kind != kKindNull && row != nullptr && row->pinNameId != kPinNamesLettered;
}

void MapNode(std::int32_t& node, const std::vector<std::int32_t>& map) {
  // Numbers outside the map stay as they are: with the map {0, 12, 15}, node 2 becomes 15 and node
  // 3 stays 3.
  if (node >= 0 && static_cast<std::size_t>(node) < map.size()) node = map[static_cast<std::size_t>(node)];
}

// The pointers refer to the document's own objects, so they are valid only while those objects
// stay in place.
std::vector<const CircuitObject*> PartsOfKind(const CircuitDocument& document, int kind, int level) {
  std::vector<const CircuitObject*> parts;
  for (const CircuitObject& object : document.objects) {
    if (object.IsPart() && object.scope == level && object.DeviceKindNumber() == kind) parts.push_back(&object);
  }
  return parts;
}

}  // namespace

// A macro file held as a complete document behind the MacroDocument interface. Texts are handed
// out as copies, so callers cannot change the document through them.
class DocumentMacroHost::LoadedMacro : public MacroDocument {
 public:
  std::vector<MacroTextLine> TextLines() const override {
    std::vector<MacroTextLine> lines;
    for (const GridText& text : document.gridTexts) lines.push_back({text.text, text.IsNodeLabel(), text.node, false});
    return lines;
  }
  std::string TextArea() const override { return document.textArea; }
  // This is the highest number in use, not the count of different nodes; numbers may have gaps.
  int NodeCount() const override { return HighestNode(document); }

  CircuitDocument document;
};

// The node counter starts at the highest number already in the circuit, so that numbers counted up
// from it are unused. It is taken once, when the host is made.
DocumentMacroHost::DocumentMacroHost(SpiceCircuit& circuit, ScopeTable& scopes, NodeAliasList& aliases)
    : circuit_(circuit), document_(circuit.document), scopes_(scopes), aliases_(aliases),
      nodeCounter_(HighestNode(circuit.document)) {}

// Defined here because deleting the loaded macros needs the complete LoadedMacro type.
DocumentMacroHost::~DocumentMacroHost() = default;

DefineCircuit& DocumentMacroHost::Circuit() { return circuit_; }

std::string DocumentMacroHost::PartName(const CircuitObject* part) const {
  return std::string(GetPartAttribute(part, kAttrPart));
}

std::vector<std::string> DocumentMacroHost::PinNames(const CircuitObject* part) const {
  std::vector<std::string> names;
  // A part without a component has no pin names; the list is then empty.
  if (part->component == nullptr) return names;
  for (std::size_t pin = 0; pin < part->component->pins.size(); ++pin) {
    names.push_back(GetPinName(*part->component, static_cast<int>(pin)));
  }
  return names;
}

std::vector<std::int32_t> DocumentMacroHost::PinNodes(const CircuitObject* part) const { return part->nodes; }

bool DocumentMacroHost::PinIsDigital(const CircuitObject* part, int pin) const {
  if (part->component == nullptr) return false;
  // The cast matters because tolower has undefined behaviour for negative char values.
  return std::tolower(static_cast<unsigned char>(PinTypeLetter(*part->component, pin))) == 'd';
}

std::optional<std::string> DocumentMacroHost::ParamAttribute(const CircuitObject* part, std::string_view name) const {
  // Parameters are stored under a prefix: "GAIN" is looked up as "Param:GAIN". No value means the
  // attribute is missing, which differs from an empty one.
  const Attribute* attribute = FindPartAttribute(part, "Param:" + std::string(name));
  if (attribute == nullptr) return std::nullopt;
  return std::string(attribute->value.View());
}

bool DocumentMacroHost::HasParamAttributes(const CircuitObject* part) const {
  for (const Attribute& attribute : part->attributes) {
    if (IsParamAttribute(attribute)) return true;
  }
  return false;
}

int DocumentMacroHost::OpenMacroDocument(std::string_view path, const MacroDocument*& document) {
  auto macro = std::make_unique<LoadedMacro>();
  macro->document.isCircuitWindow = false;
  const std::uint32_t options = kLoadHidden | kLoadSilent | kLoadNoRenumber;
  // On failure the half-read macro is freed and the caller's pointer is left unchanged.
  if (const int status = ReadCircuitFile(macro->document, path, options); status != status::kOk) return status;
  // A document without a window is not numbered on loading; its node labels
  // must name nodes here.
  if (const int status = RenumberNodes(macro->document); status != status::kOk) return status;
  // Taken before the move. The object lives on the heap, so its address stays the same when its
  // owner goes into the list and when the list grows.
  document = macro.get();
  loaded_.push_back(std::move(macro));
  return status::kOk;
}

std::vector<std::string> DocumentMacroHost::ScopeTextLines(int level) const {
  std::vector<std::string> lines;
  for (const GridText& text : document_.gridTexts) {
    if (text.scope == level) lines.push_back(text.text);
  }
  return lines;
}

std::optional<std::string> DocumentMacroHost::MissingHiddenNode() const {
  if (!document_.missingHiddenNode) return std::nullopt;
  return document_.missingHiddenNode->name;
}

int DocumentMacroHost::CopyMacroParts(const MacroDocument& document, int level) {
  const LoadedMacro* macro = Loaded(document);
  // A document that this host did not load has no parts to copy, and that counts as success.
  if (macro == nullptr) return status::kOk;
  for (const CircuitObject& source : macro->document.objects) {
    if (!CopiedIntoScope(source)) continue;
    CircuitObject& copy = *document_.NewCircuitObject();
    CopyPartAttributes(copy, source);
    copy.kind = kPart;
    copy.x1 = source.x1;
    copy.y1 = source.y1;
    copy.x2 = source.x2;
    copy.y2 = source.y2;
    copy.orientation = source.orientation;
    copy.page = source.page;
    copy.pinCount = source.pinCount;
    // Still the macro's own numbers, which may equal unrelated nodes of the circuit until
    // ApplyNodeMap has run for this level.
    copy.nodes = source.nodes;
    copy.scope = static_cast<std::int16_t>(level);
  }
  return status::kOk;
}

const void* DocumentMacroHost::AddTextLine(const ScopeTextLine& line, int level) {
  // The address of the new text object serves as the handle that ReadFuncStatement accepts as its
  // source.
  return &NewScopeText(line.text, line.nodeLabel, line.node, level);
}

GridText& DocumentMacroHost::NewScopeText(std::string_view value, bool nodeLabel, std::int32_t node, int level) {
  GridText& text = *document_.NewTextObject();
  text.text = std::string(value);
  text.page = -1;  // a statement line, not drawn on any page
  text.textFlags = nodeLabel ? kGridTextNodeLabel : 0;
  text.node = node;
  text.scope = static_cast<std::int16_t>(level);
  return text;
}

int DocumentMacroHost::ReadDefinesFromFile(std::string_view line, int level) {
  // Without the leading :: the name would find this member function, not the free one.
  return ::ReadDefinesFromFile(circuit_, line, level);
}

int DocumentMacroHost::ReadFuncStatement(std::string_view line, int level, const void* source, int sourceKind) {
  // A source must point to a GridText, as the result of AddTextLine does. Without one a new text
  // line is added, so that the statement has an object in the document.
  const GridText& statement = source ? *static_cast<const GridText*>(source) : NewScopeText(line, false, 0, level);
  return ::ReadFuncStatement(circuit_, statement, sourceKind);
}

std::optional<std::string> DocumentMacroHost::FindMacroInLibraries(std::string_view name) {
  LibrarySearch search;
  search.mode = library_search::kMacroText;
  search.name = CopyUpperCase(name);
  // A macro that is not found and a search that failed give the same empty result.
  if (FindModelInLibraries(circuit_, search) < 0 || search.status != status::kOk) return std::nullopt;
  return search.target;
}

int DocumentMacroHost::ReadModelStatement(std::string_view line, int level, std::string_view path) {
  ModelStatementSource source;
  source.kind = model_source::kTextFile;
  source.fileName = std::string(path);
  return ParseModelStatement(circuit_, line, level, source);
}

void DocumentMacroHost::AddHiddenAttribute(const CircuitObject* part, std::string_view name, std::string_view value) {
  // The flag is added to those the attribute already has.
  SetPartAttribute(&document_, Own(part), name, value).flags |= kAttrTemporary;
}

// Must run only once per level, because a new number can itself be an index of the map. With {0,
// 2, 5}, node 1 becomes 2, and a second run would turn it into 5.
void DocumentMacroHost::ApplyNodeMap(int level, const MacroDocument& document, const std::vector<std::int32_t>& map) {
  for (CircuitObject& object : document_.objects) {
    if (object.scope != level || !object.IsPart()) continue;
    for (std::int32_t& node : object.nodes) MapNode(node, map);
  }
  for (GridText& text : document_.gridTexts) {
    if (text.scope == level && text.IsNodeLabel()) MapNode(text.node, map);
  }
  // In the loaded macro only the node label list is mapped; its parts and grid texts keep their
  // numbers.
  if (LoadedMacro* macro = Loaded(document)) {
    for (NodeLabel& label : macro->document.nodeLabels) MapNode(label.node, map);
  }
}

std::vector<const CircuitObject*> DocumentMacroHost::MacroParts(int level) const {
  return PartsOfKind(document_, kKindMacro, level);
}

std::vector<const CircuitObject*> DocumentMacroHost::SubcircuitParts() const {
  // Looks at scope level 1 only, unlike MacroParts, which takes the level from its caller.
  return PartsOfKind(document_, kKindSubckt, 1);
}

// Compares addresses, so it returns null for any document that did not come from OpenMacroDocument
// of this host.
DocumentMacroHost::LoadedMacro* DocumentMacroHost::Loaded(const MacroDocument& document) const {
  for (const std::unique_ptr<LoadedMacro>& macro : loaded_) {
    if (macro.get() == &document) return macro.get();
  }
  return nullptr;
}
