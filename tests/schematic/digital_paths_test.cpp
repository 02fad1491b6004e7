// The digital path window without its widgets: the paths traced through the
// gates of real circuits prepared by the netlist build, their delay sums, the
// lines of the list in a fixed-width measure, the marks of a selected path,
// and the printout.

#include "schematic/digital_path_view.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "circuit/attribute_kind.h"
#include "circuit/component_file.h"
#include "circuit/component_library_file.h"
#include "circuit/part_attributes.h"
#include "circuit/shape_file.h"
#include "core/program_folders.h"
#include "core/status_codes.h"
#include "core/text_metrics.h"
#include "engine/digital/digital_circuit.h"
#include "schematic/cir_draw.h"
#include "shell/frame_state.h"
#include "shell/recording_draw_context.h"
#include "tests/shell/batch_run_fixture.h"
#include "tests/shell/fake_printer.h"

namespace {

// A part of a drawn test circuit: component, grid point, turn, attributes.
struct Drawn {
  std::string component;
  int x = 0, y = 0, rot = 0;
  std::vector<std::pair<std::string, std::string>> attributes;
};

// Writes parts, then wires, then the text area. An [Attr] section does not name its part, so the
// attributes follow their [Comp] directly. Rot appears for turned parts only, and Len is counted
// from the model text itself.
std::string CircuitText(const std::vector<Drawn>& parts, const std::vector<std::string>& wires,
                        const std::string& models) {
  std::string text = "[Main]\nFileType=CIR\nVersion=7.00\n\n";
  for (const Drawn& part : parts) {
    text += "[Comp]\nName=" + part.component + "\nGrid=" + std::to_string(part.x) + "," + std::to_string(part.y) + "\n";
    if (part.rot != 0) text += "Rot=" + std::to_string(part.rot) + "\n";
    text += "\n";
    for (const auto& [name, value] : part.attributes) text += "[Attr]\nONV=0,-16," + name + "," + value + "\nStyle=8192\n\n";
  }
  for (const std::string& wire : wires) text += "[Wire]\nGrids=" + wire + "\n\n";
  return text + "[Text Area]\nLen=" + std::to_string(models.size()) + "\n" + models + "\n";
}

// PART is the name by which Part() finds the gate and PathNames() reports it; TIMING MODEL picks
// one of the models in kModels.
Drawn Gate(const std::string& component, const std::string& name, int x, int y, const std::string& model) {
  return {component, x, y, 0, {{"PART", name}, {"TIMING MODEL", model}}};
}
// The wires of the drawn circuits leave from the switch's own grid point, 8,10.
Drawn Switch(const std::string& name, int x, int y) { return {"Digital_Switch", x, y, 2, {{"PART", name}}}; }

// Rise and fall times differ within each model, so taking the wrong edge at a gate can change a
// sum.
const std::string kModels =
    ".MODEL D_INV UGATE (TPLHTY=10N TPHLTY=4N)\n.MODEL D_AND UGATE (TPLHTY=7N TPHLTY=3N)\n"
    ".MODEL D_SLOW UGATE (TPLHTY=1U TPHLTY=1.5U)\n";

// Loads a circuit into view, lets DigitalPathView trace it and reads back its paths and lines. One
// of the Open helpers has to run before Trace, which looks its parts up in the loaded circuit.
class DigitalPathsTest : public BatchRunFixture {
 protected:
  void SetUp() override {
    BatchRunFixture::SetUp();
    BatchMode = 0;
    LoadProgramLibraries();
    // Comes before the two folder lists are set, so that it cannot undo them.
    ResetFolderPaths();
    SetFolderList(kDataFolders, folder.Path("data/"));
    SetFolderList(kLibraryFolders, QUARVEL_PROGRAM_DIR "/library/");
    view.SetMeasureContext(&measure);
    layout.clientRight = 600;
    layout.scrollBarWidth = 16;
  }
  void TearDown() override {
    // The window goes first, while the components and shapes its circuit uses are still loaded.
    window.reset();
    FreeComponentFiles();
    FreeShapeLibraries();
    BatchRunFixture::TearDown();
  }
  // A failed ASSERT_EQ leaves this helper only; the calling test runs on.
  void Open(const std::string& path) { ASSERT_EQ(view.ReadFile(path), 0) << path; }
  void OpenExample() { Open(std::string(QUARVEL_SOURCE_DIR) + "/examples/digital_paths.cir"); }
  void OpenText(const std::string& text) {
    WriteText("data/paths.cir", text);
    Open(folder.Path("data/paths.cir"));
  }
  // Yields the first match, or nullptr for an unknown name, which Trace hands on as if no gate had
  // been given.
  CircuitObject* Part(const std::string& name) {
    for (CircuitObject& object : view.Circuit().objects)
      if (object.IsPart() && GetPartAttribute(&object, kAttrPart) == name) return &object;
    return nullptr;
  }
  // Prepares the window's circuit and traces.
  void Trace(const char* from, const char* to = nullptr) {
    // A null start asks for the paths of all sources, a null end follows them as far as they go.
    // If Open refuses, the first dialog message, where there is one, goes into the failure text.
    window = DigitalPathView::Open(view, from ? Part(from) : nullptr, to ? Part(to) : nullptr);
    ASSERT_NE(window, nullptr) << (dialog.Messages().empty() ? "" : dialog.Messages()[0].text);
    ASSERT_EQ(window->Trace(measurer, layout), 0);
  }
  // The part names of every path, one text per path.
  std::set<std::string> PathNames() const {
    // Paths hold gate numbers, and Digital.DevicePart leads from them back to the drawn parts. A
    // set hides order and duplicates, so a test about duplicates has to check the size of Paths()
    // as well.
    std::set<std::string> names;
    for (const std::vector<int>& path : window->Paths().Paths()) {
      std::string text;
      for (const int gate : path) text += std::string(GetPartAttribute(Digital.DevicePart[gate], kAttrPart)) + " ";
      names.insert(text);
    }
    return names;
  }
  std::vector<std::string> LineTexts() const {
    std::vector<std::string> texts;
    for (const PathListLine& line : window->Lines()) texts.push_back(line.text);
    return texts;
  }
  static std::string Padded(std::string text, size_t width) {
    // Taking the larger size keeps a text that is already longer than width from being cut.
    text.resize(std::max(text.size(), width), ' ');
    return text;
  }

