// The Add Part wizard's pages and Finish on a copy of the program folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "circuit/component_pins.h"
#include "circuit/shape.h"
#include "libedit/add_part_wizard.h"
#include "tests/libedit/editor_fixture.h"

namespace {

namespace fs = std::filesystem;
using namespace add_part;

constexpr int kStimKind = 117;

// Binary mode keeps line ends as they are, so files compare byte for byte. A file that cannot be
// opened reads as empty text.
std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void Write(const std::string& path, std::string_view text) {
  fs::create_directories(fs::path(path).parent_path());
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // wizard opens it.
  std::ofstream(path, std::ios::binary) << text;
}

// The names come in pin order, which the comparisons below depend on.
std::vector<std::string> PinNames(const ComponentEntry& entry) {
  std::vector<std::string> names;
  for (int i = 0; i < PinCount(entry); ++i) names.push_back(GetPinName(entry, i));
  return names;
}

// The page a Next or Back answer leads to from the page.
int PageAfter(int page, int answer, int direction) {
  // A non-zero answer is itself the page to go to, while 0 means the neighbour in kPageOrder. The
  // neighbour is not range-checked: callers stop at the finish page going forward and at the name
  // page going back, and must sort out kStay beforehand.
  if (answer != 0) return answer;
  const auto at = std::find(std::begin(kPageOrder), std::end(kPageOrder), page);
  return *(at + direction);
}

class AddPartTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    ResetFolderPaths();
    // The last file name is static and outlives a wizard, so a path from an earlier test would
    // otherwise still be there.
    AddPartWizard::LastFileName().clear();
  }
  // Next on the page with the page's ordinary input.
  int Next(AddPartWizard& wizard, int page, int kind, const std::string& name) {
    // Only the definition and the name vary between cases; the other inputs are fixed ones that
    // the page accepts, including an empty file name and no shape.
    switch (page) {
      case kNamePage: return wizard.NameNext(name);
      case kDefinitionPage: return wizard.DefinitionNext(kind);
      case kFilePage: return wizard.FileNext("");
      case kShapePage: return wizard.ShapeNext(nullptr);
      case kMemoPage: return wizard.MemoNext("memo");
      case kPalettePage: return wizard.PaletteNext(2);
      case kDisplayPage: return wizard.DisplayNext(true, false, false, true, false);
      case kAssignPage: return wizard.AssignNext(true);
      // A page without a Next, such as the finish page, gives kStay, which the walking loop treats
      // as a failure.
      default: return kStay;
    }
  }
  int Back(AddPartWizard& wizard, int page) {
    // Only these two pages choose their own way back; for the rest 0 means the page before in
    // kPageOrder.
    switch (page) {
      case kShapePage: return wizard.ShapeBack();
      case kFinishPage: return wizard.FinishBack();
      default: return 0;
    }
  }
  std::string Library() const { return Program() + "/library"; }
};

// Each definition is walked from the name page to the finish page and back again, and both walks
// must visit the same pages. Kind 49 sees all of them; the STIM jumps over the file page and the
// assign page.
TEST_F(AddPartTest, PagesFollowTheDefinition) {
  struct Case {
    int kind;
    std::vector<int> pages;
  };
  const std::vector<int> all(std::begin(kPageOrder), std::end(kPageOrder));
  for (const Case& c : {Case{49, all},
                        Case{kStimKind, {kNamePage, kDefinitionPage, kShapePage, kMemoPage, kPalettePage,
                                             kDisplayPage, kFinishPage}}}) {
    AddPartWizard wizard;
    std::vector<int> forward{kNamePage};
    while (forward.back() != kFinishPage) {
      const int answer = Next(wizard, forward.back(), c.kind, "NEWPART");
      // Without this stop, a page that refuses its input would be treated as a page number by
      // PageAfter.
      ASSERT_NE(answer, kStay) << forward.back();
      forward.push_back(PageAfter(forward.back(), answer, +1));
    }
    EXPECT_EQ(forward, c.pages) << c.kind;
    // The way back uses the same wizard, because its Back answers depend on the definition chosen
    // on the way forward.
    std::vector<int> backward{kFinishPage};
    while (backward.back() != kNamePage) backward.push_back(PageAfter(backward.back(), Back(wizard, backward.back()), -1));
    EXPECT_EQ(std::vector<int>(backward.rbegin(), backward.rend()), c.pages) << c.kind;
  }
}

TEST_F(AddPartTest, TheNameIsTrimmedAndMustBeNew) {
  AddPartWizard wizard;
  EXPECT_EQ(wizard.NameNext("   "), kStay);
  EXPECT_EQ(dialog.Last().code, 12617);
  EXPECT_EQ(dialog.Last().text, "Must have a name.\n");
  // The name clashes with the library's Resistor although the case differs.
  EXPECT_EQ(wizard.NameNext("rESISTOR"), kStay);
  EXPECT_EQ(dialog.Last().code, 13621);
  EXPECT_EQ(wizard.NameNext(" X1 "), 0);
  EXPECT_EQ(wizard.Entry().name.View(), "X1");
}

