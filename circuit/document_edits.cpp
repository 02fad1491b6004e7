/*
 * Carries out edits on a circuit document and returns for each one a DocumentEdit that can reverse
 * it. UndoEdit applies such an edit and returns its opposite in turn, so redo is the undo of an
 * undo. Removed objects, texts and pages are owned by the edit while they are out of the document.
 * Edits refer to records and their neighbours by pointer, so they must be undone in the reverse of
 * the order in which they were made.
 */
#include "circuit/document_edits.h"

#include <algorithm>
#include <utility>

#include "circuit/circuit_document.h"
#include "circuit/circuit_view_state.h"
#include "circuit/part_attributes.h"

namespace {

void MarkEdited(CircuitDocument& document) {
  document.MarkModified();
  // Any edit may change what is connected, so the node numbers count as out of date from here on.
  document.nodesStale = true;
}

// Puts a node back before the one it stood before; at the tail without one.
template <class Node>
Node* PutBack(LinkedList<Node>& list, std::unique_ptr<Node> node, Node* before) {
  return before ? list.InsertBefore(before, std::move(node)) : list.PushBack(std::move(node));
}

void Apply(CircuitObject& object, const ObjectFields& fields) {
  object.x1 = fields.x1;
  object.y1 = fields.y1;
  object.x2 = fields.x2;
  object.y2 = fields.y2;
  object.orientation = fields.orientation;
  object.page = fields.page;
  object.style = fields.style;
  object.styleWord = fields.styleWord;
  object.showCurrent = fields.showCurrent;
  object.showPower = fields.showPower;
  object.showCondition = fields.showCondition;
  object.showPackagePins = fields.showPackagePins;
  object.showPinMarkers = fields.showPinMarkers;
  // Bounds and text layout follow from the fields just copied and have to be worked out again.
  object.boundsPending = 1;
  object.textLayoutPending = 1;
}

void Apply(GridText& text, const TextFields& fields) {
  text.text = fields.text;
  text.x = fields.x;
  text.y = fields.y;
  text.page = fields.page;
  text.style = fields.style;
  text.font = fields.font;
  text.textFlags = fields.textFlags;
}

// Moves the records on pages from `first` on by `step` pages.
void ShiftPages(CircuitDocument& document, int first, int step) {
  // Callers pass a first page of 0 or more, so records with a negative page number keep it.
  for (CircuitObject& object : document.objects) {
    if (object.page >= first) object.page = static_cast<std::int16_t>(object.page + step);
  }
  for (GridText& text : document.gridTexts) {
    if (text.page >= first) text.page = static_cast<std::int16_t>(text.page + step);
  }
}

DocumentEdit InsertPage(CircuitDocument& document, int index, SchematicPage page) {
  // An index past the end appends: with 3 pages, 7 becomes 3. The returned edit holds the clamped
  // index, so undo removes the right page.
  index = std::clamp(index, 0, static_cast<int>(document.pages.size()));
  ShiftPages(document, index, 1);
  document.pages.insert(document.pages.begin() + index, std::move(page));
  MarkEdited(document);
  return PageAdded{index};
}

// Takes every record out whose list entry the test picks, in list order.
template <class Node, class Removed, class Picks>
void TakeOut(LinkedList<Node>& list, std::vector<Removed>& taken, Picks picks) {
  for (Node* node = list.Head(); node;) {
    // The neighbour is read before Unlink and also stored as the place to return to. It may itself
    // be the next record taken, which is why undo works backward.
    Node* following = node->next;
    if (picks(*node)) taken.push_back(Removed{list.Unlink(node), following});
    node = following;
  }
}

// The second argument only selects the list by its type and may be null.
LinkedList<CircuitObject>& ListOf(CircuitDocument& document, const CircuitObject*) { return document.objects; }
LinkedList<GridText>& ListOf(CircuitDocument& document, const GridText*) { return document.gridTexts; }

template <class Record>
DocumentEdit Remove(CircuitDocument& document, Record& record) {
  Record* before = record.next;
  MarkEdited(document);
  return RecordRemoved<Record>{ListOf(document, &record).Unlink(&record), before};
}

template <class Record, class Fields>
DocumentEdit Change(CircuitDocument& document, Record& record, const Fields& fields) {
  // The old fields are saved before Apply overwrites them.
  RecordChanged<Record, Fields> undo{&record, FieldsOf(record)};
  Apply(record, fields);
  MarkEdited(document);
  return undo;
}

struct Undoer {
  CircuitDocument& document;