  RecordingDrawContext measure;
  CCirDraw view;
  // Eight px a character makes the columns countable: (600 - 2 * 16) / 8 = 71 characters, less 18
  // for the two delay columns and the gap between them, leaves 53.
  FixedWidthMeasurer measurer{8, TextMetrics{}};
  PathListLayout layout;
  // Declared after view and therefore destroyed before it.
  std::unique_ptr<DigitalPathView> window;
};

TEST_F(DigitalPathsTest, PointToEndListsTheGatesWithTheirDelaySums) {
  OpenExample();
  Trace("SW1");
  // 600 px less two scroll bars and the delay columns end the path column
  // after 53 characters; padding goes one past it.
  const std::vector<std::string> lines = LineTexts();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], Padded("No.   Path", 54) + "LH-Delay  HL-Delay");
  // SW1 '0' -> U1 (inverting) '1' after 10n -> U2 '1' after 7n; from '1'
  // the falls: 4n + 3n.
  EXPECT_EQ(lines[1], Padded("0000  SW1 U1 U2 ", 54) + "     17n        7n");
  // Each line carries the index of its path; the header belongs to none and has -1.
  EXPECT_EQ(window->Lines()[0].path, -1);
  EXPECT_EQ(window->Lines()[1].path, 0);
  EXPECT_TRUE(IsDigitalPathWindowOpen());
  // Destroying the window has to clear the open flag, since Open refuses a new window while one
  // counts as open. The current circuit is given up with it.
  window.reset();
  EXPECT_FALSE(IsDigitalPathWindowOpen());
  EXPECT_EQ(CCTDraw::CurrentCircuit(), nullptr);
}

TEST_F(DigitalPathsTest, PointToPointCutsThePathsAtTheSecondGate) {
  OpenExample();
  Trace("SW1", "U1");
  ASSERT_EQ(PathNames(), (std::set<std::string>{"SW1 U1 "}));
  // The switch adds no delay. From '0' the inverter's output rises, 10n; from '1' it falls, 4n.
  // The tolerance is a thousandth of a femtosecond.
  const PathDelaySums sums = window->Paths().SumDelays(0);
  EXPECT_NEAR(sums.lowToHigh, 10e-9, 1e-18);
  EXPECT_NEAR(sums.highToLow, 4e-9, 1e-18);
  EXPECT_EQ(window->Paths().FormatPathDelays(0, layout.delayFormat), "     10n        4n");
}

