#include "analysis/step_targets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/step_odometer.h"
#include "circuit/circuit_object.h"
#include "deck_view_fixture.h"
#include "engine/linear_devices.h"
#include "expr/define_circuit.h"
#include "netlist/model.h"
#include "netlist/model_type.h"
#include "netlist/part_name_check.h"

namespace {

constexpr char kDiodeAndNpnDeck[] =
    "V1 1 0 DC 1\n"
    "R1 1 2 1k\n"
    "D1 2 0 DMOD\n"
    "R3 1 3 1k\n"
    "Q1 3 2 0 QMOD\n"
    ".MODEL DMOD D(RS=0)\n"
    ".MODEL QMOD NPN(BF=100)\n"
    ".TRAN 1u 10u\n";

class StepTargetsTest : public DeckViewFixture {
 protected:
  void SetUp() override { ASSERT_EQ(Build(kDiodeAndNpnDeck), 0) << MessageText(); }

  void Slot(int s, int type, std::string name, std::string param, std::string from, std::string to = {},
            std::string step = {}, int method = kStepLinear) {
    StepSlot& slot = slots[static_cast<std::size_t>(s)];
    slot = StepSlot{type | method | kStepEnabled, 0, std::move(name), std::move(param), std::move(from),
                    std::move(to), std::move(step)};
  }
  int Count() { return CountStepCases(slots, 0, run, NetlistStepFinder(circuit)); }

  // Walks one pass; returns how often the netlist had to be rebuilt and
  // records `probe` for every case.
  int Walk(const std::function<double()>& probe, std::vector<double>& seen) {
    int rebuilds = 0;
    HoldStepValues(run);
    EXPECT_EQ(FirstStepValues(run), 0);
    for (int r = 0; r < run.runCount; ++r) {
      EXPECT_EQ(NextStepValues(run, [&] { return ++rebuilds, 0; }), 0);
      seen.push_back(probe());
    }
    RestoreStepValues(run);
    return rebuilds;
  }

  Model& ModelNamed(int type, std::string_view name) {
    for (Model& model : circuit.modelLists[static_cast<std::size_t>(type)])
      if (model.scopedName == name) return model;
    ADD_FAILURE() << "no model " << name;
    return *circuit.modelLists[static_cast<std::size_t>(type)].Head();
  }
  double Param(Model& model, std::string_view param) {
    return model.working[static_cast<std::size_t>(ModelParamIndex(model.modelType, param))].number;
  }

  std::array<StepSlot, kStepSlotCount> slots{};
  SteppingRun run;
};

TEST_F(StepTargetsTest, ADiodeRsSteppedRebuildsTheNetlistAnNpnBfDoesNot) {
  Model& diode = ModelNamed(model_type::kDiode, "DMOD");
  Slot(0, kStepModel, "D DMOD", "RS", "0", "10", "5");
  ASSERT_EQ(Count(), 0) << MessageText();
  std::vector<double> seen;
  EXPECT_EQ(Walk([&] { return Param(diode, "RS"); }, seen), 1) << "only going from 0 to 5 changes the form";
  EXPECT_EQ(seen, (std::vector<double>{0, 5, 10}));
  EXPECT_EQ(Param(diode, "RS"), 0);

  Model& npn = ModelNamed(model_type::kNpn, "QMOD");
  Slot(0, kStepModel, "NPN QMOD", "BF", "50", "150", "50");
  ASSERT_EQ(Count(), 0) << MessageText();
  seen.clear();
  EXPECT_EQ(Walk([&] { return Param(npn, "BF"); }, seen), 0);
  EXPECT_EQ(seen, (std::vector<double>{50, 100, 150}));
  EXPECT_EQ(Param(npn, "BF"), 100);
}

TEST_F(StepTargetsTest, TheRebuildRuleOfModelParameters) {
  using model_type::kDiode;
  const int rs = ModelParamIndex(kDiode, "RS");
  EXPECT_TRUE(NeedsNetlistRebuild(kDiode, rs, 5, 0, false));
  EXPECT_TRUE(NeedsNetlistRebuild(kDiode, rs, 0, 5, false));
  EXPECT_FALSE(NeedsNetlistRebuild(kDiode, rs, 10, 5, false));
  const int level = ModelParamIndex(kDiode, "LEVEL");
  if (level >= 0) {
    EXPECT_FALSE(NeedsNetlistRebuild(kDiode, level, 2, 1, false));
    EXPECT_TRUE(NeedsNetlistRebuild(kDiode, level, 2, 1, true));
  }
  EXPECT_TRUE(NeedsNetlistRebuild(model_type::kNmos, ModelParamIndex(model_type::kNmos, "LEVEL"), 2, 2, false));
  EXPECT_FALSE(NeedsNetlistRebuild(model_type::kNpn, ModelParamIndex(model_type::kNpn, "BF"), 0, 100, false));
}

TEST_F(StepTargetsTest, APartsValueAndAParameterOfItsModel) {
  SetActiveDefineCircuit(&circuit);
  auto& r1 = *dynamic_cast<TwoTerminalRecord*>(static_cast<DeviceRecord*>(FindPartByName(circuit, "R1", -1)->deviceRecord));
  const double nominal = r1.Value;
  Slot(0, kStepComponent, "R1", "Value", "2k,3k", "", "", kStepList);
  Slot(1, kStepComponent, "D1", "RS", "1", "2", "1");
  ASSERT_EQ(Count(), 0) << MessageText();
  EXPECT_EQ(run.runCount, 4);
  Model& diode = *static_cast<Model*>(FindPartByName(circuit, "D1", -1)->modelRecord);
  SetActiveDefineCircuit(nullptr);
  std::vector<double> values, params;
  Walk([&] { return params.push_back(Param(diode, "RS")), r1.Value; }, values);
  EXPECT_EQ(values, (std::vector<double>{2e3, 2e3, 3e3, 3e3}));
  EXPECT_EQ(params, (std::vector<double>{1, 2, 1, 2}));
  EXPECT_EQ(r1.Value, nominal);
}

struct FindFailure {
  int type;
  const char* name;
  const char* param;
  int code;
};

TEST_F(StepTargetsTest, WhatCannotBeFoundIsReportedWithTheSlotsName) {
  const std::vector<FindFailure> table = {
      {kStepComponent, "R9", "Value", 13277},
      {kStepModel, "D NOSUCH", "RS", 13271},
      {kStepModel, "D DMOD", "XYZ", 13275},
      {kStepModel, "D DMOD", "", 13276},
      {kStepSymbolic, "NOSYMBOL", "", 13285},
  };
  for (const FindFailure& c : table) {
    SCOPED_TRACE(c.name);
    dialog = CapturingMessageDialog();
    Slot(0, c.type, c.name, c.param, "1", "2", "1");
    EXPECT_EQ(Count(), status::kAlreadyReported);
    ASSERT_FALSE(dialog.Messages().empty());
    EXPECT_EQ(dialog.Messages().front().code, c.code);
  }
}

}  // namespace
