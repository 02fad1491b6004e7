/*
 * Tests add records to the global device lists, call Prepare once the circuit is complete, and
 * then solve through OperatingPoint or drive the load passes themselves. The setup hooks reserve
 * matrix elements and the load hooks stamp values, both walking the same list with the same nodes.
 * All of this works on the globals Engine, Devices, Options and RunKeys, so Reset runs on both
 * sides of each test to keep one circuit from leaking into the next.
 */
#pragma once
// A clean engine for each test, with device records filled directly (as the
// netlist builder will fill them), and two test-only families: an ideal
// voltage source in the SPICE-source list and a plain diode (exponential
// junction, no charge) in the diode list.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/convergence_tests.h"
#include "engine/device_lists.h"
#include "engine/device_passes.h"
#include "engine/engine_state.h"
#include "engine/junction_helpers.h"
#include "engine/linear_devices.h"
#include "engine/matrix_reservation.h"
#include "engine/newton_solve.h"
#include "engine/run_keys.h"

struct TestVoltageSource : DeviceRecord {
  int NodePlus = 0;
  int NodeMinus = 0;
  double Voltage = 0;
};

struct TestDiode : DeviceRecord {
  int Anode = 0;
  int Cathode = 0;
  double SaturationCurrent = 1e-14;
  double ThermalVoltage = 0;
  double Vcrit = 0;
  double Voltage = 0;  // stored from the last load
  double Current = 0;
  double Conductance = 0;
};

// Boltzmann's constant and the elementary charge as the device models use them.
constexpr double kBoltzmann = 1.3806226e-23;
constexpr double kCharge = 1.6021918e-19;
inline double ThermalVoltageAt(double celsius) { return kBoltzmann * (celsius + 273.15) / kCharge; }

// Stops at the first reservation that fails and hands its nonzero status on; 0 means that every
// source has its elements.
inline int SetupTestSources() {
  for (const TestVoltageSource& s : Devices.SpiceSourceList.As<TestVoltageSource>())
    if (const int st = ReserveBranchElements(s.BranchRow, s.NodePlus, s.NodeMinus)) return st;
  return 0;
}

// The voltage is scaled by Engine.SourceFactor, so at a factor of 0.5 a 3 V source is stamped as
// 1.5 V.
inline int LoadTestSources() {
  for (const TestVoltageSource& s : Devices.SpiceSourceList.As<TestVoltageSource>())
    StampBranchSource(s.BranchRow, s.NodePlus, s.NodeMinus, Engine.SourceFactor * s.Voltage);
  return 0;
}

inline int SetupTestDiodes() {
  for (const TestDiode& d : Devices.DiodeList.As<TestDiode>())
    if (const int st = ReserveConductanceElements(d.Anode, d.Cathode)) return st;
  return 0;
}

