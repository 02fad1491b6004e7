// The Bill of Materials of drawn circuits: the file's exact bytes, the
// grouping of parts by kind, value or model and cost, and a list that cannot
// be written.

#include "schematic/bill_of_materials.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "circuit/attribute_kind.h"
#include "circuit/part_attributes.h"
#include "core/message_context.h"
#include "core/message_sinks.h"
#include "core/option_bits.h"
#include "core/program_folders.h"
#include "core/status_codes.h"
#include "expr/define_table.h"
#include "netlist/scoped_spice_circuit.h"
#include "shell/title_macros.h"
#include "tests/circuit/standard_libraries.h"
#include "tests/circuit/temp_folder.h"
#include "tests/netlist/drawn_parts.h"

namespace {

class DrawnCircuit : public ScopedSpiceCircuit {
 public:
  // The table is a member and therefore exists before the constructor body ties it to this
  // circuit. Defines then hands out this table in place of the base's answer.
  explicit DrawnCircuit(CircuitDocument& document) : ScopedSpiceCircuit(document) { defines.Init(this); }
  DefineTable* Defines() override { return &defines; }
  DefineTable defines;
};

class BillOfMaterialsTest : public ::testing::Test {
 protected:
  // The message dialog, the option bits and the user are program-wide, so the former dialog and
  // bits are kept for the destructor. The bits have to be saved before they are set to 0.
  BillOfMaterialsTest() : circuit(document) {
    previousDialog_ = SetMessageDialog(&dialog);
    EXPECT_EQ(LoadStandardLibraries(), status::kOk);
    previousBits_ = OptionBits;
    OptionBits = 0;  // no date or time under the title
    // The second line of the list shows these two in reverse order after the circuit's name:
    // "amp.cir Acme Ann Lee".
    CurrentUser() = {"Ann Lee", "Acme"};
  }
  // The body runs before the members are destroyed, so the former dialog is back in place while
  // the capturing one still exists.
  ~BillOfMaterialsTest() override {
    CurrentUser() = {};
    OptionBits = previousBits_;
    FreeStandardLibraries();
    SetMessageDialog(previousDialog_);
  }

  // A two-pin part with its value and, when given, its cost and power.
  CircuitObject& Add(std::string_view component, std::string_view name, std::string_view value,
                     std::string_view cost = {}, std::string_view power = {}) {
    // Each part lies between a new node and node 0, so every part of a test is connected and no
    // two share their upper node.
    CircuitObject& part = AddDrawnPart(document, component, name, {++node, 0});
    SetPartAttribute(&document, part, kAttrValue, value);
    if (!cost.empty()) SetPartAttribute(&document, part, kAttrCost, cost);
    if (!power.empty()) SetPartAttribute(&document, part, kAttrPower, power);
    return part;
  }

  // The list's text after a successful write.
  std::string Bill() {
    const std::string path = folder.Path("amp.bom");
    // The dialog's last message is added to a failure, as the status alone does not tell the
    // reason.
    EXPECT_EQ(WriteBillOfMaterials(circuit, "amp.cir", path), status::kOk)
        << (dialog.Messages().empty() ? "" : dialog.Last().text);
    return ReadFileText(path);
  }

  // The lines of the list from the first group on, without the total.
  std::vector<std::string> GroupLines() {
    const std::string text = Bill();
    std::vector<std::string> lines;
    // The 6 skips "Parts" and its line break. The loop stops at the first empty line, where end
    // equals at, and that line stands before the total. With no groups it follows the heading
    // directly and the result is empty.
    std::size_t at = text.find("Parts\n") + 6;
    for (std::size_t end; (end = text.find('\n', at)) != std::string::npos && end > at; at = end + 1)
      lines.push_back(text.substr(at, end - at));
    return lines;
  }

