/*
 * Reads circuit files of several versions and layouts, then checks the loaded document, the text
 * that each version's writer produces, and the codes and messages reported. A typical test loads a
 * fixture or a short text built here, saves it, and searches the result or loads it again. One
 * fixture class supplies a small library with the parts the files use; the other starts without
 * libraries, so definitions must come from the circuit file. Program folders, libraries and the
 * message dialog are shared by the whole process, so both classes set them before a test and reset
 * them after it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "circuit/attribute_kind.h"
#include "circuit/circuit_document.h"
#include "circuit/circuit_file.h"
#include "circuit/circuit_view_state.h"
#include "circuit/component_file.h"
#include "circuit/loaded_points.h"
#include "circuit/macro_params.h"
#include "circuit/object_kinds.h"
#include "circuit/old_circuit_file.h"
#include "circuit/part_attributes.h"
#include "circuit/rename_components.h"
#include "circuit/shape.h"
#include "circuit/shape_file.h"
#include "core/message_context.h"
#include "core/program_folders.h"
#include "core/message_sinks.h"
#include "temp_folder.h"
#include "test_library_entry.h"

namespace {

std::string Fixture(const std::string& name) { return std::string(QUARVEL_TEST_DATA) + "/circuit/" + name; }

// Binary mode keeps carriage returns visible to the comparisons. A missing file reads as an empty
// string, which would satisfy a check that some text is absent, so the tests assert that the save
// succeeded before they search its output.
std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}


// A library of the components the fixtures use.
class CircuitFileTest : public ::testing::Test {
 protected:
  // The order matters: the program folder is pointed at the temporary folder before any library is
  // added, and the shape file is added before the entries, since AddEntry places a shape in
  // shapes_ for each component.
  void SetUp() override {
    InitNullComponent();
    std::string commandLine;
    InitProgramFolders(commandLine, folder_.Path("quarvel"));
    previousDialog_ = SetMessageDialog(&dialog_);
    shapes_ = AddShapeFile(folder_.Path("test.shp"));
    // The library's index. Tests that add further entries pass 0 as the file, so they count on
    // this being the first component file.
    const int index = AddComponentFile(folder_.Path("test.cmp"));
    ASSERT_GE(index, 0);
    // The names must match the component names in the fixture files; a part whose name is absent
    // here would load as not found.
    AddEntry(index, "Battery", 1, {{0, 0}, {0, 4}});
    AddEntry(index, "Resistor", 2, {{0, 0}, {2, 0}});
    AddEntry(index, "Capacitor", 4, {{0, 0}, {2, 0}});
    AddEntry(index, "Ground", 18, {{0, 0}});
  }
  // The previous dialog is restored first because dialog_ is destroyed with the test. Components
  // are freed before the shapes that their entries point to. The last call sets the program
  // folders up again without the temporary path.
  void TearDown() override {
    SetMessageDialog(previousDialog_);
    FreeComponentFiles();
    FreeShapeLibraries();
    std::string commandLine;
    InitProgramFolders(commandLine);
  }

  // An entry with a shape of its own name (without drawing objects).
  void AddEntry(int file, std::string_view name, int kind, std::vector<std::pair<int, int>> pins) {
    std::vector<TestPin> made;
    for (const auto& [x, y] : pins) made.push_back({{}, x, y});
    AddTestEntry(shapes_, file, name, kind, made);
  }

  std::string Path(const std::string& name) const { return folder_.Path(name); }

  TempFolder folder_;
  CapturingMessageDialog dialog_;
  MessageDialog* previousDialog_ = nullptr;
  int shapes_ = -1;
};

// The fixture must be exactly what the current writer produces. A change in section order, spacing
// or number format shows up here, and the fixture then has to change along with the writer.
TEST_F(CircuitFileTest, RichFileRoundTripsByteForByte) {
  CircuitDocument document;
  CircuitViewState view;
  document.hasWindow = true;
  ASSERT_EQ(ReadCircuitFile(document, view, Fixture("rich.cir"), kLoadSilent), 0);
  ASSERT_EQ(SaveCircuitFile(document, view, Path("saved.cir")), 0);
  EXPECT_EQ(ReadText(Path("saved.cir")), ReadText(Fixture("rich.cir")));
  EXPECT_FALSE(std::filesystem::exists(Path("Import.cmp"))) << "the libraries hold every definition";
}

}  // namespace

namespace {

// Returns the path so that writing and reading fit into one expression. The text is written
// unchanged, so tests choose their own line ends.
std::string WriteCircuit(const std::string& path, std::string_view text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  return path;
}

// Ends with its last line's newline, so sections can be appended directly. The version matters:
// lower versions trigger conversions that tests of the plain reading rules must not meet.
constexpr std::string_view kSmallHeader = "[Main]\nFileType=CIR\nVersion=7.00\n";

TEST_F(CircuitFileTest, RichFileContents) {
  CircuitDocument document;
  CircuitViewState view;
  document.hasWindow = true;
  ASSERT_EQ(ReadCircuitFile(document, view, Fixture("rich.cir"), kLoadSilent), 0);
  EXPECT_EQ(document.objects.Count(), 8);
  const CircuitObject& v1 = *document.objects.Head();
  EXPECT_EQ(GetPartAttribute(&v1, kAttrPart), "V1");
  EXPECT_EQ(std::vector<int32_t>(v1.nodes.begin(), v1.nodes.end()), (std::vector<int32_t>{1, 0}));
  const CircuitObject& r1 = *v1.next;
  EXPECT_EQ(r1.orientation, 1);
  EXPECT_EQ(r1.showCurrent, 0);
  EXPECT_EQ(GetPartAttribute(&r1, "Gain"), "1k,2k") << "the value is the rest of the ONV line";
  EXPECT_EQ(FindPartAttribute(&r1, kAttrValue)->font.height, -16);
  EXPECT_EQ(document.textArea, ".PARAM RL=1k\n.DEFINE GAIN 2\n*comment\n");
  const GridText& statement = *document.gridTexts.Head()->next;
  // Lines of a grid text are joined with a carriage return and a newline, unlike the text area
  // above, which keeps the file's own line ends.
  EXPECT_EQ(statement.text, ".PARAM K=3\r\n.PARAM J=4");
  EXPECT_EQ(statement.style.colour, 3);
  EXPECT_TRUE(document.gridTexts.Tail()->IsFlag());
  EXPECT_EQ(document.pages.size(), 2u);
  EXPECT_EQ(document.pages[0].name, "Main");
  EXPECT_EQ(view.Page(0).zoom[0], 1.5);
  EXPECT_EQ(document.titleBlock.fields[4], "Rev 2");
  EXPECT_EQ(document.titleBlock.shown, 1);
  EXPECT_EQ(document.appearance.blockSelectColour, 24);
  int junctions = 0;
  // Adds the comparison's result, 1 for a junction and 0 for another kind of point.
  for (const ConnectionPoint& point : document.connectionPoints) junctions += point.kind == kPointJunction;
  EXPECT_EQ(junctions, 1);
  // Filling the document by loading does not count as an edit.
  EXPECT_FALSE(document.modified);
}

// In silent mode the load returns the specific code. The second case shows that section names,
// keys and values are matched without regard to case and that an older file type word is accepted.
// The page index of 5000 and the text length of 5000, far beyond the text that follows, are both
// refused as bad format.
TEST_F(CircuitFileTest, HeaderErrors) {
  struct Case {
    const char* text;
    int code;
  } cases[] = {
      {"[Main]\nFileType=TXT\nVersion=7.00\n[Comp]\nName=Resistor\nGrid=10,10\n", 15009},
      {"[MAIN]\nFILETYPE=QV5.CIR\nVersion=5.20\n", 0},
      {"7.00\nQuarvel\n", 15021},
      {"[Main]\nFileType=CIR\nVersion=7.00\n[Page]\nIndex=5000\n", 15009},
      {"[Main]\nFileType=CIR\n[Text Area]\nLen=5000\nshort\n", 15009},
      {"", 15009},
  };
  for (const Case& c : cases) {
    CircuitDocument document;
    EXPECT_EQ(ReadCircuitFile(document, WriteCircuit(Path("case.cir"), c.text), kLoadSilent), c.code) << c.text;
  }
  CircuitDocument document;
  // Without the silent flag the same fault is shown to the user with the file's name, and the
  // returned code changes from 15009 to 15055.
  EXPECT_EQ(ReadCircuitFile(document, WriteCircuit(Path("bad.cir"), "[Main]\nFileType=TXT\n"), 0), 15055);
  ASSERT_FALSE(dialog_.Messages().empty());
  EXPECT_NE(dialog_.Last().text.find("Bad format in loading file"), std::string::npos);
  EXPECT_NE(dialog_.Last().text.find("bad.cir"), std::string::npos);
}

TEST_F(CircuitFileTest, NoVersionReadsAsCurrentAndLineEndsAreAccepted) {
  const std::string text =
      "[Main]\r\nFileType=CIR\r\n[Comp]\r\nName=Resistor\r\nGrid=10,10\r\n[Attr]\r\nONV=0,0,PART,R4\r\n";
  CircuitDocument document;
  ASSERT_EQ(ReadCircuitFile(document, WriteCircuit(Path("crlf.cir"), text), kLoadSilent), 0);
  // The major version is in the upper 16 bits, so 7.00 is 0x70000. A file that states no version
  // gets this value and escapes the conversions for older files.
  EXPECT_EQ(document.fileVersion, 0x70000);
  ASSERT_EQ(document.objects.Count(), 1);
  EXPECT_EQ(GetPartAttribute(document.objects.Head(), kAttrPart), "R4");
  // Counters are indexed by the first letter of the part name. Loading R4 raises the counter for R
  // to 4.
  EXPECT_EQ(document.partNameCounters['R' - 'A'], 4);
}

TEST_F(CircuitFileTest, MissingComponentsAndIllegalPoints) {
  // Five components and wires are described: Widget with both coordinates out of range, Gadget,
  // widget in lower case, a component without a name, and a wire with one end out of range.
  std::string text(kSmallHeader);
  text +=
      "[Comp]\nName=Widget\nGrid=0,40000\n[Attr]\nONV=0,0,PART,W1\n"
      "[Comp]\nName=Gadget\nGrid=10,10\n[Comp]\nName=widget\nGrid=20,20\n"
      "[Comp]\nGrid=30,30\n[Wire]\nGrids=10,10,40000,10\n";
  CircuitDocument document;
  // A silent load reports the missing components through its code. The same file loaded with
  // messages, below, shows them and returns 0.
  EXPECT_EQ(ReadCircuitFile(document, WriteCircuit(Path("missing.cir"), text), kLoadSilent), 15080);
  CircuitDocument shown;
  CircuitViewState shownView;
  ASSERT_EQ(ReadCircuitFile(shown, shownView, Path("missing.cir"), kLoadNoRenumber), 0);
  ASSERT_GE(dialog_.Messages().size(), 2u);
  // The warning about coordinates comes before the one about components, hence the last message
  // but one. The size check above keeps this index valid.
  const std::string& coordinates = dialog_.Messages()[dialog_.Messages().size() - 2].text;
  EXPECT_EQ(coordinates, "Circuit contains illegal coordinates.\n");
  EXPECT_EQ(dialog_.Last().text, "Component(s) not found.\n'Widget', 'Gadget'\n") << "one message, each name once";
  EXPECT_EQ(shown.objects.Count(), 4) << "a Comp without Name is dropped";
  const CircuitObject& widget = *shown.objects.Head();
  EXPECT_EQ(widget.component, &NotFoundComponent);
  // Both 0 and 40000 are outside the allowed range, and each is replaced by 10. The wire's end at
  // 40000 gets the same value further down.
  EXPECT_EQ(widget.x1, 10);
  EXPECT_EQ(widget.y1, 10);
  EXPECT_EQ(GetPartAttribute(&widget, kAttrText), "Component 'Widget' Not Found");
  EXPECT_EQ(shown.objects.Tail()->x2, 10);
  // A part that was not found must save under its original name, or loading and saving on a
  // machine without the library would lose which component was meant.
  ASSERT_EQ(SaveCircuitFile(shown, shownView, Path("resaved.cir")), 0);
  const std::string saved = ReadText(Path("resaved.cir"));
  EXPECT_NE(saved.find("Name=Widget\n"), std::string::npos) << "a missing component keeps its name";
  EXPECT_EQ(saved.find("Name=Component Not Found"), std::string::npos);
}

TEST_F(CircuitFileTest, RecordSectionRules) {
  // Out-of-range values are mostly replaced and not refused: page 32768 and orientation 9 both
  // become 0, and a grid text on page -1 moves to page 0. An empty grid text gets a substitute
  // text.
  std::string text(kSmallHeader);
  text +=
      "[Comp]\nName=Resistor\nGrid=10,10\nPage=32768\nRot=9\n"
      "[Wire]\nGrids=10,10,20,10\nPage=-1\n"
      "[Grid Text]\nText=\nGrid=5,5\nPage=-1\n"
      "[Object]\nObject=Circle\nGrids=1,1,2,2\n"
      "[Object]\nObject=Rectangle\nGrids=1,1,2,2\n"
      "[Page]\nIndex=-3\nName=First\n[Page]\nIndex=5\nName=Sixth\n";
  CircuitDocument document;
  ASSERT_EQ(ReadCircuitFile(document, WriteCircuit(Path("rules.cir"), text), kLoadSilent | kLoadNoRenumber), 0);
  ASSERT_EQ(document.objects.Count(), 3) << "an object of no known kind is dropped";
  EXPECT_EQ(document.objects.Head()->page, 0);
  EXPECT_EQ(document.objects.Head()->orientation, 0);
  EXPECT_EQ(document.objects.Head()->next->page, -1) << "a wire's page is taken as read";
  EXPECT_EQ(document.gridTexts.Head()->text, "Missing text!");
  EXPECT_EQ(document.gridTexts.Head()->page, 0);
  // Index=-3 names the first page, while Index=5 extends the list to six pages, leaving the ones
  // between to be created without a section of their own.
  EXPECT_EQ(document.pages.size(), 6u);
  EXPECT_EQ(document.pages[0].name, "First");
  EXPECT_EQ(document.pages[5].name, "Sixth");
  // The rectangle has no Color line and takes the document's default.
  EXPECT_EQ(document.objects.Tail()->style.colour, document.DefaultObjectColour());
}

// Older formats cannot hold everything. The test first looks for what each writer must include and
// leave out, then reads both files back and compares the parts that have to survive.
TEST_F(CircuitFileTest, OldVersionsWriteWhatTheyHold) {
  CircuitDocument document;
  CircuitViewState view;
  ASSERT_EQ(ReadCircuitFile(document, view, Fixture("rich.cir"), kLoadSilent), 0);
  ASSERT_EQ(SaveCircuitFileQV6(document, view, Path("six.cir")), 0);
  const std::string six = ReadText(Path("six.cir"));
  EXPECT_NE(six.find("Version=6.00\nProgram=Quarvel\n"), std::string::npos);
  EXPECT_NE(six.find("QVRLVersion=7.0.0.0"), std::string::npos);
  EXPECT_NE(six.find("Pin Color=10\n"), std::string::npos);
  EXPECT_EQ(six.find("Pin Connection"), std::string::npos);
  EXPECT_EQ(six.find("Title_Block"), std::string::npos);
  EXPECT_EQ(six.find("ShowCurrent"), std::string::npos);
  EXPECT_EQ(six.find("Scale 0"), std::string::npos);
  // 448 is 256 + 128 + 64. Bits 6 and 7 supply 64 and 128, so the title block's state survives in
  // this number although the format has no section for it.
  EXPECT_NE(six.find("View=448\n"), std::string::npos) << "title block border and shown in bits 6 and 7";
  ASSERT_EQ(SaveCircuitFileQV5Ver2(document, view, Path("five.cir")), 0);
  const std::string five = ReadText(Path("five.cir"));
  EXPECT_NE(five.find("Version=5.20\nProgram=Quarvel V\n"), std::string::npos);
  EXPECT_NE(five.find("QV5Version=2.0"), std::string::npos);
  EXPECT_NE(five.find("[FontAndColor]"), std::string::npos);
  EXPECT_NE(five.find("[Window Placement]"), std::string::npos);
  EXPECT_EQ(five.find("[Circuit]"), std::string::npos);
  EXPECT_NE(five.find("Style=Fill,Weight2,Dash\n"), std::string::npos) << "the rectangle's style words";
  EXPECT_EQ(five.find("[Tools]\nPos=Top\nWire=Yes"), std::string::npos);
  for (const char* name : {"six.cir", "five.cir"}) {
    CircuitDocument back;
    CircuitViewState backView;
    ASSERT_EQ(ReadCircuitFile(back, backView, Path(name), kLoadSilent), 0) << name;
    ASSERT_EQ(back.objects.Count(), document.objects.Count()) << name;
    // The two lists are walked in step and only a is tested for the end, so the counts must have
    // been asserted equal beforehand. The same holds for the attributes.
    for (const CircuitObject *a = document.objects.Head(), *b = back.objects.Head(); a; a = a->next, b = b->next) {
      EXPECT_EQ(a->kind, b->kind) << name;
      EXPECT_EQ(a->x1, b->x1) << name;
      EXPECT_EQ(a->y2, b->y2) << name;
      EXPECT_EQ(a->component, b->component) << name;
      ASSERT_EQ(a->attributes.Count(), b->attributes.Count()) << name;
      for (const Attribute *x = a->attributes.Head(), *y = b->attributes.Head(); x; x = x->next, y = y->next) {
        EXPECT_EQ(x->value.View(), y->value.View()) << name;
        EXPECT_EQ(x->flags, y->flags) << name;
      }
    }
    EXPECT_EQ(back.titleBlock.shown, 1) << name;
    EXPECT_EQ(backView.Page(0).zoom[0], backView.panes.scale) << name << ": every pane takes the one zoom";
    // The seventh of the eight objects is the rectangle. It comes back without a line colour,
    // since the older formats give one to a rectangle only through its Border style word.
    EXPECT_EQ(back.objects.Head()->next->next->next->next->next->next->style.colour, kNoColour) << name;
  }
}

// The modified flag is what tells that there is unsaved work, so it may be cleared by a successful
// save but must survive a failed one. A successful save also replaces the previous contents of the
// file.
TEST_F(CircuitFileTest, SavingNeverHidesAFailure) {
  CircuitDocument document;
  CircuitViewState view;
  AddEntry(0, "Extra", 2, {{0, 0}});
  document.modified = true;
  EXPECT_NE(SaveCircuitFile(document, view, Path("no/such/folder/x.cir")), 0);
  EXPECT_TRUE(document.modified);
  WriteCircuit(Path("old.cir"), "old contents");
  ASSERT_EQ(SaveCircuitFile(document, view, Path("old.cir")), 0);
  EXPECT_FALSE(document.modified);
  EXPECT_EQ(ReadText(Path("old.cir")).substr(0, 6), "[Main]");
}

// Reading into a document that already holds a circuit must replace it. Anything the reader
// appended without clearing would double, giving 16 objects or 6 grid texts, and would show in the
// saved text.
TEST_F(CircuitFileTest, RereadingClearsWhatItFills) {
  CircuitDocument document;
  CircuitViewState view;
  ASSERT_EQ(ReadCircuitFile(document, view, Fixture("rich.cir"), kLoadSilent), 0);
  ASSERT_EQ(ReadCircuitFile(document, view, Fixture("rich.cir"), kLoadSilent), 0);
  EXPECT_EQ(document.objects.Count(), 8);
  EXPECT_EQ(document.gridTexts.Count(), 3);
  ASSERT_EQ(SaveCircuitFile(document, view, Path("twice.cir")), 0);
  EXPECT_EQ(ReadText(Path("twice.cir")), ReadText(Fixture("rich.cir")));
}

}  // namespace

namespace {

// No libraries; the program folder is a temporary folder that receives the
// import libraries.
class EmbeddedDefinitionsTest : public ::testing::Test {
 protected:
  // Adds no shape or component file, so nothing in the fixture file can be resolved except through
  // its own definitions or an import library.
  void SetUp() override {
    InitNullComponent();
    InitBuiltinShape();
    std::string commandLine;
    InitProgramFolders(commandLine, folder_.Path("quarvel"));
    previousDialog_ = SetMessageDialog(&dialog_);
  }
  void TearDown() override {
    SetMessageDialog(previousDialog_);
    FreeComponentFiles();
    FreeShapeLibraries();
    std::string commandLine;
    InitProgramFolders(commandLine);
  }

  TempFolder folder_;
  CapturingMessageDialog dialog_;
  MessageDialog* previousDialog_ = nullptr;
};

TEST_F(EmbeddedDefinitionsTest, MissingDefinitionsGoToTheImportLibraries) {
  CircuitDocument document;
  document.hasWindow = true;
  // The flags are 0 here so that the message listing the imported definitions is shown and can be
  // checked.
  ASSERT_EQ(ReadCircuitFile(document, Fixture("embedded.cir"), 0), 0);
  const CircuitObject& v1 = *document.objects.Head();
  const CircuitObject& r1 = *v1.next;
  ASSERT_NE(v1.component, &NotFoundComponent);
  EXPECT_EQ(v1.component->name.View(), "TestBattery");
  ASSERT_NE(v1.component->shape, nullptr);
  EXPECT_EQ(v1.component->shape->name.View(), "TestBattery");
  // Node numbers depend on where the pins are, so these checks show that the imported pin
  // positions are used to connect the circuit, not just the names.
  EXPECT_EQ(std::vector<int32_t>(v1.nodes.begin(), v1.nodes.end()), (std::vector<int32_t>{1, 0}));
  EXPECT_EQ(std::vector<int32_t>(r1.nodes.begin(), r1.nodes.end()), (std::vector<int32_t>{1, 0}));
  int junctions = 0;
  for (const ConnectionPoint& point : document.connectionPoints) {
    if (point.kind == kPointJunction) {
      ++junctions;
      EXPECT_EQ(point.x, 24);
      EXPECT_EQ(point.y, 14);
    }
  }
  EXPECT_EQ(junctions, 1);
  // Shapes and components are announced together in a single message, in the order in which the
  // file defines them.
  ASSERT_EQ(dialog_.Messages().size(), 1u);
  EXPECT_EQ(dialog_.Last().text,
            "Shape(s) added to import.shp\nTestBattery\nTestResistor\nTestGround\n\n"
            "Component(s) added to import.cmp\nTestBattery\nTestResistor\nTestGround\n\n");
  EXPECT_TRUE(std::filesystem::exists(folder_.Path("Import.shp")));
  EXPECT_TRUE(std::filesystem::exists(folder_.Path("Import.cmp")));

  // The libraries filled by the first load are still in memory, so the definitions are found there
  // and not added again.
  CircuitDocument again;
  ASSERT_EQ(ReadCircuitFile(again, Fixture("embedded.cir"), 0), 0);
  EXPECT_EQ(dialog_.Messages().size(), 1u) << "loading again adds nothing";

  // Frees the loaded libraries so that the next load has to find the definitions in the import
  // files on disk. The parts of document and again still point at freed entries from here on, so
  // only fresh is examined.
  FreeComponentFiles();
  FreeShapeLibraries();
  CircuitDocument fresh;
  ASSERT_EQ(ReadCircuitFile(fresh, Fixture("embedded.cir"), 0), 0);
  EXPECT_EQ(dialog_.Messages().size(), 1u) << "the import libraries written last time hold them";
  EXPECT_EQ(fresh.objects.Head()->component->name.View(), "TestBattery");
}

TEST_F(EmbeddedDefinitionsTest, SavedFilesCarryTheDefinitionsTheyUse) {
  CircuitDocument document;
  CircuitViewState view;
  ASSERT_EQ(ReadCircuitFile(document, view, Fixture("embedded.cir"), kLoadSilent), 0);
  ASSERT_EQ(SaveCircuitFile(document, view, folder_.Path("copy.cir")), 0);
  const std::string saved = ReadText(folder_.Path("copy.cir"));
  // Compares several consecutive lines at once, so the order of the keys and the odd spacing are
  // part of what is checked.
  EXPECT_NE(saved.find("[shapedef]\nName=TestGround\nPolyClosed=3 ,Solid\nPolyLine=-8,0\nPolyLine=8,0\nPolyLine=0,8\n"
                       "Line=0,0,0,-8\n"),
            std::string::npos);
  EXPECT_NE(saved.find("Text=\"R\",4,-16,12,-8 , -11,1,\"Arial\"\n"), std::string::npos);
  EXPECT_NE(saved.find("[compdef]\nName=TestResistor\nDefinition=Resistor\nShape=TestResistor\nMask=4096\n"
                       "Label Offset=0,-12,0,8\nPinCnt=2\nPin=\"Plus\",0,0\nPin=\"Minus\",4,0\n"),
            std::string::npos);
  // The inner search finds the first definition and the outer one starts a character after it, so
  // a result other than npos would be a second copy.
  EXPECT_EQ(saved.find("[compdef]\nName=TestResistor", saved.find("[compdef]\nName=TestResistor") + 1),
            std::string::npos)
      << "an entry shared by parts is written once";
  // Files of version 6.00 carry no definitions; whoever opens one needs the libraries.
  ASSERT_EQ(SaveCircuitFileQV6(document, view, folder_.Path("six.cir")), 0);
  const std::string six = ReadText(folder_.Path("six.cir"));
  EXPECT_EQ(six.find("shapedef"), std::string::npos);
  EXPECT_EQ(six.find("compdef"), std::string::npos);
}

}  // namespace

namespace {

TEST_F(CircuitFileTest, AnalysisStateOfTheRichFile) {
  CircuitDocument document;
  ASSERT_EQ(ReadCircuitFile(document, Fixture("rich.cir"), kLoadSilent), 0);
  // Analysis kinds are indexed 0 for transient, 1 for AC and 2 for DC throughout these tests.
  const AnalysisState& analysis = document.analysis;
  EXPECT_EQ(analysis.kinds[0].limits.texts[0], "1u");
  ASSERT_EQ(analysis.kinds[0].curveRows.size(), 1u);
  EXPECT_EQ(analysis.kinds[0].curveRows[0].yExpression, "v(1)");
  EXPECT_EQ(analysis.kinds[0].curveRows[0].aliasId, 1);
  // One number holds the on flag together with the distribution in its low bits: 1 is Normal, and
  // 2 is Linear in the section rules test.
  EXPECT_EQ(analysis.kinds[0].monteCarlo, kMonteCarloOn | 1);
  EXPECT_EQ(analysis.kinds[1].monteCarlo, 1) << "a kind without distribution gets Normal";
  const StepSlot& slot = analysis.kinds[0].stepSlots[0];
  EXPECT_EQ(slot.flags, kStepEnabled | kStepComponent | kStepLinear);
  EXPECT_EQ(slot.name, "R1");
  EXPECT_EQ(analysis.dsp[0].max, "1u");
  EXPECT_EQ(analysis.transferFunction.outputs[0], "v(1)");
  EXPECT_EQ(analysis.transferFunction.inputSource, "V1");
  EXPECT_EQ(analysis.sensitivity.outputs[1], "i(R1)");
  EXPECT_EQ(analysis.sensitivity.paramType, kStepModel);
  EXPECT_EQ(analysis.sensitivity.multiple, 0);
  EXPECT_EQ(analysis.plots[0].title, "Step response");
  EXPECT_EQ(analysis.plots[0].gridPattern, 2);
  EXPECT_EQ(analysis.window.numOutHeaders[0], "Left side");
  EXPECT_EQ(analysis.window.trackerMouse, 0);
  EXPECT_EQ(analysis.window.thumbNail.right, 300);
  EXPECT_EQ(analysis.window.reduceSave[2], 2);
  EXPECT_EQ(analysis.window.printPreviewArea[1][3], 1.0);
  EXPECT_EQ(document.analysisDependents.sections.size(), 2u) << "its Tools and AObject sections";
}

TEST_F(CircuitFileTest, AnalysisSectionRules) {
  std::string text(kSmallHeader);
  // Keys belong to the kind named by the Analysis line before them, so the first YExp has no owner
  // and is dropped. Sections that name an unknown analysis are skipped without failing the load.
  text +=
      "[WaveForm]\nYExp=lost\nAnalysis=AC\nYExp=v(2)\nVFmtY=5.4\n"
      "[WaveForm]\nAnalysis=TF\nYExp=nothing\n"
      "[Monte Carlo Options]\nAnalysis=Transient\nStatus=On\nDistribution=Linear\n"
      "[Monte Carlo Options]\nAnalysis=Transient\nStatus=Off\n"
      "[Stepping]\nAnalysis=DC\nIndex=25\nMethod=List\nStatus=On\nName=X\n"
      "[Limits]\nAnalysis=Nonsense\nTRange=9\n";
  CircuitDocument document;
  CircuitViewState view;
  ASSERT_EQ(ReadCircuitFile(document, view, WriteCircuit(Path("analysis.cir"), text), kLoadSilent), 0);
  const AnalysisState& analysis = document.analysis;
  ASSERT_EQ(analysis.kinds[1].curveRows.size(), 1u) << "keys before Analysis and an Analysis of no kind add nothing";
  EXPECT_EQ(analysis.kinds[1].curveRows[0].yExpression, "v(2)");
  // The old form 5.4 keeps just its second number in memory, and the 5.20 writer puts the old form
  // back, as the search in the saved text below shows.
  EXPECT_EQ(analysis.kinds[1].curveRows[0].valueFormatY, "4") << "the old form 5.4";
  EXPECT_EQ(analysis.kinds[0].monteCarlo & kMonteCarloOn, 0) << "Status=Off clears the bit";
  // The second Monte Carlo section switches the analysis off but leaves the distribution from the
  // first one, so the low bits still read 2.
  EXPECT_EQ(analysis.kinds[0].monteCarlo & 3, 2);
  EXPECT_EQ(analysis.kinds[2].stepSlots[0].name, "X") << "an Index outside 1..20 is the first slot";
  // The section names no parameter type, and the slot is taken to step a component.
  EXPECT_EQ(analysis.kinds[2].stepSlots[0].flags, kStepList | kStepComponent | kStepEnabled);
  EXPECT_TRUE(analysis.kinds[0].limits.texts[0].empty());

  ASSERT_EQ(SaveCircuitFileQV5Ver2(document, view, Path("old.cir")), 0);
  const std::string old = ReadText(Path("old.cir"));
  EXPECT_NE(old.find("VFmtY=5.4\n"), std::string::npos);
  // The slot was read with Index=25, stored as the first slot and so is written back as Index=1.
  EXPECT_NE(old.find("[Stepping]\nIndex=1\nStatus=On\nMethod=List\nParameter Type=Component\nName=X\n"), std::string::npos)
      << "5.20 writes the busiest kind without Analysis";
  EXPECT_EQ(old.find("[TF]"), std::string::npos);

  CircuitDocument skipped;
  // Skipping the analysis is not an error: the load returns 0 and the curve rows stay empty.
  ASSERT_EQ(ReadCircuitFile(skipped, Path("analysis.cir"), kLoadSilent | kLoadSkipAnalysis), 0);
  EXPECT_TRUE(skipped.analysis.kinds[1].curveRows.empty());
}

// Curve rows and performance plots are read from different sections, so each width is tried in
// both. The accepted range is 1 to 255, and anything else becomes 1 instead of the nearest limit:
// 256 gives 1, not 255.
TEST_F(CircuitFileTest, CurveLineWidthsOutsideTheirRangeAreOneInEveryPlotSection) {
  struct Case {
    const char* text;
    int width;
  };
  // 99999999999 does not fit a 32-bit integer and "wide" is no number at all; neither may wrap
  // round or leave the field unset.
  const Case cases[] = {{"3", 3}, {"255", 255}, {"256", 1}, {"0", 1}, {"-2", 1}, {"99999999999", 1}, {"wide", 1}};
  for (const Case& c : cases) {
    const std::string text = std::string(kSmallHeader) + "[WaveForm]\nAnalysis=AC\nLWdth=" + c.text + "\n";
    CircuitDocument document;
    ASSERT_EQ(ReadCircuitFile(document, WriteCircuit(Path("width.cir"), text), kLoadSilent), 0);
    ASSERT_EQ(document.analysis.kinds[1].curveRows.size(), 1u);
    EXPECT_EQ(document.analysis.kinds[1].curveRows[0].lineWidth, c.width) << c.text;

    // The waveform section has no Analysis key of its own; it belongs to the Performance section
    // before it, which supplies the window it is stored in.
    const std::string plot = std::string(kSmallHeader) +
                             "[Performance]\nAnalysis=Transient\n[Performance WaveForm]\n"
                             "PMExpression=Peak_Y(v(1),1,1)\nLWdth=" + c.text + "\n";
    CircuitDocument performance;
    ASSERT_EQ(ReadCircuitFile(performance, WriteCircuit(Path("plot.cir"), plot), kLoadSilent), 0);
    ASSERT_EQ(performance.performanceWindows.performance[0].size(), 1u);
    ASSERT_EQ(performance.performanceWindows.performance[0][0].waveforms.size(), 1u);
    EXPECT_EQ(performance.performanceWindows.performance[0][0].waveforms[0].lineWidth, c.width) << c.text;
  }
}

TEST_F(CircuitFileTest, SensitivitySectionRules) {
  std::string text(kSmallHeader);
  text += "[SENS]\n";
  // Twelve Output lines are two more than the settings hold. The extra ones must be dropped
  // without overwriting an earlier output.
  for (int i = 1; i <= 12; ++i) text += "Output=v(" + std::to_string(i) + ")\n";
  text += "Multiple=TRUE\nParameter Type=Nonsense\nColour=3\n";
  CircuitDocument document;
  CircuitViewState view;
  // Starts from a type other than none, so that the check for 0 below proves that an unknown word
  // resets the field and does not merely leave it alone.
  document.analysis.sensitivity.paramType = kStepModel;
  ASSERT_EQ(ReadCircuitFile(document, view, WriteCircuit(Path("sens.cir"), text), kLoadSilent), 0);
  const SensitivitySettings& sens = document.analysis.sensitivity;
  EXPECT_EQ(sens.outputs.front(), "v(1)");
  EXPECT_EQ(sens.outputs.back(), "v(10)") << "ten outputs; the eleventh and twelfth are dropped";
  EXPECT_EQ(sens.multiple, 1) << "TRUE without regard to case";
  EXPECT_EQ(sens.paramType, 0) << "an unknown type reads as none";

  // The empty entry in the middle is not written, so the two outputs follow each other in the file
  // and the gap does not survive a save.
  document.analysis.sensitivity.outputs = {"V(OUT)", "", "I(R1)"};
  document.analysis.sensitivity.paramType = kStepSymbolic;
  ASSERT_EQ(SaveCircuitFile(document, view, Path("sens.cir")), 0);
  const std::string written = ReadText(Path("sens.cir"));
  EXPECT_NE(written.find("[SENS]\nOutput=V(OUT)\nOutput=I(R1)\nMultiple=True\nParameter Type=Symbolic\n"),
            std::string::npos)
      << written;
  ASSERT_EQ(SaveCircuitFileQV5Ver2(document, view, Path("old.cir")), 0);
  EXPECT_EQ(ReadText(Path("old.cir")).find("[SENS]"), std::string::npos) << "5.20 files have no SENS section";
}

TEST_F(CircuitFileTest, OptimizeSectionsOfTheRichFile) {
  CircuitDocument document;
  ASSERT_EQ(ReadCircuitFile(document, Fixture("rich.cir"), kLoadSilent), 0);
  EXPECT_EQ(document.analysis.optimizerFormat.SpecText(), "4E");
  const OptimizerSettings& transient = document.analysis.optimizer[0];
  EXPECT_EQ(transient.findText[0], "R1");
  EXPECT_EQ(transient.highText[0], "10k");
  // A found item can be a whole model description with blanks and parentheses, so the value has to
  // be taken as the rest of the line.
  EXPECT_EQ(transient.findText[2], "*DEC D DMOD(RS)");
  EXPECT_EQ(transient.constraintText[1], "v(1)>0");
  // Criteria are stored at the index given in the key. Index 5 therefore makes six entries, and
  // those not mentioned in the file keep the kind None.
  ASSERT_EQ(transient.criteria.size(), 6u) << "That[5] grows the list";
  EXPECT_EQ(transient.criteria[0].kind, kCriterionEquates);
  EXPECT_EQ(transient.criteria[0].toText, "2.5");
  EXPECT_EQ(transient.criteria[3].kind, kCriterionNone) << "a function without That stays None";
  EXPECT_EQ(transient.criteria[3].functionText, "Peak_Y(v(1),1,1)");
  EXPECT_EQ(transient.criteria[5].kind, kCriterionMaximizes);
  EXPECT_EQ(transient.method, kSteppingPowell);
  EXPECT_EQ(document.analysis.optimizer[1].method, kStandardPowell);
}

TEST_F(CircuitFileTest, OptimizeSectionRules) {
  std::string text(kSmallHeader);
  // Traces the limits of the indexed keys. To[999] extends the criteria to 1000 entries and
  // Function[1000] is refused. Find[0] stands before its Analysis line and Low[-1] is negative, so
  // neither is stored. An unknown analysis in the second section must not disturb the AC settings
  // already read or the DC section that follows.
  text +=
      "[Optimize]\nFind[0]=before the analysis\nAnalysis=AC\nFind[3]=C1\nFind[4]=beyond\nLow[-1]=x\n"
      "That[1]=Maximizes\nThat[1]=Sideways\nTo[999]=1\nFunction[1000]=refused\nMethod=Stepping_Powel\n"
      "[Optimize]\nAnalysis=Nonsense\nFind[0]=lost\n[Optimize]\nAnalysis=DC\nThat[0]=Equates\nThat[0]=None\n";
  CircuitDocument document;
  CircuitViewState view;
  ASSERT_EQ(ReadCircuitFile(document, view, WriteCircuit(Path("opt.cir"), text), kLoadSilent), 0);
  const OptimizerSettings& ac = document.analysis.optimizer[1];
  EXPECT_EQ(document.analysis.optimizer[0].findText[0], "") << "keys before Analysis are ignored";
  EXPECT_EQ(ac.findText[0], "") << "an unknown analysis ends its own section only";
  EXPECT_EQ(ac.findText[3], "C1");
  // That[1] is given twice. The first word sets the kind and the second is not known, so the first
  // one stands.
  EXPECT_EQ(ac.criteria[1].kind, kCriterionMaximizes) << "an unknown word leaves the kind";
  EXPECT_EQ(ac.criteria.size(), 1000u) << "indexes 0..999 only";
  EXPECT_EQ(ac.method, kSteppingPowell) << "the misspelt method name of older files";
  // None is a known word, unlike Sideways above, and does replace the Equates set just before it.
  EXPECT_EQ(document.analysis.optimizer[2].criteria[0].kind, kCriterionNone);

  ASSERT_EQ(SaveCircuitFileQV6(document, view, Path("old.cir")), 0);
  EXPECT_EQ(ReadText(Path("old.cir")).find("[Optimize]"), std::string::npos) << "6.00 files have no Optimize section";
}

TEST_F(CircuitFileTest, RenamingReachesTheAnalysisState) {
  CircuitDocument document;
  ASSERT_EQ(ReadCircuitFile(document, Fixture("rich.cir"), kLoadSilent), 0);
  // The renaming numbers the parts afresh, so V7 becomes V1 again. The expression, the DC limit
  // and the step slot set next refer to V7 and show which references follow the part.
  SetPartAttribute(&document, *document.objects.Head(), kAttrPart, "V7");
  document.analysis.kinds[0].curveRows[0].yExpression = "I(V7)";
  document.analysis.LimitText(2, "I1") = "V7";
  document.analysis.kinds[0].stepSlots[1].name = "V7";
  // A model slot's name happens to read like a part name here but means a model, so renaming it
  // would make the slot step something else.
  document.analysis.kinds[0].stepSlots[1].flags = kStepModel | kStepLinear;
  RenameComponents(document);
  EXPECT_EQ(document.analysis.kinds[0].curveRows[0].yExpression, "I(V1)");
  EXPECT_EQ(document.analysis.LimitText(2, "I1"), "V1");
  EXPECT_EQ(document.analysis.kinds[0].stepSlots[1].name, "V7") << "only Component slots follow the parts";
}

}  // namespace

namespace {

TEST_F(CircuitFileTest, TextAreaOfACrLfFileKeepsItsBytes) {
  // Len counts bytes including the carriage returns: ".A 1" with its line end is 6, and the byte
  // 0xfe, ".B 2" and its line end are 7, together 13. If line ends were translated before
  // counting, the reader would run into the next section. The hex escape ends at the dot, which is
  // not a hex digit.
  const std::string text =
      "[Main]\r\nFileType=CIR\r\nVersion=7.00\r\n[Text Area]\r\nLen=13\r\n.A 1\r\n\xfe.B 2\r\n\r\n[Printer]\r\nT.AutoTile=Yes\r\n";
  CircuitDocument document;
  ASSERT_EQ(ReadCircuitFile(document, WriteCircuit(Path("crlf.cir"), text), kLoadSilent), 0);
  EXPECT_EQ(document.textArea, ".A 1\r\n\xfe.B 2\r\n");
  EXPECT_EQ(document.printAutoTile[0], 1) << "the section after the text is read";
}

TEST_F(CircuitFileTest, WrittenNamesAndStyles) {
  std::string text(kSmallHeader);
  text +=
      "[Comp]\nName=Resistor\nGrid=10,10\n[Attr]\nONV=0,0,Odd,x\n"
      "[Object]\nObject=Line\nStyle=Weight2\nGrids=1,1,5,5\nColor=9\n"
      "[Object]\nObject=Rectangle\nGrids=1,1,5,5\nColor=9\n";
  CircuitDocument document;
  CircuitViewState view;
  ASSERT_EQ(ReadCircuitFile(document, view, WriteCircuit(Path("names.cir"), text), kLoadSilent | kLoadNoRenumber), 0);
  // An ONV line separates its fields by commas and its key by an equals sign. Either character in
  // a user name would shift the fields when the line is read, so the writer removes them and A,b=c
  // is stored as Abc.
  FindPartAttribute(document.objects.Head(), "Odd")->userName = "A,b=c";
  ASSERT_EQ(SaveCircuitFileQV5Ver2(document, view, Path("five.cir")), 0);
  const std::string five = ReadText(Path("five.cir"));
  EXPECT_NE(five.find("ONV=0,0,Abc,x\n"), std::string::npos) << "commas and equals signs leave a user name";
  EXPECT_EQ(five.find("CFill"), std::string::npos) << "no fill, no CFill";
  // In 5.20 files a style word decides whether a line colour or a fill is present. The line names
  // no Border yet keeps colour 9, as a line has nothing else to show, while the rectangle has just
  // its fill.
  const std::string old =
      "[Main]\nFileType=CIR\nVersion=5.20\n"
      "[Object]\nObject=Line\nStyle=Weight2\nGrids=1,1,5,5\nColor=9\n"
      "[Object]\nObject=Rectangle\nStyle=Fill\nGrids=1,1,5,5\nCFill=3\n";
  CircuitDocument back;
  ASSERT_EQ(ReadCircuitFile(back, WriteCircuit(Path("old.cir"), old), kLoadSilent | kLoadNoRenumber), 0);
  const CircuitObject& line = *back.objects.Head();
  const CircuitObject& rectangle = *line.next;
  EXPECT_EQ(line.style.colour, 9) << "a Line keeps its colour without Border";
  EXPECT_EQ(line.style.weight, 2);
  EXPECT_EQ(line.style.fillColour, kNoColour);
  EXPECT_EQ(rectangle.style.colour, kNoColour) << "a rectangle without Border has none";
  EXPECT_EQ(rectangle.style.fillColour, 3);
  // The fill and border words are turned into colours on loading, so the remaining style word
  // holds the object kind alone.
  EXPECT_EQ(rectangle.styleWord, kObjectRectangle) << "Fill and Border bits are cleared";
}

}  // namespace

namespace {

// The resolver is a plain function without captured state, so the test hands it the folder through
// this variable, which must be set before a file is loaded.
std::string macroFolder;

std::string ResolveInMacroFolder(std::string_view name) { return macroFolder + "/" + std::string(name) + ".MAC"; }

TEST_F(CircuitFileTest, OldMacroValuesBecomeParameters) {
  AddEntry(0, "AMP", 22, {{0, 0}, {4, 0}});
  macroFolder = Path("");
  // Removes the last character of the folder path, since the resolver puts its own slash before
  // the file name.
  macroFolder.pop_back();
  SetMacroFileResolver(ResolveInMacroFolder);
  // Len=40 is the exact size of the text: 12 bytes for the comment line, 20 for the first
  // parameter line and 8 for the continuation line. Changing the text means changing the number.
  // The declaration gives the order GAIN, R, by which the values are assigned.
  WriteCircuit(Path("AMP.MAC"), std::string(kSmallHeader) +
                                    "[Text Area]\nLen=40\n* amplifier\n.PARAMETERS(GAIN=1,\n+ R=1k)\n");
  // The part's VALUE holds the macro name and its arguments, with the closing parenthesis missing.
  // The loader still takes 1 for GAIN and 2 for R, in the order of the declaration, and replaces
  // VALUE by FILE and one attribute for each parameter.
  const std::string old =
      "[Main]\nFileType=CIR\nVersion=6.00\n[Comp]\nName=AMP\nGrid=10,10\n"
      "[Attr]\nONV=0,0,PART,X1\nStyle=8192\n[Attr]\nONV=0,12,VALUE,AMP(1,2\nStyle=8192\n";
  CircuitDocument document;
  CircuitViewState view;
  ASSERT_EQ(ReadCircuitFile(document, view, WriteCircuit(Path("uses.cir"), old), kLoadSilent | kLoadNoRenumber), 0);
  const CircuitObject& part = *document.objects.Head();
  EXPECT_EQ(FindPartAttribute(&part, kAttrValue), nullptr);
  EXPECT_EQ(GetPartAttribute(&part, kAttrFile), "AMP");
  // 0x2000 is the 8192 of the VALUE line's style, so the new FILE attribute keeps the flags of the
  // one it replaces. The parameters get none.
  EXPECT_EQ(FindPartAttribute(&part, kAttrFile)->flags, 0x2000);
  EXPECT_EQ(GetPartAttribute(&part, "Param:GAIN"), "1");
  EXPECT_EQ(GetPartAttribute(&part, "Param:R"), "2");
  EXPECT_EQ(FindPartAttribute(&part, "Param:R")->flags, 0);
  EXPECT_EQ(FindPartAttribute(&part, kAttrFile)->next, FindPartAttribute(&part, "Param:GAIN"));
  // The older format has no parameter attributes, so its writer puts the values back into VALUE,
  // now with the parenthesis closed.
  ASSERT_EQ(SaveCircuitFileQV6(document, view, Path("back.cir")), 0);
  const std::string back = ReadText(Path("back.cir"));
  EXPECT_NE(back.find("ONV=0,12,VALUE,AMP(1,2)\n"), std::string::npos);
  EXPECT_EQ(back.find("Param:"), std::string::npos);
  ASSERT_EQ(SaveCircuitFile(document, view, Path("seven.cir")), 0);
  EXPECT_NE(ReadText(Path("seven.cir")).find("ONV=0,12,FILE,AMP\n"), std::string::npos);
  // Removing the resolver serves the next load, which must find no declaration, and also keeps
  // later tests from looking in this test's folder.
  SetMacroFileResolver(nullptr);
  CircuitDocument unresolved;
  ASSERT_EQ(ReadCircuitFile(unresolved, Path("uses.cir"), kLoadSilent | kLoadNoRenumber), 0);
  EXPECT_EQ(GetPartAttribute(unresolved.objects.Head(), kAttrValue), "AMP(1,2")
      << "without a declaration the arguments stay in VALUE";
}

}  // namespace

namespace {

TEST_F(CircuitFileTest, OldFilesAnalysisFixUps) {
  // Older files give no grid step for a linear axis, so the loader derives one from the range. In
  // the first waveform X is linear from 0 to 10 and gets 10 / 5 = 2. The rows also receive alias
  // numbers, counted from 1.
  const std::string six =
      "[Main]\nFileType=CIR\nVersion=6.00\n"
      "[WaveForm]\nAnalysis=Transient\nOptions=LINEARX\nXRng=10,0\nYRng=5,0\n"
      "[WaveForm]\nAnalysis=Transient\nOptions=LINEARY\nYRng=Auto\nRange Grid Y=7\n";
  CircuitDocument document;
  ASSERT_EQ(ReadCircuitFile(document, WriteCircuit(Path("six.cir"), six), kLoadSilent), 0);
  const std::vector<CurveRow>& rows = document.analysis.kinds[0].curveRows;
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].aliasId, 1);
  EXPECT_EQ(rows[1].aliasId, 2);
  EXPECT_EQ(rows[0].rangeGridX, "2") << "|10 - 0| over 5 grid divisions";
  EXPECT_TRUE(rows[0].rangeGridY.empty()) << "Y is not linear";
  EXPECT_EQ(rows[1].rangeGridY, "7") << "an Auto range leaves the grid step";

  CircuitDocument fromFive;
  CircuitViewState fromFiveView;
  // A 5.20 file stores stepping once without naming an analysis. The writer picks the kind with
  // steps in use, here AC, and the reader copies the slots to all three kinds.
  fromFive.analysis.kinds[1].stepSlots[0].name = "R1";
  fromFive.analysis.kinds[1].stepSlots[0].flags |= kStepEnabled;
  ASSERT_EQ(SaveCircuitFileQV5Ver2(fromFive, fromFiveView, Path("five.cir")), 0);
  CircuitDocument back;
  ASSERT_EQ(ReadCircuitFile(back, Path("five.cir"), kLoadSilent), 0);
  for (int kind = 0; kind < 3; ++kind) {
    EXPECT_EQ(back.analysis.kinds[static_cast<std::size_t>(kind)].stepSlots[0].name, "R1") << kind;
  }
}

}  // namespace

namespace {

// The oldest layout written here has no keys: values stand on lines in a fixed order under marker
// lines. One misplaced line would shift everything after it, so the test compares the documents
// closely and then damages single places of the text.
TEST_F(CircuitFileTest, OldLineLayoutRoundTrip) {
  CircuitDocument document;
  CircuitViewState view;
  ASSERT_EQ(ReadCircuitFile(document, view, Fixture("rich.cir"), kLoadSilent), 0);
  // This layout stores 16 colours. 37 is 2 x 16 + 5, so it comes back as 5.
  document.objects.Head()->style.colour = 37;
  ASSERT_EQ(SaveCircuitFileQV5Ver1(document, view, Path("v1.cir")), 0);
  const std::string text = ReadText(Path("v1.cir"));
  // The 37 characters cover the version, program and maker lines, the empty line and the first
  // three characters of the first marker: 5 + 10 + 18 + 1 + 3.
  EXPECT_EQ(text.substr(0, 37), "5.03\nQuarvel V\nBrennick Software\n\n:**");
  EXPECT_NE(text.find(":**** components ****\n8\n"), std::string::npos);
  EXPECT_NE(text.find(":**** transient analysis monitor ****\n"), std::string::npos);
  EXPECT_NE(text.find(":**** analysis elements ****\n0\n"), std::string::npos);

  CircuitDocument back;
  CircuitViewState backView;
  ASSERT_EQ(ReadCircuitFile(back, backView, Path("v1.cir"), kLoadSilent | kLoadNoRenumber), 0);
  // Version 5.03 has 5 in the upper 16 bits and 3 in the lower ones.
  EXPECT_EQ(back.fileVersion, 0x50003);
  ASSERT_EQ(back.objects.Count(), document.objects.Count());
  for (const CircuitObject *a = document.objects.Head(), *b = back.objects.Head(); a; a = a->next, b = b->next) {
    EXPECT_EQ(a->kind, b->kind);
    EXPECT_EQ(a->x1, b->x1);
    EXPECT_EQ(a->y1, b->y1);
    EXPECT_EQ(a->page, b->page);
    EXPECT_EQ(a->component, b->component);
    EXPECT_EQ(a->orientation, b->orientation);
    ASSERT_EQ(a->attributes.Count(), b->attributes.Count());
    for (const Attribute *x = a->attributes.Head(), *y = b->attributes.Head(); x; x = x->next, y = y->next) {
      EXPECT_EQ(x->value.View(), y->value.View());
      EXPECT_EQ(x->offsetY, y->offsetY);
    }
  }
  EXPECT_EQ(back.objects.Head()->style.colour, 5) << "colours are folded to 0..15";
  // The rectangle is the last object but one in the fixture, with the Text object after it.
  const CircuitObject& rectangle = *back.objects.Tail()->prev;
  EXPECT_EQ(rectangle.style.weight, 2);
  EXPECT_EQ(rectangle.style.linePattern, 1);
  EXPECT_EQ(rectangle.style.fillColour, 3);
  EXPECT_EQ(back.objects.Tail()->style.linePattern, 0) << "a locked Text object is not read as dashed";
  EXPECT_EQ(back.gridTexts.Count(), 3);
  EXPECT_EQ(back.gridTexts.Head()->next->text, ".PARAM K=3\r\n.PARAM J=4");
  EXPECT_EQ(back.textArea, document.textArea);
  EXPECT_EQ(back.pages.size(), 2u);
  EXPECT_EQ(back.pages[1].name, "Page 2");
  EXPECT_EQ(back.analysis.kinds[0].curveRows.size(), 1u);
  EXPECT_EQ(back.analysis.kinds[0].curveRows[0].yExpression, "v(1)");
  EXPECT_EQ(back.analysis.kinds[0].limits.texts[0], "1u");
  EXPECT_EQ(back.analysis.kinds[0].stepSlots[0].name, "R1");
  EXPECT_EQ(back.titleBlock.shown, 1);
  EXPECT_EQ(backView.framePlacement.normal.right, 600);

  std::string damaged = text;
  // The replacement is as long as the marker, 20 characters, so nothing else in the file moves and
  // the load can fail only on the marker's wording.
  damaged.replace(damaged.find(":**** grid text ****"), 20, ":**** grid texts ***");
  CircuitDocument bad;
  EXPECT_EQ(ReadCircuitFile(bad, WriteCircuit(Path("bad.cir"), damaged), kLoadSilent), 15009) << "a marker that does not match";
  std::string noFaces = text;
  const std::string faces = ":**** fonts ****\n2\nArial\nCourier New\n";
  // Empties the face table while the fonts further on still refer to faces by number, so those
  // numbers point outside the table.
  noFaces.replace(noFaces.find(faces), faces.size(), ":**** fonts ****\n0\n");
  CircuitDocument faceless;
  EXPECT_EQ(ReadCircuitFile(faceless, WriteCircuit(Path("faces.cir"), noFaces), kLoadSilent), 15009)
      << "a face number outside the file's face table";
  std::string longText = text;
  const std::string dataMarker = ":**** text page data ****\n";
  const std::size_t fontLine = longText.find(dataMarker) + dataMarker.size();
  // This is the position where the line with the text length starts, not the length itself. A line
  // for the font stands between the marker and that line, and the number is then replaced by
  // 99999, more than the file holds.
  const std::size_t length = longText.find("\n", fontLine) + 1;
  longText.replace(length, longText.find("\n", length) - length, "99999");
  CircuitDocument truncated;
  EXPECT_EQ(ReadCircuitFile(truncated, WriteCircuit(Path("long.cir"), longText), kLoadSilent), 15009)
      << "a text length beyond the end of the file";
  CircuitDocument qv4;
  // A Quarvel IV file loaded as a macro is refused with a code of its own, unlike the general bad
  // format code expected for the wrong maker below.
  EXPECT_EQ(ReadCircuitFile(qv4, WriteCircuit(Path("qv4.cir"), "4.00\nQuarvel IV\nBrennick Software\n"),
                            kLoadSilent | kLoadAsMacro),
            13505);
  CircuitDocument wrongMaker;
  EXPECT_EQ(ReadCircuitFile(wrongMaker, WriteCircuit(Path("maker.cir"), "5.03\nQuarvel V\nSomeone\n\n"), kLoadSilent), 15009);
}

}  // namespace

namespace {

// What one analysis kind's watch list reads as from "Watch" sections.
struct WatchCase {
  const char* what;
  const char* sections;
  int kind;
  std::vector<std::string> expressions;
  int width;
};

// An expression's position in the list is its index in the file, so Expr[0] and Expr[2] make three
// entries with an empty one between. Indexes above 9999 and malformed ones are dropped, which
// keeps one line from creating a huge list. A width outside its range, such as 0 or 150, is
// replaced by 80, the same value a list has when no width is given.
const WatchCase kWatchCases[] = {
    {"expressions at their indexes, holes empty", "[Watch]\nAnalysis=AC\nExpr[0]=V(1)\nExpr[2]=V(2)\nExprPercentWidth=35\n",
     1, {"V(1)", "", "V(2)"}, 35},
    {"a width of 0 is 80", "[Watch]\nAnalysis=DC\nExprPercentWidth=0\n", 2, {}, 80},
    {"a width of 150 is 80", "[Watch]\nAnalysis=DC\nExprPercentWidth=150\n", 2, {}, 80},
    {"keys before Analysis are ignored", "[Watch]\nExpr[0]=early\nExprPercentWidth=20\nAnalysis=Transient\n", 0, {}, 80},
    {"an unknown analysis ends its section",
     "[Watch]\nAnalysis=Transient\nExpr[0]=kept\nAnalysis=Harmonic\nExpr[1]=lost\n[Watch]\nAnalysis=Transient\nExpr[2]=read\n",
     0, {"kept", "", "read"}, 80},
    {"an index past 9999 is ignored", "[Watch]\nAnalysis=Transient\nExpr[2000000000]=huge\nExpr[10000]=big\nExpr[1]=ok\n",
     0, {"", "ok"}, 80},
    {"malformed indexes are ignored", "[Watch]\nAnalysis=Transient\nExpr[-1]=minus\nExpr[x]=letter\nExpr[3=open\n", 0, {},
     80},
};

TEST_F(CircuitFileTest, WatchSectionsRead) {
  for (const WatchCase& c : kWatchCases) {
    CircuitDocument document;
    // The section appended last makes the reader leave the Watch section through a new section
    // header and not through the end of the file.
    const std::string text = std::string(kSmallHeader) + c.sections + "[DSP]\n";
    ASSERT_EQ(ReadCircuitFile(document, WriteCircuit(Path("watch.cir"), text), kLoadSilent), 0) << c.what;
    const WatchList& list = document.analysis.watch[static_cast<std::size_t>(c.kind)];
    EXPECT_EQ(list.expressions, c.expressions) << c.what;
    EXPECT_EQ(list.percentWidth, c.width) << c.what;
  }
}

// What one analysis kind's breakpoints read as from "Breakpoint" sections.
struct BreakpointCase {
  const char* what;
  const char* sections;
  int kind;
  std::vector<std::string> texts;
  std::vector<std::uint8_t> checks;
};

// Texts and checks are separate lists that are brought to one length: BP[0] with Check[3] makes
// four of each. The fourth row is the exception. Its section is cut short by an unknown analysis,
// leaving one text and no check, so code that walks both lists cannot assume equal lengths.
const BreakpointCase kBreakpointCases[] = {
    {"a check past the last text lengthens both", "[Breakpoint]\nAnalysis=AC\nBP[0]=V(1)>1\nCheck[3]=True\n", 1,
     {"V(1)>1", "", "", ""}, {0, 0, 0, 1}},
    {"a text past the last check lengthens both", "[Breakpoint]\nAnalysis=DC\nCheck[0]=true\nBP[2]=x\n", 2, {"", "", "x"},
     {1, 0, 0}},
    {"a check other than True is clear", "[Breakpoint]\nAnalysis=Transient\nBP[0]=a\nCheck[0]=Yes\n", 0, {"a"}, {0}},
    {"an unknown analysis ends its section, lengths as they were",
     "[Breakpoint]\nAnalysis=Transient\nBP[0]=a\nAnalysis=Nowhere\nBP[1]=lost\nCheck[2]=True\n", 0, {"a"}, {}},
    {"an index past 9999 is ignored", "[Breakpoint]\nAnalysis=Transient\nBP[2000000000]=x\nCheck[10000]=True\n", 0, {}, {}},
};

TEST_F(CircuitFileTest, BreakpointSectionsRead) {
  for (const BreakpointCase& c : kBreakpointCases) {
    CircuitDocument document;
    const std::string text = std::string(kSmallHeader) + c.sections + "[DSP]\n";
    ASSERT_EQ(ReadCircuitFile(document, WriteCircuit(Path("bp.cir"), text), kLoadSilent), 0) << c.what;
    const BreakpointList& list = document.analysis.breakpoints[static_cast<std::size_t>(c.kind)];
    EXPECT_EQ(list.texts, c.texts) << c.what;
    EXPECT_EQ(list.checks, c.checks) << c.what;
  }
}

TEST_F(CircuitFileTest, WatchAndBreakpointSectionsWritten) {
  CircuitDocument document;
  CircuitViewState view;
  AnalysisState& state = document.analysis;
  state.watchFormat.Set("5E");
  state.watch[0].expressions = {"V(OUT)", "", "I(R1)"};
  state.watch[2].percentWidth = 45;
  state.breakpoints[0] = {{"V(OUT)>0.5", "T>1m"}, {0, 1}};
  // Two breakpoints with empty texts and clear checks hold nothing worth saving, so no section is
  // expected for AC, and reading back gives an empty list.
  state.breakpoints[1] = {{"", ""}, {0, 0}};
  ASSERT_EQ(SaveCircuitFile(document, view, Path("new.cir")), 0);
  const std::string saved = ReadText(Path("new.cir"));
  // Empty expressions are left out but the others keep their index, so I(R1) is written as Expr[2]
  // and returns to its place. Of the checks only the set one is written. Every kind gets a Watch
  // section because of its width, even without expressions.
  EXPECT_NE(saved.find("[Watch]\nFormat=5E\n\n[Watch]\nAnalysis=Transient\nExpr[0]=V(OUT)\nExpr[2]=I(R1)\n"
                       "ExprPercentWidth=80\n\n[Watch]\nAnalysis=AC\nExprPercentWidth=80\n\n[Watch]\nAnalysis=DC\n"
                       "ExprPercentWidth=45\n\n[Breakpoint]\nAnalysis=Transient\nBP[0]=V(OUT)>0.5\nBP[1]=T>1m\n"
                       "Check[1]=True\n\n[DSP]\n"),
            std::string::npos)
      << saved;

  CircuitDocument again;
  CircuitViewState againView;
  ASSERT_EQ(ReadCircuitFile(again, againView, Path("new.cir"), kLoadSilent), 0);
  EXPECT_EQ(again.analysis.watchFormat.SpecText(), "5E");
  EXPECT_EQ(again.analysis.watch[0].expressions, state.watch[0].expressions);
  EXPECT_EQ(again.analysis.breakpoints[0].checks, (std::vector<std::uint8_t>{0, 1})) << "the unchecked one reads back unchecked";
  EXPECT_TRUE(again.analysis.breakpoints[1].texts.empty()) << "a kind without breakpoints writes no section";
  ASSERT_EQ(SaveCircuitFile(again, againView, Path("again.cir")), 0);
  // Cuts out the text from the first Watch section up to the DSP section. This relies on the
  // writer placing the Watch and Breakpoint sections together directly before DSP.
  const auto sections = [](const std::string& text) {
    const std::size_t from = text.find("[Watch]");
    return text.substr(from, text.find("[DSP]") - from);
  };
  EXPECT_EQ(sections(ReadText(Path("again.cir"))), sections(saved)) << "read back, they save as they were";

  // The list holds the two save functions themselves, which works because they share one
  // signature.
  for (const auto save : {SaveCircuitFileQV6, SaveCircuitFileQV5Ver2}) {
    ASSERT_EQ(save(document, view, Path("old.cir")), 0);
    const std::string old = ReadText(Path("old.cir"));
    EXPECT_EQ(old.find("[Watch]"), std::string::npos) << "files before 7.00 have no Watch section";
    EXPECT_EQ(old.find("[Breakpoint]"), std::string::npos) << "nor a Breakpoint section";
  }
}

}  // namespace

namespace {

// The plot objects after "Analysis" are written as kept; files of version
// 5.20 leave the polygons out, which that version does not know.
TEST_F(CircuitFileTest, FilesOfVersion520LeaveOutPlotPolygons) {
  CircuitDocument document;
  CircuitViewState view;
  // The plot objects are kept as unparsed lines under their section name. The polygon comes first,
  // so leaving it out must remove its whole section and still keep the line object that follows.
  document.analysisDependents.sections = {{"[AObject]", {"Analysis=Transient", "Object=Poly", "First=No", "Pos=MIN,MAX"}},
                                          {"[AObject]", {"Analysis=Transient", "Object=Line", "Pos=1,2,3,4"}}};
  ASSERT_EQ(SaveCircuitFile(document, view, Path("seven.cir")), 0);
  ASSERT_EQ(SaveCircuitFileQV5Ver2(document, view, Path("five.cir")), 0);
  const std::string seven = ReadText(Path("seven.cir"));
  const std::string five = ReadText(Path("five.cir"));
  EXPECT_NE(seven.find("[AObject]\nAnalysis=Transient\nObject=Poly\n"), std::string::npos);
  EXPECT_EQ(five.find("Object=Poly"), std::string::npos);
  EXPECT_NE(five.find("[AObject]\nAnalysis=Transient\nObject=Line\nPos=1,2,3,4\n"), std::string::npos);
}

}  // namespace