  DocumentEdit operator()(NoEdit&) { return NoEdit{}; }
  template <class Record>
  DocumentEdit operator()(RecordAdded<Record>& edit) {
    return Remove(document, *edit.record);
  }
  template <class Record>
  DocumentEdit operator()(RecordRemoved<Record>& edit) {
    Record* record = PutBack(ListOf(document, edit.before), std::move(edit.record), edit.before);
    MarkEdited(document);
    return RecordAdded<Record>{record};
  }
  template <class Record, class Fields>
  DocumentEdit operator()(RecordChanged<Record, Fields>& edit) {
    return Change(document, *edit.record, edit.was);
  }
  // Swaps the saved attribute with the present one. If a value went from 10 to 22, undo takes out
  // 22, puts 10 in its place and returns an edit holding 22. A null saved attribute means there
  // was none before, so undo only removes.
  DocumentEdit operator()(AttributeChanged& edit) {
    LinkedList<Attribute>& list = edit.part->attributes;
    Attribute* current = FindPartAttribute(edit.part, edit.name);
    AttributeChanged redo{edit.part, edit.name, nullptr, current ? current->next : edit.before};
    if (current) redo.was = list.Unlink(current);
    if (edit.was) PutBack(list, std::move(edit.was), redo.before);
    edit.part->textLayoutPending = 1;
    MarkEdited(document);
    return redo;
  }
  DocumentEdit operator()(PageAdded& edit) { return RemovePage(document, edit.index); }
  DocumentEdit operator()(PageRemoved& edit) {
    // The page goes in first. The returning records still carry its number, and inserting it after
    // them would shift them one page too far.
    DocumentEdit added = InsertPage(document, edit.index, std::move(edit.page));
    // Backward order makes each neighbour present when it is needed: if A stood before B and both
    // were taken, B returns first and A is put before it.
    for (auto taken = edit.objects.rbegin(); taken != edit.objects.rend(); ++taken) (*this)(*taken);
    for (auto taken = edit.texts.rbegin(); taken != edit.texts.rend(); ++taken) (*this)(*taken);
    return added;
  }
};

}  // namespace

ObjectFields FieldsOf(const CircuitObject& object) {
  return {object.x1,         object.y1,         object.x2,        object.y2,
          object.orientation, object.page,      object.style,     object.styleWord,
          object.showCurrent, object.showPower, object.showCondition, object.showPackagePins,
          object.showPinMarkers};
}

TextFields FieldsOf(const GridText& text) {
  return {text.text, text.x, text.y, text.page, text.style, text.font, text.textFlags};
}

// The object must already be in the document's list; this only records the fact.
DocumentEdit AddedObject(CircuitDocument& document, CircuitObject& object) {
  MarkEdited(document);
  return ObjectAdded{&object};
}

DocumentEdit AddedText(CircuitDocument& document, GridText& text) {
  MarkEdited(document);
  return TextAdded{&text};
}

DocumentEdit RemoveObject(CircuitDocument& document, CircuitObject& object) { return Remove(document, object); }

DocumentEdit RemoveText(CircuitDocument& document, GridText& text) { return Remove(document, text); }

DocumentEdit ChangeObject(CircuitDocument& document, CircuitObject& object, const ObjectFields& fields) {
  return Change(document, object, fields);
}

DocumentEdit ChangeText(CircuitDocument& document, GridText& text, const TextFields& fields) {
  return Change(document, text, fields);
}

DocumentEdit SetAttribute(CircuitDocument& document, CircuitObject& part, std::string_view name,
                          std::string_view value) {
  AttributeChanged undo{&part, std::string(name), nullptr, nullptr};
  if (const Attribute* current = FindPartAttribute(&part, name)) {
    // A copy is kept because the attribute itself stays in the list for SetPartAttribute.
    undo.was = std::make_unique<Attribute>(*current);
    undo.before = current->next;
  }
  SetPartAttribute(&document, part, name, value);
  part.textLayoutPending = 1;
  MarkEdited(document);
  return undo;
}

DocumentEdit RemoveAttribute(CircuitDocument& document, CircuitObject& part, std::string_view name) {
  Attribute* current = FindPartAttribute(&part, name);
  if (!current) return NoEdit{};
  AttributeChanged undo{&part, std::string(name), nullptr, nullptr};
  undo.before = current->next;
  undo.was = part.attributes.Unlink(current);
  part.textLayoutPending = 1;
  MarkEdited(document);
  return undo;
}

DocumentEdit AddPage(CircuitDocument& document, int index, std::string_view name) {
  SchematicPage page;
  page.name = name;
  return InsertPage(document, index, std::move(page));
}

DocumentEdit RemovePage(CircuitDocument& document, int index) {
  if (index < 0 || index >= static_cast<int>(document.pages.size())) return NoEdit{};
  PageRemoved removed;
  removed.index = index;
  removed.page = std::move(document.pages[static_cast<std::size_t>(index)]);
  document.pages.erase(document.pages.begin() + index);
  TakeOut(document.objects, removed.objects, [index](const CircuitObject& object) { return object.page == index; });
  TakeOut(document.gridTexts, removed.texts, [index](const GridText& text) { return text.page == index; });
  // The shift comes after the records are taken out. Removing page 1 moves page 2 to 1, and
  // shifting earlier would have let those records be taken as well.
  ShiftPages(document, index + 1, -1);
  MarkEdited(document);
  return removed;
}

DocumentEdit UndoEdit(CircuitDocument& document, DocumentEdit edit) {
  // The visitor moves records out of the edit, so an edit can be applied only once.
  return std::visit(Undoer{document}, edit);
}

// Expects the edit returned by the change, not the one handed to UndoEdit: undoing a PageRemoved
// returns PageAdded, and the view then gains a page.
void FollowPageEdit(CircuitViewState& view, const DocumentEdit& applied) {
  if (const auto* added = std::get_if<PageAdded>(&applied)) view.InsertPage(added->index);
  if (const auto* removed = std::get_if<PageRemoved>(&applied)) view.ErasePage(removed->index);
}
