/*
 * Runs the SPICE reader on a text held in memory and gives access to the result by part name. The
 * fixture's constructor redirects messages, empties the global node table and begins a reading;
 * its destructor undoes this. In between, ReadText hands the deck to ReadSpiceText, and Part,
 * Attribute and Nodes look at the circuit it filled.
 */
#pragma once
// A text circuit for the reader tests: a document, its define table and the
// reader state prepared around one reading.

#include <fstream>
#include <sstream>
#include <string>

#include "circuit/attribute_kind.h"
#include "circuit/part_attributes.h"
#include "core/error_location.h"
#include "core/message_context.h"
#include "core/message_sinks.h"
#include "expr/define_table.h"
#include "netlist/node_table.h"
#include "netlist/plain_text_document.h"
#include "netlist/spice_circuit.h"
#include "netlist/spice_reader.h"

// Base is SpiceCircuit or a circuit built on it.
template <class Base>
class TestTextCircuit : public Base {
 public:
  // Base is constructed before the members, so it may bind the reference to circuitDocument but
  // must not use the object yet.
  TestTextCircuit() : Base(circuitDocument) {
    defines.Init(this);
    // Base is a template parameter, so its member is found only through this.
    this->text = &deck;
  }
  DefineTable* Defines() override { return &defines; }

  CircuitDocument circuitDocument;
  DefineTable defines;
  PlainTextDocument deck;
};

using TestSpiceCircuit = TestTextCircuit<SpiceCircuit>;

template <class Circuit>
class SpiceReaderFixtureOf {
 protected:
  SpiceReaderFixtureOf() {
    SetMessageDialog(&dialog);
    ClearNodeTable();
    BeginSpiceReading();
  }
  ~SpiceReaderFixtureOf() {
    EndSpiceReading();
    ClearNodeTable();
    SetMessageDialog(nullptr);
    ClearErrorLocation();
  }

  // Nothing is emptied here: a second call adds to the parts of the first. The title serves as the
  // file name in messages and as the starting point for relative includes.
  int ReadText(std::string text, std::string title = "deck.cir") {
    circuit.deck.SetText(std::move(text));
    circuit.title = std::move(title);
    return ReadSpiceText(circuit);
  }

  int ReadFile(const std::string& name) {
    const std::string path = std::string(QUARVEL_TEST_DATA) + "/spice/" + name;
    // Binary mode keeps CR LF pairs as they are stored. A file that can't be opened gives an empty
    // text.
    std::ifstream file(path, std::ios::binary);
    std::stringstream contents;
    contents << file.rdbuf();
    return ReadText(contents.str(), path);
  }

  // The part whose PART attribute is the name; null when none.
  CircuitObject* Part(std::string_view name) {
    for (CircuitObject& part : circuit.document.objects) {
      if (GetPartAttribute(&part, kAttrPart) == name) return &part;
    }
    return nullptr;
  }

  std::string Attribute(std::string_view part, int kind) {
    CircuitObject* found = Part(part);
    // The marker tells a missing part from an attribute that is empty.
    return found ? std::string(GetPartAttribute(found, kind)) : "(no part)";
  }

  // The node-table names of the part's nodes, joined with blanks.
  std::string Nodes(std::string_view name) {
    CircuitObject* part = Part(name);
    if (!part) return "(no part)";
    std::string names;
    for (int index : part->nodes) {
      if (!names.empty()) names += ' ';
      // A part stores indexes into the run's node table, not names.
      names += RunNodeTable().records[static_cast<std::size_t>(index)].name;
    }
    return names;
  }

  std::string FirstMessageLine() const {
    if (dialog.Messages().empty()) return "(no message)";
    const std::string& text = dialog.Messages().front().text;
    return text.substr(0, text.find('\n'));
  }

  Circuit circuit;
  CapturingMessageDialog dialog;
};

using SpiceReaderFixture = SpiceReaderFixtureOf<TestSpiceCircuit>;
