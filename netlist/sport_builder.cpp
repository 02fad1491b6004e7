/*
 * Builds a two-port from a file of S parameters. BuildSportDevice resolves the path, has
 * ReadSportFile fill a SportRecord, converts each point to Y parameters in place and makes one
 * table device per Y element. The option line must precede the data, since its frequency scale and
 * pair format are applied as each point is read. The tables need at least one point, which
 * ReadSportFile ensures by failing on an empty table.
 */
#include "netlist/sport_builder.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

#include "circuit/attribute_kind.h"
#include "circuit/circuit_object.h"
#include "core/file_paths.h"
#include "core/message_args.h"
#include "core/message_reporter.h"
#include "core/physical_constants.h"
#include "core/program_folders.h"
#include "core/status_codes.h"
#include "core/text_stream.h"
#include "engine/device_lists.h"
#include "engine/sport_record.h"
#include "netlist/netlist_build.h"
#include "netlist/part_registration.h"

namespace {

constexpr int kLongestLine = 5002;
constexpr std::size_t kMostPoints = 200;
constexpr int kRowsPerInterval = 10;
// Floor for the logarithm: 10 * log10(1e-20) puts the lowest magnitude in a table at -200 dB.
constexpr double kSmallestSquaredMagnitude = 1e-20;
constexpr double kZeroDivisorSquaredMagnitude = 1e-50;

int Fail(const CircuitObject& part, std::string_view text) {
  ReportMessage("NsF", &part, 'E', text);
  return status::kAlreadyReported;
}

int FailAt(const CircuitObject& part, std::string_view format, char found) {
  // Peek gives '\0' at the end of the line; a blank is shown in its place.
  ReportMessage("NsF", &part, 'E', format, std::string(1, found == '\0' ? ' ' : found));
  return status::kAlreadyReported;
}

// A cursor over the option line.
class KeyLine {
 public:
  explicit KeyLine(std::string_view text) : text_(text) {}

  void SkipBlanks() {
    while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t')) ++at_;
  }
  char Peek() const { return at_ < text_.size() ? text_[at_] : '\0'; }
  // Does not test for the end, so call it only after Peek has shown a character. Take relies on
  // at_ never passing the size.
  void Next() { ++at_; }
  // The keyword's letters without regard to case; the rest of a word that
  // begins with them is passed over.
  bool Take(std::string_view keyword) {
    // When the keyword does not match, only blanks have been passed, so another keyword can be
    // tried at the same place and Peek still shows the character found.
    SkipBlanks();
    // Unsigned subtraction, which would wrap if at_ were beyond the end.
    if (text_.size() - at_ < keyword.size()) return false;
    for (std::size_t i = 0; i < keyword.size(); ++i)
      if (std::toupper(static_cast<unsigned char>(text_[at_ + i])) != keyword[i]) return false;
    at_ += keyword.size();
    while (std::isalpha(static_cast<unsigned char>(Peek()))) ++at_;
    return true;
  }
  // The number that follows; false when none does.
  bool Number(double& value) {
    SkipBlanks();
    // strtod needs a terminated string, which a view does not promise. The cursor stays before the
    // number, so nothing can be taken after it.
    const std::string rest(text_.substr(at_));
    char* end = nullptr;
    value = std::strtod(rest.c_str(), &end);
    return end != rest.c_str();
  }

