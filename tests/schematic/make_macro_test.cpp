// Make Macro: the boxed selection becomes a macro circuit with a pin where
// the box cuts a wire, a Macro component whose AutoMacro box keeps a stub of
// 2 for every pin, and one part in its place; pins named from the source's
// node names; the statements that go with it; and every failure leaving the
// circuit, the library and the disk as they were.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "circuit/attribute_kind.h"
#include "circuit/component_file.h"
#include "circuit/grid_text_ops.h"
#include "circuit/part_attributes.h"
#include "core/message_context.h"
#include "core/program_folders.h"
#include "schematic/macro_pins.h"
#include "schematic/make_macro.h"
#include "schematic/text_edit_host.h"
#include "tests/core/temp_folder.h"
#include "cir_view_fixture.h"
#include "../circuit/fake_component.h"
#include "tests/schematic/recording_text_edit_host.h"

namespace {

class ScriptedMessages : public MessageDialog {
 public:
  int Run(const ComposedMessage& message) override {
    codes.push_back(message.code);
    return answer;
  }
  std::vector<int> codes;
  // The Windows button ids: 6 is Yes and 7 is No, so questions are confirmed unless a test changes
  // this.
  int answer = 6;
};

// Answers the dialogs and keeps the macro circuit's window.
class ScriptedMacroHost : public MakeMacroHost {
 public:
  // Keeps the path the dialog opened with before the test's own replaces it; returning true stands
  // for a dialog closed with OK.
  bool RunMacroFileDialog(CMakeMacroDialog& dialog) override {
    proposed = dialog.path;
    dialog.SetPath(path);
    return true;
  }
  GridText* RunPinNameDialog(CPinNameDialog& dialog) override {
    offered = dialog.Names();
    // pinRow is an index into the names just copied: with VIN and FEED offered, row 1 picks FEED.
    return dialog.OnOK(pinRow);
  }
  int NewMacroCircuit(const std::string&, CCirDraw*& view) override {
    // The host owns the view and hands out a bare pointer, so a second call, or a reset by the
    // test, destroys the earlier macro circuit.
    macro = std::make_unique<CCirDraw>();
    macro->SetMeasureContext(&measure);
    macro->Circuit().hasWindow = true;
    view = macro.get();
    return 6;
  }
  // Only notes the call and keeps the view, so a test can still ask whether a macro circuit had
  // been opened at all.
  void CloseMacroCircuit(CCirDraw&) override { closed = true; }
  void ShowMacroCircuit(CCirDraw&) override { shown = true; }
  void ComponentsChanged() override { ++changes; }

