/*
 * Holds the behaviour of the find dialog apart from its window: it gathers the texts a circuit
 * offers for a category, and turns the user's choices into search steps. The controller's handlers
 * change its own fields and call FindNextInSchematic. OnFind also writes text, category and exact
 * flag to the shared search state, which is what Repeat Find uses later. Choosing a recent search
 * or a candidate searches silently and leaves those stored values alone.
 */
#include "schematic/schematic_find_dialog_rules.h"

#include <algorithm>
#include <unordered_set>

#include "circuit/attribute_kind.h"
#include "circuit/circuit_document.h"
#include "circuit/component_entry.h"
#include "circuit/node_labels.h"
#include "circuit/part_attributes.h"
#include "core/char_classes.h"
#include "schematic/cir_draw.h"
#include "schematic/schematic_find.h"

namespace {

// Drops repeated texts without regard to case and keeps the first spelling and category, so the
// order in which the gathering functions run decides which one stays. It writes into the caller's
// vector, which must outlive it.
class CandidateList {
 public:
  explicit CandidateList(std::vector<FindCandidate>& items) : items_(items) {}

  // Node labels are listed even when their text is there already.
  void Add(std::string_view text, int category, bool evenWhenListed = false) {
    if (text.empty()) return;
    std::string key(text);
    for (char& c : key) c = ToUpperChar(c);
    // The text is recorded even for an entry that is listed regardless, so a later grid text equal
    // to a node label is dropped. An attribute "out" followed by a node label "OUT" gives two
    // entries.
    const bool added = listed_.insert(std::move(key)).second;
    if (added || evenWhenListed) items_.push_back({std::string(text), category});
  }

 private:
  std::vector<FindCandidate>& items_;
  std::unordered_set<std::string> listed_;
};

bool IsListedPart(const CircuitObject& object) { return object.IsPart() && object.component != nullptr; }

void AddComponents(const CircuitDocument& circuit, CandidateList& list) {
  for (const CircuitObject& part : circuit.objects) {
    if (IsListedPart(part)) list.Add(part.component->name.View(), kFindComponents);
  }
}

void AddPartNames(const CircuitDocument& circuit, CandidateList& list) {
  for (const CircuitObject& part : circuit.objects) {
    if (!IsListedPart(part)) continue;
    if (const Attribute* name = FindPartAttribute(&part, kAttrPart)) list.Add(name->value.View(), kFindPartNames);
  }
}

void AddAttributes(const CircuitDocument& circuit, CandidateList& list) {
  for (const CircuitObject& part : circuit.objects) {
    if (!IsListedPart(part)) continue;
    for (const Attribute& attribute : part.attributes) list.Add(attribute.value.View(), kFindAttributes);
  }
}

// The conditions repeat those of the search itself, so the texts offered are ones it can find. The
// caller passes the category because attached texts are listed as node names.
void AddGridTexts(const CircuitDocument& circuit, CandidateList& list, bool attachedOnly, int category) {
  for (const GridText& text : circuit.gridTexts) {
    if (text.page < 0 || (attachedOnly && !(text.IsNodeLabel() && text.node >= 0))) continue;
    list.Add(text.text, category);
  }
}

// Node 0 is left out, as in the search, where 0 means no match.
void AddNodeLabels(const CircuitDocument& circuit, CandidateList& list) {
  const int highest = std::min<int>(HighestNodeNumber, static_cast<int>(circuit.nodeLabels.size()) - 1);
  for (int node = 1; node <= highest; ++node) {
    const NodeLabel& label = circuit.nodeLabels[static_cast<std::size_t>(node)];
    if (label.labelClass != kFreeLabelSlot) list.Add(FormatNodeLabel(label, kLabelNumber, nullptr), kFindNodeNames, true);
  }
}

bool LessNoCase(const FindCandidate& a, const FindCandidate& b) {
  return std::lexicographical_compare(a.text.begin(), a.text.end(), b.text.begin(), b.text.end(),
                                      [](char x, char y) { return ToUpperChar(x) < ToUpperChar(y); });
}

}  // namespace

