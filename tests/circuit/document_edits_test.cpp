/*
 * Checks that each edit of a circuit document returns a record that takes it back. UndoEdit
 * consumes such a record and returns the opposite one, so the same call serves undo and redo, and
 * records of several steps must be applied last first. Documents are compared as text made by
 * Contents, starting from the three pages that Sample builds. The last test passes page edits on
 * to the view state, whose page numbers have to move along with the document's.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "circuit/circuit_document.h"
#include "circuit/circuit_view_state.h"
#include "circuit/document_edits.h"
#include "circuit/part_attributes.h"
#include "core/format_text.h"
#include "tests/circuit/fake_component.h"

namespace {

using circuit_test::AddPart;
using circuit_test::AddText;
using circuit_test::AddWire;
using circuit_test::Resistor;

// Everything an edit may change, in list order, as one text.
std::string Contents(const CircuitDocument& circuit) {
  // A field that isn't written here can't make a test fail, so a field that an edit starts to
  // change has to be added. The flags modified and nodesStale are left out and checked on their
  // own.
  std::string text;
  for (const SchematicPage& page : circuit.pages) text += "page " + page.name + "\n";
  for (const CircuitObject& object : circuit.objects) {
    text += FormatText("object %d %d,%d-%d,%d o%d p%d c%d w%d s%d", object.kind, object.x1, object.y1, object.x2,
                       object.y2, object.orientation, object.page, object.style.colour, object.styleWord,
                       object.showCurrent);
    // The list order is part of the text, so an undo that puts an attribute back at the end
    // instead of in its old place is noticed.
    for (const Attribute& attribute : object.attributes) {
      text += FormatText(" [%s=%s %d]", std::string(AttributeKindName(attribute)).c_str(),
                         std::string(attribute.value.View()).c_str(), attribute.offsetY);
    }
    text += "\n";
  }
  for (const GridText& grid : circuit.gridTexts) {
    text += FormatText("text %s %d,%d p%d f%d h%d\n", grid.text.c_str(), grid.x, grid.y, grid.page, grid.textFlags,
                       grid.font.height);
  }
  return text;
}

// Three pages: R1, a wire and a label on the first; R2, a wire and a text on
// the second; R3 on the third.
struct Sample {
  Sample() {
    circuit.SetPageCount(3);
    for (int page = 0; page < 3; ++page) circuit.pages[static_cast<std::size_t>(page)].name = FormatText("P%d", page);
    r1 = &AddPart(circuit, Resistor(), 10, 10, "R1");
    SetPartAttribute(&circuit, *r1, "VALUE", "1k");
    wire = &AddWire(circuit, 12, 10, 20, 10);
    r2 = &AddPart(circuit, Resistor(), 30, 10, "R2", 1);
    AddWire(circuit, 30, 12, 30, 20, 1);
    AddPart(circuit, Resistor(), 5, 5, "R3", 2);
    label = &AddText(circuit, "OUT", 20, 10);
    AddText(circuit, "IN", 30, 20, 1);
    // Building the sample uses the same document, so the flag is reset here; otherwise the check
    // that an edit sets it could pass without the edit doing so.
    circuit.modified = false;
  }
  // The pointers below lead into this sample's own circuit. A copy would keep pointing into the
  // first one, so copying is ruled out.
  Sample(const Sample&) = delete;
  Sample& operator=(const Sample&) = delete;

  CircuitDocument circuit;
  CircuitObject* r1 = nullptr;
  CircuitObject* wire = nullptr;
  CircuitObject* r2 = nullptr;
  GridText* label = nullptr;
};

// Every edit changes the document, its undo brings back the document as it
// was, the redo the edited one, and a second undo the first again.
TEST(DocumentEdits, EveryEditUndoesAndRedoes) {
  struct Case {
    const char* what;
    // Takes the sample as an argument because each case runs on a new one, whose objects exist
    // only then.
    std::function<DocumentEdit(Sample&)> edit;
  };
  // Removals are tried at the front, in the middle and at the end, since the record has to restore
  // the position in the list and not just the content.
  const Case cases[] = {
      {"add a part",
       [](Sample& t) { return AddedObject(t.circuit, AddPart(t.circuit, Resistor(), 40, 40, "R9")); }},
      {"add a text", [](Sample& t) { return AddedText(t.circuit, AddText(t.circuit, "NEW", 1, 2)); }},
      {"remove the first part", [](Sample& t) { return RemoveObject(t.circuit, *t.r1); }},
      {"remove a middle wire", [](Sample& t) { return RemoveObject(t.circuit, *t.wire); }},
      {"remove the last text", [](Sample& t) { return RemoveText(t.circuit, *t.circuit.gridTexts.Tail()); }},
      {"move and turn a part",
       [](Sample& t) {
         // The edit replaces the full set of fields, so it starts from the present ones and alters
         // a few; fields built from nothing would reset the rest.
         ObjectFields fields = FieldsOf(*t.r2);
         fields.x1 += 4;
         fields.orientation = 3;
         fields.page = 0;
         fields.style.colour = 9;
         fields.showCurrent = 0;
         return ChangeObject(t.circuit, *t.r2, fields);
       }},
      {"retext a label",
       [](Sample& t) {
         TextFields fields = FieldsOf(*t.label);
         fields.text = "VOUT";
         fields.y = 14;
         fields.font.height = 21;
         return ChangeText(t.circuit, *t.label, fields);
       }},
      {"change a value", [](Sample& t) { return SetAttribute(t.circuit, *t.r1, "VALUE", "2k"); }},
      {"add an attribute", [](Sample& t) { return SetAttribute(t.circuit, *t.r2, "Gain", "3"); }},
      {"remove the first attribute", [](Sample& t) { return RemoveAttribute(t.circuit, *t.r1, "PART"); }},
      {"add a page before the second", [](Sample& t) { return AddPage(t.circuit, 1, "Inserted"); }},
      {"add a page at the end", [](Sample& t) { return AddPage(t.circuit, 3, "Last"); }},
      {"remove the first page", [](Sample& t) { return RemovePage(t.circuit, 0); }},
      {"remove a middle page", [](Sample& t) { return RemovePage(t.circuit, 1); }},
  };
  for (const Case& c : cases) {
    // A new sample for each case keeps the changes of one edit out of the next.
    Sample sample;
    CircuitDocument& circuit = sample.circuit;
    const std::string before = Contents(circuit);
    DocumentEdit undo = c.edit(sample);
    const std::string after = Contents(circuit);
    // Without this check an edit that did nothing would pass all the undo comparisons below.
    EXPECT_NE(after, before) << c.what;
    EXPECT_TRUE(circuit.modified) << c.what;
    EXPECT_TRUE(circuit.nodesStale) << c.what;
    // The record is moved in and is used up. The variable undo gets a new value from the redo
    // before it is used again.
    DocumentEdit redo = UndoEdit(circuit, std::move(undo));
    EXPECT_EQ(Contents(circuit), before) << c.what;
    undo = UndoEdit(circuit, std::move(redo));
    EXPECT_EQ(Contents(circuit), after) << c.what;
    UndoEdit(circuit, std::move(undo));
    EXPECT_EQ(Contents(circuit), before) << c.what;
  }
}

TEST(DocumentEdits, StepsUndoneInReverseOrderRestoreTheDocument) {
  Sample sample;
  // The names bind to the members by position, so they must follow the order in which Sample
  // declares them. They are references, so edits act on the sample itself.
  auto& [circuit, r1, wire, r2, label] = sample;
  const std::string before = Contents(circuit);
  std::vector<DocumentEdit> step;
  step.push_back(RemoveObject(circuit, *r1));
  step.push_back(RemoveObject(circuit, *wire));
  step.push_back(RemoveText(circuit, *label));
  // Page 1 takes R2, its wire and the text IN with it, and the page added next shifts the
  // remaining records by one, so these steps depend on each other.
  step.push_back(RemovePage(circuit, 1));
  step.push_back(AddPage(circuit, 0, "Front"));
  // Each record describes the document as it was right after its own step, so the newest has to go
  // first; in any other order page numbers and list positions would no longer fit.
  while (!step.empty()) {
    UndoEdit(circuit, std::move(step.back()));
    step.pop_back();
  }
  EXPECT_EQ(Contents(circuit), before);
}

TEST(DocumentEdits, PagesCarryTheirRecords) {
  Sample sample;
  auto& [circuit, r1, wire, r2, label] = sample;
  AddPage(circuit, 1, "Inserted");
  ASSERT_EQ(circuit.pages.size(), 4u);
  EXPECT_EQ(circuit.pages[1].name, "Inserted");
  EXPECT_EQ(r1->page, 0);
  EXPECT_EQ(r2->page, 2) << "records from the inserted page on move one page on";

  // The pages are now P0, Inserted, P1 and P2. Removing number 2 takes out P1, and P2 moves from 3
  // to 2. R2 leaves the circuit's list with its page, so r2 isn't used from here on.
  const DocumentEdit removed = RemovePage(circuit, 2);
  EXPECT_EQ(circuit.pages[2].name, "P2");
  // std::get throws if the record holds another kind of edit, so this line checks the type too.
  EXPECT_EQ(std::get<PageRemoved>(removed).objects.size(), 2u) << "R2 and its wire went with their page";
  EXPECT_EQ(std::get<PageRemoved>(removed).texts.size(), 1u);
  EXPECT_EQ(circuit.objects.Tail()->page, 2) << "R3 moved back from page 3";

  // A page or attribute that doesn't exist gives the empty record NoEdit instead of a failure.
  EXPECT_TRUE(std::holds_alternative<NoEdit>(RemovePage(circuit, 7)));
  EXPECT_TRUE(std::holds_alternative<NoEdit>(RemoveAttribute(circuit, *r1, "Nothing")));
}

TEST(CircuitViewState, PagesFollowThePageEdits) {
  CircuitDocument circuit;
  circuit.SetPageCount(3);
  CircuitViewState view;
  // EditPage gives access for writing, while Page only reads and answers with defaults for a page
  // that has no view, such as 7.
  view.EditPage(1).zoom[0] = 2.0;
  view.EditPage(2).scrollX[3] = 80;
  view.paneCurrentPage = {0, 1, 2, 2};
  EXPECT_EQ(view.Page(7).zoom[3], 1.0) << "a page without a view is shown at zoom 1";
  EXPECT_EQ(view.Page(7).scrollX[0], 0);

  // Inserting at 1 moves the views from page 1 on up by one, so panes on 0, 1, 2, 2 show 0, 2, 3,
  // 3. The zoom of 2 moves from page 1 to 2, and the new page starts with the default.
  FollowPageEdit(view, AddPage(circuit, 1, "New"));
  EXPECT_EQ(view.Page(1).zoom[0], 1.0) << "the new page";
  EXPECT_EQ(view.Page(2).zoom[0], 2.0);
  EXPECT_EQ(view.paneCurrentPage, (std::array<std::int16_t, kPaneCount>{0, 2, 3, 3}));

  // The pages after the removed one move down. Pane 0 showed the removed page and stays at number
  // 0, now the page that took its place; 2, 3, 3 become 1, 2, 2. Each edit has to be passed on
  // once and in order, or the views end up on the wrong pages.
  FollowPageEdit(view, RemovePage(circuit, 0));
  EXPECT_EQ(view.Page(1).zoom[0], 2.0);
  EXPECT_EQ(view.Page(2).scrollX[3], 80);
  EXPECT_EQ(view.paneCurrentPage, (std::array<std::int16_t, kPaneCount>{0, 1, 2, 2}));
}

}  // namespace