  std::string path;
  std::string proposed;
  std::vector<std::string> offered;
  int pinRow = 0;
  RecordingDrawContext measure;
  // Declared after measure so that it is destroyed before the context it was given a pointer to.
  std::unique_ptr<CCirDraw> macro;
  bool closed = false;
  bool shown = false;
  int changes = 0;
};

// Binary mode keeps line ends as they are on disk; a file that cannot be opened gives an empty
// string.
std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class MakeMacro : public CirViewTest {
 protected:
  void SetUp() override {
    CirViewTest::SetUp();
    std::string commandLine;
    // Points the program folders into the temporary folder, which is where Macro.cmp is then
    // looked for by the tests.
    InitProgramFolders(commandLine, folder.File("quarvel"));
    view.TextArea().AttachWindow(&textHost);  // undo steps are kept for views with a window
    view.Circuit().hasWindow = true;
    previousDialog = SetMessageDialog(&messages);
    // The macro takes its name from the file's stem: amp.mac becomes the component amp.
    host.path = folder.File("amp.mac");
  }
  void TearDown() override {
    SetMessageDialog(previousDialog);
    // The view belongs to the base fixture and outlives textHost, so it must let go of the pointer
    // here.
    view.TextArea().AttachWindow(nullptr);
    FreeComponentFiles();
    std::string none;
    InitProgramFolders(none, "/nonexistent/quarvel");
  }

  CircuitObject& Wire(int x1, int y1, int x2, int y2) {
    CircuitObject& wire = AddSegment(kWire, x1, y1, x2, y2);
    wire.style.state = kStateSelected;
    return wire;
  }
  CircuitObject& Resistor(int x, int y, const char* name) {
    CircuitObject& part = circuit_test::AddPart(view.Circuit(), circuit_test::Resistor(), x, y, name);
    part.style.state = kStateSelected;
    return part;
  }
  GridText& Label(const char* text, int x, int y) {
    GridText& label = AddText(text, x, y);
    UpdateGridTextNodeFlag(label);
    return label;
  }
  // A resistor inside the box (5, 5)-(15, 15), fed by a wire from outside
  // across the left edge.
  void DrawFedResistor() {
    Resistor(10, 10, "R1");
    // The wire meets the left edge x = 5 at (5,10): the piece from 0 to 5 stays in the circuit and
    // the piece from 5 to 10 goes into the macro.
    Wire(0, 10, 10, 10);
    view.region = {5, 5, 15, 15};
  }
  // Two saves with equal bytes show that nothing the file format holds has changed between them.
  std::string Saved(const std::string& name) {
    const std::string path = folder.File(name);
    EXPECT_EQ(view.SaveToPath(path), 0);
    return FileBytes(path);
  }
  static ComponentEntry* MacroEntry(std::string_view name) { return FindComponent(name, nullptr, false); }

  TempFolder folder;
  RecordingTextEditHost textHost;
  ScriptedMessages messages;
  MessageDialog* previousDialog = nullptr;
  ScriptedMacroHost host;
};

TEST_F(MakeMacro, AWireCutAtTheLeftEdgeGivesOneLeftPinWithAStubOfTwo) {
  DrawFedResistor();
  ASSERT_EQ(OnMakeMacro(view, host), 0);
  EXPECT_TRUE(messages.codes.empty());
  EXPECT_TRUE(host.shown);
  EXPECT_EQ(host.changes, 1);

  const ComponentEntry* entry = MacroEntry("amp");
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->kind, 22);
  EXPECT_EQ(entry->shapeName.View(), "AutoMacro");
  ASSERT_EQ(entry->pins.size(), 1u);
  // The entry's pin text carries a leading a that the text in the macro circuit, Pin1, does not
  // have.
  EXPECT_EQ(entry->pins[0].text, "aPin1");
  EXPECT_EQ(entry->pins[0].x, 0);
  // Pin positions count from the box's corner: the cut at (5,10) less the corner (5,5) gives
  // (0,5). The drawn rectangle starts at x = 2, which leaves the stub from 0 to 2.
  EXPECT_EQ(entry->pins[0].y, 5);
  EXPECT_EQ(std::vector<int>(entry->autoRect, entry->autoRect + 4), (std::vector<int>{2, 0, 10, 10}));

  std::vector<std::string> left;
  const CircuitObject* macroPart = nullptr;
  for (const CircuitObject& object : view.Circuit().objects) {
    if (object.IsWire()) left.push_back(std::to_string(object.x1) + "," + std::to_string(object.y1) + "-" +
                                        std::to_string(object.x2) + "," + std::to_string(object.y2));
    if (object.IsPart()) macroPart = &object;
  }
  EXPECT_EQ(left, std::vector<std::string>{"0,10-5,10"});
  ASSERT_NE(macroPart, nullptr);
  EXPECT_EQ(macroPart->component, entry);
  // The part sits at the box's top left corner, so its pin at (0,5) lands on (5,10), exactly where
  // the shortened wire ends.
  EXPECT_EQ(macroPart->x1, 5);
  EXPECT_EQ(macroPart->y1, 5);
  EXPECT_EQ(GetPartAttribute(macroPart, kAttrPart), "X1");
  EXPECT_EQ(GetPartAttribute(macroPart, kAttrFile), host.path);
  ASSERT_NE(macroPart->autoMacroPins, nullptr);
  EXPECT_EQ(macroPart->autoMacroPins->box.left, 2);

