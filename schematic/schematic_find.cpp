/*
 * Finds the next match for a text in a circuit document and shows it, one match per call.
 * FindNextInSchematic packs the window, the text and the shared state into a Search and hands it
 * to one category, or to the chain of categories for All. A hit is jumped to, or its node's
 * objects are flagged, and the state stores where the following step begins, so repeated calls
 * walk through the matches. A step without a hit resets these positions and clears the selection,
 * while one stopped by a failed node update leaves the positions alone.
 */
#include "schematic/schematic_find.h"

#include <algorithm>

#include "circuit/attribute_kind.h"
#include "circuit/circuit_document.h"
#include "circuit/component_entry.h"
#include "circuit/node_labels.h"
#include "circuit/node_numbering.h"
#include "circuit/part_attributes.h"
#include "circuit/selection.h"
#include "core/text_search.h"
#include "core/message_reporter.h"
#include "core/status_codes.h"
#include "schematic/cir_draw.h"
#include "schematic/jump_target.h"
#include "schematic/region_edit.h"
#include "shell/preferences_file.h"

namespace {

// Not owned; while it is null, a request for the dialog does nothing.
SchematicFindDialogRunner* findDialog = nullptr;

struct CategoryLetterRow {
  int category;
  char letter;
};
// Letter case matters: 'A' is attribute values, 'a' is All. Both lookups read this one table, so
// the letter kept with a recent search leads back to the same category.
constexpr CategoryLetterRow kCategoryLetters[] = {
    {kFindPartNames, 'P'}, {kFindNodeNames, 'N'}, {kFindAttributes, 'A'},
    {kFindComponents, 'C'}, {kFindGridTexts, 'G'}, {kFindAll, 'a'},
};

// "All" runs the categories in this order; only the first continues from its
// position, the others start at the beginning.
constexpr int kAllChain[] = {kFindGridTexts, kFindComponents, kFindAttributes, kFindNodeNames, kFindGridTexts};

// kNone lets the All chain go on to its next category; kStopped ends the whole step without the
// reset and the message of an unsuccessful search.
enum class Outcome { kFound, kNone, kStopped };

// The position after the last record of a list.
constexpr std::uint64_t kPastEnd = ~std::uint64_t{0};

// Lives for one search step: it holds a view of the caller's text and references to the window and
// state, so it must not outlast the call.
struct Search {
  CCirDraw& view;
  std::string_view text;
  bool exact;
  SchematicSearchState& state;

