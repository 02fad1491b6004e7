/*
 * Steps model parameters, component values and device record fields through small built decks, and
 * checks the values each case sets, the rebuilds it asks for and the values left afterwards. A
 * test fills slots, has Count turn them into run, and then calls Walk, which holds the present
 * values, steps through run.runCount cases and restores. Count has to succeed before Walk, since
 * Walk works from run alone. The later fixtures keep these helpers and swap the deck.
 */
#include "analysis/step_targets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/step_odometer.h"
#include "circuit/circuit_object.h"
#include "deck_view_fixture.h"
#include "devices/mosfet_instance.h"
#include "engine/linear_devices.h"
#include "engine/source_devices.h"
#include "expr/define_circuit.h"
#include "netlist/model.h"
#include "circuit/model_type.h"
#include "netlist/part_name_check.h"

namespace {

// RS=0 matters here: the rebuild count of the first test depends on the diode starting without a
// series resistance.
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

  // Overwrites the whole slot, so nothing of an earlier use of the same number stays behind. The
  // slot is always enabled. For kStepList the entries go comma-separated into `from`, with `to`
  // and `step` empty.
  void Slot(int s, int type, std::string name, std::string param, std::string from, std::string to = {},
            std::string step = {}, int method = kStepLinear) {
    StepSlot& slot = slots[static_cast<std::size_t>(s)];
    slot = StepSlot{type | method | kStepEnabled, 0, std::move(name), std::move(param), std::move(from),
                    std::move(to), std::move(step)};
  }
  // Returns 0 on success and fills run; a slot whose target is not found gives
  // status::kAlreadyReported.
  int Count() { return CountStepCases(slots, 0, run, NetlistStepFinder(circuit)); }

  // Walks one pass; returns how often the netlist had to be rebuilt and
  // records `probe` for every case.
  int Walk(const std::function<double()>& probe, std::vector<double>& seen) {
    int rebuilds = 0;
    HoldStepValues(run);
    EXPECT_EQ(FirstStepValues(run), 0);
    for (int r = 0; r < run.runCount; ++r) {
      // The callback stands in for the rebuild: the comma expression counts the request and
      // returns 0 for success. Nothing is really rebuilt, so references to models and records
      // taken before the walk stay usable.
      EXPECT_EQ(NextStepValues(run, [&] { return ++rebuilds, 0; }), 0);
      seen.push_back(probe());
    }
    // Restoring takes no callback, so going back to the deck's values is not part of the returned
    // count.
    RestoreStepValues(run);
    return rebuilds;
  }

  Model& ModelNamed(int type, std::string_view name) {
    for (Model& model : circuit.modelLists[static_cast<std::size_t>(type)])
      if (model.scopedName == name) return model;
    // ADD_FAILURE marks the test as failed but does not leave the function, so the head of the
    // list is returned to satisfy the reference.
    ADD_FAILURE() << "no model " << name;
    return *circuit.modelLists[static_cast<std::size_t>(type)].Head();
  }
  // Reads the working value, the one that stepping changes. The index is not checked here, so
  // `param` must be a parameter the model's type has.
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
  // The cases are 0, 5 and 10. The first equals the deck's RS=0, 0 to 5 leaves zero and asks for a
  // rebuild, and 5 to 10 stays nonzero and asks for none.
  EXPECT_EQ(Walk([&] { return Param(diode, "RS"); }, seen), 1) << "only going from 0 to 5 changes the form";
  EXPECT_EQ(seen, (std::vector<double>{0, 5, 10}));
  EXPECT_EQ(Param(diode, "RS"), 0);

  Model& npn = ModelNamed(model_type::kNpn, "QMOD");
  Slot(0, kStepModel, "NPN QMOD", "BF", "50", "150", "50");
  ASSERT_EQ(Count(), 0) << MessageText();
  seen.clear();
  EXPECT_EQ(Walk([&] { return Param(npn, "BF"); }, seen), 0);
  EXPECT_EQ(seen, (std::vector<double>{50, 100, 150}));
  // The last case set 150; the deck's BF=100 is back after the walk.
  EXPECT_EQ(Param(npn, "BF"), 100);
}

TEST_F(StepTargetsTest, TheRebuildRuleOfModelParameters) {
  using model_type::kDiode;
  const int rs = ModelParamIndex(kDiode, "RS");
  // For RS, what counts is whether one of the two values is zero and the other is not, in either
  // direction. 10 against 5 is a mere change of value.
  EXPECT_TRUE(NeedsNetlistRebuild(kDiode, rs, 5, 0, false));
  EXPECT_TRUE(NeedsNetlistRebuild(kDiode, rs, 0, 5, false));
  EXPECT_FALSE(NeedsNetlistRebuild(kDiode, rs, 10, 5, false));
  const int level = ModelParamIndex(kDiode, "LEVEL");
  if (level >= 0) {
    // A changed diode LEVEL asks for a rebuild just when the last argument is true.
    EXPECT_FALSE(NeedsNetlistRebuild(kDiode, level, 2, 1, false));
    EXPECT_TRUE(NeedsNetlistRebuild(kDiode, level, 2, 1, true));
  }
  // For an NMOS the LEVEL asks for a rebuild even with 2 against 2, while an NPN's BF does not
  // even between 0 and 100.
  EXPECT_TRUE(NeedsNetlistRebuild(model_type::kNmos, ModelParamIndex(model_type::kNmos, "LEVEL"), 2, 2, false));
  EXPECT_FALSE(NeedsNetlistRebuild(model_type::kNpn, ModelParamIndex(model_type::kNpn, "BF"), 0, 100, false));
}