TEST_F(AddPartTest, ASubcktFileGivesNameAndPins) {
  const std::string file = folder.Path("home/opa.lib");
  Write(file, "* op amps\n.SUBCKT opa1 in+ in- out\nE1 out 0 in+ in- 1e5\n.ENDS\n");
  AddPartWizard wizard;
  ASSERT_EQ(wizard.NameNext("opa1"), 0);
  ASSERT_EQ(wizard.DefinitionNext(49), kFilePage);
  ASSERT_EQ(wizard.FileNext(file), 0);
  // Name and pins come from the .SUBCKT header and are stored in upper case, whatever was typed or
  // written in the file.
  EXPECT_EQ(wizard.Entry().name.View(), "OPA1");
  EXPECT_EQ(PinNames(wizard.Entry()), (std::vector<std::string>{"IN+", "IN-", "OUT"}));
  EXPECT_EQ(AddPartWizard::LastFileName(), file);

  // Another subcircuit component with those pin names: its shape is offered, alone.
  ComponentEntry* other = ComponentFiles.front().entries.AddNew(kComponentEntryListId);
  InitComponentEntry(*other);
  other->kind = 49;
  // The same three pin names are given in another order: the offer depends on which names there
  // are, not on their sequence.
  ParseMacroHeader(*other, ".SUBCKT OTHERAMP OUT IN- IN+");
  Shape* shape = FirstLibraryShape();
  other->shape = shape;
  const std::vector<ListViewRow> rows = wizard.OfferedShapes();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].entry, other);
  EXPECT_TRUE(rows[0].selected);
  EXPECT_EQ(wizard.ShapeNext(shape), 0);
  EXPECT_EQ(PinNames(wizard.Entry()), (std::vector<std::string>{"OUT", "IN-", "IN+"})) << "the pins of the lender";

  // The header's name is checked like a typed one.
  AddPartWizard again;
  ASSERT_EQ(again.NameNext("Opa1"), 0);
  // The rename comes after NameNext, so "Opa1" is still free when it is typed. The clash can then
  // only be found when FileNext reads the header.
  SetComponentName(*other, "OPA1");
  again.DefinitionNext(49);
  EXPECT_EQ(again.FileNext(file), kStay);
  EXPECT_EQ(dialog.Last().code, 13621);

  // A model file that does not exist stays on the page.
  AddPartWizard diode;
  diode.NameNext("D9");
  diode.DefinitionNext(3);
  EXPECT_EQ(diode.FileNext("missing.lib"), kStay);
}

TEST_F(AddPartTest, FinishAddsThePartToTheEditorsGroup) {
  ComponentEditor& editor = Open();
  ComponentEntry& resistor = Entry("Resistor");
  // The new part goes into the group of the editor's selected entry, so a known one is selected
  // first.
  editor.SelectEntry(&resistor);
  // The library index is read before Finish so that it can be compared with its content
  // afterwards.
  const std::string nomLib = Read(Library() + "/NOM.LIB");
  AddPartWizard wizard;
  ASSERT_EQ(wizard.NameNext("STIMX"), 0);
  wizard.DefinitionNext(kStimKind);
  EXPECT_FALSE(wizard.HasFileDefinition()) << "a STIM has no model";
  wizard.ShapeNext(FirstLibraryShape());
  wizard.PaletteNext(3);
  wizard.DisplayNext(true, false, false, true, false);
  ComponentEntry* made = wizard.Finish(editor, true);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->name.View(), "STIMX");
  EXPECT_EQ(made->group, resistor.group);
  EXPECT_EQ(CurrentComponent, made);
  EXPECT_EQ(editor.SelectedEntry(), made);
  // The palette number given to PaletteNext is kept in the kMaskPalette bits of the mask.
  EXPECT_EQ(made->mask & kMaskPalette, 3);
  EXPECT_GT(PinCount(*made), 0);
  EXPECT_EQ(made->data2, PinCount(*made)) << "a STIM's second count is its pin count";
  EXPECT_EQ(Read(Library() + "/NOM.LIB"), nomLib) << "no file: nothing registered";
  EXPECT_TRUE(editor.Modified());
}

TEST_F(AddPartTest, FinishRegistersTheSubcktFile) {
  const std::string file = folder.Path("home/lib/rsub.lib");
  Write(file, ".SUBCKT RSUB2K A B\nR1 A B 2k\n.ENDS\n");
  ComponentEditor& editor = Open();
  editor.SelectEntry(&Entry("Resistor"));
  AddPartWizard wizard;
  ASSERT_EQ(wizard.NameNext("RSUB2K"), 0);
  wizard.DefinitionNext(49);
  ASSERT_EQ(wizard.FileNext(file), 0);
  wizard.ShapeNext(FirstLibraryShape());
  // Finish also works when the memo, palette, display and assign pages were not answered.
  ComponentEntry* made = wizard.Finish(editor, true);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(PinNames(*made), (std::vector<std::string>{"A", "B"}));
  // The model file is copied into the library folder under its own name, and NOM.LIB gets a line
  // at its end that names it without a folder.
  EXPECT_EQ(Read(Library() + "/rsub.lib"), Read(file));
  const std::string nomLib = Read(Library() + "/NOM.LIB");
  EXPECT_TRUE(nomLib.ends_with(".lib \"rsub.lib\"\n")) << nomLib;
}

}  // namespace