  bool Matches(std::string_view candidate) const { return SchematicTextMatches(candidate, text, exact); }
};

// PartMatches relies on this test when it reads the component's name without checking the pointer
// again.
bool IsSearchedPart(const CircuitObject& object) { return object.IsPart() && object.component != nullptr; }
bool IsShownText(const GridText& text) { return text.page >= 0; }
bool IsAttachedText(const GridText& text) { return IsShownText(text) && text.IsNodeLabel() && text.node >= 0; }

// A part is one match however many of its attributes contain the text, because the next step
// starts at the part after it.
bool PartMatches(const Search& search, const CircuitObject& part, int category) {
  if (!IsSearchedPart(part)) return false;
  switch (category) {
    case kFindPartNames: {
      const Attribute* name = FindPartAttribute(&part, kAttrPart);
      return name != nullptr && search.Matches(name->value.View());
    }
    case kFindComponents: return search.Matches(part.component->name.View());
    default:
      for (const Attribute& attribute : part.attributes) {
        if (!attribute.value.View().empty() && search.Matches(attribute.value.View())) return true;
      }
      return false;
  }
}

// The record of that identity in the list; the first when it is not there
// (another window's, or deleted) or for identity 0; none past the end.
template <class Node>
Node* StartOf(const LinkedList<Node>& list, std::uint64_t identity) {
  if (identity == kPastEnd) return nullptr;
  for (Node* node = list.Head(); identity != 0 && node != nullptr; node = node->next) {
    if (node->identity == identity) return node;
  }
  return list.Head();
}

template <class Node, class Test>
Node* Pass(Node* from, const Node* until, Test test) {
  for (Node* node = from; node != nullptr && node != until; node = node->next) {
    if (test(*node)) return node;
  }
  return nullptr;
}

// From the start to the end, then (when the start was not the first) from the
// first up to the start.
template <class Node, class Test>
Node* WrappedPass(const LinkedList<Node>& list, Node* start, bool wrap, Test test) {
  // With records A B C D and start C the order is C D, then A B, so the previous hit B comes last
  // and a lone match is found again. A null start (past the end) leaves the first pass empty and
  // lets the second cover the whole list.
  if (Node* hit = Pass(start, static_cast<const Node*>(nullptr), test)) return hit;
  return wrap && start != list.Head() ? Pass(list.Head(), start, test) : nullptr;
}

// The last record needs kPastEnd rather than 0: 0 means the head of the list, and All, which does
// not wrap, would show the same matches again instead of moving to its next category.
template <class Node>
std::uint64_t After(const Node& hit) {
  return hit.next != nullptr ? hit.next->identity : kPastEnd;
}

// The part, when given, decides the kind of jump. The shared target is reset first so that no
// field of an earlier jump carries over.
void Jump(CCirDraw& view, CircuitObject* part, GridText* text) {
  JumpTarget& jump = JumpTarget::Get();
  jump = JumpTarget{};
  jump.kind = part != nullptr ? JumpTarget::kPart : JumpTarget::kGridText;
  jump.part = part;
  jump.gridText = text;
  jump.window = &view;
  jump.activePane = true;
  jump.Go();
}

// The smaller bound keeps the label index in range. Without any labels the result is -1 and the
// node passes run zero times.
int HighestNode(const CircuitDocument& circuit) {
  return std::min<int>(HighestNodeNumber, static_cast<int>(circuit.nodeLabels.size()) - 1);
}

// The label is formatted with the same arguments as the dialog's node candidates, so a picked
// candidate matches even in an exact search.
bool NodeMatches(const Search& search, int node) {
  const NodeLabel& label = search.view.Circuit().nodeLabels[static_cast<std::size_t>(node)];
  return label.labelClass != kFreeLabelSlot && search.Matches(FormatNodeLabel(label, kLabelNumber, nullptr));
}

// The until node itself is not tested. Passes start at 1 or higher, which leaves 0 free to mean no
// match.
int NodePass(const Search& search, int from, int until) {
  for (int node = from; node < until; ++node) {
    if (NodeMatches(search, node)) return node;
  }
  return 0;
}

// The old selection is cleared before the node is flagged, so the previous match does not stay
// marked beside the new one.
void ShowNode(CCirDraw& view, int node) {
  CircuitDocument& circuit = view.Circuit();
  SelectObjects(circuit, kSelectObjects | kSelectGridTexts | kSelectAttributeText, false);
  view.FlagObjectsMatching(node);
  const NodeLabel& label = circuit.nodeLabels[static_cast<std::size_t>(node)];
  view.ShowPagePoint(label.page, {label.anchorX, label.anchorY}, true);
  view.InvalidateView(true);
  view.RedrawFrame();
}

// Part names, components and attributes share nextPart; changing between them continues after the
// last part shown unless the caller starts from the head.
Outcome SearchParts(Search& search, int category, bool fromPosition, bool wrap) {
  const LinkedList<CircuitObject>& objects = search.view.Circuit().objects;
  CircuitObject* start = fromPosition ? StartOf(objects, search.state.nextPart) : objects.Head();
  CircuitObject* hit =
      WrappedPass(objects, start, wrap, [&](const CircuitObject& part) { return PartMatches(search, part, category); });
  if (hit == nullptr) return Outcome::kNone;
  search.state.nextPart = After(*hit);
  Jump(search.view, hit, nullptr);
  return Outcome::kFound;
}

// Moves nextText only on a hit. The grid text search and the attached texts of the node search
// share this position.
template <class Test>
GridText* SearchTexts(Search& search, bool fromPosition, bool wrap, Test test) {
  const LinkedList<GridText>& texts = search.view.Circuit().gridTexts;
  GridText* start = fromPosition ? StartOf(texts, search.state.nextText) : texts.Head();
  GridText* hit = WrappedPass(texts, start, wrap, test);
  if (hit != nullptr) search.state.nextText = After(*hit);
  return hit;
}

Outcome SearchGridTexts(Search& search, bool fromPosition, bool wrap) {
  GridText* hit = SearchTexts(search, fromPosition, wrap,
                              [&](const GridText& text) { return IsShownText(text) && search.Matches(text.text); });
  if (hit == nullptr) return Outcome::kNone;
  Jump(search.view, nullptr, hit);
  return Outcome::kFound;
}

// Node labels first, from the next node on; without a matching node, the
// grid texts attached to a node, which also mark their node.
Outcome SearchNodes(Search& search, bool fromPosition, bool wrap) {
  CircuitDocument& circuit = search.view.Circuit();
  // Labels and the highest node are read below, so the nodes are brought up to date first, except
  // during an analysis, when they are used as they stand.
  if (!AnalysisActive() && UpdateCircuitNodes(circuit, true) != status::kOk) return Outcome::kStopped;
  const int end = HighestNode(circuit) + 1;
  // The stored number may come from a larger circuit. With highest node 5, end is 6 and a stored 9
  // becomes 6, giving an empty first pass. The inner max keeps the upper limit at 1 or more, since
  // std::clamp needs limits in order.
  const int start = fromPosition ? std::clamp(search.state.nextNode, 1, std::max(end, 1)) : 1;
  int node = NodePass(search, start, end);
  if (node == 0 && wrap) node = NodePass(search, 1, start);
  if (node != 0) {
    search.state.nextNode = node + 1;
    // Once the labels run out, the attached texts then begin at the first one.
    search.state.nextText = 0;
    ShowNode(search.view, node);
    return Outcome::kFound;
  }
  GridText* hit = SearchTexts(search, fromPosition, wrap,
                              [&](const GridText& text) { return IsAttachedText(text) && search.Matches(text.text); });
  if (hit == nullptr) return Outcome::kNone;
  // Keeps a continued All search from showing labels again: its label pass is empty and the
  // attached texts go on from nextText.
  search.state.nextNode = end;
  const int attached = hit->node;
  Jump(search.view, nullptr, hit);
  search.view.FlagObjectsMatching(attached);
  search.view.InvalidateView(true);
  return Outcome::kFound;
}

Outcome SearchCategory(Search& search, int category, bool fromPosition, bool wrap) {
  switch (category) {
    case kFindGridTexts: return SearchGridTexts(search, fromPosition, wrap);
    case kFindNodeNames: return SearchNodes(search, fromPosition, wrap);
    default: return SearchParts(search, category, fromPosition, wrap);
  }
}

// After a hit in attributes, the next step starts at the third chain entry from nextPart, then
// takes node names and grid texts from their beginnings. A category outside the chain, such as
// part names, starts it at the top. Grid texts stand at both ends, and std::find returns the
// first, so a hit in the last entry leads round to the top of the chain.
Outcome SearchAll(Search& search) {
  const int* first = std::find(std::begin(kAllChain), std::end(kAllChain), search.state.currentCategory);
  if (first == std::end(kAllChain)) first = std::begin(kAllChain);
  for (const int* category = first; category != std::end(kAllChain); ++category) {
    const Outcome outcome = SearchCategory(search, *category, category == first, false);
    if (outcome == Outcome::kFound) search.state.currentCategory = *category;
    if (outcome != Outcome::kNone) return outcome;
  }
  return Outcome::kNone;
}

// Resetting the positions makes the next call start from the beginning. The window is repainted
// only when SelectObjects reports true.
void NothingFound(CCirDraw& view, SchematicSearchState& state, bool silent) {
  state.nextPart = 0;
  state.nextText = 0;
  state.nextNode = 1;
  if (SelectObjects(view.Circuit(), kSelectObjects | kSelectGridTexts | kSelectAttributeText, false)) {
    view.InvalidateView(true);
  }
  if (!silent) ReportMessage("E", kNoItemsFound);
}

}  // namespace

