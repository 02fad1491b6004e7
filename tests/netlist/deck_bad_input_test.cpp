// Decks that once crashed, hung or ran away: each is read, built and run to
// its end, and a deck that cannot run reports its one message.

#include <gtest/gtest.h>

#include <string>

#include "deck_run_fixture.h"

namespace {

struct BadDeck {
  const char* what;
  std::string deck;
  int status;
  const char* firstMessage;  // "(no message)" when the run reports nothing
};

// A PWL source of a hundred thousand tokens, then thousands of short lines:
// the lines after it take no longer to read than the long one did.
std::string LongLineThenManyLines() {
  std::string deck = "V1 1 0 PWL(0 0";
  for (int second = 1; second <= 50000; ++second) deck += " " + std::to_string(second) + " 1";
  deck += ")\n";
  for (int i = 1; i < 3000; ++i) deck += "R" + std::to_string(i) + " 1 0 1k\n";
  return deck + ".TRAN 1u 10u\n";
}

const BadDeck kBadDecks[] = {
    {"a pulse delayed two billion seconds before the run",
     "VG g 0 PULSE(2.5 4 -2147483649 1n 1n 5n 20n)\nR1 g 0 1k\n.TRAN 0.1n 20n 0 0.1n\n", 0, "(no message)"},
    {"a pulse delayed so far that its period is below the time's rounding",
     "VG g 0 PULSE(0 1 -1e20 1n 1n 5n 20n)\nR1 g 0 1k\n.TRAN 0.1n 20n 0 0.1n\n", 0, "(no message)"},
    {"a line of many tokens before many lines", LongLineThenManyLines(), 0, "(no message)"},
    {"parts that all lie between ground and ground", "R1 0 0 1k\nC1 0 0 1u\n.TRAN 1u 10u\n", 0,
     "(no message)"},
    {"a maximum step of 1e20 seconds",
     "V g 0 PULSE 0 1\nM d g 0 0 N5\n.MODEL N5 NMOS(L=0)\n.TRAN 0 1n 0 99999999999999999999\n", 0, "(no message)"},
    {"a MOSFET model of LEVEL=+8", "V 1 0 1\nM 3 1 5 0 MM\n.MODEL MM NMOS(LEVEL=+8 0=)\n.TRAN 1n 10n\n", 0,
     "(no message)"},
    {"a MOSFET model of LEVEL=0.8E1", "V 1 0 1\nM 3 1 5 0 MM\n.MODEL MM NMOS(LEVEL=0.8E1)\n.TRAN 1n 10n\n", 0,
     "(no message)"},
    {"a maximum step of 1e38 seconds", "V g 0 PULSE(2 2\nM d g 0 0 MX\n.MODEL MX NMOS(O=)\n.TRAN n 2 0 1e38\n", 0,
     "(no message)"},
};

// Decks whose AC run at two frequencies once failed.
const BadDeck kBadAcDecks[] = {
    {"parts that all lie between ground and ground", "R1 0 0 1k\nC1 0 0 1u\n", 0, "(no message)"},
};

TEST_F(DeckRun, BadDecksEndWithTheirStatusAndMessage) {
  for (const BadDeck& c : kBadDecks) {
    dialog = CapturingMessageDialog();
    EXPECT_EQ(Run(c.deck), c.status) << c.what;
    EXPECT_EQ(FirstMessageLine(), c.firstMessage) << c.what;
    Reset();
    InstallDeviceFamilies();
    TransientRun = TransientRunValues();
    TimeLoop = TimeLoopCounts();
  }
}

TEST_F(DeckRun, BadDecksEndTheirAcRunWithTheirStatusAndMessage) {
  for (const BadDeck& c : kBadAcDecks) {
    dialog = CapturingMessageDialog();
    EXPECT_EQ(RunAc(c.deck, "1,1k"), c.status) << c.what;
    EXPECT_EQ(FirstMessageLine(), c.firstMessage) << c.what;
    Reset();
    InstallDeviceFamilies();
  }
}

}  // namespace
