// .PARAM and .FUNC statements that a circuit's model libraries hold, read the
// first time a braced value needs them.

#include <string>

#include "deck_run_fixture.h"
#include "tests/core/temp_folder.h"

namespace {

using LibraryParams = DeckRun;

TEST_F(LibraryParams, BracedValuesFindTheStatementsOfTheLibraries) {
  TempFolder folder;
  const std::string library =
      folder.Write("values.lib", "* shared values\n.PARAM RLOW=3k\n.FUNC HALF(X) X/2\n.MODEL DX D (IS=1e-14)\n");
  const std::string deck = ".LIB \"" + library +
                           "\"\nV1 1 0 10\nR1 1 2 1k\nR2 2 0 {RLOW}\nR3 1 3 1k\nR4 3 0 {HALF(2k)}\n.OP\n.END\n";
  ASSERT_EQ(Build(deck), 0) << MessageText();
  EXPECT_NEAR(OperatingPoint(Node("2")), 7.5, 1e-9);
  EXPECT_NEAR(OperatingPoint(Node("3")), 5.0, 1e-9);
  // A second build reads the statements again with the new define table.
  Reset();
  InstallDeviceFamilies();
  ASSERT_EQ(Build(deck), 0) << MessageText();
  EXPECT_NEAR(OperatingPoint(Node("2")), 7.5, 1e-9);
}

TEST_F(LibraryParams, AValueNoLibraryHoldsIsStillAnError) {
  TempFolder folder;
  const std::string library = folder.Write("values.lib", "* nothing of use\n.PARAM OTHER=1\n");
  EXPECT_NE(Build(".LIB \"" + library + "\"\nV1 1 0 10\nR1 1 0 {MISSING}\n.OP\n.END\n"), 0);
}

}  // namespace
