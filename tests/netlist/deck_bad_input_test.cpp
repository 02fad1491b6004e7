// Decks that once crashed, hung or ran away: each is read, built and run to
// its end, and a deck that cannot run reports its one message.

#include <gtest/gtest.h>

#include <string>

#include "deck_run_fixture.h"

namespace {

struct BadDeck {
  const char* what;
  const char* deck;
  int status;
  const char* firstMessage;  // "(no message)" when the run reports nothing
};

const BadDeck kBadDecks[] = {
    {"a pulse delayed two billion seconds before the run",
     "VG g 0 PULSE(2.5 4 -2147483649 1n 1n 5n 20n)\nR1 g 0 1k\n.TRAN 0.1n 20n 0 0.1n\n", 0, "(no message)"},
    {"a pulse delayed so far that its period is below the time's rounding",
     "VG g 0 PULSE(0 1 -1e20 1n 1n 5n 20n)\nR1 g 0 1k\n.TRAN 0.1n 20n 0 0.1n\n", 0, "(no message)"},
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

}  // namespace
