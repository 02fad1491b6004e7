/*
 * Parses a .TR line into the run's shared schedule. ClearMaxStepSchedule has to run before the
 * statement of a new run is read, because a schedule with entries counts as a statement already
 * read.
 */
#include "netlist/max_step_schedule.h"

#include "core/message_reporter.h"
#include "core/parse_value.h"
#include "core/status_codes.h"
#include "core/string_list.h"

namespace {

constexpr int kSecondTr = 10940;
constexpr int kMissingValues = 10941;
constexpr int kTimesNotIncreasing = 10942;
constexpr int kStepNotPositive = 10943;
constexpr int kNegativeTime = 10944;

int Fail(std::string_view line, int code) {
  ReportMessage("tE", line, code);
  return status::kAlreadyReported;
}

}  // namespace

void ClearMaxStepSchedule() { MaxStepSchedule().clear(); }

int ReadTrStatement(SpiceCircuit&, std::string_view line) {
  std::vector<MaxStepEntry>& schedule = MaxStepSchedule();
  if (!schedule.empty()) return Fail(line, kSecondTr);
  StringList tokens;
  if (const int code = tokens.Tokenize(line, kTokenizeSkipBlanks | kTokenizeWords)) return code;
  std::vector<double> values;
  for (std::size_t i = 1; !tokens[i].empty(); ++i) {
    if (tokens[i] == ",") continue;
    int error = 0;
    const double value = ParseValueOrExpression(tokens[i], error);
    if (error != 0) return Fail(line, error);
    values.push_back(value);
  }
  if (values.empty() || values.size() % 2 != 0) return Fail(line, kMissingValues);
  std::vector<MaxStepEntry> read;
  for (std::size_t i = 0; i < values.size(); i += 2) {
    // The statement gives the step first: "1n 10n 5n 50n" makes a step of 1n up to time 10n, then
    // 5n up to 50n.
    const MaxStepEntry entry{values[i + 1], values[i]};
    if (entry.time < 0) return Fail(line, kNegativeTime);
    if (!read.empty() && entry.time < read.back().time) return Fail(line, kTimesNotIncreasing);
    if (entry.maxStep <= 0) return Fail(line, kStepNotPositive);
    read.push_back(entry);
  }
  // The schedule is replaced only after every pair has passed, so a rejected statement leaves it
  // empty.
  schedule = std::move(read);
  return status::kOk;
}