// All leaves out the separate pass for part names, as the All search has no such category. For
// node names the labels go in before the attached texts, so an equal text gives way to the label.
std::vector<FindCandidate> CollectFindCandidates(const CCirDraw& view, int category) {
  const CircuitDocument& circuit = view.Circuit();
  std::vector<FindCandidate> items;
  CandidateList list(items);
  const bool all = category == kFindAll;
  if (all || category == kFindComponents) AddComponents(circuit, list);
  if (category == kFindPartNames) AddPartNames(circuit, list);
  if (all || category == kFindAttributes) AddAttributes(circuit, list);
  if (all || category == kFindGridTexts) AddGridTexts(circuit, list, false, kFindGridTexts);
  if (all || category == kFindNodeNames) AddNodeLabels(circuit, list);
  if (category == kFindNodeNames) AddGridTexts(circuit, list, true, kFindNodeNames);
  // Stable, so texts that differ only in case keep the order in which they were gathered.
  std::stable_sort(items.begin(), items.end(), LessNoCase);
  return items;
}

// Blank entries are skipped, so an index into recent can differ from the index in the stored list.
// An entry without a type letter counts as All.
void SchematicFindController::FillRecent() {
  const RecentList& list = SchematicSearch().recent;
  recent.clear();
  for (int i = 0; i < list.Size(); ++i) {
    if (list.Name(i).empty()) continue;
    recent.push_back({list.Name(i), list.Type(i) != '\0' ? list.Type(i) : 'a'});
  }
  recentChosen = recent.empty() ? -1 : 0;
}

// Gathering walks the whole circuit, so it is done only when the category changes; choosing the
// same category again keeps the list as it was.
void SchematicFindController::FillCandidates() {
  if (category == candidatesShown) return;
  candidates = CollectFindCandidates(view_, category);
  candidatesShown = category;
}

// With a recent search present, its text and category replace the stored ones and a search runs as
// the dialog opens. The exact flag must be set before that, because OnComboChoice searches with
// it.
void SchematicFindController::OnInitDialog() {
  const SchematicSearchState& state = SchematicSearch();
  exact = state.exact;
  searchText = state.searchText;
  category = state.dialogCategory != 0 ? state.dialogCategory : kFindComponents;
  FillRecent();
  if (recentChosen >= 0) OnComboChoice(recentChosen);
  FillCandidates();
}

// An index out of range clears the choice and shows the candidates of All, without a search and
// with the text unchanged.
void SchematicFindController::OnComboChoice(int index) {
  recentChosen = index >= 0 && index < static_cast<int>(recent.size()) ? index : -1;
  category = recentChosen >= 0 ? CategoryOfLetter(recent[static_cast<std::size_t>(recentChosen)].letter) : kFindAll;
  FillCandidates();
  if (recentChosen < 0) return;
  searchText = recent[static_cast<std::size_t>(recentChosen)].text;
  FindNextInSchematic(view_, searchText, category, false, true, exact);
}

void SchematicFindController::OnRadio(int chosen) {
  category = chosen;
  FillCandidates();
}

// A candidate is a complete text, so the search is exact whatever the dialog's flag says. It uses
// the candidate's own category: a component picked from the All list is searched among components
// only.
void SchematicFindController::OnPickCandidate(int index) {
  if (index < 0 || index >= static_cast<int>(candidates.size())) return;
  const FindCandidate& picked = candidates[static_cast<std::size_t>(index)];
  searchText = picked.text;
  FindNextInSchematic(view_, searchText, picked.category, false, true, true);
}

void SchematicFindController::OnFind() {
  SchematicSearchState& state = SchematicSearch();
  state.dialogCategory = category;
  state.exact = exact;
  // Makes an All search begin at the top of its chain; a single category overwrites this in
  // FindNextInSchematic. The positions in the lists are kept, so pressing Find again moves to the
  // next match.
  state.currentCategory = kFindGridTexts;
  state.searchText = searchText;
  state.recent.Add(searchText, CategoryLetter(category));
  // Rebuilt after the new entry is added, so the combo list includes it.
  FillRecent();
  FindNextInSchematic(view_, searchText, category, false, false, exact);
}