// Replaces each junction by its tangent at vd, a conductance gd beside a current ceq, and keeps
// voltage, current and conductance for the next pass.
inline int LoadTestDiodes() {
  for (TestDiode& d : Devices.DiodeList.As<TestDiode>()) {
    const double vt = d.ThermalVoltage;
    // The InitJunction pass does not read the solution and linearises at Vcrit; limited then stays
    // 0.
    double vd = d.Vcrit;
    int limited = 0;
    if (Engine.InitState != InitJunction) {
      vd = Engine.Solution[d.Anode] - Engine.Solution[d.Cathode];
      // Goes in as 1 and comes back as 0 when the voltage was kept.
      limited = 1;
      LimitJunctionVoltage(vd, limited, d.Voltage, vt, d.Vcrit);
    }
    // The cap keeps the exponential finite: exp(350) is about 1e152, while a double overflows
    // beyond exp(709).
    const double e = std::exp(std::fmin(vd / vt, 350.0));
    const double id = d.SaturationCurrent * (e - 1) + Options.GMIN * vd;
    const double gd = d.SaturationCurrent * e / vt + Options.GMIN;
    // The old tangent extended to the new voltage. It needs the stored values of the last load, so
    // it must come before they are overwritten below.
    const double predicted = d.Current + d.Conductance * (vd - d.Voltage);
    if (limited) {
      // A limited voltage differs from the one the solver found, so the pass counts as not
      // converged without comparing currents.
      ++Engine.NonConvergenceCount;
    } else if (Engine.InitState != InitJunction) {
      CheckCurrentConvergence(predicted, id);
    }
    d.Voltage = vd;
    d.Current = id;
    d.Conductance = gd;
    // The part of the tangent that does not depend on the voltage: the current is gd x v + ceq. It
    // leaves the anode and enters the cathode, hence the signs below.
    const double ceq = id - gd * vd;
    Engine.RightHandSide[d.Anode] -= ceq;
    Engine.RightHandSide[d.Cathode] += ceq;
    StampConductance(d.Anode, d.Cathode, gd);
  }
  return 0;
}

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }

  static void Reset() {
    ClearAllDeviceLists();
    for (DeviceList DeviceLists::* list : kDeviceListTable) {
      (Devices.*list).OutputRequest = 0;
      (Devices.*list).PowerRequest = 0;
    }
    ResetEngineState();
    Options = SimulatorOptions();
    // Clearing has to come before the two SetFamilyHooks calls below, or it would remove the test
    // families as well.
    ClearFamilyHooks();
    SetNewtonHooks({});
    SetRunKeySource(nullptr);
    RunKeys = RunKeyState();
    SetFamilyHooks(FamilySlot::IndependentSources, SetupTestSources, LoadTestSources);
    SetFamilyHooks(FamilySlot::Diodes, SetupTestDiodes, LoadTestDiodes);
  }

  // The source current is a branch unknown behind the node voltages. With one node it is
  // Solution[2], and it is negative when the source delivers: 2 V across 1 kOhm gives -2e-3.
  static TestVoltageSource& AddSource(int plus, int minus, double volts) {
    auto* s = Devices.SpiceSourceList.AddNew<TestVoltageSource>();
    s->Kind = 30;
    s->NodePlus = plus;
    s->NodeMinus = minus;
    s->Voltage = volts;
    return *s;
  }

  static ResistorRecord& AddResistor(int plus, int minus, double ohms) {
    auto* r = Devices.ResistorList.AddNew<ResistorRecord>();
    r->Kind = 2;
    r->NodePlus = plus;
    r->NodeMinus = minus;
    r->NominalValue = r->Value = ohms;
    return *r;
  }

  static CapacitorRecord& AddCapacitor(int plus, int minus, double farads) {
    auto* c = Devices.CapacitorList.AddNew<CapacitorRecord>();
    c->Kind = 4;
    c->NodePlus = plus;
    c->NodeMinus = minus;
    c->NominalValue = c->Value = farads;
    return *c;
  }

  static TestDiode& AddDiode(int anode, int cathode, double is) {
    auto* d = Devices.DiodeList.AddNew<TestDiode>();
    d->Kind = 5;
    d->Anode = anode;
    d->Cathode = cathode;
    d->SaturationCurrent = is;
    d->ThermalVoltage = ThermalVoltageAt(27.0);
    // Derived from the saturation current once, here; a test that changes the current afterwards
    // must set Vcrit again.
    d->Vcrit = CriticalVoltage(d->ThermalVoltage, is);
    return *d;
  }

  // Numbers the branches, sizes the vectors and initialises the engine on the
  // operating-point pair.
  static int Prepare(int nodes) {
    Engine.NodeCount = nodes;
    // Must be set before the vectors are allocated. Diodes are counted too, although the test
    // diode stores no charge.
    Engine.StateGroupCount = Devices.CapacitorList.Count() + Devices.InductorList.Count() + Devices.DiodeList.Count();
    AllocateEngineVectors(NumberBranchEquations());
    return InitAnalogEngine(1, Engine.DcPair);
  }

  // A plain operating point.
  static int OperatingPoint() {
    Engine.LoadMode = LoadDc;
    Engine.DcKind = DcOperatingPoint;
    // Makes the diodes start from Vcrit, whatever an earlier solve left in the solution.
    Engine.InitState = InitJunction;
    Engine.Ag0 = Engine.Ag1 = 0;
    return NewtonSolve(nullptr, Options.ITL1, Options.GMIN);
  }
};
