// Filters built as circuits headless: the parts, texts, text area and AC
// set-up of what was built, our own AC run of it against the ideal figures,
// appending to a circuit the user has (and giving it back unchanged when that
// fails), and macros with their part in Filter.cmp.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "circuit/component_group.h"
#include "circuit/component_library_file.h"
#include "circuit/shape.h"
#include "core/format_text.h"
#include "core/program_folders.h"
#include "core/text_search.h"
#include "circuit/component_pins.h"
#include "circuit/device_kind.h"
#include "circuit/grid_text_ops.h"
#include "filter/filter_generation.h"
#include "filter/filter_macro_part.h"
#include "filter/generated_parts.h"
#include "netlist/device_line.h"
#include "tests/filter/generation_fixture.h"

namespace filter {

// A static data member needs one definition in the program. It starts empty here.
std::unique_ptr<TempFolder> GenerationFixture::folder_;

namespace {

using namespace device_kind;

// 10·log10(1/2), the level of a Butterworth filter at its corner frequency relative to the
// passband.
constexpr double kHalfPower = -3.010299956639812;

class FilterGeneration : public GenerationFixture {};

// Follows one second-order stage through everything a build leaves behind: parts, labels, model
// lines and analysis limits, and finally a run of the circuit. The sections depend on each other,
// since the models named on the parts must be those defined in the text area.
TEST_F(FilterGeneration, ButterworthSallenKeyCircuit) {
  FilterDesign d = LowPass(kButterworth, 2);
  ASSERT_EQ(Build(d), 0) << MessageText();
  CircuitDocument* c = windows.LastShown();
  ASSERT_NE(c, nullptr);
  const auto pulses = PartsOfKind(*c, kPulseSource);
  ASSERT_EQ(pulses.size(), 1u);
  EXPECT_EQ(GetPartAttribute(pulses[0], kAttrPart), "V1");
  EXPECT_EQ(GetPartAttribute(pulses[0], kAttrModel), "Step");
  const auto opamps = PartsOfKind(*c, kOpamp);
  ASSERT_EQ(opamps.size(), 1u);
  EXPECT_EQ(GetPartAttribute(opamps[0], kAttrModel), "$IDEAL");
  // Takes its argument by value, sorts that copy and returns it through the comma operator. The
  // order in which parts were placed therefore does not matter to the comparison.
  auto sorted = [](std::vector<std::string> v) { return std::sort(v.begin(), v.end()), v; };
  // These values give the 1000 Hz corner: 11310.79 · 2239480 · 100p · 10n = 2.533e-8, whose root
  // is 1.5915e-4 s, and 1/(2π · 1.5915e-4) = 1000.
  EXPECT_EQ(sorted(ValuesOfKind(*c, kResistor)), (std::vector<std::string>{"11.31079K", "2.23948MEG"}))
      << "R3 is open and R4 a wire";
  EXPECT_EQ(sorted(ValuesOfKind(*c, kCapacitor)), (std::vector<std::string>{"100P", "10N"}));
  for (const CircuitObject* r : PartsOfKind(*c, kResistor)) EXPECT_EQ(GetPartAttribute(r, kAttrModel), "RM1");
  for (const CircuitObject* k : PartsOfKind(*c, kCapacitor)) EXPECT_EQ(GetPartAttribute(k, kAttrModel), "CM1");
  std::vector<std::string> batteries;
  for (const CircuitObject* b : PartsOfKind(*c, kBattery)) {
    batteries.emplace_back(GetPartAttribute(b, kAttrPart));
    EXPECT_EQ(GetPartAttribute(b, kAttrValue), "15");
  }
  EXPECT_EQ(sorted(batteries), (std::vector<std::string>{"V2", "V3"}));
  for (const char* name : {"In", "Out", "VP", "VM"}) EXPECT_NE(FindGridText(*c, name), nullptr) << name;
  const GridText* label = TextStarting(*c, "Stage 1:");
  ASSERT_NE(label, nullptr);
  // Compared by its beginning, as more may follow. The coefficient 1.4142 is √2 in the polynomial
  // format of the design.
  EXPECT_TRUE(label->text.starts_with("Stage 1:Sallen-Key\r\nF1 = 1/(U*U+1.4142*U+1)\r\n")) << label->text;
  EXPECT_NE(TextStarting(*c, ".define LP"), nullptr);
  EXPECT_NE(TextStarting(*c, ".define U"), nullptr);
  EXPECT_NE(TextStarting(*c, "Low-Pass Butterworth Sallen-Key\r\n"), nullptr);

  // Compared as a whole, so the order of the lines, the CR LF ends and the absence of further
  // models count too. Each name matches a model attribute checked above.
  EXPECT_EQ(c->textArea,
            ".MODEL Step PUL (vzero=0 vone=1 p1=0 p2=1p p3=1m p4=1.001m p5=10m)\r\n"
            ".MODEL $IDEAL OPA (Level=1 A=1E8 RoutAC=.5m RoutDC=1m)\r\n"
            ".MODEL RM1 RES (R=1 LOT=1%)\r\n"
            ".MODEL CM1 CAP (C=1 LOT=1%)\r\n");

  AnalysisState& a = c->analysis;
  // Ranges are written with the high end first, so this sweep covers 100 Hz to 100 kHz.
  EXPECT_EQ(a.LimitText(1, "FRange"), "100000,100");
  EXPECT_EQ(a.LimitText(1, "NPts"), "500");
  const std::vector<CurveRow>& rows = a.kinds[1].curveRows;
  ASSERT_EQ(rows.size(), 2u);
  // The first curve is the circuit's output, the second the ideal response LP from the .define
  // text, so the user sees both in one plot.
  EXPECT_EQ(rows[0].yExpression, "DB(V(OUT))");
  EXPECT_EQ(rows[1].yExpression, "DB(LP)");
  for (const CurveRow& row : rows) {
    EXPECT_EQ(row.xExpression, "f");
    EXPECT_EQ(row.xRange, "100000,100");
    EXPECT_EQ(row.yRange, "AUTO");
    EXPECT_EQ(row.plotGroup, '1');
    // Masked, so the check speaks for this one bit and leaves the rest of the options free.
    EXPECT_EQ(row.options & 0x80, 0x80);
  }
  EXPECT_EQ(a.kinds[1].limits.options, 8312);
  EXPECT_EQ(a.kinds[1].limits.plusMark, 1);

  // The parts may all look right and still be wired wrongly; a run at the corner frequency settles
  // it with the half-power level.
  const auto v = RunAc(*c, "1000");
  ASSERT_EQ(v.size(), 1u);
  EXPECT_NEAR(Db(v[0]), kHalfPower, 1e-3);
}

// Our AC run of the built circuit and ngspice's run of its SPICE export agree.
TEST_F(FilterGeneration, TheSpiceExportAgreesInNgspice) {
  FilterDesign d = LowPass(kButterworth, 2);
  ASSERT_EQ(Build(d), 0) << MessageText();
  RunAc(*windows.LastShown(), "1000");
  std::string deck;
  const auto theirs = NgspiceAc(100, 1e5, &deck);
  ASSERT_FALSE(theirs.empty());
  std::string frequencies;
  // The frequencies of the other simulator are fed to ours, so no interpolation is needed.
  // Seventeen significant digits bring a double back exactly, which keeps both runs at the same
  // points.
  for (const auto& [f, v] : theirs) frequencies += (frequencies.empty() ? "" : ",") + FormatText("%.17g", f);
  const auto ours = RunAc(*windows.LastShown(), frequencies);
  // Must stop the test on a mismatch, because the loop below indexes both results with one
  // counter.
  ASSERT_EQ(ours.size(), theirs.size());
  for (std::size_t i = 0; i < ours.size(); ++i)
    EXPECT_NEAR(Db(ours[i]), Db(theirs[i].second), 1e-3) << theirs[i].first << " Hz\n" << deck;
}

TEST_F(FilterGeneration, StandardValuesRoundTheParts) {
  FilterDesign d = LowPass(kButterworth, 2);
  d.resistors.exact = 0;
  d.resistors.path = std::string(QUARVEL_SHIPPED_DATA) + "/library/E24.res";
  // Reads the file named by path, so path has to be set first. Clearing exact is what makes the
  // build round the resistors; the capacitors keep their own setting and values.
  d.resistors.LoadValueFile();
  ASSERT_EQ(Build(d), 0) << MessageText();
  CircuitDocument* c = windows.LastShown();
  auto sorted = [](std::vector<std::string> v) { return std::sort(v.begin(), v.end()), v; };
  // The nearest E24 values: 11.31079K goes to 11K and 2.23948MEG to 2.2MEG. The tolerance in the
  // RM1 model changes from 1% to the file's 5% along with them.
  EXPECT_EQ(sorted(ValuesOfKind(*c, kResistor)), (std::vector<std::string>{"11K", "2.2MEG"}));
  EXPECT_EQ(sorted(ValuesOfKind(*c, kCapacitor)), (std::vector<std::string>{"100P", "10N"}));
  EXPECT_NE(c->textArea.find(".MODEL RM1 RES (R=1 LOT=5%)"), std::string::npos) << c->textArea;
  const auto v = RunAc(*c, "1000");
  ASSERT_EQ(v.size(), 1u);
  // Rounding moves the corner to 1/(2π · √(11K · 2.2MEG · 100p · 10n)), about 1023 Hz, and Q to
  // about 0.704. At 1000 Hz the level is then -2.860 and not -3.010, so an unrounded build would
  // fail here.
  EXPECT_NEAR(Db(v[0]), -2.860, 2e-3);
}

TEST_F(FilterGeneration, PassiveButterworthLadder) {
  FilterDesign d = LowPass(kButterworth, 3, Variant::kPassive);
  ASSERT_EQ(Build(d), 0) << MessageText();
  CircuitDocument* c = windows.LastShown();
  std::vector<std::string> named;
  // Names and values are joined because the ladder has just the two terminating resistors, and it
  // matters that both source and load got the default of 50.
  for (const CircuitObject* r : PartsOfKind(*c, kResistor))
    named.push_back(std::string(GetPartAttribute(r, kAttrPart)) + "=" + std::string(GetPartAttribute(r, kAttrValue)));
  std::sort(named.begin(), named.end());
  EXPECT_EQ(named, (std::vector<std::string>{"RL=50", "RS=50"}));
  auto sorted = [](std::vector<std::string> v) { return std::sort(v.begin(), v.end()), v; };
  // The third-order ladder has element values 1, 2, 1. With 50 ohms at 1000 Hz the capacitors are
  // 1/(2π · 1000 · 50) = 3.1831U and the inductor is 2 · 50/(2π · 1000) = 15.91549M, where M means
  // milli and MEG would be mega.
  EXPECT_EQ(sorted(ValuesOfKind(*c, kCapacitor)), (std::vector<std::string>{"3.1831U", "3.1831U"}));
  EXPECT_EQ(ValuesOfKind(*c, kInductor), (std::vector<std::string>{"15.91549M"}));
  EXPECT_NE(c->textArea.find(".MODEL IM1 IND (L=1 LOT=1%)\r\n"), std::string::npos) << c->textArea;
  EXPECT_EQ(c->analysis.kinds[1].curveRows[0].yExpression, "DB(2*V(OUT))");
  const auto v = RunAc(*c, "1000");
  ASSERT_EQ(v.size(), 1u);
  // Equal source and load resistors halve the voltage even in the passband. Doubling the output
  // takes that loss out, as the plotted expression does.
  EXPECT_NEAR(Db(2.0 * v[0]), kHalfPower, 1e-3);
}

TEST_F(FilterGeneration, OddOrdersEndWithTheFirstOrderSection) {
  // Order 5 is two second-order sections and a first-order LODD1, three opamps in all; order 4
  // stops after the two. The even order shows that the odd section is not added regardless.
  for (const int order : {5, 4}) {
    FilterDesign d = LowPass(kChebyshev, order);
    ASSERT_EQ(Build(d), 0) << MessageText();
    CircuitDocument* c = windows.LastShown();
    EXPECT_NE(TextStarting(*c, "Stage 1:Sallen-Key"), nullptr);
    EXPECT_NE(TextStarting(*c, "Stage 2:Sallen-Key"), nullptr);
    EXPECT_EQ(TextStarting(*c, "Stage 3:LODD1") != nullptr, order == 5) << order;
    EXPECT_EQ(PartsOfKind(*c, kOpamp).size(), order == 5 ? 3u : 2u);
  }
}


// Records of a circuit by identity with their points, to tell what changed.
struct Placed {
  std::uint64_t identity;
  int x1, y1, x2, y2;
  // The default compares the identity and all four coordinates, so an object that was moved, or
  // replaced by a lookalike, counts as changed.
  bool operator==(const Placed&) const = default;
};
// Keeps the order of the object list. The append test relies on this when it compares the old
// objects with the first part of the new list.
std::vector<Placed> PlacedObjects(const CircuitDocument& c) {
  std::vector<Placed> placed;
  for (const CircuitObject& o : c.objects) placed.push_back({o.identity, o.x1, o.y1, o.x2, o.y2});
  return placed;
}
// Comparing saved files covers whatever the format stores, not just fields a test thinks of.
// EXPECT is used since ASSERT cannot stand in a function that returns a value.
std::string SavedBytes(CircuitDocument& c, const std::string& path) {
  CircuitViewState view;
  EXPECT_EQ(SaveCircuitFile(c, view, path), 0);
  return TempFolder::Read(path);
}

TEST_F(FilterGeneration, AppendingToTheCurrentCircuitLeavesItsContentAlone) {
  FilterDesign first = LowPass(kButterworth, 2);
  ASSERT_EQ(Build(first), 0);
  CircuitDocument* user = windows.LastShown();
  // Names the circuit that a design with saveTo = 2 appends to.
  windows.active = user;
  // Objects, bottom edge and text identities are copied before the second build, because that
  // build changes the lists they come from.
  const std::vector<Placed> before = PlacedObjects(*user);
  const int bottom = windows.PageContentBottom(*user);
  std::vector<std::uint64_t> oldTexts;
  for (const GridText& t : user->gridTexts) oldTexts.push_back(t.identity);

  FilterDesign second = LowPass(kButterworth, 2);
  second.saveTo = 2;
  ASSERT_EQ(Build(second), 0) << MessageText();
  EXPECT_EQ(windows.LastShown(), user);
  std::vector<Placed> after = PlacedObjects(*user);
  ASSERT_GT(after.size(), before.size());
  EXPECT_TRUE(std::equal(before.begin(), before.end(), after.begin())) << "old objects untouched";
  // The upper end of each new object must lie at least 2 below the old content. A y2 of 0 is taken
  // as unused and y1 stands in for it; otherwise the minimum would be 0 and the check would fail.
  for (std::size_t i = before.size(); i < after.size(); ++i) EXPECT_GE(std::min(after[i].y1, after[i].y2 ? after[i].y2 : after[i].y1), bottom + 2);
  for (const GridText& t : user->gridTexts)
    if (std::find(oldTexts.begin(), oldTexts.end(), t.identity) == oldTexts.end()) EXPECT_GE(t.y, bottom + 2) << t.text;

  // Both builds define the same model names, so the old lines are disabled by turning the dot into
  // a star and the new block goes at the end. The first line has no line break before it, hence
  // the different check.
  EXPECT_TRUE(user->textArea.starts_with("*MODEL Step PUL (vzero=0")) << user->textArea;
  EXPECT_NE(user->textArea.find("\r\n*MODEL $IDEAL OPA"), std::string::npos);
  EXPECT_NE(user->textArea.find("\r\n.MODEL Step PUL (vzero=0"), std::string::npos);
  EXPECT_TRUE(user->textArea.ends_with(".MODEL CM1 CAP (C=1 LOT=1%)\r\n"));
  EXPECT_NE(TextStarting(*user, "*define LP"), nullptr) << "the old definition is commented out";
  EXPECT_NE(TextStarting(*user, ".define LP"), nullptr);
  for (const char* name : {"In", "Out", "VP", "VM"}) {
    int same = 0;
    // EqualsNoCase compares the full text, so In1 does not count as In. The new net names must
    // differ from the old ones, or equal names would join the two filters; VP and VM already occur
    // twice in a single filter.
    for (const GridText& t : user->gridTexts) same += EqualsNoCase(t.text, name);
    EXPECT_EQ(same, std::string(name).starts_with("V") ? 2 : 1) << name << ": the old ones only";
    EXPECT_NE(FindGridText(*user, std::string(name) + "1"), nullptr) << name;
  }
  std::vector<std::string> sources;
  // Each filter brings one pulse source and two batteries from one series of names. V1 to V3 are
  // taken, so the second filter gets V4 to V6.
  for (const int kind : {kPulseSource, kBattery})
    for (const CircuitObject* p : PartsOfKind(*user, kind)) sources.emplace_back(GetPartAttribute(p, kAttrPart));
  std::sort(sources.begin(), sources.end());
  EXPECT_EQ(sources, (std::vector<std::string>{"V1", "V2", "V3", "V4", "V5", "V6"})) << "the next free names";
}

TEST_F(FilterGeneration, AFailedAppendGivesTheCircuitBack) {
  FilterDesign first = LowPass(kButterworth, 2);
  ASSERT_EQ(Build(first), 0);
  CircuitDocument* user = windows.LastShown();
  windows.active = user;
  // Cleared so that the check after the failure can tell whether the attempt touched the flag.
  user->modified = false;
  TempFolder files;
  const std::string bytes = SavedBytes(*user, files.File("before.cir"));
  const std::string area = user->textArea;

  FilterDesign second = LowPass(kButterworth, 2);
  second.saveTo = 2;
  second.resistors.exact = 0;
  // One digit with multipliers 1 and 10 offers nothing near 11.31079K or 2.23948MEG, so the build
  // fails over its resistors.
  second.resistors.path = files.Write("decades.res", "Tolerance\n1%\nDigits\n1\nMultipliers\n1\n10\n");
  second.resistors.LoadValueFile();
  // This status tells the caller that the message has been shown. The count beside it makes sure
  // that it appeared once and not again at an outer level.
  EXPECT_EQ(Build(second), status::kAlreadyReported);
  EXPECT_EQ(MessageCount(dialog, 13649), 1);
  EXPECT_FALSE(windows.IsClosed(user)) << "the user's window stays open";
  EXPECT_FALSE(user->modified);
  EXPECT_EQ(user->textArea, area);
  EXPECT_EQ(SavedBytes(*user, files.File("after.cir")), bytes);
}

// The same failure as for an append, but here the window belongs to the build and has to go. The
// fixture's windows keep a closed document in their list, which allows it to be asked about
// afterwards.
TEST_F(FilterGeneration, FailedNewCircuitsAreClosed) {
  FilterDesign d = LowPass(kButterworth, 2);
  TempFolder files;
  d.resistors.exact = 0;
  d.resistors.path = files.Write("decades.res", "Digits\n1\nMultipliers\n1\n10\n");
  d.resistors.LoadValueFile();
  EXPECT_EQ(Build(d), status::kAlreadyReported);
  EXPECT_EQ(windows.LastShown(), nullptr);
  ASSERT_EQ(windows.documents.size(), 1u);
  EXPECT_TRUE(windows.IsClosed(windows.documents[0].get()));
}

// The library entry of a component by name, with its library.
const ComponentEntry* FilterLibraryEntry(std::string_view name) {
  // Searches the libraries loaded in memory, ignoring case, and gives null when there is no such
  // entry. The pointer leads into the library's own list, so it should not be kept across a build
  // that adds entries.
  for (ComponentFile& file : ComponentFiles)
    if (file.path.ends_with(kFilterLibraryName))
      for (const ComponentEntry& e : file.entries)
        if (EqualsNoCase(e.name.View(), name)) return &e;
  return nullptr;
}

TEST_F(FilterGeneration, SaveAsMacroRegistersItsPart) {
  FilterDesign d = LowPass(kButterworth, 2);
  d.saveAs = 2;
  // Given without a folder or extension; the build puts the file in the macro folder and adds
  // .MAC.
  d.macroName = "L_B_S_1000_2000";
  ASSERT_EQ(Build(d), 0) << MessageText();
  const std::string path = MacroFolder() + "/L_B_S_1000_2000.MAC";
  EXPECT_TRUE(std::filesystem::exists(path));
  const ComponentEntry* entry = FilterLibraryEntry("L_B_S_1000_2000");
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->kind, kMacro);
  ASSERT_EQ(entry->pins.size(), 2u);
  EXPECT_EQ(GetPinName(*entry, 0), "IN");
  EXPECT_EQ(GetPinName(*entry, 1), "OUT");
  // Both pins sit at height 4 with the input at the left edge and the output 20 to the right.
  EXPECT_EQ(entry->pins[0].x, 0);
  EXPECT_EQ(entry->pins[0].y, 4);
  EXPECT_EQ(entry->pins[1].x, 20);
  EXPECT_EQ(entry->pins[1].y, 4);
  ComponentFile* library = FindComponentFile(entry);
  ASSERT_NE(library, nullptr);
  const ComponentGroup* group = FindComponentGroupById(library->root, entry->group);
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->name.View(), "Filters");
  // The library is read again into objects of its own, which shows that the entry reached the disk
  // and not merely the list in memory.
  ComponentFile read;
  ComponentGroup root;
  ASSERT_EQ(ReadComponentLibrary(read, library->path, root, false, nullptr, true), 0);
  EXPECT_EQ(read.version, kComponentLibraryVersion);
  EXPECT_NE(FindComponentInFile(read, "L_B_S_1000_2000", nullptr, false), nullptr);

