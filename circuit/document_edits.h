#pragma once
// Edits of a circuit document, as the circuit window's commands, its undo and
// the attribute dialogs make them. Each edit marks the document modified and
// its nodes stale, and hands back the DocumentEdit that reverses it;
// UndoEdit applies one and hands back the edit that redoes it, so the undo and
// redo lists pass the same records to and fro. Edits are undone in the reverse
// order of their making: a record taken out names the record it stood before.
//
//   std::vector<DocumentEdit> step;
//   ObjectFields moved = FieldsOf(part);
//   moved.x1 += 2;
//   step.push_back(ChangeObject(document, part, moved));
//   ...
//   DocumentEdit redo = UndoEdit(document, std::move(step.back()));
//
// View state is not a document's: after applying a page edit (made or undone)
// the window calls FollowPageEdit so that its page views and panes move with
// the pages.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "circuit/circuit_object.h"
#include "circuit/grid_text.h"
#include "circuit/schematic_page.h"

class CircuitDocument;
struct CircuitViewState;

// The fields of a record that edits change in place.
struct ObjectFields {
  std::int32_t x1 = 0;
  std::int32_t y1 = 0;
  std::int32_t x2 = 0;
  std::int32_t y2 = 0;
  std::int16_t orientation = 0;
  std::int16_t page = 0;
  ObjectStyle style;
  std::uint16_t styleWord = 0;
  std::uint8_t showCurrent = 1;
  std::uint8_t showPower = 1;
  std::uint8_t showCondition = 1;
  std::uint8_t showPackagePins = 0;
  std::uint8_t showPinMarkers = 0;
};

struct TextFields {
  std::string text;
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int16_t page = 0;
  ObjectStyle style;
  FontSpec font;
  std::uint8_t textFlags = 0;
};

// Nothing changed (an edit that found nothing to do).
struct NoEdit {};
// A record now in its list; undoing takes it out.
template <class Record>
struct RecordAdded {
  Record* record = nullptr;
};
// A record taken out, and the record it stood before (null: it was the last).
template <class Record>
struct RecordRemoved {
  std::unique_ptr<Record> record;
  Record* before = nullptr;
};
// A record's fields before a change.
template <class Record, class Fields>
struct RecordChanged {
  Record* record = nullptr;
  Fields was;
};
using ObjectAdded = RecordAdded<CircuitObject>;
using ObjectRemoved = RecordRemoved<CircuitObject>;
using ObjectChanged = RecordChanged<CircuitObject, ObjectFields>;
using TextAdded = RecordAdded<GridText>;
using TextRemoved = RecordRemoved<GridText>;
using TextChanged = RecordChanged<GridText, TextFields>;
// The attribute of that name as it was (null: the part had none), and the
// attribute it stood before.
struct AttributeChanged {
  CircuitObject* part = nullptr;
  std::string name;
  std::unique_ptr<Attribute> was;
  Attribute* before = nullptr;
};
// A page now at the index (empty); undoing removes it.
struct PageAdded {
  int index = 0;
};
// A page taken out with the records that lay on it, in the order taken.
struct PageRemoved {
  int index = 0;
  SchematicPage page;
  std::vector<ObjectRemoved> objects;
  std::vector<TextRemoved> texts;
};

using DocumentEdit = std::variant<NoEdit, ObjectAdded, ObjectRemoved, ObjectChanged, TextAdded, TextRemoved,
                                  TextChanged, AttributeChanged, PageAdded, PageRemoved>;

ObjectFields FieldsOf(const CircuitObject& object);
TextFields FieldsOf(const GridText& text);

// A new record (NewCircuitObject, NewTextObject) already in its list, made
// part of the edit history.
DocumentEdit AddedObject(CircuitDocument& document, CircuitObject& object);
DocumentEdit AddedText(CircuitDocument& document, GridText& text);
DocumentEdit RemoveObject(CircuitDocument& document, CircuitObject& object);
DocumentEdit RemoveText(CircuitDocument& document, GridText& text);
DocumentEdit ChangeObject(CircuitDocument& document, CircuitObject& object, const ObjectFields& fields);
DocumentEdit ChangeText(CircuitDocument& document, GridText& text, const TextFields& fields);
// Sets the value of the part's attribute of that name (made when missing).
DocumentEdit SetAttribute(CircuitDocument& document, CircuitObject& part, std::string_view name,
                          std::string_view value);
// Takes the attribute of that name out of the part; NoEdit when it has none.
DocumentEdit RemoveAttribute(CircuitDocument& document, CircuitObject& part, std::string_view name);
// An empty page named name before the index (0..page count); the records on
// that page and later ones move one page on.
DocumentEdit AddPage(CircuitDocument& document, int index, std::string_view name);
// Takes the page out with every part, wire, object and text on it; the
// records on later pages move one page back. NoEdit for an index that names
// no page.
DocumentEdit RemovePage(CircuitDocument& document, int index);

// Reverses the edit; the result redoes it.
DocumentEdit UndoEdit(CircuitDocument& document, DocumentEdit edit);

// After a page edit was applied: the view's page views and the panes' pages
// move as the pages did. Other edits leave the view as it is.
void FollowPageEdit(CircuitViewState& view, const DocumentEdit& applied);