TEST_F(DigitalPathsTest, EveryPathStartsAtASourceOrAStorageElement) {
  OpenExample();
  Trace(nullptr);
  // The flip-flop ends SW1's path and starts its own; the state and SW3 feed
  // only the flip-flop, so their paths hold them alone.
  const std::set<std::string> names = PathNames();
  // These checks ask whether a path is present, so further paths in the example do not fail the
  // test.
  EXPECT_TRUE(names.count("SW1 U1 U2 "));
  EXPECT_TRUE(names.count("SW2 U2 "));
  EXPECT_TRUE(names.count("ST1 "));
  EXPECT_TRUE(names.count("SW3 "));
  EXPECT_TRUE(names.count("U3 "));
}

TEST_F(DigitalPathsTest, APartThatIsNoGateListsNothing) {
  OpenExample();
  // The first wire found serves as the start. It must not stay null, because a null start traces
  // from all sources and the list would not be empty.
  CircuitObject* wire = nullptr;
  for (CircuitObject& object : view.Circuit().objects)
    if (object.IsWire() && wire == nullptr) wire = &object;
  window = DigitalPathView::Open(view, wire, nullptr);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->Trace(measurer, layout), 0);
  EXPECT_TRUE(window->Lines().empty()) << "not even the header";
}

TEST_F(DigitalPathsTest, ASecondWindowCannotOpenWhileOneIs) {
  OpenExample();
  Trace("SW1");
  // Digital and the current circuit are shared by the whole program, so a second Open yields
  // nullptr and leaves the first window as it is.
  EXPECT_EQ(DigitalPathView::Open(view, Part("SW2"), nullptr), nullptr);
  EXPECT_TRUE(IsDigitalPathWindowOpen());
}

TEST_F(DigitalPathsTest, SelectingALineMarksItsPartsAndOnlyTheWiresOfItsRoute) {
  OpenExample();
  Trace("SW1");
  window->SelectLine(1);
  std::set<std::string> marked;
  // Parts are noted by name and wires by their end points x1,y1,x2,y2, so one comparison covers
  // the whole marking and a wire too many fails it.
  for (const CircuitObject& object : view.Circuit().objects) {
    if ((object.style.state & kStatePathMarked) == 0) continue;
    if (object.IsPart())
      marked.insert(std::string(GetPartAttribute(&object, kAttrPart)));
    else
      marked.insert(std::to_string(object.x1) + "," + std::to_string(object.y1) + "," + std::to_string(object.x2) +
                    "," + std::to_string(object.y2));
  }
  EXPECT_EQ(marked, (std::set<std::string>{"SW1", "U1", "U2", "6,10,10,10", "15,10,20,10"}));
  // The header line selects nothing: the marks go.
  window->SelectLine(0);
  for (const CircuitObject& object : view.Circuit().objects) EXPECT_EQ(object.style.state & kStatePathMarked, 0);
}

// SW1 drives U1; U1 drives U2 and U3, which both drive U4; U4 feeds U1 back.
std::string ForkAndLoop() {
  // Pins as the wires meet them: an AND2 at x,y has its inputs at x,y-1 and x,y+1, an INV its
  // input at x,y, and both have the output at x+5,y. U1's output forks at 19,11; U4's runs round
  // by 40,20 and 10,20 to U1's second input at 12,12.
  return CircuitText(
      {Switch("SW1", 8, 10), Gate("AND2", "U1", 12, 11, "D_AND"), Gate("INV", "U2", 22, 7, "D_INV"),
       Gate("INV", "U3", 22, 15, "D_INV"), Gate("AND2", "U4", 32, 11, "D_AND")},
      {"8,10,12,10", "17,11,19,11", "19,11,19,7", "19,7,22,7", "19,11,19,15", "19,15,22,15", "27,7,30,7", "30,7,30,10",
       "30,10,32,10", "27,15,30,15", "30,15,30,12", "30,12,32,12", "37,11,40,11", "40,11,40,20", "40,20,10,20",
       "10,20,10,12", "10,12,12,12"},
      kModels);
}