  // The circuit shown last is the one that uses the macro, with the test source around it, not the
  // macro's own drawing.
  CircuitDocument* main = windows.LastShown();
  ASSERT_NE(main, nullptr);
  const auto macros = PartsOfKind(*main, kMacro);
  ASSERT_EQ(macros.size(), 1u);
  EXPECT_EQ(GetPartAttribute(macros[0], kAttrValue), "L_B_S_1000_2000.MAC");
  EXPECT_EQ(PartsOfKind(*main, kPulseSource).size(), 1u);
  const auto viaMacro = RunAc(*main, "500,1000,3000");

  // The same filter built flat gives the reference. Both runs use our own analysis on equal parts,
  // so the tolerance can be far tighter than against ngspice.
  FilterDesign flat = LowPass(kButterworth, 2);
  ASSERT_EQ(Build(flat), 0);
  const auto direct = RunAc(*windows.LastShown(), "500,1000,3000");
  ASSERT_EQ(viaMacro.size(), 3u);
  ASSERT_EQ(direct.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(Db(viaMacro[i]), Db(direct[i]), 1e-6) << i;
}

struct MacroNameCase {
  const char* name;
  int message;  // the one message shown, 0 none
  int status;
};

TEST_F(FilterGeneration, MacroNamesThatCannotServe) {
  const MacroNameCase cases[] = {
      {"Resistor", 13652, status::kAlreadyReported},
      {"", 13657, status::kAlreadyReported},
      {"x.txt", 12517, status::kAlreadyReported},
  };
  for (const MacroNameCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Windows are new for each case, so LastShown speaks of that case alone. The dialog is shared,
    // which is why messages are counted from the number already shown.
    RecordingFilterWindows fresh;
    FilterDesign d = LowPass(kButterworth, 2);
    d.saveAs = 2;
    d.macroName = c.name;
    const std::size_t shown = dialog.Messages().size();
    EXPECT_EQ(DesignFilter(d, &fresh, true), c.status);
    ASSERT_EQ(dialog.Messages().size(), shown + 1);
    EXPECT_EQ(dialog.Messages().back().code, c.message);
    EXPECT_EQ(fresh.LastShown(), nullptr) << "every window it opened is closed";
  }
  // Without saveAs the name is not used, so one that was refused above does no harm.
  FilterDesign circuitOnly = LowPass(kButterworth, 2);
  circuitOnly.macroName = "x.txt";
  EXPECT_EQ(Build(circuitOnly), 0) << "a stale name does not block a circuit";
}

TEST_F(FilterGeneration, AnExistingMacroFileIsOverwrittenOnlyOnYes) {
  FilterDesign d = LowPass(kButterworth, 2);
  d.saveAs = 2;
  d.macroName = "KEPT";
  // Marks the macro file as present so that the question comes up. The answer set below is not a
  // yes, and the build then returns 0: declining is no error, yet nothing is built or registered.
  windows.existing = {MacroFolder() + "/KEPT.MAC"};
  windows.overwriteAnswer = 7;
  EXPECT_EQ(Build(d), 0);
  EXPECT_NE(std::find(windows.calls.begin(), windows.calls.end(), "asked 13655"), windows.calls.end());
  EXPECT_EQ(windows.LastShown(), nullptr) << "nothing is built";
  EXPECT_EQ(FilterLibraryEntry("KEPT"), nullptr);
}

TEST_F(FilterGeneration, AMacroWithPinsOutAndInIsAccepted) {
  const int file = OpenComponentFileByName(kFilterLibraryName);
  ComponentEntry& entry = *ComponentFiles[static_cast<std::size_t>(file)].entries.AddNew(kComponentEntryListId);
  InitComponentEntry(entry);
  SetComponentName(entry, "REVERSED");
  entry.kind = kMacro;
  ResizeComponentPins(entry, 2);
  // The pins stand in the opposite order to those a build registers. An existing entry must be
  // accepted by its pin names, not their positions.
  SetComponentPin(entry, 0, 'a', "OUT", nullptr);
  SetComponentPin(entry, 1, 'a', "IN", nullptr);
  SetComponentShape(entry, AutoMacroShape);
  // Done after the name and pins are set, because the entry was added to the list directly and the
  // index has to take it in.
  ComponentFiles[static_cast<std::size_t>(file)].BuildIndex(-1, true);
  FilterDesign d = LowPass(kButterworth, 2);
  d.saveAs = 2;
  d.macroName = "REVERSED";
  EXPECT_EQ(Build(d), 0) << MessageText();
}


// Bad stage drawings and a library that cannot be written: one message each,
// no window left open, nothing half written.
TEST_F(FilterGeneration, BadInputGivesOneMessage) {
  namespace fs = std::filesystem;
  // The stage drawings are moved aside for the cases that follow and must come back before the
  // second half, which needs a working build.
  const std::string drawings = ProgramFolderPath("FILTER.BIN"), kept = drawings + ".kept";
  fs::rename(drawings, kept);
  struct Case {
    const char* name;
    std::function<void()> make;
    int message;
  };
  // The order matters: the first case needs the file absent, and the second creates a damaged one
  // in its place. Both fail before a window is opened, so the document list stays empty.
  const Case cases[] = {
      {"missing FILTER.BIN", [] {}, 13651},
      {"damaged FILTER.BIN", [&] { std::ofstream(drawings, std::ios::binary) << "not a stage file"; }, 5355},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.make();
    RecordingFilterWindows fresh;
    FilterDesign d = LowPass(kButterworth, 2);
    const std::size_t shown = dialog.Messages().size();
    EXPECT_EQ(DesignFilter(d, &fresh, true), status::kAlreadyReported);
    ASSERT_EQ(dialog.Messages().size(), shown + 1);
    EXPECT_EQ(dialog.Messages().back().code, c.message);
    EXPECT_TRUE(fresh.documents.empty());
  }
  // The rename also replaces the damaged file that the last case left.
  fs::rename(kept, drawings);

  // A successful macro build makes sure that the library file exists and tells where it lies. The
  // path is copied as a string, so it does not depend on the entry staying where it is.
  FilterDesign first = LowPass(kButterworth, 2);
  first.saveAs = 2;
  first.macroName = "FIRST";
  ASSERT_EQ(Build(first), 0) << MessageText();
  const ComponentEntry* entry = FilterLibraryEntry("FIRST");
  ASSERT_NE(entry, nullptr);
  const std::string library = FindComponentFile(entry)->path;
  const std::string bytes = TempFolder::Read(library);
  fs::rename(library, library + ".kept");
  fs::create_directory(library);  // the file cannot be replaced
  RecordingFilterWindows fresh;
  FilterDesign second = first;
  second.macroName = "SECOND";
  const std::size_t shown = dialog.Messages().size();
  EXPECT_EQ(DesignFilter(second, &fresh, true), status::kAlreadyReported);
  EXPECT_EQ(dialog.Messages().size(), shown + 1) << dialog.Messages().back().text;
  // The entry must also be taken out of memory when saving fails, or the list would hold a part
  // the file does not know.
  EXPECT_EQ(FilterLibraryEntry("SECOND"), nullptr) << "no entry without its file";
  EXPECT_EQ(fresh.LastShown(), nullptr);
  // Removes an empty directory only and throws otherwise, so a file left inside it would show
  // here.
  fs::remove(library);
  fs::rename(library + ".kept", library);
  EXPECT_EQ(TempFolder::Read(library), bytes);
}


// A macro added to the current circuit: the part goes below its content, and
// the circuit may not be the macro's own file.
TEST_F(FilterGeneration, AMacroAddedToTheCurrentCircuit) {
  FilterDesign first = LowPass(kButterworth, 2);
  ASSERT_EQ(Build(first), 0);
  CircuitDocument* user = windows.LastShown();
  windows.active = user;
  const int bottom = windows.PageContentBottom(*user);
  FilterDesign d = LowPass(kButterworth, 2);
  d.saveTo = 2;
  d.saveAs = 2;
  d.macroName = "APPENDED";
  // Makes the active circuit pass for the macro's own file. Adding the part would then have the
  // macro contain itself, so the build refuses with 13656.
  windows.paths[user] = MacroFolder() + "/APPENDED.MAC";
  EXPECT_EQ(Build(d), status::kAlreadyReported);
  EXPECT_EQ(dialog.Messages().back().code, 13656);
  windows.paths.erase(user);
  // The same design now succeeds, so the refused attempt left nothing behind that blocks the name.
  ASSERT_EQ(Build(d), 0) << MessageText();
  const auto macros = PartsOfKind(*user, kMacro);
  ASSERT_EQ(macros.size(), 1u);
  // The bottom edge was measured before the refused attempt, so an exact match also shows that the
  // attempt added nothing to the circuit.
  EXPECT_EQ(macros[0]->y1, bottom + 2);
  EXPECT_EQ(PartsOfKind(*user, kPulseSource).size(), 1u) << "no second test source";
}

}  // namespace
}  // namespace filter