TEST_F(StepTargetsTest, APartsValueAndAParameterOfItsModel) {
  SetActiveDefineCircuit(&circuit);
  // The stored pointer is taken back as a DeviceRecord first, which gives dynamic_cast a class to
  // start from on the way to the concrete record.
  auto& r1 = *dynamic_cast<TwoTerminalRecord*>(static_cast<DeviceRecord*>(FindPartByName(circuit, "R1", -1)->deviceRecord));
  const double nominal = r1.Value;
  Slot(0, kStepComponent, "R1", "Value", "2k,3k", "", "", kStepList);
  // RS is no field of D1 itself: naming the part reaches the parameter of the model it uses, which
  // is read below through D1's modelRecord.
  Slot(1, kStepComponent, "D1", "RS", "1", "2", "1");
  ASSERT_EQ(Count(), 0) << MessageText();
  // The slots nest: 2 list entries times the 2 values 1 and 2 give 4 cases. Slot 0 changes
  // slowest, so R1 runs 2k, 2k, 3k, 3k while RS runs 1, 2, 1, 2.
  EXPECT_EQ(run.runCount, 4);
  Model& diode = *static_cast<Model*>(FindPartByName(circuit, "D1", -1)->modelRecord);
  SetActiveDefineCircuit(nullptr);
  std::vector<double> values, params;
  // The comma expression notes RS on the side and returns R1's value, so both lists describe the
  // same cases.
  Walk([&] { return params.push_back(Param(diode, "RS")), r1.Value; }, values);
  EXPECT_EQ(values, (std::vector<double>{2e3, 2e3, 3e3, 3e3}));
  EXPECT_EQ(params, (std::vector<double>{1, 2, 1, 2}));
  EXPECT_EQ(r1.Value, nominal);
}

struct FindFailure {
  int type;
  const char* name;
  const char* param;
  // The expected message number; 0 means that the slot is refused without a message.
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
    // Each row starts with an empty message list; otherwise front() would still show the message
    // of the row before.
    dialog = CapturingMessageDialog();
    Slot(0, c.type, c.name, c.param, "1", "2", "1");
    EXPECT_EQ(Count(), status::kAlreadyReported);
    ASSERT_FALSE(dialog.Messages().empty());
    EXPECT_EQ(dialog.Messages().front().code, c.code);
  }
}

constexpr char kFieldsDeck[] =
    "V1 1 0 PULSE(0 5 0 1n 1n 1u 2u)\n"
    "I1 0 2 SIN(0 1m 1k)\n"
    "R1 1 2 1k\n"
    "M1 2 1 0 0 NMOD W=10u L=2u\n"
    "D1 2 0 DMOD\n"
    "D2 2 0 DAKO\n"
    ".MODEL NMOD NMOS(VTO=1 KP=20u)\n"
    ".MODEL DMOD D(IS=1e-14 CJO=1p)\n"
    ".MODEL DAKO AKO:DMOD D(CJO=2p)\n"
    ".TRAN 1u 10u\n";

class StepFieldsTest : public StepTargetsTest {
 protected:
  // Replaces the base SetUp without calling it, so this deck is the one circuit built.
  void SetUp() override { ASSERT_EQ(Build(kFieldsDeck), 0) << MessageText(); }
  template <class Record>
  Record& RecordOf(std::string_view name) {
    // The circuit is made active just for the lookup, and the previous one is put back, so the
    // helper leaves the global setting as it found it.
    DefineCircuit* previous = SetActiveDefineCircuit(&circuit);
    CircuitObject* part = FindPartByName(circuit, name, -1);
    SetActiveDefineCircuit(previous);
    return *dynamic_cast<Record*>(static_cast<DeviceRecord*>(part->deviceRecord));
  }
};

