#pragma once
// The per-device values of a level-8 (BSIM3 version 3.2) MOSFET: effective
// sizes, the binned size-dependent parameters, their temperature values and
// the derived constants the temperature update prepares, and the values the
// load keeps for the bypass, the predictor and the AC load.

// The gate, bulk, drain and inversion charges of an evaluation and the nine
// intrinsic capacitances (derivatives of the gate, bulk and drain charges by
// the gate, drain and source voltages).
struct Bsim3Charges {
  double qgate = 0, qbulk = 0, qdrn = 0, qinv = 0;
  double cggb = 0, cgdb = 0, cgsb = 0, cbgb = 0, cbdb = 0, cbsb = 0, cdgb = 0, cddb = 0, cdsb = 0;
};

struct SizeRecord {
  // Width and length reductions for current and for C-V.
  double dW = 0, dWc = 0, dL = 0, dLc = 0;
  // Binned parameters (value + length, width and product terms).
  double Vsat = 0, At = 0, Nsub = 0, Nch = 0, Gamma1 = 0, Gamma2 = 0, Vbx = 0, Vbm = 0, Xt = 0, Drout = 0,
         Dsub = 0, Ua1 = 0, Prt = 0, Pdiblc1 = 0, Pdiblc2 = 0, Ub1 = 0, Uc1 = 0, U0 = 0, Ute = 0, Rdsw = 0, Wr = 0,
         Cf = 0, Clc = 0, Cle = 0;
  // Overlap capacitances gate-bulk, gate-drain, gate-source (farads).
  double OverlapGb = 0, OverlapGd = 0, OverlapGs = 0;
  // NQS charge variable: present value and the values at the last two
  // accepted points.
  double Qdef = 0, QdefHistory1 = 0, QdefHistory2 = 0;
  // Substrate current; the charges and capacitances of the last evaluation.
  double Csub = 0;
  Bsim3Charges Charges;
  double SourceLimitVoltage = 0, DrainLimitVoltage = 0, K1ox = 0, K2ox = 0;
  double Alpha1 = 0, Noff = 0, Voffcv = 0, Acde = 0, Ldeb = 0, Vfbzb = 0, Moin = 0;
  double SourceLimitCurrent = 0, DrainLimitCurrent = 0, Vbsc = 0, Phis3 = 0, Xdep0 = 0, SqrtPhi = 0;
  double Leff = 0, Dvt1 = 0, Dvt1w = 0, Dvt2 = 0, Dvt2w = 0, Dvt0 = 0, Vbi = 0, Weff = 0, Dvt0w = 0, Nlx = 0,
         Kt1 = 0, Kt1l = 0, Thetavth = 0, Kt2 = 0, W0 = 0;
  double Etab = 0, Theta0vb0 = 0, Vth0 = 0, K3 = 0, K3b = 0, Nfactor = 0, Cdsc = 0, Cdscb = 0, Cdscd = 0,
         Cit = 0, Ngate = 0, Voff = 0, Cdep0 = 0, Dwg = 0, Dwb = 0;
  double Rds0 = 0, Prwb = 0, VsatTemp = 0, Keta = 0, Xj = 0, A0 = 0, B0 = 0, Ags = 0, Prwg = 0, B1 = 0, Ua = 0,
         Ub = 0, Uc = 0;
  double Ueff = 0, U0Temp = 0, A1 = 0, A2 = 0, Pclm = 0, Delta = 0, Litl = 0, ThetaRout = 0, Pdiblcb = 0,
         Pvag = 0, Pscbe1 = 0, Pscbe2 = 0, Alpha0 = 0;
  // Substrate-current derivatives by vbs, vgs, vds; NQS charge derivatives
  // by drain, source, bulk; NQS conductance; NQS charge derivative by gate.
  double Gbbs = 0, Gbgs = 0, Gbds = 0, Cqdb = 0, Cqsb = 0, Cqbb = 0, Gtau = 0, Cqgb = 0;
  double WeffCV = 0, LeffCV = 0, AbulkCVfactor = 0, NqsMod = 0, Tconst = 0, Elm = 0, Qbs = 0;
  double Qbd = 0, Ckappa = 0, Cgdl = 0, Cgsl = 0;
  // NQS conductances by terminal (gate, drain, bulk, source) for the AC load.
  double Gtg = 0, Gtd = 0, Gtb = 0, Gts = 0;
  double Vfb = 0, Phi = 0, K1 = 0, K2 = 0, Eta0 = 0, Beta0 = 0, Vfbcv = 0;
  // The effective drain voltage of the last evaluation, for the flicker
  // noise's velocity-saturated region.
  double Vdseff = 0;
};