// A gate may stand twice in a path, a fan-out branch only once. In the second path, after SW1 U1
// U2 U4 U1 the branch to U2 is used up but the one to U3 is free; U3 leads to U4, whose branch to
// U1 is used, so the path ends there.
TEST_F(DigitalPathsTest, AForkCopiesTheCommonStartAndALoopEnds) {
  OpenText(ForkAndLoop());
  Trace("SW1");
  // The loop is followed once round, up to the fan-out slot already on the
  // way; the fork at U1's output copies "SW1 U1 U2 U4 U1".
  EXPECT_EQ(PathNames(),
            (std::set<std::string>{"SW1 U1 U2 U4 U1 ", "SW1 U1 U2 U4 U1 U3 U4 ", "SW1 U1 U3 U4 U1 U2 U4 "}));
}

// Each path is cut where it first meets the second gate. For U1 the three full paths shrink to the
// same "SW1 U1 "; for U2 two of them begin with SW1 U1 U2 and become one, and the third reaches U2
// by way of U3 and U4.
TEST_F(DigitalPathsTest, PointToPointListsEachPathOnceAndDropsThoseThatMissTheGate) {
  OpenText(ForkAndLoop());
  Trace("SW1", "U1");
  EXPECT_EQ(window->Paths().Paths().size(), 1u) << "both forks cut at U1 are one path";
  // The old window has to go before the next Trace: Open runs before its result is assigned, and
  // while the old window still exists it would return nullptr.
  window.reset();
  Trace("SW1", "U2");
  EXPECT_EQ(window->Paths().Paths().size(), 2u);
  EXPECT_EQ(PathNames(), (std::set<std::string>{"SW1 U1 U2 ", "SW1 U1 U3 U4 U1 U2 "}));
  window.reset();
  Trace("SW1", "U3");
  EXPECT_EQ(PathNames(), (std::set<std::string>{"SW1 U1 U2 U4 U1 U3 ", "SW1 U1 U3 "}))
      << "the path that ends before U3 is not listed";
}

// Twelve slow inverters: the sums pass the 2.147 us that 32-bit ticks of a
// femtosecond hold.
std::string SlowChain(int gates) {
  std::vector<Drawn> parts{Switch("SW1", 8, 10)};
  std::vector<std::string> wires{"8,10,10,10"};
  for (int i = 0; i < gates; ++i) {
    // Gates stand 7 units apart and end 5 units after their start, so a wire of 2 closes each gap:
    // for i = 1, x is 17 and the wire runs from 15,10 to 17,10.
    const int x = 10 + 7 * i;
    parts.push_back(Gate("INV", "U" + std::to_string(i + 1), x, 10, "D_SLOW"));
    if (i > 0) wires.push_back(std::to_string(x - 2) + ",10," + std::to_string(x) + ",10");
  }
  return CircuitText(parts, wires, kModels);
}

// Twelve gates give 6 * 1u + 6 * 1.5u = 15u for either edge. That is 1.5e10 femtoseconds, while a
// signed 32-bit count ends near 2.1e9.
TEST_F(DigitalPathsTest, LongPathsSumWithoutOverflowAndWrapUnderTheirNumber) {
  OpenText(SlowChain(12));
  // Set before Trace, which lays out the lines: (300 - 32) / 8 gives 33 whole characters, less 18
  // for the delays.
  layout.clientRight = 300;  // a path column of 15 characters
  Trace("SW1");
  const PathDelaySums sums = window->Paths().SumDelays(0);
  // An even count of inversions: from '0' the last output ends at '0'; the
  // rise and fall delays alternate along the chain.
  EXPECT_NEAR(sums.lowToHigh, 6 * 1e-6 + 6 * 1.5e-6, 1e-12);
  EXPECT_NEAR(sums.highToLow, 6 * 1.5e-6 + 6 * 1e-6, 1e-12);
  const std::vector<PathListLine>& lines = window->Lines();
  ASSERT_GT(lines.size(), 3u);
  EXPECT_EQ(lines[1].text.substr(0, 10), "0000  SW1 ");
  EXPECT_NE(lines[1].text.find("15u"), std::string::npos) << lines[1].text;
  // Wrapped lines keep the index of their path and leave the six characters of the number blank.
  // The part names have a capital U, so a small u can only be the unit of a delay.
  for (size_t i = 2; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i].path, 0);
    EXPECT_EQ(lines[i].text.substr(0, 6), "      ") << lines[i].text;
    EXPECT_EQ(lines[i].text.find('u'), std::string::npos) << "the delays stand on the first line only";
  }
  std::string names;
  // Reads twelve characters from position 6: the nine left of the 15-character column and three
  // beyond, so that a name crossing the column's edge is read whole. Finding U12 shows that the
  // wrapping lost no tail of the path.
  for (size_t i = 1; i < lines.size(); ++i) names += lines[i].text.substr(6, 15 - 6 + 3);
  EXPECT_NE(names.find("U12"), std::string::npos);
}

