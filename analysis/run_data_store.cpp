/*
 * Keeps a table of doubles in fixed-size blocks, each either in memory or paged through one shared
 * window to a temporary file. Reads and writes both go through GetPointSlot, which flushes the old
 * page, creates the next block if needed and loads the wanted page. Allocate has to come before
 * Reset, because no block is created while the window is empty. A failure sets failed_, which
 * stops new blocks until the next Reset.
 */
#include "analysis/run_data_store.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdio>

#include "core/message_args.h"
#include "core/message_reporter.h"
#include "core/status_codes.h"
#include "core/temp_files.h"
#include "engine/run_errors.h"

static_assert(std::endian::native == std::endian::little, "the paging file holds little-endian doubles");

namespace {

constexpr int kBlockGrowth = 100;

}  // namespace

RunDataStore::RunDataStore(std::string fileName) : fileName_(std::move(fileName)), memory_(&SystemMemoryStatus()) {}

RunDataStore::~RunDataStore() { CloseStoreFile(); }

void RunDataStore::Allocate(int columnCount) {
  columnCount_ = std::max(columnCount, 1);
  window_.assign(static_cast<std::size_t>(columnCount_) * kBlockPoints, 0.0);
  dirty_ = false;
}

void RunDataStore::Reset() {
  CloseStoreFile();
  blocks_.clear();
  highestWrittenSlot_ = -1;
  currentBlock_ = 0;
  nextFileSlot_ = 0;
  failed_ = false;
  dirty_ = false;
  // With no blocks and currentBlock_ at 0, this call creates block 0.
  ActivateStoreBlock();
}

double* RunDataStore::ColumnsOf(const Block& block) {
  if (block.state == kInMemory) return const_cast<double*>(block.own.data());
  if (block.state == kPaged) return window_.data();
  return nullptr;
}

// Slot 2 with 3 columns starts at 2 x 3 x 1024 x 8 = 49152. Widening the slot first keeps the
// product from overflowing int.
long long RunDataStore::SlotOffset(int slot) const {
  return static_cast<long long>(slot) * columnCount_ * kBlockPoints * static_cast<long long>(sizeof(double));
}

bool RunDataStore::AllocateMemoryBlock(Block& block) const {
  // Once one block is paged every later one is too, so the file never
  // interleaves with memory blocks created after it.
  if (nextFileSlot_ > 0) return false;
  if (memory_->AvailablePhysicalBytes() < kMinPhysicalBytes || memory_->AvailablePagingBytes() < kMinPagingBytes)
    return false;
  block.own.assign(static_cast<std::size_t>(columnCount_) * kBlockPoints, 0.0);
  return true;
}

bool RunDataStore::ActivateStoreBlock() {
  const int b = currentBlock_;
  // An index equal to the block count is allowed and means "append the next block"; anything
  // beyond it would leave a gap.
  if (b < 0 || b > BlockCount()) {
    currentBlock_ = -1;
    return false;
  }
  if (b == BlockCount()) {
    if (failed_ || window_.empty()) {
      currentBlock_ = -1;
      return false;
    }
    if (blocks_.size() == blocks_.capacity()) blocks_.reserve(blocks_.size() + kBlockGrowth);
    Block& block = blocks_.emplace_back();
    if (AllocateMemoryBlock(block)) {
      block.state = kInMemory;
    } else if (fileName_.empty()) {
      // Neither memory nor a file: reported once, and the store takes no
      // further blocks.
      blocks_.pop_back();
      failed_ = true;
      currentBlock_ = -1;
      ReportRunOutOfMemory();
      return false;
    } else {
      // File slots count paged blocks only: if blocks 0 to 4 are in memory, block 5 gets slot 0.
      block.state = kPaged;
      block.fileSlot = nextFileSlot_++;
    }
  }
  return true;
}

bool RunDataStore::OpenStoreFile() {
  int st = TempFilePath(filePath_, fileName_);
  if (st == 0) {
    file_ = OpenBinaryReadWrite(filePath_);
    if (!file_) st = ErrnoToMessageCode();
  }
  if (st == 0) return true;
  ReportMessage("PE", nullptr, st);
  currentBlock_ = -1;
  failed_ = true;
  return false;
}

void RunDataStore::FailWrite() {
  // A short write may leave errno at 0, as the caller cleared it, so EIO stands in.
  const int code = ErrnoToMessageCode(errno ? errno : EIO);
  failed_ = true;
  SetMessageFileName(filePath_);
  ReportMessage("PE", nullptr, code);
  if (writeFailureHook_) writeFailureHook_();
}

