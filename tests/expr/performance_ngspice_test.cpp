// Rise_Time against ngspice's .meas on the points of one ngspice run: both
// measure the 10 % to 90 % rise of an RC step (R 1k, C 1 uF) on the same
// time points.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "expr/performance_functions.h"
#include "tests/core/temp_folder.h"
#include "tests/expr/sampled_curve.h"

namespace {

// Runs ngspice in batch mode on the netlist and returns what it printed.
std::string RunNgspice(const std::string& netlist) {
  const std::string command = "ngspice -b '" + netlist + "' 2>&1";
  std::FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return {};
  std::string output;
  char buffer[4096];
  while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
  pclose(pipe);
  return output;
}

TEST(PerformanceAgainstNgspice, RiseTimeOfAnRcStepAgreesWithMeas) {
  TempFolder folder;
  const std::string data = folder.File("out.txt");
  const std::string netlist = folder.Write("rc.cir",
                                           "RC step\n"
                                           "V1 in 0 PWL(0 0 1n 1)\n"
                                           "R1 in out 1k\n"
                                           "C1 out 0 1u\n"
                                           ".tran 1u 10m\n"
                                           ".control\n"
                                           "run\n"
                                           "meas tran trise trig v(out) val=0.1 rise=1 targ v(out) val=0.9 rise=1\n"
                                           "wrdata " + data + " v(out)\n"
                                           ".endc\n"
                                           ".end\n");
  const std::string output = RunNgspice(netlist);
  // The measurement prints as "trise = 2.197224e-03 targ= ... trig= ...".
  const std::size_t name = output.find("trise");
  ASSERT_NE(name, std::string::npos) << output;
  const std::size_t equals = output.find('=', name);
  ASSERT_NE(equals, std::string::npos) << output;
  const double measured = std::strtod(output.c_str() + equals + 1, nullptr);

  std::vector<double> t, v;
  std::ifstream points(data);
  for (double x = 0, y = 0; points >> x >> y;) {
    t.push_back(x);
    v.push_back(y);
  }
  ASSERT_GT(t.size(), 100u);
  const SampledCurve curve(t, v);
  PerformanceCursor cursor(curve);
  ASSERT_EQ(EvaluatePerformanceFunction(cursor, kRiseTime, {1, 0.1, 0.9}), 0);
  EXPECT_NEAR(cursor.result.value / measured, 1, 0.005);
  EXPECT_NEAR(measured / 2.197e-3, 1, 0.005);
}

}  // namespace