  // The macro circuit reads back from its file, with the part, the cut wire
  // and the pin text.
  CCirDraw read;
  ASSERT_EQ(read.ReadFile(host.path), 0);
  int parts = 0, wires = 0;
  for (const CircuitObject& object : read.Circuit().objects) (object.IsPart() ? parts : wires) += 1;
  EXPECT_EQ(parts, 1);
  EXPECT_EQ(wires, 1);
  std::vector<std::string> texts;
  // Nine characters are the length of "amp Macro"; whatever follows in that text is not compared.
  for (const GridText& text : read.Circuit().gridTexts) texts.push_back(text.text.substr(0, 9));
  EXPECT_EQ(texts, (std::vector<std::string>{"Pin1", "amp Macro"}));
  EXPECT_TRUE(std::filesystem::exists(folder.File("Macro.cmp")));
}

TEST_F(MakeMacro, PinsTakeTheSourceNamesOfTheirNodes) {
  DrawFedResistor();
  // Both labels sit at the wire's outer end, outside the box, and still name the pin because the
  // cut is on the same node.
  Label("VIN", 0, 10);
  Label("FEED", 0, 10);
  host.pinRow = 1;
  ASSERT_EQ(OnMakeMacro(view, host), 0);
  EXPECT_EQ(host.offered, (std::vector<std::string>{"VIN", "FEED"}));
  ASSERT_EQ(MacroEntry("amp")->pins.size(), 1u);
  EXPECT_EQ(MacroEntry("amp")->pins[0].text, "aFEED");
}

TEST_F(MakeMacro, RemakingAMacroOfTheSameNameKeepsItsEntryAndGroup) {
  DrawFedResistor();
  ASSERT_EQ(OnMakeMacro(view, host), 0);
  ComponentEntry* first = MacroEntry("amp");
  ASSERT_NE(first, nullptr);
  const std::int16_t group = first->group;
  const std::size_t libraries = ComponentFiles.size();
  view.Circuit().objects.Clear();
  DrawFedResistor();
  host.macro.reset();
  ASSERT_EQ(OnMakeMacro(view, host), 0);
  EXPECT_EQ(messages.codes, std::vector<int>{kMacroComponentExists});
  // The same address, not just an equal entry: parts hold pointers to their component, so a remake
  // has to update it in place.
  EXPECT_EQ(MacroEntry("amp"), first);
  EXPECT_EQ(first->group, group);
  EXPECT_EQ(ComponentFiles.size(), libraries);
  EXPECT_EQ(first->pins.size(), 1u);

  // Answered No, nothing changes.
  view.Circuit().objects.Clear();
  DrawFedResistor();
  const std::string before = Saved("before.cir");
  messages.answer = 7;
  // Declining gives the same result code as the failures in the table test below.
  EXPECT_EQ(OnMakeMacro(view, host), 15055);
  EXPECT_EQ(Saved("after.cir"), before);

  // A remake with two pins whose file cannot be written leaves the entry
  // with its one pin.
  Wire(12, 10, 20, 10);
  messages.answer = 6;
  host.macro.reset();
  host.path = folder.File("missing/amp.mac");
  EXPECT_EQ(OnMakeMacro(view, host), 15055);
  ASSERT_EQ(first->pins.size(), 1u);
  EXPECT_EQ(first->pins[0].text, "aPin1");
}

TEST(MacroPins, UnnamedAndRepeatedNamesBecomeUnique) {
  struct Case {
    std::vector<std::string> names;
    std::vector<std::string> named;
  };
  // Of equal names the last one keeps its name and case is ignored. Numbers count the renamed
  // pins, not positions: in, IN and an empty name give Pin1, IN, Pin2.
  const Case cases[] = {
      {{"", ""}, {"Pin1", "Pin2"}},
      {{"IN", "IN"}, {"Pin1", "IN"}},
      {{"in", "IN", ""}, {"Pin1", "IN", "Pin2"}},
  };
  for (const Case& c : cases) {
    CircuitDocument circuit;
    std::vector<MacroPin> pins;
    // Each pin points to a text owned by the circuit, and it is the text that gets renamed, so the
    // results are read back through the same pointers.
    for (const std::string& name : c.names) pins.push_back({&circuit_test::AddText(circuit, name, 0, 0), false});
    NameMacroPins(pins);
    std::vector<std::string> named;
    for (const MacroPin& pin : pins) named.push_back(pin.text->text);
    EXPECT_EQ(named, c.named);
  }
}

