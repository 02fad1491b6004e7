// The PACKAGE and GATE choices of the attribute dialog over the shipped
// component and package libraries: the packages defined for the part's
// component and, once one with gates is chosen, its gate letters.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "circuit/attribute_kind.h"
#include "circuit/component_file.h"
#include "circuit/package_library.h"
#include "circuit/part_attributes.h"
#include "core/program_folders.h"
#include "tests/circuit/standard_libraries.h"
#include "attribute_dialog_fixture.h"

namespace {

using Lines = std::vector<std::string>;

class AttributePackagesTest : public AttributeDialogTest {
 protected:
  // The component library is read before the package library, after the base set-up. A failed
  // ASSERT here keeps the test body from running.
  void SetUp() override {
    AttributeDialogTest::SetUp();
    ASSERT_EQ(LoadStandardLibraries(), 0);
    ASSERT_EQ(ReadPackageLibrary(PackageList(), nullptr), 0);
  }
  void TearDown() override {
    // The dialog is destroyed while the AND2 entry that its part points to still exists; the
    // libraries go next and the folder paths last.
    dialog.reset();
    FreePackageList();
    FreeStandardLibraries();
    ResetFolderPaths();
    AttributeDialogTest::TearDown();
  }
  // PACKAGE starts out empty, so the dialog opens with no package chosen and hence without a GATE
  // row.
  CircuitObject& Gate(std::string_view name) {
    const ComponentEntry* and2 = FindComponent("AND2", nullptr, false);
    EXPECT_NE(and2, nullptr);
    return parts.Add(document, *and2, 0, 0, {{"PART", name}, {"TIMING MODEL", "D0_GATE"}, {"I/O MODEL", "IO_STD"}, {"PACKAGE", ""}});
  }
};

TEST_F(AttributePackagesTest, AnAndGateOffersItsPackagesAndThenTheGatesOf7408) {
  CircuitObject& u1 = Gate("U1");
  Open(u1);
  Select("PACKAGE");
  EXPECT_EQ((Lines{"7408", "7408_SO", "AND2"}), dialog->ValueChoices());
  EXPECT_EQ(Row("GATE"), -1) << "no gate attribute before a package with gates";

  // Rows are looked up again after the commit because choosing 7408 changes the set of attributes:
  // GATE and COMPNAME appear.
  Commit("PACKAGE", "7408");
  ASSERT_GE(Row("GATE"), 0) << "a package with gates adds GATE";
  EXPECT_GE(Row("COMPNAME"), 0) << "and COMPNAME";
  Select("GATE");
  EXPECT_EQ((Lines{"A", "B", "C", "D"}), dialog->ValueChoices());

  // The gate is typed in lower case and stored as "C". The part itself is read only after Ok has
  // applied the dialog.
  Commit("GATE", "c");
  ASSERT_TRUE(dialog->Ok()) << (messages.Messages().empty() ? "" : messages.Last().text);
  EXPECT_EQ(GetPartAttribute(&u1, kAttrPackage), "7408");
  EXPECT_EQ(GetPartAttribute(&u1, kAttrGate), "C");
}

}  // namespace
