/*
 * Moves solution points between the engine and a file of fixed-size records, so that a run can be
 * stored and replayed by record number. Open has to succeed first: it numbers the unknowns, fixes
 * the record length and sets inUse_, without which the point methods return 0 and do nothing.
 * Saving and replaying share the buffer record_, which TransferSaveRecord gathers from the engine
 * or spreads into it. Close ends either use and decides whether a saved file is kept.
 */
#include "analysis/simulation_save_file.h"

#include <cstdio>

#include <unistd.h>

#include "analysis/analysis_file_name.h"
#include "analysis/analysis_kind.h"
#include "analysis/written_files.h"
#include "core/binary_stream.h"
#include "core/file_names.h"
#include "core/message_args.h"
#include "core/message_reporter.h"
#include "core/status_codes.h"
#include "core/stdio_file.h"
#include "engine/device_lists.h"
#include "engine/digital/event_list.h"
#include "engine/engine_state.h"

namespace {

constexpr int kObsoleteFile = 5360;
constexpr int kVoltagesOnlyFile = 5361;

std::string Tag(int kind) { return std::string(1, AnalysisLetters[static_cast<std::size_t>(kind)]) + "SA"; }

}  // namespace

std::string SaveFileName(std::string_view documentPath, bool schematic, int kind) {
  return AnalysisFileName(documentPath, kind, "SA",
                          schematic ? CircuitExtension::kReplaced : CircuitExtension::kKeptInName);
}

// A time of 0 means no time stamp and counts as stale. Equal times count as current: saved 100
// against document 100 gives false, 99 against 100 gives true.
bool IsSaveFileStale(std::string_view documentPath, std::string_view savePath, bool changedSinceSave) {
  if (documentPath.empty()) return false;
  if (changedSinceSave) return true;
  const std::int64_t saved = FileModificationTime(savePath);
  const std::int64_t document = FileModificationTime(documentPath);
  return saved == 0 || document == 0 || saved < document;
}

SimulationSaveFile::SimulationSaveFile() = default;

// Length of one record in doubles, found by a counting pass that needs unknowns_, level_ and ac_
// set beforehand.
std::size_t SimulationSaveFile::CountRecord() {
  double x = 0;
  return TransferSaveRecord(RecordTransfer::kCount, record_, x, nullptr, unknowns_, level_, ac_);
}

SimulationSaveFile::~SimulationSaveFile() { Close(false); }

// Close comes before mode_ is assigned because it judges the old file by the old mode; a save
// still open is discarded there. On failure stream_ is released and inUse_ stays false.
int SimulationSaveFile::Open(int mode, int kind, std::string path, int level, int acPointCount, bool probe) {
  Close(false);
  mode_ = mode;
  if (mode != kSaveModeSave && mode != kSaveModeRetrieve) return 0;
  path_ = std::move(path);
  ac_ = kind == kAcAnalysis;
  level_ = level;
  fileError_ = false;
  recordCount_ = 0;
  pending_ = false;
  unknowns_ = NumberBranchEquations();
  stream_ = std::make_unique<BinaryStream>();
  const int st = mode == kSaveModeRetrieve ? OpenRetrieve(kind, acPointCount, probe) : OpenSave(kind, acPointCount);
  if (st) {
    stream_.reset();
    return st;
  }
  // Sized only now, since retrieving replaces level_ with the level found in the file.
  record_.assign(CountRecord(), 0.0);
  inUse_ = true;
  return 0;
}

int SimulationSaveFile::OpenRetrieve(int kind, int acPointCount, bool probe) {
  std::int32_t version = 0;
  int st = stream_->OpenRead(path_);
  if (st == 0) st = stream_->ReadHeader(Tag(kind), version);
  const std::int32_t level = stream_->ReadInt32();
  const std::int32_t unknowns = stream_->ReadInt32();
  const std::int32_t acPoints = stream_->ReadInt32();
  // The three reads return values, not codes, so a short header shows up in this check.
  if (st == 0) st = stream_->Error();
  if (st) {
    SetMessageFileName(path_);
    ReportMessage("tE", path_, st);
    return status::kAlreadyReported;
  }
  level_ = level;
  bool fits = version == kSaveFileVersion && (level == kSaveVoltagesAndCurrents || level == kSaveAll) &&
              unknowns == unknowns_ && acPoints == acPointCount;
  if (fits) {
    // The records must fill the file exactly; anything else was written for
    // another circuit or cut short.
    const std::size_t size = CountRecord() * sizeof(double);
    // With 10 doubles a record takes 80 bytes: a file of 836 bytes has a body of 800 and holds 10
    // records, while 850 bytes leave a remainder of 14 and are refused. An empty body passes with
    // 0 records.
    const std::int64_t body = FileLength(stream_->File()) - static_cast<std::int64_t>(kSaveRecordStart);
    fits = size > 0 && body >= 0 && body % static_cast<std::int64_t>(size) == 0;
    recordCount_ = fits ? body / static_cast<std::int64_t>(size) : 0;
  }
  if (!fits) {
    if (!probe) ReportMessage("E", kObsoleteFile);
    fileError_ = true;
    return status::kAlreadyReported;
  }
  if (level == kSaveVoltagesAndCurrents && !probe && kind != kAcAnalysis) {
    ReportMessage("E", kVoltagesOnlyFile);
    return status::kAlreadyReported;
  }
  return 0;
}

