/*
 * Checks the text the engine writes about devices and nodes that did not converge. Each test
 * stores records, calls ReportNonConvergence and compares the whole text that reached a sink, so
 * spacing and number format count too. The fixture installs the message log, the circuit that
 * names parts and the engine vectors before each test, and takes the sinks and the circuit out
 * again afterwards. The batch log starts unset; a test that wants it sets its own.
 */
#include "engine/nonconvergence.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "core/message_context.h"
#include "core/message_sinks.h"
#include "expr/define_circuit.h"
#include "tests/engine/engine_fixture.h"

namespace {

struct ReportedDiode : DeviceRecord {
  double Current = 0;
  // Answers kind 7 alone, the kind the test records; for other kinds the values array is left as
  // it came.
  void ReportValues(int kind, double* values) const override {
    if (kind == 7) values[0] = Current;
  }
};

class NonConvergenceReport : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    SetMessageLog(&log_);
    SetBatchLog(nullptr);
    SetActiveDefineCircuit(&circuit_);
    AllocateEngineVectors(3);
  }
  void TearDown() override {
    SetMessageLog(nullptr);
    SetBatchLog(nullptr);
    SetActiveDefineCircuit(nullptr);
    EngineTest::TearDown();
  }

  // Only the address of the string travels as the part, so the string must outlive the report that
  // reads it.
  static const CircuitObject* PartNamed(const std::string& name) {
    return reinterpret_cast<const CircuitObject*>(&name);
  }

  // Parts stand for themselves here: the circuit reads the PART name the test
  // put behind the pointer, at scope level 1.
  class NamingCircuit : public DefineCircuit {
   public:
    std::optional<std::string> PartAttribute(const CircuitObject* part, int) const override {
      return *reinterpret_cast<const std::string*>(part);
    }
  };

  StringTextSink log_;
  NamingCircuit circuit_;
};

TEST_F(NonConvergenceReport, TwentyOfTwentyFiveRecordsWithHeader) {
  const std::string name = "d1";
  ReportedDiode diode;
  diode.Part = PartNamed(name);
  diode.Current = 2.5e-3;
  Engine.CurrentTime = 1.5e-6;
  // The loop index is the cdhat figure. The expected lines run from 0 to 19, which shows that the
  // first twenty records are kept and the last five dropped.
  for (int i = 0; i < 25; ++i) RecordNonConvergence(&diode, 7, i);
  EXPECT_EQ(Engine.NonConvergenceRecordCount, 20);
  ReportNonConvergence();
  std::string expected = "At Time= 1.5e-06 the following devices failed to converge.\n";
  for (int i = 0; i < 20; ++i) {
    char line[80];
    std::snprintf(line, sizeof line, "Diode D1 failed cdhat=%3.6e id=%3.6e\n", static_cast<double>(i), 2.5e-3);
    expected += line;
  }
  EXPECT_EQ(log_.Text(), expected);
}

TEST_F(NonConvergenceReport, LinesByKind) {
  ResistorRecord resistor;
  DeviceRecord internal;  // no part: an empty name
  // The node line prints this previous iterate, 7.500000e-01, and not the 0.5 handed to
  // RecordNodeNonConvergence.
  Engine.PreviousIterate[2] = 0.75;
  RecordNonConvergence(&resistor, 26, 1e3);
  RecordNonConvergence(&internal, 18, 0);
  RecordNodeNonConvergence(2, 0.5);
  ReportNonConvergence();
  EXPECT_EQ(log_.Text(),
            "At Time= 0 the following devices failed to converge.\n"
            "Resistor  Value=1.000000e+03\n"
            "SWITCH \n"
            "Failed On node 2 7.500000e-01\n");
}

TEST_F(NonConvergenceReport, BatchLogGetsNoHeader) {
  StringTextSink batch;
  SetBatchLog(&batch);
  DeviceRecord sw;
  // With a batch log set the line goes there alone, and the message log stays empty.
  RecordNonConvergence(&sw, 18, 0);
  ReportNonConvergence();
  EXPECT_EQ(batch.Text(), "SWITCH \n");
  EXPECT_EQ(log_.Text(), "");
}

TEST_F(NonConvergenceReport, NothingWithoutRecords) {
  ReportNonConvergence();
  EXPECT_EQ(log_.Text(), "");
}

}  // namespace