 private:
  std::string_view text_;
  std::size_t at_ = 0;
};

double UnitScale(char unit) {
  switch (unit) {
    case 'K': return 1e3;
    case 'M': return 1e6;
    case 'G': return 1e9;
    case 'T': return 1e12;
    // 0 means no unit letter, so the caller leaves the character for the "HZ" test.
    default: return 0;
  }
}

// "# [KMGT]Hz S MA|RI R <ohms>"; the text after the '#'.
int ParseSportOptionLine(const CircuitObject& part, std::string_view text, SportRecord& record) {
  // "# GHz S MA R 50" gives a scale of 1e9, magnitude and angle pairs and 50 ohms. Fields are
  // stored as they are found, so a failure can leave the record partly changed.
  KeyLine line(text);
  line.SkipBlanks();
  record.FrequencyScale = 1.0;
  if (const double scale = UnitScale(line.Peek())) {
    record.FrequencyScale = scale;
    line.Next();
  }
  if (!line.Take("HZ")) return FailAt(part, "Error unknown '%s' found in key line, missing Hz.", line.Peek());
  if (!line.Take("S")) return FailAt(part, "Error unknown '%s' found in key line, missing S.", line.Peek());
  if (line.Take("MA")) {
    record.PairFormat = kSportMagnitudeAngle;
  } else if (line.Take("RI")) {
    record.PairFormat = kSportRealImaginary;
  } else {
    return FailAt(part, "Error unknown '%s' found in key line, missing MA or RI.", line.Peek());
  }
  if (!line.Take("R")) return FailAt(part, "Error unknown '%s' found in key line, missing R.", line.Peek());
  // The conversion to Y parameters divides by the reference resistance.
  double resistance = 0;
  // Written as a negation so that NaN, which strtod accepts, is refused along with zero and
  // negative values.
  if (!line.Number(resistance) || !(resistance > 0)) return Fail(part, "Error in key line Missing R value.");
  record.ReferenceResistance = resistance;
  return status::kOk;
}

// Moves the cursor past both numbers so that calls can follow each other along a line. Where no
// number follows, strtod gives 0 and the cursor stays.
std::complex<double> ReadSportPair(const char*& cursor, int format) {
  char* end = nullptr;
  const double first = std::strtod(cursor, &end);
  cursor = end;
  const double second = std::strtod(cursor, &end);
  cursor = end;
  if (format == kSportRealImaginary) return {first, second};
  // std::polar is undefined for a negative magnitude, hence the abs.
  return std::polar(std::abs(first), second * kRadiansPerDegree);
}

// The frequency and the pairs S11, S21, S12, S22; false for a point at 0 Hz.
bool ReadSportPoint(const std::string& line, const SportRecord& record, SportPoint& point) {
  const char* cursor = line.c_str();
  char* end = nullptr;
  const double frequency = std::strtod(cursor, &end);
  cursor = end;
  if (frequency == 0) return false;
  point.Frequency = frequency * record.FrequencyScale;
  // The order of the file, with S21 before S12; it must not be changed to the slot order used for
  // the tables.
  for (const int slot : {kSport11, kSport21, kSport12, kSport22}) point.S[slot] = ReadSportPair(cursor, record.PairFormat);
  return true;
}

std::string_view WithoutLeadingBlanks(const std::string& line) {
  std::string_view text(line);
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  return text;
}

bool StartsWithDigit(std::string_view text) {
  return !text.empty() && std::isdigit(static_cast<unsigned char>(text.front()));
}

std::complex<double> Divide(std::complex<double> a, std::complex<double> b) {
  double squared = std::norm(b);
  // For b = 0 the product below is 0 as well, so the quotient becomes 0 instead of NaN.
  if (squared == 0) squared = kZeroDivisorSquaredMagnitude;
  return a * std::conj(b) / squared;
}

// All four elements share the divisor delta. With 50 ohms, S11 = S22 = 0 and S12 = S21 = 0.5,
// delta is 0.75, Y11 is 0.02 * 1.25 / 0.75 = 0.0333 and Y12 is -0.04 * 0.5 / 0.75 = -0.0267.
void SToY(SportPoint& point, double referenceResistance) {
  const double y0 = 1.0 / referenceResistance;
  const auto& s = point.S;
  const std::complex<double> one = 1.0;
  const std::complex<double> delta = (one + s[kSport11]) * (one + s[kSport22]) - s[kSport12] * s[kSport21];
  point.Y[kSport11] = y0 * Divide((one - s[kSport11]) * (one + s[kSport22]) + s[kSport12] * s[kSport21], delta);
  point.Y[kSport22] = y0 * Divide((one + s[kSport11]) * (one - s[kSport22]) + s[kSport12] * s[kSport21], delta);
  point.Y[kSport12] = -2.0 * y0 * Divide(s[kSport12], delta);
  point.Y[kSport21] = -2.0 * y0 * Divide(s[kSport21], delta);
}

// Rows of frequency, magnitude in dB and phase in degrees, the phase kept
// continuous from row to row.
class YTableRows {
 public:
  void Add(double frequency, std::complex<double> y) {
    // std::arg stays within -180 to 180 degrees, so a curve crossing that limit would jump. After
    // 170, a phase of -170 differs by -340 and is stored as 190.
    double phase = std::arg(y) / kRadiansPerDegree;
    while (phase - lastPhase_ > 180) phase -= 360;
    while (phase - lastPhase_ < -180) phase += 360;
    lastPhase_ = phase;
    rows_.push_back({frequency, 10 * std::log10(std::max(std::norm(y), kSmallestSquaredMagnitude)), phase});
  }
  // With a guard row at each end repeating the first and the last row.
  std::vector<std::array<double, 3>> Guarded() && {
    // Needs at least one row. The rows are moved out, so the object is finished after this call.
    rows_.insert(rows_.begin(), rows_.front());
    rows_.push_back(rows_.back());
    return std::move(rows_);
  }