TEST_F(MakeMacro, OnlyStatementsOutsideSubcircuitsGoToTheMacro) {
  DrawFedResistor();
  // INNER lies between .SUBCKT and .ENDS and R9 is an element line, so only the .model and .DEFINE
  // lines are expected in the macro.
  view.TextArea().SetText(".SUBCKT X a b\n.MODEL INNER D\n.ENDS\n.model Outer D(IS=1e-14)\n.DEFINE K 2\nR9 1 0 1k\n");
  AddText(".MODEL DRAWN D", 40, 40);
  ASSERT_EQ(OnMakeMacro(view, host), 0);
  EXPECT_EQ(host.macro->TextArea().Text(), ".model Outer D(IS=1e-14)\r\n.DEFINE K 2\r\n");
  bool drawnCopied = false;
  // The drawn statement stands at (40,40), far outside the box, and is copied all the same.
  for (const GridText& text : host.macro->Circuit().gridTexts) drawnCopied = drawnCopied || text.text == ".MODEL DRAWN D";
  EXPECT_TRUE(drawnCopied);
}

TEST_F(MakeMacro, FailuresLeaveTheCircuitTheLibraryAndTheDiskAsTheyWere) {
  struct Case {
    const char* what;
    // Holds the wire's two ends, left and top for the first, right and bottom for the second,
    // rather than an area.
    Rect wire;
    std::string path;
    int code;
  };
  const Case cases[] = {
      {"a wire along the top edge", {6, 5, 12, 5}, "amp.mac", 12501},
      {"an extension that is not CIR or MAC", {0, 10, 10, 10}, "amp.txt", 12517},
      {"a folder that cannot be written", {0, 10, 10, 10}, "missing/amp.mac", 16002},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    view.Circuit().objects.Clear();
    Resistor(10, 10, "R1");
    Wire(c.wire.left, c.wire.top, c.wire.right, c.wire.bottom);
    view.region = {5, 5, 15, 15};
    const std::string before = Saved("before.cir");
    messages.codes.clear();
    host.macro.reset();
    host.closed = false;
    host.path = folder.File(c.path);
    EXPECT_EQ(OnMakeMacro(view, host), 15055);
    EXPECT_EQ(messages.codes, std::vector<int>{c.code});
    EXPECT_EQ(Saved("after.cir"), before);
    EXPECT_EQ(MacroEntry("amp"), nullptr);
    EXPECT_FALSE(host.shown);
    // A run that fails before a macro circuit is opened has nothing to close; one that fails later
    // must close it. The reset above makes the pointer tell the two apart.
    EXPECT_EQ(host.closed, host.macro != nullptr);
    EXPECT_FALSE(std::filesystem::exists(folder.File("Macro.cmp")));
  }
}

TEST_F(MakeMacro, NothingHappensWithoutABoxOrASelection) {
  Resistor(10, 10, "R1").style.state = 0;
  view.region = {5, 5, 15, 15};
  EXPECT_EQ(OnMakeMacro(view, host), 0);
  view.Circuit().objects.Head()->style.state = kStateSelected;
  // All corners at -1 stand for no box; now the part is selected, so the missing box alone stops
  // the command.
  view.region = {-1, -1, -1, -1};
  EXPECT_EQ(OnMakeMacro(view, host), 0);
  EXPECT_EQ(host.macro, nullptr);
  // Leaving early is no error, hence the 0 results, and it happens before the file dialog is run.
  EXPECT_TRUE(host.proposed.empty());
}

}  // namespace