// The 24-byte header and three int32 values end at byte 36, which is kSaveRecordStart; another
// header field would have to move that constant too.
int SimulationSaveFile::OpenSave(int kind, int acPointCount) {
  if (const int st = stream_->OpenReplace(path_)) return st;
  NoteWrittenFile(path_);
  stream_->WriteHeader(Tag(kind), kSaveFileVersion);
  stream_->WriteInt32(level_);
  stream_->WriteInt32(unknowns_);
  stream_->WriteInt32(acPointCount);
  return stream_->Error();
}

// A filled pendingSolution_ is the source of the solution; otherwise a null pointer is passed.
// After a failed write Close clears inUse_, so later points are ignored with result 0.
int SimulationSaveFile::WriteRecord(double x) {
  pending_ = false;
  TransferSaveRecord(RecordTransfer::kGather, record_, x, pendingSolution_.empty() ? nullptr : &pendingSolution_,
                     unknowns_, level_, ac_);
  pendingSolution_.clear();
  if (stream_->Write(record_.data(), record_.size() * sizeof(double)) == 0) {
    ++recordCount_;
    return 0;
  }
  Close(false);
  return status::kWriteFailed;
}

int SimulationSaveFile::DropRecordsFrom(std::int64_t first) {
  if (!inUse_ || mode_ != kSaveModeSave) return 0;
  pending_ = false;
  pendingSolution_.clear();
  if (first < 0 || first >= recordCount_) return 0;
  std::FILE* file = stream_->File();
  const auto end = static_cast<off_t>(kSaveRecordStart + static_cast<std::size_t>(first) * record_.size() * sizeof(double));
  // The flush has to precede the cut, or bytes still buffered would be written after it. Dropping
  // from record 3 with 80-byte records ends the file at 36 + 240 = 276, and the seek puts the next
  // record there.
  if (std::fflush(file) != 0 || ftruncate(fileno(file), end) != 0 || fseeko(file, end, SEEK_SET) != 0) {
    SetMessageFileName(path_);
    // Read before Close, whose own calls could change errno.
    const int st = ErrnoToMessageCode();
    Close(false);
    return st;
  }
  recordCount_ = first;
  return 0;
}

int SimulationSaveFile::SavePoint(double x, int counter, int interval, bool force) {
  if (!inUse_ || mode_ != kSaveModeSave) return 0;
  // With interval 5 the counters 0, 5 and 10 are written, while 1 to 4 replace one another as the
  // pending point. The solution is copied because the engine's vector moves on before a flush.
  if (!Events.BreakpointReached && !force && interval > 1 && counter % interval != 0) {
    pending_ = true;
    pendingX_ = x;
    pendingSolution_ = ac_ ? Engine.AcSolution : Engine.Solution;
    return 0;
  }
  pendingSolution_.clear();
  return WriteRecord(x);
}

int SimulationSaveFile::FlushPendingPoint() {
  if (!inUse_ || mode_ != kSaveModeSave || !pending_) return 0;
  return WriteRecord(pendingX_);
}

// The caller passes the previous point's x in, since step is computed from it. The counter starts
// at 0 and advances even when the read fails. A short read returns 0 as well, so the caller must
// look at FileError() to tell it from success.
int SimulationSaveFile::RetrievePoint(int& counter, double& x, double& step) {
  if (!inUse_ || mode_ != kSaveModeRetrieve) return 0;
  const long long offset = static_cast<long long>(kSaveRecordStart) +
                           static_cast<long long>(counter) * static_cast<long long>(record_.size() * sizeof(double));
  ++counter;
  if (fseeko(stream_->File(), offset, SEEK_SET) != 0) {
    fileError_ = true;
    SetMessageFileName(path_);
    return ErrnoToMessageCode();
  }
  if (std::fread(record_.data(), sizeof(double), record_.size(), stream_->File()) != record_.size()) {
    // Nothing half-read reaches the engine: the run stops at the flag.
    fileError_ = true;
    return 0;
  }
  const double previous = x;
  TransferSaveRecord(RecordTransfer::kSpread, record_, x, nullptr, unknowns_, level_, ac_);
  step = x - previous;
  return 0;
}

// May be called repeatedly or without an open file. Path, mode, record count and error flag
// survive it, so they can still be asked for afterwards; the record size becomes 0.
void SimulationSaveFile::Close(bool completed) {
  if (stream_) {
    if (completed || mode_ != kSaveModeSave)
      stream_->Close();
    else
      stream_.reset();  // the unfinished replacement is discarded
  }
  stream_.reset();
  inUse_ = false;
  record_.clear();
  pending_ = false;
  pendingSolution_.clear();
}
