// A circuit drawn with the standard library's parts and the SPICE text of the
// same circuit build the same device records on the same node numbers.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "circuit/attribute_kind.h"
#include "circuit/part_attributes.h"
#include "core/format_text.h"
#include "core/status_codes.h"
#include "devices/bjt.h"
#include "devices/diode.h"
#include "engine/device_lists.h"
#include "engine/engine_state.h"
#include "engine/linear_devices.h"
#include "engine/source_devices.h"
#include "expr/expression_engine.h"
#include "netlist/netlist_build.h"
#include "drawn_parts.h"
#include "spice_test_circuit.h"
#include "tests/circuit/standard_libraries.h"

namespace {

// Builds circuits with the standard libraries loaded and turns the resulting device records into
// text, so that two builds can be compared after the first one's records are gone.
class LibraryPartsBuild : public ::testing::Test, public SpiceReaderFixture {
 protected:
  LibraryPartsBuild() {
    InstallExpressionEngine();
    // EXPECT and not ASSERT, since ASSERT returns from the function and cannot be used in a
    // constructor.
    EXPECT_EQ(LoadStandardLibraries(), status::kOk);
    Reset();
  }
  ~LibraryPartsBuild() override {
    Reset();
    FreeStandardLibraries();
  }
  // The device lists, the engine state and the options are global, so this has to run between two
  // builds; otherwise the second would start from what the first left.
  static void Reset() {
    ResetSimulationData();
    ResetEngineState();
    Options = SimulatorOptions();
  }

  // One line per device record: its part, kind, nodes and value.
  static std::vector<std::string> DeviceLines() {
    // The lists are visited in a fixed order through member pointers, and records keep their order
    // within a list. Two builds are equal only if each list was filled in the same order. A device
    // kind whose list is not named here would not be compared.
    std::vector<std::string> lines;
    for (DeviceList DeviceLists::* list : {&DeviceLists::SpiceSourceList, &DeviceLists::ResistorList,
                                          &DeviceLists::CapacitorList, &DeviceLists::InductorList,
                                          &DeviceLists::DiodeList, &DeviceLists::BjtList})
      for (const DeviceRecord& record : (Devices.*list).Records) lines.push_back(Describe(record));
    return lines;
  }

  // The casts pick the fields that matter for each record type; a record that matches none gives
  // just its part and kind. Values are printed with %g, so differences beyond six significant
  // digits do not show.
  static std::string Describe(const DeviceRecord& record) {
    std::string line = FormatText("%s kind %d", record.Part ? PartName(*record.Part) : std::string("-"), record.Kind);
    if (const auto* s = dynamic_cast<const SpiceSourceRecord*>(&record))
      return line + FormatText(" %d %d dc %g", s->NodePlus, s->NodeMinus, s->DcValue);
    if (const auto* t = dynamic_cast<const TwoTerminalRecord*>(&record))
      return line + FormatText(" %d %d value %g", t->NodePlus, t->NodeMinus, t->Value);
    // The inner anode is included because a diode with series resistance gets a node of its own
    // there, and both builds must number it alike.
    if (const auto* d = dynamic_cast<const DiodeRecord*>(&record))
      return line + FormatText(" %d %d inner %d", d->Anode, d->Cathode, d->InternalAnode);
    if (const auto* q = dynamic_cast<const BjtRecord*>(&record))
      return line + FormatText(" %d %d %d", q->Collector, q->Base, q->Emitter);
    return line;
  }

  static std::string PartName(const CircuitObject& part) { return std::string(GetPartAttribute(&part, kAttrPart)); }

  // Nodes are given in the order of the part's pins. An empty value or model is not written, so
  // the part keeps what it was placed with.
  CircuitObject& Draw(std::string_view component, std::string_view name, std::vector<std::int32_t> nodes,
                      std::string_view value = {}, std::string_view model = {}) {
    CircuitObject& part = AddDrawnPart(circuit.document, component, name, std::move(nodes));
    if (!value.empty()) SetPartAttribute(&circuit.document, part, kAttrValue, value);
    if (!model.empty()) SetPartAttribute(&circuit.document, part, kAttrModel, model);
    return part;
  }
};

TEST_F(LibraryPartsBuild, DrawnPartsAndTheirSpiceTextBuildTheSameDevices) {
  const std::string models = ".MODEL DM D(IS=1E-14 RS=5)\n.MODEL QM NPN(BF=100)\n";
  circuit.deck.SetText("same circuit\n"
                       "V1 1 0 5\nR1 1 2 1k\nD1 2 3 DM\nC1 3 0 1n\nL1 3 4 1m\nQ1 4 2 0 QM\nR2 4 0 2k\n" +
                       models + ".END\n");
  circuit.title = "text.cir";
  ASSERT_EQ(BuildNetlist(circuit, {}), status::kOk) << dialog.Messages().size();
  const std::vector<std::string> fromText = DeviceLines();
  const int textNodes = Engine.NodeCount;
  const int textUnknowns = Engine.UnknownCount;
  // Makes sure the text gave a record for each of its seven parts; otherwise two empty lists would
  // pass as equal.
  ASSERT_EQ(fromText.size(), 7u);

  // The lines and counts above are copies, so they outlive the records cleared here.
  Reset();
  circuit.document.objects.Clear();
  // Detaches the SPICE text of the first build, so that the second takes its parts from the
  // drawing.
  circuit.text = nullptr;
  circuit.title = "drawn.cir";
  // A drawing has no deck to hold the .MODEL lines, so they go into the document's text area,
  // where DM and QM are looked up.
  circuit.document.textArea = models;
  Draw("Battery", "V1", {1, 0}, "5");
  Draw("Resistor", "R1", {1, 2}, "1k");
  Draw("Diode", "D1", {2, 3}, {}, "DM");
  Draw("Capacitor", "C1", {3, 0}, "1n");
  Draw("Inductor", "L1", {3, 4}, "1m");
  Draw("NPN", "Q1", {4, 2, 0}, {}, "QM");  // collector, base, emitter
  Draw("Resistor", "R2", {4, 0}, "2k");
  Draw("Ground", "GND", {0});
  NetlistBuildSettings settings;
  settings.windowType = 1;
  ASSERT_EQ(BuildNetlist(circuit, settings), status::kOk) << dialog.Messages().size();
  EXPECT_EQ(DeviceLines(), fromText);
  EXPECT_EQ(Engine.NodeCount, textNodes) << "four nodes and the diode's inner one";
  EXPECT_EQ(Engine.UnknownCount, textUnknowns);
}

}  // namespace
