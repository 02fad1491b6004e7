#pragma once
// The load steps that the JFET and the GaAsFET share: two gate diodes, the
// predicted currents and bypass test, the convergence tests, the equivalent
// currents and the stamp of the three-terminal intrinsic device with its
// series resistances.

#include "devices/ac_stamps.h"
#include "devices/device_conventions.h"
#include "expr/complex_value.h"

// The stored (and newly evaluated) values of a gate-junction FET.
struct FetValues {
  double vgs = 0, vgd = 0;
  double cg = 0;   // gate current, with the charge currents
  double cd = 0;   // drain current: channel current minus the gate-drain current
  double cgd = 0;  // gate-drain current, with its charge current
  double gm = 0, gds = 0, ggs = 0, ggd = 0;
};

// The nodes of the stamp; gate and internal gate are one node without gate
// resistance.
struct FetNodes {
  int gate = 0, drain = 0, source = 0;
  int gatePrime = 0, drainPrime = 0, sourcePrime = 0;
};

// The series conductances (0 when absent).
struct FetSeries {
  double gG = 0, gD = 0, gS = 0;
};

// Where a gate-junction FET takes its voltages from and its initial
// conditions.
struct FetStart {
  int gate, drain, source;  // the nodes the gate voltages are measured at
  double polarity;
  bool off;
  bool initialConditions;  // the junction initialisation takes IcVgs and IcVds
  double icVgs, icVds;
};
// vgs and vgd by the initialisation state (the stored ones become the
// last-point values for the predictor); true when they came from the
// solution or the predictor.
bool FetStartVoltages(const FetStart& start, FetValues& stored, double& vgs, double& vgd);

// Both junctions limited against the stored voltages, then both around VTO;
// true when a junction limiting acted.
bool LimitFetJunctions(const FetValues& stored, double vt, double vcrit, double vto, double& vgs, double& vgd);

// Reserves a conductance's three elements (outer, inner), (inner, outer),
// (outer, outer) when g is not 0, for each of gate, drain and source, then the
// nine intrinsic elements.
int ReserveGateFetElements(const FetNodes& n, const FetSeries& series);

// The current and conductance of a gate diode: exponential above -5 nvt, linear below.
void GateDiode(double v, double is, double nvt, double& current, double& conductance);

struct FetPrediction {
  double cg = 0, cd = 0;
};
FetPrediction PredictFetCurrents(const FetValues& stored, double vgs, double vgd);
// Both voltages and both predicted currents within the tolerances.
bool FetWithinTolerances(const FetValues& stored, double vgs, double vgd, const FetPrediction& hat);

// The convergence tests: limited -> the junction code; otherwise the gate
// current (code + 1), then, while nothing has failed in this pass, the drain
// current (code + 2). state is the device's first state: its gate-source and
// gate-drain charges lie at offsets 0 and 4, a drain-source charge (with
// drainSourceCharge) at 8; each test allows for the rounding of the charge
// currents its current holds.
void TestFetConvergence(const DeviceRecord& device, int junctionCode, bool limited, const FetPrediction& hat,
                        const FetValues& now, int state, bool drainSourceCharge);

// Equivalent currents into the right-hand side and the conductances through
// the cursor, in the order of ReserveGateFetElements.
void StampGateFet(const FetNodes& n, const FetSeries& series, double polarity, const FetValues& v);

// The small-signal stamp of a gate-junction FET: n.gate is the outer gate
// (gext), n.gatePrime the internal one; x = omega x capacitance.
struct FetAcValues {
  double gg, gdpr, gspr, gm, gds, ggs, ggd, xgs, xgd, xds;
};
int StampAcFet(const FetNodes& n, const FetAcValues& v);
// The AC currents into gate, drain and source.
void FetAcCurrents(const FetNodes& n, const FetAcValues& v, ComplexValue& gate, ComplexValue& drain,
                   ComplexValue& source);

// What the small-signal load needs of a device besides its stored values and
// gate capacitances: its nodes, series conductances and drain-source
// capacitance.
struct FetAcParts {
  FetNodes nodes;
  FetSeries series;
  double capDs = 0;
};
// The small-signal load of a gate-junction FET family (kAcStamp or
// kAcCurrents); parts(d) gives a device's FetAcParts.
template <class Record, class Parts>
int LoadGateFetsAc(const DeviceList& list, int mode, Parts parts) {
  const double w = Engine.AcOmega;
  for (Record& d : list.As<Record>()) {
    const FetAcParts p = parts(d);
    const FetValues& v = d.Stored;
    const FetAcValues ac{p.series.gG, p.series.gD, p.series.gS, v.gm, v.gds, v.ggs, v.ggd,
                         w * d.CapGs, w * d.CapGd, w * p.capDs};
    if (mode == kAcCurrents) {
      FetAcCurrents(p.nodes, ac, d.AcGateCurrent, d.AcDrainCurrent, d.AcSourceCurrent);
      continue;
    }
    if (const int s = StampAcFet(p.nodes, ac)) return s;
  }
  return 0;
}
