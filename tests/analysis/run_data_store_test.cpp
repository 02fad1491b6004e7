#include "analysis/run_data_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>

#include "store_fixture.h"

namespace {

constexpr std::uint64_t kPlenty = std::uint64_t{1} << 40;

// A memory figure the test can lower while the store fills.
class AdjustableMemory : public MemoryStatus {
 public:
  std::uint64_t physical = kPlenty;
  std::uint64_t paging = kPlenty;
  std::uint64_t AvailablePhysicalBytes() const override { return physical; }
  std::uint64_t AvailablePagingBytes() const override { return paging; }
};

// A value for every (column, point) whose bits differ everywhere: signs,
// tiny and huge exponents, and a NaN payload that only a bit-exact copy keeps.
double Pattern(int column, int point) {
  switch ((point + column) % 5) {
    case 0: return point * 3.141592653589793 + column;
    case 1: return -std::ldexp(1.0 + point, -1060);  // subnormal
    case 2: return std::ldexp(0.5 + column, 1000 - point % 50);
    case 3: return std::bit_cast<double>(std::uint64_t{0x7ff8000000000000} | (std::uint64_t(point) << 8) | unsigned(column));
    default: return -0.0;
  }
}

std::uint64_t Bits(double value) { return std::bit_cast<std::uint64_t>(value); }

void Fill(RunDataStore& store, int columns, int points) {
  for (int p = 0; p < points; ++p)
    for (int c = 0; c < columns; ++c) store.SetDataValue(c, p, Pattern(c, p));
}

// Reads every point back (forward, then backward so that pages are reloaded
// out of order) and counts the values that differ in any bit.
int Mismatches(RunDataStore& store, int columns, int points) {
  int wrong = 0;
  for (int p = 0; p < points; ++p)
    for (int c = 0; c < columns; ++c) wrong += Bits(store.GetDataValue(c, p)) != Bits(Pattern(c, p));
  for (int p = points - 1; p >= 0; --p)
    for (int c = 0; c < columns; ++c) wrong += Bits(store.GetDataValue(c, p)) != Bits(Pattern(c, p));
  return wrong;
}

class RunDataStoreTest : public StoreFolderFixture {
 protected:
  RunDataStoreTest() { store.SetMemoryStatus(memory); }
  void Start(int columns) {
    store.Allocate(columns);
    store.Reset();
  }
  AdjustableMemory memory;
  RunDataStore store{"graph7.tmp"};
};

TEST_F(RunDataStoreTest, PlentifulMemoryCreatesNoPagingFile) {
  Start(3);
  Fill(store, 3, 5000);
  EXPECT_EQ(Mismatches(store, 3, 5000), 0);
  EXPECT_EQ(store.BlockCount(), 5);
  EXPECT_EQ(store.PagedBlockCount(), 0);
  EXPECT_EQ(store.HighestWrittenSlot(), -1);
  EXPECT_TRUE(store.FilePath().empty());
  EXPECT_EQ(FilesInFolder(), 0);
  store.CloseStoreFile();
  EXPECT_EQ(FilesInFolder(), 0);
}

TEST_F(RunDataStoreTest, LowMemoryPagesEveryBlockAndReadsBackBitExact) {
  memory.physical = RunDataStore::kMinPhysicalBytes - 1;
  Start(3);
  Fill(store, 3, 5000);
  EXPECT_EQ(store.PagedBlockCount(), 5);
  EXPECT_EQ(store.HighestWrittenSlot(), 3);  // block 4 stays in the window until another is addressed
  ASSERT_FALSE(store.FilePath().empty());
  EXPECT_EQ(FilesInFolder(), 1);
  EXPECT_EQ(Mismatches(store, 3, 5000), 0);
  EXPECT_EQ(store.HighestWrittenSlot(), 4);
  EXPECT_FALSE(store.Failed());
  EXPECT_TRUE(dialog.Messages().empty());

  // The file: block s at s x 3 x 8192, its three columns of 1024 doubles.
  std::FILE* file = std::fopen(store.FilePath().c_str(), "rb");
  ASSERT_NE(file, nullptr);
  std::fseek(file, 0, SEEK_END);
  EXPECT_EQ(std::ftell(file), 5 * 3 * 8192);
  for (const auto& [column, point] : {std::pair{0, 0}, {2, 1023}, {1, 1024}, {2, 4999}, {0, 3100}}) {
    double value = 0;
    const long offset = ((point / 1024) * 3 + column) * 8192L + (point % 1024) * 8L;
    std::fseek(file, offset, SEEK_SET);
    ASSERT_EQ(std::fread(&value, sizeof value, 1, file), 1u);
    EXPECT_EQ(Bits(value), Bits(Pattern(column, point))) << column << "," << point;
  }
  std::fclose(file);

  store.CloseStoreFile();
  EXPECT_EQ(FilesInFolder(), 0);
}

TEST_F(RunDataStoreTest, ShortPagingSpaceAloneAlsoPages) {
  memory.paging = RunDataStore::kMinPagingBytes - 1;
  Start(2);
  Fill(store, 2, 1500);
  EXPECT_EQ(store.PagedBlockCount(), 2);
  EXPECT_EQ(Mismatches(store, 2, 1500), 0);
}

TEST_F(RunDataStoreTest, MemoryRunningOutMidwayPagesTheLaterBlocks) {
  Start(3);
  Fill(store, 3, 2048);  // blocks 0 and 1 in memory
  memory.physical = 0;
  Fill(store, 3, 5000);  // blocks 2 to 4 paged from file slot 0
  EXPECT_EQ(store.BlockCount(), 5);
  EXPECT_EQ(store.PagedBlockCount(), 3);
  memory.physical = kPlenty;  // once paging began, every later block pages too
  store.SetDataValue(0, 5120, 1.0);
  EXPECT_EQ(store.PagedBlockCount(), 4);
  EXPECT_EQ(Mismatches(store, 3, 5000), 0);
}

TEST_F(RunDataStoreTest, ReturningToAnEarlierBlockWritesTheCurrentOneBack) {
  memory.physical = 0;
  Start(1);
  for (int p = 0; p <= 1024; ++p) store.SetDataValue(0, p, p);
  EXPECT_EQ(store.BlockCount(), 2);
  EXPECT_EQ(store.HighestWrittenSlot(), 0);
  EXPECT_EQ(store.GetDataValue(0, 0), 0.0);
  EXPECT_EQ(store.HighestWrittenSlot(), 1);
  EXPECT_EQ(store.GetDataValue(0, 1024), 1024.0);
  EXPECT_EQ(store.GetDataValue(0, 1023), 1023.0);
}

TEST_F(RunDataStoreTest, AccessesOutsideTheStoreGiveNoSlot) {
  Start(2);
  store.SetDataValue(0, 0, 5.0);
  EXPECT_EQ(store.GetPointSlot(2, 0, RunDataStore::kWrite), nullptr);
  EXPECT_EQ(store.GetPointSlot(-1, 0, RunDataStore::kRead), nullptr);
  EXPECT_EQ(store.GetPointSlot(0, -5, RunDataStore::kRead), nullptr);
  // Two blocks beyond the last one: never created.
  EXPECT_EQ(store.GetPointSlot(0, 3 * 1024, RunDataStore::kWrite), nullptr);
  EXPECT_EQ(store.BlockCount(), 1);
  EXPECT_EQ(store.GetDataValue(0, 0), 5.0);
}

TEST_F(RunDataStoreTest, AViewWithoutFileNameDropsWhatMemoryCannotHold) {
  RunDataStore unnamed;
  unnamed.SetMemoryStatus(memory);
  memory.physical = 0;
  unnamed.Allocate(1);
  unnamed.Reset();
  EXPECT_FALSE(unnamed.IsUsable());
  unnamed.SetDataValue(0, 0, 7.0);
  EXPECT_EQ(unnamed.GetDataValue(0, 0), 0.0);
  ASSERT_EQ(dialog.Messages().size(), 1u);
  EXPECT_EQ(dialog.Messages()[0].code, 15002);
  EXPECT_EQ(FilesInFolder(), 0);
}

// A file-size limit makes the second page write fail (EFBIG): the store
// fails, says so once and calls the hook; the first page still reads back.
TEST_F(RunDataStoreTest, AFailedPageWriteIsReportedAndStopsTheStore) {
  memory.physical = 0;
  int hookCalls = 0;
  store.SetWriteFailureHook([&] { ++hookCalls; });
  Start(1);
  rlimit old{};
  getrlimit(RLIMIT_FSIZE, &old);
  const auto oldHandler = signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  small.rlim_cur = 8192;
  setrlimit(RLIMIT_FSIZE, &small);
  for (int p = 0; p < 3000; ++p) store.SetDataValue(0, p, p);
  setrlimit(RLIMIT_FSIZE, &old);
  signal(SIGXFSZ, oldHandler);

  EXPECT_TRUE(store.Failed());
  EXPECT_FALSE(store.IsUsable());
  EXPECT_EQ(hookCalls, 1);
  ASSERT_EQ(dialog.Messages().size(), 1u);
  EXPECT_EQ(dialog.Messages()[0].code, 16000 + EFBIG);
  EXPECT_EQ(store.BlockCount(), 2);  // no block after the failure
  store.CloseStoreFile();
  EXPECT_EQ(FilesInFolder(), 0);
}

}  // namespace
