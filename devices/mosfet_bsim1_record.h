#pragma once
// The per-device values of a level-4 (BSIM1) MOSFET: its size-dependent
// parameters, the junction charge constants and the values kept for the
// bypass and the predictor.

#include "devices/junction_constants.h"

// The size-dependent values of a level-4 device (mobilities as beta values).
struct Bsim1Values {
  double Vfb = 0, Phi = 0, K1 = 0, K2 = 0, U0 = 0, X2U0 = 0, U1 = 0, Eta = 0, X2E = 0, X2U1 = 0, X3U1 = 0, X3E = 0;
  double BetaZero = 0, BetaZeroB = 0, BetaVdd = 0, BetaVddB = 0, BetaVddD = 0;
  double N0 = 0, NB = 0, ND = 0;
  double Vdd = 0;                  // VDD of the model
  double LeffMicrons = 0;          // for the drain-field mobility term
  double GateCapacitance = 0;      // Cox x Leff x Weff, farads
  double ChargePartition = 0;      // XPART: 1 and above 0/100, else 40/60
};

struct Bsim1Extension {
  // The nine capacitances (cggb, cgdb, cgsb, cbgb, cbdb, cbsb, cdgb, cddb,
  // cdsb) at the last accepted point and at the present evaluation.
  double LastCaps[9] = {}, Caps[9] = {};
  // cd, cbs, cbd, gm, gds, gmbs, gbd, gbs at the last accepted point.
  double Saved[8] = {};
  Bsim1Values Values;
  JunctionConstants Drain, Source;
  double DepletionThreshold = 0;  // FC x PB
};