 private:
  std::vector<std::array<double, 3>> rows_;
  double lastPhase_ = 0;
};

// Ten rows per interval between points, interpolated linearly over
// frequency, then the last point.
std::vector<std::array<double, 3>> BuildSportYTable(const std::vector<SportPoint>& points, int slot) {
  YTableRows rows;
  // Writing k + 1 on the left avoids size() - 1. A single point skips the loop and gives three
  // equal rows with the guards.
  for (std::size_t k = 0; k + 1 < points.size(); ++k) {
    const SportPoint& from = points[k];
    const SportPoint& to = points[k + 1];
    for (int j = 0; j < kRowsPerInterval; ++j) {
      // t runs from 0 to 0.9; the end of an interval is the first row of the next, so no frequency
      // is doubled. Two points give 10 + 1 + 2 = 13 rows.
      const double t = static_cast<double>(j) / kRowsPerInterval;
      rows.Add(from.Frequency + t * (to.Frequency - from.Frequency), from.Y[slot] + t * (to.Y[slot] - from.Y[slot]));
    }
  }
  rows.Add(points.back().Frequency, points.back().Y[slot]);
  return std::move(rows).Guarded();
}

// The output port and the controlling port of each Y element, by slot.
constexpr int kOutputPort[4] = {0, 0, 1, 1};
// Slot 1 is a current at port 0 controlled by the voltage of port 1. Port p uses pins 2p and 2p +
// 1, so port 1 has pins 2 and 3.
constexpr int kControlPort[4] = {0, 1, 0, 1};

LaplaceTableRecord* NewSportTableDevice(const CircuitObject& part, const SportRecord& record, int slot) {
  auto* table = Devices.LaplaceTableList.AddNew<LaplaceTableRecord>();
  const int* pins = NetlistBuild().pinNodes;
  table->Part = &part;
  table->Kind = kFirstLaplaceTableKind;
  table->Type = kIofV;
  table->OutputPlus = pins[2 * kOutputPort[slot]];
  table->OutputMinus = pins[2 * kOutputPort[slot] + 1];
  table->InputPlus = pins[2 * kControlPort[slot]];
  table->InputMinus = pins[2 * kControlPort[slot] + 1];
  table->MagnitudeFormat = kMagnitudeDb;
  table->PhaseFormat = kPhaseDegrees;
  table->Rows = BuildSportYTable(record.Points, slot);
  return table;
}

int ReadSportLines(const CircuitObject& part, TextStream& stream, SportRecord& record) {
  std::string line;
  bool inTable = false;
  // The count is tested first, so no line is read once 200 points are stored. Any reading status
  // other than kOk ends the table.
  while (record.Points.size() < kMostPoints && stream.ReadLine(line, kLongestLine + 1) == status::kOk) {
    const std::string_view text = WithoutLeadingBlanks(line);
    if (!StartsWithDigit(text)) {
      // Before the table, comments and empty lines are skipped; after its first data line, a line
      // without a leading digit ends it.
      if (inTable) break;
      if (text.starts_with('#'))
        if (const int st = ParseSportOptionLine(part, text.substr(1), record)) return st;
      continue;
    }
    inTable = true;
    SportPoint point;
    // A point at 0 Hz is dropped and does not count towards the limit, though it has started the
    // table.
    if (ReadSportPoint(std::string(text), record, point)) record.Points.push_back(point);
  }
  return status::kOk;
}

}  // namespace

int ReadSportFile(const CircuitObject& part, std::string_view path, SportRecord& record) {
  record.Path = std::string(path);
  TextStream stream;
  if (const int code = stream.OpenRead(path)) {
    ReportMessage("NE", &part, code, SetMessageFileName(path));
    return status::kAlreadyReported;
  }
  // Kept until the stream is closed, so that both outcomes close it.
  const int status = ReadSportLines(part, stream, record);
  stream.Close();
  if (status) return status;
  if (record.Points.empty()) {
    ReportMessage("NsF", &part, 'E', "Can't find the table in the file %s.", record.Path);
    return status::kAlreadyReported;
  }
  return status::kOk;
}

int BuildSportDevice(CircuitObject& part) {
  // The variable does not hide the namespace: a name before :: is looked up without regard to
  // variables.
  int status = status::kOk;
  std::string path = ExpandedAttribute(part, kAttrFile, status);
  if (status) return status;
  std::erase(path, '"');
  if (const int code = MakeFullPath(path, kDataFolders)) {
    ReportMessage("NE", &part, code, SetMessageFileName(path));
    return status::kAlreadyReported;
  }
  // The expanded text is upper case; the file on disk may not be.
  if (std::optional<std::string> found = FindFileNoCase(path)) path = std::move(*found);
  auto* record = Devices.SPortList.AddNew<SportRecord>();
  record->Kind = kSportKind;
  if (const int st = ReadSportFile(part, path, *record)) return st;
  for (SportPoint& point : record->Points) SToY(point, record->ReferenceResistance);
  // Must precede the table devices, which take their nodes from pinNodes.
  TakeFourPinNodes();
  for (const int slot : {kSport11, kSport12, kSport21, kSport22})
    record->Tables[slot] = NewSportTableDevice(part, *record, slot);
  return RegisterNetlistPart(record, kSportKind, nullptr, nullptr, part);
}
