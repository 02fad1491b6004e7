#pragma once
// The statistics of a Monte Carlo series: low, mean, high and the population
// standard deviation of the values the histogram evaluated, and the report
// file that lists them with every run's value.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class AnalysisView;

struct MonteCarloStatistics {
  double low = 0, mean = 0, high = 0, sigma = 0;  // all 0 without values
};

MonteCarloStatistics ComputeMonteCarloStatistics(const std::vector<double>& values);

// What the histogram hands to the report: its title text, the values of the
// runs in run order and how it writes a value.
struct MonteCarloReport {
  std::string title;
  std::vector<double> values;
  std::function<std::string(double)> formatValue;
};

// Writes the report into the circuit's file with the extension of the
// analysis letter and "MC" and shows it in a text window. The file's path,
// empty when it could not be written (nothing is shown then).
std::string WriteMonteCarloStatistics(AnalysisView& view, const MonteCarloReport& report);
