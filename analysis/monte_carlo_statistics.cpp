/*
 * Writes the report values of a Monte Carlo series to a text file and shows it. The statistics are
 * computed from the whole list first, then the page header, the summary line and one line per run
 * go out in order. An empty path returned to the caller means the file could not be opened,
 * written or closed.
 */
#include "analysis/monte_carlo_statistics.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "analysis/analysis_file_name.h"
#include "analysis/analysis_view.h"
#include "analysis/numeric_output.h"
#include "analysis/written_files.h"
#include "core/format_text.h"
#include "core/message_table.h"
#include "core/text_stream.h"

namespace {

constexpr int kIndividualRuns = 13951;   // "Individual run statistics"
constexpr int kStatisticsLine = 13956;   // " Low=%s Mean=%s High=%s Standard Deviation=%s\n"
constexpr std::size_t kRunLineLimit = 135;

int WriteReport(AnalysisView& view, TextStream& out, const MonteCarloReport& report) {
  const MonteCarloStatistics s = ComputeMonteCarloStatistics(report.values);
  const auto& format = report.formatValue;
  WriteAnalysisPageHeader(view, out);
  out.PrintfCentered("%d Runs", static_cast<int>(report.values.size()));
  out.Printf("\n\n");
  out.PrintfCentered("Summary");
  out.Printf(" %s\n", report.title);
  out.Printf(LoadTextRaw(kStatisticsLine), format(s.low), format(s.mean), format(s.high), format(s.sigma));
  out.Printf("\n\n");
  out.PrintfCentered("%s", LoadTextRaw(kIndividualRuns));
  for (std::size_t i = 0; i < report.values.size(); ++i) {
    // The label is padded to six characters so the values line up up to run 99999; the length
    // limit below counts the label too.
    std::string line = FormatText("%-6s", FormatText(" %d", static_cast<int>(i + 1))) + format(report.values[i]);
    if (line.size() > kRunLineLimit) line.resize(kRunLineLimit);
    out.Printf("%s\n", line);
  }
  return out.Error();
}

}  // namespace

MonteCarloStatistics ComputeMonteCarloStatistics(const std::vector<double>& values) {
  MonteCarloStatistics s;
  // Leaves the default result, since there is no element to dereference and n would be 0.
  if (values.empty()) return s;
  const double n = static_cast<double>(values.size());
  const auto [low, high] = std::minmax_element(values.begin(), values.end());
  s.low = *low;
  s.high = *high;
  s.mean = std::accumulate(values.begin(), values.end(), 0.0) / n;
  double squares = 0;
  for (double x : values) squares += (s.mean - x) * (s.mean - x);
  // Divides by n, not n - 1: the values 1, 2, 3, 4 have mean 2.5 and squares 5, giving sqrt(1.25),
  // about 1.118.
  s.sigma = std::sqrt(squares / n);
  return s;
}

std::string WriteMonteCarloStatistics(AnalysisView& view, const MonteCarloReport& report) {
  const std::string& circuit = view.documentPath.empty() ? view.circuitName : view.documentPath;
  const std::string path = AnalysisFileName(circuit, view.analysisKind, "MC");
  TextStream out;
  if (out.OpenWrite(path)) return {};
  NoteWrittenFile(path);
  const int st = WriteReport(view, out, report);
  // Close comes first in the test so that it runs even after a failed report.
  if (out.Close() != 0 || st != 0) return {};
  view.windows->ShowTextFile(path);
  return path;
}
