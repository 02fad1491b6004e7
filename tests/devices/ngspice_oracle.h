#pragma once
// Debian's ngspice as a reference in tests: runs a deck in batch mode and
// reads back the columns its wrdata command wrote.

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/physical_constants.h"
#include "tests/core/temp_folder.h"

// Rows of numbers, one per line of the data file: the scale, then one value per
// vector (real vectors) or a real and an imaginary part (complex vectors).
using NgspiceRows = std::vector<std::vector<double>>;

// The rows of a data file that wrdata wrote (or a reference file kept from
// one); empty when the file is missing.
inline NgspiceRows ReadNgspiceRows(const std::string& path) {
  NgspiceRows rows;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    std::istringstream fields(line);
    std::vector<double> row;
    for (double x = 0; fields >> x;) row.push_back(x);
    if (!row.empty()) rows.push_back(row);
  }
  return rows;
}

// An options line for ngspice that makes its figures comparable with ours at
// the run and nominal temperatures given (degrees Celsius). Its Boltzmann
// constant and electron charge are newer than ours: its kT/q is 2.8e-5
// relative above ours, which a junction current multiplies by V/(kT/q); so
// its temperatures are the ones at which its kT/q equals ours. Its
// tolerances are tightened a thousandfold, so that its figures are the
// solutions rather than converged approximations of them.
inline std::string NgspiceMatchingOptions(double temperature = 27, double tnom = 27) {
  constexpr double kNgspiceBoltzmannOverCharge = 1.380649e-23 / 1.602176634e-19;
  constexpr double kOursOverNgspice = kBoltzmannOverCharge / kNgspiceBoltzmannOverCharge;
  const auto scaled = [](double celsius) { return std::to_string((celsius + 273.15) * kOursOverNgspice - 273.15); };
  return ".OPTIONS RELTOL=1E-6 VNTOL=1E-9 ABSTOL=1E-15 TEMP=" + scaled(temperature) + " TNOM=" + scaled(tnom) + "\n";
}

// The first column after time of ngspice's rows at time t, linear between its
// points; NaN past the last one.
inline double NgspiceAt(const NgspiceRows& rows, double t) {
  for (std::size_t i = 1; i < rows.size(); ++i) {
    if (rows[i][0] < t) continue;
    const double f = (t - rows[i - 1][0]) / (rows[i][0] - rows[i - 1][0]);
    return rows[i - 1][1] + f * (rows[i][1] - rows[i - 1][1]);
  }
  return NAN;
}

// The deck's lines up to ".control" are given; the control block runs the
// analysis and writes the vectors. Empty when ngspice did not write the file.
inline NgspiceRows RunNgspiceDeck(const std::string& circuit, const std::string& vectors,
                                  std::string* log = nullptr) {
  TempFolder folder;
  const std::string data = folder.File("out.txt");
  const std::string deck = folder.Write(
      "deck.cir", "deck\n" + circuit + ".control\nset wr_singlescale\nset numdgt=15\nrun\nwrdata " + data + " " +
                      vectors + "\n.endc\n.end\n");
  const std::string command = "ngspice -b '" + deck + "' 2>&1";
  std::string output;
  if (std::FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    pclose(pipe);
  }
  if (log) *log = output;
  return ReadNgspiceRows(data);
}