TEST_F(StepFieldsTest, SourceValuesAndMosfetSizesAreSteppedInTheDeviceRecords) {
  auto& pulse = RecordOf<SpiceSourceRecord>("V1");
  auto& sine = RecordOf<SpiceSourceRecord>("I1");
  auto& mosfet = RecordOf<MosfetInstance>("M1");
  Slot(0, kStepComponent, "V1", "pulse.v2", "3,4", "", "", kStepList);
  Slot(1, kStepComponent, "I1", "SIN.IA", "2m", "", "", kStepList);
  Slot(2, kStepComponent, "M1", "value.w", "20u", "", "", kStepList);
  Slot(3, kStepComponent, "V1", "dc.value", "7", "", "", kStepList);
  ASSERT_EQ(Count(), 0) << MessageText();
  // Slot 0 has 2 entries and the other three have 1 each, so there are 2 x 1 x 1 x 1 = 2 cases,
  // and the three single values hold in both.
  EXPECT_EQ(run.runCount, 2);
  std::vector<double> seen;
  Walk(
      [&] {
        EXPECT_EQ(sine.Parameters[1], 2e-3);
        EXPECT_EQ(pulse.DcValue, 7);
        EXPECT_DOUBLE_EQ(mosfet.NominalW, 20e-6) << "where every run's temperature update starts from";
        return pulse.Parameters[1];
      },
      seen);
  EXPECT_EQ(seen, (std::vector<double>{3, 4}));
  EXPECT_EQ(pulse.Parameters[1], 5);
  EXPECT_EQ(sine.Parameters[1], 1e-3);
  // The deck gives V1 no DC value, so the stepped 7 goes back to 0.
  EXPECT_EQ(pulse.DcValue, 0);
  EXPECT_DOUBLE_EQ(mosfet.NominalW, 10e-6);
  EXPECT_EQ(mosfet.NominalWGiven, 1);
}

// A MOSFET whose length only its model gives.
class StepModelLengthTest : public StepFieldsTest {
 protected:
  void SetUp() override {
    ASSERT_EQ(Build("V1 1 0 DC 5\nM1 1 1 0 0 NMOD\n.MODEL NMOD NMOS(VTO=1 KP=20u L=5u)\n.TRAN 1u 10u\n"), 0)
        << MessageText();
  }
};

TEST_F(StepModelLengthTest, ALengthGivenOnlyByTheStepIsGivenOnlyWhileStepped) {
  auto& mosfet = RecordOf<MosfetInstance>("M1");
  Slot(0, kStepComponent, "M1", "value.l", "1u", "", "", kStepList);
  ASSERT_EQ(Count(), 0) << MessageText();
  std::vector<double> seen;
  // The product covers flag and value at once: it is 1e-6 if the length is marked as given and is
  // 1u, but 0 if the mark is missing.
  Walk([&] { return mosfet.NominalLGiven * mosfet.NominalL; }, seen);
  EXPECT_EQ(seen, (std::vector<double>{1e-6}));
  EXPECT_EQ(mosfet.NominalLGiven, 0) << "the model's L again";
  EXPECT_EQ(mosfet.LGiven, 0);
}

TEST_F(StepFieldsTest, FieldsTheKindLacksAreRefused) {
  const std::vector<FindFailure> table = {
      {kStepComponent, "V1", "Value", 13278},
      {kStepComponent, "V1", "sin.va", 13278},  // V1 is a pulse source
      {kStepComponent, "I1", "sin.va", 13278},  // a current source's is sin.ia
      {kStepComponent, "M1", "value.q", 0},     // refused without a message
  };
  for (const FindFailure& c : table) {
    SCOPED_TRACE(std::string(c.name) + "." + c.param);
    dialog = CapturingMessageDialog();
    // The range 1 to 2 in steps of 1 is valid in itself, so the refusal comes from the field name.
    Slot(0, c.type, c.name, c.param, "1", "2", "1");
    EXPECT_EQ(Count(), status::kAlreadyReported);
    EXPECT_EQ(run.faultySlot, 0);
    if (c.code == 0) {
      EXPECT_TRUE(dialog.Messages().empty());
    } else {
      ASSERT_EQ(dialog.Messages().size(), 1u);
      EXPECT_EQ(dialog.Last().code, c.code);
    }
  }
}

TEST_F(StepFieldsTest, AModelSteppedByNameCarriesItsValueIntoTheModelsOfItsKind) {
  Model& base = ModelNamed(model_type::kDiode, "DMOD");
  Model& derived = ModelNamed(model_type::kDiode, "DAKO");
  // DAKO is derived from DMOD and gives only CJO itself. Stepping IS on DMOD must therefore show
  // in DAKO as 1e-12, while CJO=3p reaches DMOD alone and DAKO stays at 2p.
  Slot(0, kStepModel, "D DMOD", "IS", "1e-12", "", "", kStepList);
  Slot(1, kStepModel, "D DMOD", "CJO", "3p", "", "", kStepList);
  ASSERT_EQ(Count(), 0) << MessageText();
  std::vector<double> seen;
  Walk(
      [&] {
        EXPECT_EQ(Param(base, "CJO"), 3e-12);
        EXPECT_EQ(Param(derived, "CJO"), 2e-12) << "the derived model gives its own CJO";
        return Param(derived, "IS");
      },
      seen);
  EXPECT_EQ(seen, (std::vector<double>{1e-12}));
  // The restore has to reach the derived model too, not just the one named in the slot.
  EXPECT_EQ(Param(derived, "IS"), 1e-14);
  EXPECT_EQ(Param(base, "CJO"), 1e-12);
}

}  // namespace
