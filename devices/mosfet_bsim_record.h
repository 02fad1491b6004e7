#pragma once
// The per-device values of a level-4 (BSIM1) or level-5 (BSIM2) MOSFET: its
// size-dependent parameters, the junction charge constants and the values
// kept for the bypass and the predictor.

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

// The size-dependent values of a level-5 device and the model values its
// evaluation reads (mobilities scaled by Cox W / L except MU20, MU2B and
// MU2G, the factors of the drain-field term).
struct Bsim2Values {
  double Vfb = 0, Phi = 0, K1 = 0, K2 = 0, Eta0 = 0, EtaB = 0;
  double Beta0 = 0, Beta0B = 0, BetaS0 = 0, BetaSB = 0;
  double Mu20 = 0, Mu2B = 0, Mu2G = 0;
  double Beta30 = 0, Beta3B = 0, Beta3G = 0, Beta40 = 0, Beta4B = 0, Beta4G = 0;
  double Ua0 = 0, UaB = 0, Ub0 = 0, UbB = 0, U10 = 0, U1B = 0, U1D = 0;
  double N0 = 0, NB = 0, ND = 0, Vof0 = 0, VofB = 0, VofD = 0;
  double Ai0 = 0, AiB = 0, Bi0 = 0, BiB = 0, Vghigh = 0, Vglow = 0;
  double PhiSqrtPhi = 0;
  double GateCapacitance = 0;  // Cox x Leff x Weff, farads
  // Model values: VDD, the bias limits 2 VDD, 2 VGG, 2 VBB, the thermal
  // voltage and XPART.
  double Vdd = 0, Vdd2 = 0, Vgg2 = 0, Vbb2 = 0, Vtm = 0;
  double ChargePartition = 0;
};

struct BsimExtension {
  // The nine capacitances (cggb, cgdb, cgsb, cbgb, cbdb, cbsb, cdgb, cddb,
  // cdsb) at the last accepted point and at the present evaluation.
  double LastCaps[9] = {}, Caps[9] = {};
  // cd, cbs, cbd, gm, gds, gmbs, gbd, gbs at the last accepted point.
  double Saved[8] = {};
  Bsim1Values Bsim1;  // level 4
  Bsim2Values Bsim2;  // level 5
  JunctionConstants Drain, Source;
  double DepletionThreshold = 0;  // FC x PB
};