  // Members are built in the order of declaration, and circuit takes the document in its
  // constructor, so document has to stay in front of it.
  CircuitDocument document;
  DrawnCircuit circuit;
  TempFolder folder;
  CapturingMessageDialog dialog;
  MessageDialog* previousDialog_ = nullptr;
  int previousBits_ = 0;
  int node = 0;
};

TEST_F(BillOfMaterialsTest, FileBytes) {
  Add("Resistor", "R1", "1k", "0.1", "0.25");
  Add("Capacitor", "C1", "1u", "0.05");
  // "1K" joins the group of "1k", which keeps the spelling of its first part. The row multiplies
  // by the quantity: 2 * 0.25 is 0.5 in power and 2 * 0.1 is 0.2000 in cost. The ground is not
  // counted, so the total quantity is 3.
  Add("Resistor", "R2", "1K", "0.1", "0.25");
  AddDrawnPart(document, "Ground", "", {0});
  EXPECT_EQ(Bill(),
            "Bill of Materials\n"
            "amp.cir Acme Ann Lee\n"
            "\n"
            "Item  Type            Value           Qnt   Power            Cost       Cost Parts\n"
            "1     Resistor        1k              2     0.5            0.1000     0.2000 R1,R2\n"
            "2     Capacitor       1u              1     0              0.0500     0.0500 C1\n"
            "\n"
            "Total                                 3     0.5                       0.25\n");
}

TEST_F(BillOfMaterialsTest, Grouping) {
  // Eleven equal parts make one row with cost 11 * 0.02 = 0.22. The row names ten of them and ends
  // in dots. R12 differs in cost alone and still gets its own row, and the long value of R13 is
  // cut to 15 characters.
  for (int i = 1; i <= 11; ++i) Add("Resistor", "R" + std::to_string(i), "10k", "0.02");
  Add("Resistor", "R12", "10k", "0.03");
  Add("Resistor", "R13", "a value longer than fifteen", "0.03");
  EXPECT_EQ(GroupLines(), (std::vector<std::string>{
                              "1     Resistor        10k             11    0              0.0200     0.2200 "
                              "R1,R2,R3,R4,R5,R6,R7,R8,R9,R10...",
                              "2     Resistor        10k             1     0              0.0300     0.0300 R12",
                              "3     Resistor        a value longer  1     0              0.0300     0.0300 R13",
                          }));
}

TEST_F(BillOfMaterialsTest, KindsWithModelsGroupByModel) {
  document.NewTextObject()->text = ".MODEL DA D(IS=1E-14)";
  document.NewTextObject()->text = ".MODEL DB D(IS=2E-14)";
  for (const char* name : {"D1", "D2", "D3"}) {
    CircuitObject& diode = AddDrawnPart(document, "Diode", name, {++node, 0});
    // D1 and D3 get "da" and D2 gets "DB". The model statements spell the names in capitals, and
    // the list shows each name as the part has it.
    SetPartAttribute(&document, diode, kAttrModel, name[1] == '2' ? "DB" : "da");
    SetPartAttribute(&document, diode, kAttrValue, name);  // a value does not decide the group
  }
  EXPECT_EQ(GroupLines(), (std::vector<std::string>{
                              "1     Diode           da              2     0              0.0000     0.0000 D1,D3",
                              "2     Diode           DB              1     0              0.0000     0.0000 D2",
                          }));
}

TEST_F(BillOfMaterialsTest, ConnectorsAreNotListed) {
  AddDrawnPart(document, "Ground", "", {0});
  AddDrawnPart(document, "Jumper", "", {1, 2});
  // The list is still written when it has no groups: the heading and a total of zero remain.
  EXPECT_EQ(GroupLines(), std::vector<std::string>{});
  EXPECT_NE(Bill().find("\nTotal                                 0     0                         0.00\n"),
            std::string::npos);
}

TEST_F(BillOfMaterialsTest, AListThatCannotBeWrittenIsReportedOnce) {
  Add("Resistor", "R1", "1k");
  // The folder "missing" was not made, so the file cannot be opened. The status tells the caller
  // that the user has already seen the message, and exactly one message must have been shown.
  const std::string path = folder.Path("missing/amp.bom");
  EXPECT_EQ(WriteBillOfMaterials(circuit, "amp.cir", path), status::kAlreadyReported);
  EXPECT_EQ(dialog.Messages().size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(BillOfMaterialsPathTest, TakesTheDocumentsNameWithTheExtensionBom) {
  // An extension is replaced, and a name without one gets .bom added. A name without a folder goes
  // to the first entry of the data folder list, so /srv/more/ is not used.
  EXPECT_EQ(BillOfMaterialsPath("/home/ann/amp.cir"), "/home/ann/amp.bom");
  EXPECT_EQ(BillOfMaterialsPath("/home/ann/amp"), "/home/ann/amp.bom");
  // The folder list is program-wide, so its former value is put back at the end for the tests that
  // follow.
  const std::string kept = GetFolderList(kDataFolders);
  SetFolderList(kDataFolders, "/home/ann/data/;/srv/more/");
  EXPECT_EQ(BillOfMaterialsPath("Circuit1"), "/home/ann/data/Circuit1.bom") << "an untitled circuit";
  SetFolderList(kDataFolders, kept);
}

}  // namespace
