/*
 * Runs small decks through a view and checks the binary file in which a run's points are saved and
 * from which they are replayed. The cases set a mode in the analysis options, run the transient
 * analysis, then look at the file's bytes, at the plotted data or at the error state. A retrieve
 * case first needs a save run, since it replays the file which that run left in the fixture's
 * folder. Engine, SaveFile and the folder list are shared by the whole program, so what one step
 * leaves there is seen by the next.
 */
#include "analysis/simulation_save_file.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "analysis/numeric_output.h"
#include "core/program_folders.h"
#include "deck_view_fixture.h"
#include "engine/engine_state.h"

namespace {

// Binary mode keeps the bytes as they are on disk. A file that can't be opened gives an empty
// vector, so callers check the size before they index into the result.
std::vector<unsigned char> FileBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

class SaveFileTest : public DeckViewFixture {
 protected:
  void SetSaveMode(int mode) {
    // The mode sits in bits 8 and 9 of the options. Clearing 0x300 first matters when a test goes
    // from one mode to another, as OR alone would mix the two values; the other option bits stay
    // as they were.
    int& options = analysis().kinds[0].limits.options;
    options = (options & ~0x300) | (mode << 8);
  }
  std::string SavePath() const { return folder.Path() + "/deck.TSA"; }
  // Asks the transfer routine to count instead of moving data; it answers in 8-byte units. The
  // result depends on Engine.UnknownCount, so the circuit must be built before the call.
  static std::size_t RecordBytes() {
    double x = 0;
    std::vector<double> scratch;
    return TransferSaveRecord(RecordTransfer::kCount, scratch, x, nullptr, Engine.UnknownCount, kSaveAll, false) * 8;
  }
  // The store's (time, value) pairs, bit for bit.
  std::vector<std::uint64_t> StoredBits() {
    // Comparing bit patterns rather than doubles lets no rounding difference pass and also tells
    // 0.0 from -0.0. LastPoint is an index, hence the inclusive loop; at -1 the result is empty.
    std::vector<std::uint64_t> bits;
    const PlotGroup& g = view.plotGroups.at(0);
    for (int p = 0; p <= g.LastPoint; ++p)
      for (int c : {g.Column[0], g.Column[1]}) bits.push_back(std::bit_cast<std::uint64_t>(view.GetDataValue(c, p)));
    return bits;
  }
};

TEST(SaveFileName, TakesTheAnalysisLetterAndKeepsTextCircuitExtensions) {
  EXPECT_EQ(SaveFileName("/data/amp.cir", true, 0), "/data/amp.TSA");
  EXPECT_EQ(SaveFileName("/data/amp.ckt", false, 0), "/data/amp_ckt.TSA");
  EXPECT_EQ(SaveFileName("/data/amp.cir", true, 1), "/data/amp.ASA");
  // The dot in the folder's name must not be taken for the start of an extension.
  EXPECT_EQ(SaveFileName("/da.ta/amp", true, 2), "/da.ta/amp.DSA");
}

// Saved runs follow the numeric output's rule: the data folder takes them,
// with only the circuit's file name; text circuits keep their extension in
// the name, as the numeric output does not.
TEST(SaveFileName, GoesIntoTheDataFolderLikeTheNumericOutput) {
  SetFolderList(kDataFolders, "/runs");
  EXPECT_EQ(SaveFileName("/data/amp.ckt", false, 0), "/runs/amp_ckt.TSA");
  EXPECT_EQ(SaveFileName("../../elsewhere/amp.cir", true, 1), "/runs/amp.ASA");
  EXPECT_EQ(NumericOutputFileName("/data/amp.ckt", 0), "/runs/amp.TNO");
  // The list outlives the test; left set, it would send the files of later tests to /runs instead
  // of their own folder.
  SetFolderList(kDataFolders, "");
}

TEST_F(SaveFileTest, HeaderBytes) {
  SetSaveMode(kSaveModeSave);
  ASSERT_EQ(Run(kRcDeck), status::kOk) << MessageText();
  const std::vector<unsigned char> bytes = FileBytes(SavePath());
  ASSERT_GE(bytes.size(), 36u);
  const unsigned char unknowns = static_cast<unsigned char>(Engine.UnknownCount);
  const std::vector<unsigned char> expected = {
      'T', 'S', 'A', 0,   0, 0, 6, 0,                                  // tag, version 0x60000
      'Q', 'u', 'a', 'r', 'v', 'e', 'l', 0, 0, 0, 0, 0, 0, 0, 0, 0,  // program name, zero word
      2,   0,   0,   0,                                              // Save All
      unknowns, 0, 0, 0, 0, 0, 0, 0};                                // unknowns, no AC points
  EXPECT_EQ(std::vector<unsigned char>(bytes.begin(), bytes.begin() + 36), expected);
  EXPECT_EQ(Engine.UnknownCount, 3);  // two nodes and the source's branch
  // Behind the 36 header bytes there are only whole records, with no trailer or padding.
  EXPECT_EQ((bytes.size() - 36) % RecordBytes(), 0u);
  EXPECT_EQ(view.changedSinceSave[0], 0);
}

TEST_F(SaveFileTest, RetrieveReplaysTheSavedRunExactly) {
  SetSaveMode(kSaveModeSave);
  ASSERT_EQ(Run(kRcDeck), status::kOk) << MessageText();
  const std::vector<std::uint64_t> simulated = StoredBits();
  const int points = view.plotGroups[0].LastPoint + 1;
  const auto fileSize = std::filesystem::file_size(SavePath());

  SetSaveMode(kSaveModeRetrieve);
  // Wiping the solution makes sure that the replayed values come from the file and not from what
  // the simulation left in memory.
  Engine.Solution.assign(Engine.Solution.size(), 0.0);
  ASSERT_EQ(view.RunAnalysisOfKind(kTransientAnalysis), status::kOk) << MessageText();
  EXPECT_EQ(view.plotGroups[0].LastPoint + 1, points);
  EXPECT_EQ(StoredBits(), simulated);
  EXPECT_EQ(std::filesystem::file_size(SavePath()), fileSize);  // retrieving leaves the file alone
}

TEST_F(SaveFileTest, AFileThatNoLongerFitsIsObsolete) {
  SetSaveMode(kSaveModeSave);
  ASSERT_EQ(Run(kRcDeck), status::kOk) << MessageText();
  const std::vector<unsigned char> saved = FileBytes(SavePath());
  ASSERT_GT(saved.size(), 36u);
  SetSaveMode(kSaveModeRetrieve);
  struct Case {
    const char* what;
    std::size_t offset;  // where a 4-byte value is written; 0: the file is cut short
    std::int32_t value;
  };
  // Each patch hits one header field: the unknown count at 28 goes from 3 to 4, the version at 4
  // from 0x60000 to 0x50000, the level at 24 from 2 to 3. Records are multiples of 8 bytes, so
  // dropping 5 bytes always leaves a broken last one.
  const Case cases[] = {
      {"cut inside a record", 0, 0},
      {"a part was added", 28, 4},
      {"an older version", 4, 0x50000},
      {"an unknown level", 24, 3},
  };
  for (const Case& c : cases) {
    std::vector<unsigned char> bytes = saved;
    if (c.offset == 0)
      bytes.erase(bytes.end() - 5, bytes.end());
    else
      for (int i = 0; i < 4; ++i) bytes[c.offset + i] = static_cast<unsigned char>(c.value >> (8 * i));
    // The temporary stream is closed at the end of this statement, so the bytes are on disk before
    // the run opens the file.
    std::ofstream(SavePath(), std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                      static_cast<std::streamsize>(bytes.size()));
    // A fresh dialog for each case lets the count below see that case's message alone.
    dialog = CapturingMessageDialog();
    EXPECT_EQ(view.RunAnalysisOfKind(kTransientAnalysis), status::kAlreadyReported) << c.what;
    ASSERT_EQ(dialog.Messages().size(), 1u) << c.what;
    EXPECT_EQ(dialog.Messages()[0].code, 5360) << c.what;
    EXPECT_EQ(dialog.Messages()[0].text.substr(0, 48), "Obsolete data file, please rerun the simulation.");
    EXPECT_TRUE(SaveFile.FileError()) << c.what;
    EXPECT_EQ(view.plotGroups.at(0).LastPoint, -1) << c.what;  // nothing replayed
  }
}

// A run that the user stops or that fails halfway leaves no partial save
// file, and the circuit still counts as changed since its last save.
TEST_F(SaveFileTest, AnUnfinishedSaveRunLeavesNoPartialFileAndTheCircuitStillChanged) {
  SetSaveMode(kSaveModeSave);
  ASSERT_EQ(Build(kRcDeck), status::kOk);
  struct UnfinishedView : AnalysisView {
    using AnalysisView::AnalysisView;
    // Breaks off at the tenth point in one of two ways. A failure returns before the base class
    // sees the point; a stop is only requested, and the point is still accepted. Points are
    // counted in the first condition, so the second must not count again.
    int AcceptPoint(int kind, double x) override {
      if (++points == 10 && fail) return status::kAlreadyReported;
      if (points == 10) OnStopCommand();
      return AnalysisView::AcceptPoint(kind, x);
    }
    int points = 0;
    bool fail = false;
  };
  for (const bool fail : {false, true}) {
    SCOPED_TRACE(fail ? "failed" : "stopped");
    UnfinishedView unfinished(analysis());
    unfinished.fail = fail;
    // The save file's name comes from the document path, so the new view must share it for
    // SavePath() to be the file in question.
    unfinished.documentPath = view.documentPath;
    EXPECT_EQ(unfinished.RunAnalysisOfKind(kTransientAnalysis), fail ? status::kAlreadyReported : status::kStoppedByUser);
    EXPECT_FALSE(std::filesystem::exists(SavePath()));
    EXPECT_EQ(folder.FileCount(), 0);
    EXPECT_EQ(unfinished.changedSinceSave[0], 1);
  }
}

TEST_F(SaveFileTest, TheSaveIntervalWritesEveryNthPointAndThePlottedOnes) {
  SetSaveMode(kSaveModeSave);
  view.saveInterval[0] = 5;
  view.plotInterval[0] = 10;
  ASSERT_EQ(Run(kRcDeck), status::kOk) << MessageText();
  const std::uintmax_t record = RecordBytes();
  ASSERT_GT(record, 0u);
  const auto records = (std::filesystem::file_size(SavePath()) - 36) / record;
  // Saving every point gives more records than thinning them.
  view.saveInterval[0] = 1;
  view.plotInterval[0] = 1;
  ASSERT_EQ(view.RunAnalysisOfKind(kTransientAnalysis), status::kOk);
  const auto all = (std::filesystem::file_size(SavePath()) - 36) / record;
  EXPECT_LT(records, all);
  // Five is the save interval: if saving every point gave 100 records, the thinned run must give
  // at least 20 and fewer than 100.
  EXPECT_GE(records, all / 5);
}

TEST_F(SaveFileTest, ReadingPastTheEndSpreadsNothing) {
  SetSaveMode(kSaveModeSave);
  ASSERT_EQ(Run(kRcDeck), status::kOk) << MessageText();
  ASSERT_EQ(SaveFile.Open(kSaveModeRetrieve, 0, SavePath(), kSaveAll, 0, false), 0);
  Engine.Solution.assign(Engine.Solution.size(), 7.0);
  // Records count from 0, so the record count itself is the first index past the end. The 7.0
  // above and x = 1 are marks that a failed read must leave in place.
  int counter = static_cast<int>(SaveFile.RecordCount());
  double x = 1, step = 0;
  EXPECT_EQ(SaveFile.RetrievePoint(counter, x, step), 0);
  EXPECT_TRUE(SaveFile.FileError());
  EXPECT_EQ(x, 1);
  EXPECT_EQ(Engine.Solution[1], 7.0);
  // A failed read does not spoil the open file: a valid index still delivers its record
  // afterwards.
  counter = 0;
  SaveFile.RetrievePoint(counter, x, step);
  EXPECT_EQ(x, 0);  // the first record: the run's start
  SaveFile.Close(true);
}

}  // namespace
