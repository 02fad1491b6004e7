#pragma once
// The simulation save file: a run records the solution at its data points
// (Save) so that a later run can replay them instead of simulating
// (Retrieve). After the 24-byte file header ("TSA", "ASA" or "DSA", version
// 0x60000) come the content level, the number of analog unknowns and the AC
// point count (int32 each), then fixed-size point records from byte 36.
// One file is in use at a time.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/save_record.h"

class BinaryStream;

// Save modes of a run (bits 8-9 of the analysis option word).
inline constexpr int kSaveModeNormal = 0;
inline constexpr int kSaveModeSave = 1;
inline constexpr int kSaveModeRetrieve = 2;

inline constexpr std::int32_t kSaveFileVersion = 0x60000;
inline constexpr std::size_t kSaveRecordStart = 36;

// The save file of a circuit for an analysis kind: its extension replaced by
// the analysis letter and "SA"; a text circuit first turns the dot of its
// name into '_' (amp.ckt saves amp_ckt.TSA).
std::string SaveFileName(std::string_view documentPath, bool schematic, int kind);

// A save file written before the circuit's last change for the kind, or
// older than the document, or without a time stamp. False while the
// document has no path.
bool IsSaveFileStale(std::string_view documentPath, std::string_view savePath, bool changedSinceSave);

class SimulationSaveFile {
 public:
  SimulationSaveFile();
  ~SimulationSaveFile();

  // Opens the file for the mode (nothing in Normal mode): Retrieve checks the
  // header and reports a file that no longer fits the circuit (5360, 5361);
  // Save writes the header. 0, 15055 after a report, or the open's error.
  int Open(int mode, int kind, std::string path, int level, int acPointCount, bool probe);
  // Writes the point's record, or keeps it as the pending point when its
  // counter is no multiple of the interval and neither the engine's point
  // flag nor force is set. 0, or 16028 after a failed write (file closed).
  int SavePoint(double x, int counter, int interval, bool force);
  // Writes the pending point, so that every plotted point is in the file.
  int FlushPendingPoint();
  // A saving run takes back the records from number `first` on and the
  // pending point: the file ends before them and the next record is
  // written there. 0, or the truncation's error (file closed).
  int DropRecordsFrom(std::int64_t first);
  // Reads record `counter` (then advances it) and spreads it into the
  // engine and the devices; step is the distance from the previous x. A
  // short read sets the file-error flag and spreads nothing.
  int RetrievePoint(int& counter, double& x, double& step);
  // Closes the file. A saved file is kept only after a completed run; the
  // partial file of a failed or stopped run is deleted.
  void Close(bool completed);

  bool InUse() const { return inUse_; }
  bool FileError() const { return fileError_; }
  int Mode() const { return mode_; }
  int Level() const { return level_; }
  std::size_t RecordSize() const { return record_.size(); }
  // The records of the file: read from a retrieved file, written so far
  // into a saved one.
  std::int64_t RecordCount() const { return recordCount_; }
  const std::string& Path() const { return path_; }

 private:
  int OpenRetrieve(int kind, int acPointCount, bool probe);
  int OpenSave(int kind, int acPointCount);
  std::size_t CountRecord();
  int WriteRecord(double x);

  std::unique_ptr<BinaryStream> stream_;
  std::string path_;
  int mode_ = kSaveModeNormal;
  int level_ = kSaveAll;
  int unknowns_ = 0;
  bool ac_ = false;
  bool inUse_ = false;
  bool fileError_ = false;
  std::vector<double> record_;
  std::int64_t recordCount_ = 0;
  // The point not yet written and its solution.
  bool pending_ = false;
  double pendingX_ = 0;
  std::vector<double> pendingSolution_;
};

inline SimulationSaveFile SaveFile;