bool RunDataStore::FlushCurrentBlock() {
  Block& block = blocks_[static_cast<std::size_t>(currentBlock_)];
  // An in-memory block holds its own data, so there is nothing to write.
  if (block.state != kPaged || fileName_.empty()) return true;
  highestWrittenSlot_ = std::max(highestWrittenSlot_, block.fileSlot);
  if (!file_ && !OpenStoreFile()) return false;
  errno = 0;
  if (fseeko(file_.get(), SlotOffset(block.fileSlot), SEEK_SET) != 0 ||
      std::fwrite(window_.data(), sizeof(double), window_.size(), file_.get()) != window_.size() ||
      std::fflush(file_.get()) != 0)
    FailWrite();
  return true;
}

void RunDataStore::ReadCurrentBlock() {
  const Block& block = blocks_[static_cast<std::size_t>(currentBlock_)];
  if (fseeko(file_.get(), SlotOffset(block.fileSlot), SEEK_SET) != 0 ||
      std::fread(window_.data(), sizeof(double), window_.size(), file_.get()) != window_.size())
    currentBlock_ = -1;
}

// Point 2500 lies in block 2 at row 452; for column 1 the result is element 1024 + 452 = 1476 of
// that block. The address serves only until the next access, since another paged block may then
// take over the window.
double* RunDataStore::GetPointSlot(int column, int point, int access) {
  if (column < 0 || column >= columnCount_ || point < 0) return nullptr;
  const int b = point / kBlockPoints;
  // Points are numbered one after the other, so a block is only ever
  // created right after the last one; an access further out finds nothing
  // and leaves the addressed block as it is.
  if (b > BlockCount()) return nullptr;
  // All paged blocks share the window, so changed values must reach the file before another block
  // is addressed.
  if (b != currentBlock_ && currentBlock_ != -1 && !failed_ && dirty_) {
    dirty_ = false;
    if (!FlushCurrentBlock()) return nullptr;
  }
  const int old = currentBlock_;
  currentBlock_ = b;
  // True when the block's slot is within the range already flushed, so the file has contents to
  // load.
  const auto isStoredPage = [&] {
    const Block& block = blocks_[static_cast<std::size_t>(b)];
    return block.state == kPaged && block.fileSlot <= highestWrittenSlot_;
  };
  // A write to an earlier page also loads it first: pages are written back whole, and the other
  // values in it would otherwise be lost.
  if ((access & kRead) || (b != old && b < BlockCount() && isStoredPage())) {
    if (!ActivateStoreBlock()) return nullptr;
    // Staying in the same block skips the read, which would overwrite window values not yet
    // flushed.
    if (b != old && !fileName_.empty() && file_ && isStoredPage()) ReadCurrentBlock();
  }
  if (access & kWrite) {
    // Set for in-memory blocks too; the flush ignores those.
    dirty_ = true;
    if (!ActivateStoreBlock()) return nullptr;
  }
  if (currentBlock_ < 0 || currentBlock_ >= BlockCount()) return nullptr;
  double* columns = ColumnsOf(blocks_[static_cast<std::size_t>(currentBlock_)]);
  if (!columns) return nullptr;
  return columns + static_cast<std::size_t>(column) * kBlockPoints + point % kBlockPoints;
}

void RunDataStore::SetDataValue(int column, int point, double value) {
  if (double* slot = GetPointSlot(column, point, kWrite)) *slot = value;
}

double RunDataStore::GetDataValue(int column, int point) {
  // A read just past the last block appends that block, as a write does.
  const double* slot = GetPointSlot(column, point, kRead);
  return slot ? *slot : 0.0;
}

void RunDataStore::Free() {
  // Assigning fresh vectors releases the storage, whereas clear() would keep the capacity.
  blocks_ = std::vector<Block>();
  window_ = std::vector<double>();
  currentBlock_ = -1;
  dirty_ = false;
}

void RunDataStore::CloseStoreFile() {
  // The file is closed before it is removed, as some platforms refuse to delete an open file.
  file_.reset();
  DeleteStoreFile();
}

void RunDataStore::DeleteStoreFile() {
  if (!filePath_.empty()) std::remove(filePath_.c_str());
  // An empty path turns a repeated call into a no-op.
  filePath_.clear();
}
