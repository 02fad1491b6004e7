#pragma once
// The store of a plot view's data points: a table with a row per point
// number and a column per stored value, kept in blocks of 1024 rows. Blocks
// live in memory while the machine has memory to spare; once it runs short,
// every later block is paged through one shared window buffer to a temporary
// file. The file is raw little-endian doubles: the block with file slot s
// fills bytes s x C x 8192 to (s + 1) x C x 8192 - 1 (C columns of 1024
// doubles each, in column order), written whole and read whole.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "analysis/memory_status.h"
#include "core/stdio_file.h"

class RunDataStore {
 public:
  static constexpr int kBlockPoints = 1024;
  static constexpr std::uint64_t kMinPhysicalBytes = 524288;  // 512 KiB
  static constexpr std::uint64_t kMinPagingBytes = 1048576;   // 1 MiB
  // Access bits of GetPointSlot.
  static constexpr int kWrite = 1;
  static constexpr int kRead = 2;

  // A view without a file name never pages: blocks it cannot get memory for
  // are dropped (stores do nothing, reads give 0).
  explicit RunDataStore(std::string fileName = {});
  ~RunDataStore();
  RunDataStore(const RunDataStore&) = delete;
  RunDataStore& operator=(const RunDataStore&) = delete;

  void SetMemoryStatus(const MemoryStatus& status) { memory_ = &status; }
  // Called after a page could not be written (the store has failed by then).
  void SetWriteFailureHook(std::function<void()> hook) { writeFailureHook_ = std::move(hook); }

  // Gives the window buffer one array per column; clears dirty.
  void Allocate(int columnCount);
  // Before the points of a run sequence: an empty store whose block 0 is
  // created (in memory when memory allows, else paged at file slot 0).
  void Reset();
  // The address of the double at (column, point); null when no slot can be
  // had (a column or point outside the store, a failed store, a block that
  // could get neither memory nor a file slot).
  double* GetPointSlot(int column, int point, int access);
  void SetDataValue(int column, int point, double value);
  double GetDataValue(int column, int point);
  // Frees every block, the block table and the window buffer.
  void Free();
  // Closes the temporary file when open, then deletes it.
  void CloseStoreFile();
  // Deletes the temporary file when a slot was ever written.
  void DeleteStoreFile();

  // The store has blocks and has not failed: it takes more points.
  bool IsUsable() const { return !blocks_.empty() && !failed_; }
  // No block is addressed until the next access.
  void DropCurrentBlock() { currentBlock_ = -1; }

  int ColumnCount() const { return columnCount_; }
  int BlockCount() const { return static_cast<int>(blocks_.size()); }
  int PagedBlockCount() const { return nextFileSlot_; }
  int HighestWrittenSlot() const { return highestWrittenSlot_; }
  bool Failed() const { return failed_; }
  // The temporary file's path once it was created; empty before.
  const std::string& FilePath() const { return filePath_; }

 private:
  enum BlockState : short { kNotSetUp = 0, kPaged = 1, kInMemory = 3 };
  struct Block {
    BlockState state = kNotSetUp;
    int fileSlot = 0;
    std::vector<double> own;  // the columns of an in-memory block, one after the other
  };

  bool ActivateStoreBlock();
  bool AllocateMemoryBlock(Block& block) const;
  // Writes the window buffer into the current block's file slot.
  bool FlushCurrentBlock();
  bool OpenStoreFile();
  void ReadCurrentBlock();
  void FailWrite();
  double* ColumnsOf(const Block& block);
  long long SlotOffset(int slot) const;

  std::string fileName_;
  std::string filePath_;
  FilePtr file_;
  const MemoryStatus* memory_;
  std::function<void()> writeFailureHook_;
  int columnCount_ = 0;
  std::vector<double> window_;
  std::vector<Block> blocks_;
  int currentBlock_ = -1;
  bool dirty_ = false;
  bool failed_ = false;
  int nextFileSlot_ = 0;
  int highestWrittenSlot_ = -1;
};