SchematicSearchState& SchematicSearch() {
  static SchematicSearchState state;
  return state;
}

void RegisterSchematicSearchPreferences() {
  SetPreferencesSectionHandler("Last Used Schematic Search Text",
                               [](SectionFile& file) { return SchematicSearch().recent.Serialize(file); });
}

char CategoryLetter(int category) {
  for (const CategoryLetterRow& row : kCategoryLetters) {
    if (row.category == category) return row.letter;
  }
  return 'a';
}

int CategoryOfLetter(char letter) {
  for (const CategoryLetterRow& row : kCategoryLetters) {
    if (row.letter == letter) return row.category;
  }
  return kFindAll;
}

// An empty search text never matches as a substring; in exact mode it equals an empty candidate.
bool SchematicTextMatches(std::string_view candidate, std::string_view search, bool exact) {
  if (exact) return EqualsNoCase(candidate, search);
  return !search.empty() && FindTextNoCase(candidate, search).has_value();
}

void SetSchematicFindDialog(SchematicFindDialogRunner* runner) { findDialog = runner; }

// The category gets its default before either branch, so a repeated search never passes 0 on.
void FindInSchematic(CCirDraw& view, bool showDialog) {
  SchematicSearchState& state = SchematicSearch();
  if (state.dialogCategory == 0) state.dialogCategory = kFindComponents;
  if (!showDialog && !state.searchText.empty()) {
    FindNextInSchematic(view, state.searchText, state.dialogCategory, false, false, state.exact);
  } else if (findDialog != nullptr) {
    findDialog->Run(view);
  }
}

// A restart takes effect even when the text is empty and the call returns false without a message.
// A single category is remembered as the current one, so a later All search can continue from it.
bool FindNextInSchematic(CCirDraw& view, std::string_view text, int category, bool restart, bool silent,
                         bool exact) {
  SchematicSearchState& state = SchematicSearch();
  if (restart) {
    state.nextPart = 0;
    state.nextText = 0;
    state.nextNode = 1;
  }
  if (text.empty()) return false;
  if (category != kFindAll) state.currentCategory = category;
  Search search{view, text, exact, state};
  // A single category wraps round its own list; All passes on to the next category instead.
  const Outcome outcome = category == kFindAll ? SearchAll(search) : SearchCategory(search, category, true, true);
  if (outcome == Outcome::kNone) NothingFound(view, state, silent);
  return outcome == Outcome::kFound;
}