TEST_F(DigitalPathsTest, EscStopsTracingAndKeepsWhatWasTraced) {
  OpenText(SlowChain(3));
  window = DigitalPathView::Open(view, nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  int polls = 0;
  // The callback answers true on its first call, as 1 > 0, and that asks for the stop. Trace
  // reports it in its status but still builds the list.
  EXPECT_EQ(window->Trace(measurer, layout, [&] { return ++polls > 0; }), status::kStoppedByUser);
  EXPECT_EQ(window->Lines().front().path, -1) << "the header and what was traced are listed";
}

// Prints made-up lists on a fake printer: log tells which pages were begun, pages holds the texts
// drawn on them.
class PathPrintTest : public ::testing::Test {
 protected:
  std::vector<std::string> List(int paths) {
    std::vector<std::string> lines{"No.   Path"};
    for (int i = 0; i < paths; ++i) lines.push_back("path " + std::to_string(i));
    return lines;
  }
  int Pages() const {
    int pages = 0;
    for (const std::string& entry : printer.log) pages += entry == "StartPage";
    return pages;
  }
  FakePrintServices printer;
  PathListPrint print{nullptr, "Path", "/work/c.cir", FontSpec{10, 0, 0, 0}};
};

// 120 dots / 10 = 12 lines, less title and header leaves ten paths, so 100 paths take 10 pages.
// Among the texts a page mark comes first, then title and header at 1 and 2, paths 0 to 9 at 3 to
// 12, and the next page's mark at 13.
TEST_F(PathPrintTest, EveryPageRepeatsItsTitleAndTheHeader) {
  // Twelve lines of 10 dots a page: the title, the header and ten paths.
  printer.page = {ScreenPixelsPerInch(), ScreenPixelsPerInch(), 1000, 130, 1000, 120};
  ASSERT_EQ(PrintPathList(List(100), print), 1);
  EXPECT_EQ(Pages(), 10);
  std::vector<std::string> texts;
  for (const DrawRecord& record : printer.pages.Records())
    if (record.primitive == "TextOut") texts.push_back(record.text);
  ASSERT_GE(texts.size(), 13u);
  EXPECT_EQ(texts[1], "Page 1   /work/c.cir");
  EXPECT_EQ(texts[2], "No.   Path");
  EXPECT_EQ(texts[3], "path 0");
  EXPECT_EQ(texts[13], "<page>");
  EXPECT_EQ(texts[14], "Page 2   /work/c.cir");
}

// 20 dots hold two lines, which the title and the header use up. With 2 - 2 = 0 paths a page the
// list would never end, so a page takes at least one path and five paths need five pages.
TEST_F(PathPrintTest, APageTooShortForThreeLinesStillPrintsOnePathAPage) {
  printer.page = {ScreenPixelsPerInch(), ScreenPixelsPerInch(), 1000, 25, 1000, 20};
  ASSERT_EQ(PrintPathList(List(5), print), 1);
  EXPECT_EQ(Pages(), 5);
}

// A header alone counts as an empty list: the result is 0 and the printer is not touched, so no
// page without paths comes out.
TEST_F(PathPrintTest, AListWithOnlyItsHeaderPrintsNothing) {
  EXPECT_EQ(PrintPathList(List(0), print), 0);
  EXPECT_TRUE(printer.log.empty());
}

}  // namespace
