// Parameter tables of the analog model types.

#include "circuit/model_param_rows.h"

namespace model_rows {
namespace {

constexpr ModelParam kOpaRows[] = {
    Num("LEVEL",        1.0,      'L', 0x01, 2),
    Num("TYPE",         1.0,      '+', 0x01, 2),
    Num("C",            3e-11,    '+', 0x01, 2),
    Num("A",            200000.0, '+', 0x01, 1),
    Num("ROUTAC",       75.0,     '+', 0x01, 0),
    Num("ROUTDC",       125.0,    'A', 0x01, 1),
    Num("VOFF",         0.001,    'A', 0x01, 0),
    Num("IOFF",         1e-09,    'A', 0x01, 0),
    Num("SRP",          500000.0, 'A', 0x01, 2),
    Num("SRN",          500000.0, 'A', 0x01, 2),
    Num("IBIAS",        1e-07,    'A', 0x01, 0),
    Num("VEE",          -15.0,    'A', 0x01, 0),
    Num("VCC",          15.0,     'A', 0x01, 0),
    Num("VPS",          13.0,     'A', 0x01, 0),
    Num("VNS",          -13.0,    'A', 0x01, 0),
    Num("CMRR",         100000.0, '+', 0x01, 0),
    Num("GBW",          1e+06,    'A', 0x01, 0),
    Num("PM",           60.0,     '+', 0x01, 0),
    Num("PD",           0.025,    'A', 0x01, 0),
    Num("IOSC",         0.02,     'A', 0x01, 0),
    Num("T_MEASURED",   kNG,      'A', 0x01, 2),
    Num("T_ABS",        kNG,      'A', 0x01, 2),
    Num("T_REL_GLOBAL", kNG,      'A', 0x01, 2),
    Num("T_REL_LOCAL",  kNG,      'A', 0x01, 2),
};

constexpr ModelParam kDiodeRows[] = {
    Num("LEVEL",        1.0,   'A', 0x01, 2),
    Num("IS",           1e-14, '+', 0x0F, 1),
    Num("N",            1.0,   '+', 0x0F, 1),
    Num("ISR",          0.0,   'A', 0x05, 0),
    Num("NR",           2.0,   'A', 0x05, 0),
    Num("IKF",          0.0,   'A', 0x05, 0),
    Num("BV",           0.0,   'G', 0x0F, 0),
    Num("IBV",          1e-10, '+', 0x0F, 0),
    Num("NBV",          1.0,   'A', 0x05, 0),
    Num("IBVL",         0.0,   'A', 0x05, 0),
    Num("NBVL",         1.0,   'A', 0x05, 0),
    Num("RS",           0.0,   'G', 0x0F, 1),
    Num("TT",           0.0,   'G', 0x0F, 2),
    Num("CJO",          0.0,   'G', 0x0F, 2),
    Num("VJ",           1.0,   '+', 0x0F, 0),
    Num("M",            0.5,   'G', 0x0F, 0),
    Num("FC",           0.5,   'G', 0x0F, 0),
    Num("EG",           1.11,  '+', 0x0F, 0),
    Num("XTI",          3.0,   'A', 0x0F, 0),
    Num("TIKF",         0.0,   'A', 0x05, 0),
    Num("TBV1",         0.0,   'A', 0x05, 2),
    Num("TBV2",         0.0,   'A', 0x05, 2),
    Num("TRS1",         0.0,   'A', 0x05, 2),
    Num("TRS2",         0.0,   'A', 0x05, 2),
    Num("KF",           0.0,   'G', 0x0F, 2),
    Num("AF",           1.0,   'G', 0x0F, 2),
    Num("RL",           0.0,   'A', 0x01, 0),
    Num("T_MEASURED",   kNG,   'A', 0x05, 2),
    Num("T_ABS",        kNG,   'A', 0x05, 2),
    Num("T_REL_GLOBAL", kNG,   'A', 0x05, 2),
    Num("T_REL_LOCAL",  kNG,   'A', 0x05, 2),
};

// NPN, PNP and LPNP share this table.
constexpr ModelParam kBjtRows[] = {
    Num("IS",           1e-16, '+', 0x0F, 1),
    Num("BF",           100.0, '+', 0x0F, 1),
    Num("NF",           1.0,   '+', 0x0F, 1),
    Num("VAF",          0.0,   'G', 0x2F, 1),
    Num("IKF",          0.0,   'G', 0x2F, 1),
    Num("ISE",          0.0,   'G', 0x0F, 1),
    Num("NE",           1.5,   '+', 0x0F, 1),
    Num("BR",           1.0,   '+', 0x0F, 1),
    Num("NR",           1.0,   '+', 0x0F, 1),
    Num("VAR",          0.0,   'G', 0x2F, 1),
    Num("IKR",          0.0,   'G', 0x2F, 1),
    Num("ISC",          0.0,   'G', 0x0F, 1),
    Num("NC",           2.0,   '+', 0x0F, 1),
    Num("NK",           0.5,   '+', 0x05, 0),
    Num("ISS",          0.0,   'A', 0x05, 0),
    Num("NS",           1.0,   '+', 0x05, 0),
    Num("RE",           0.0,   'G', 0x2F, 1),
    Num("RB",           0.0,   'G', 0x0F, 1),
    Num("RBM",          0.0,   'G', 0x0F, 0),
    Num("IRB",          0.0,   'G', 0x0F, 0),
    Num("RC",           0.0,   'G', 0x2F, 1),
    Num("CJE",          0.0,   'G', 0x0F, 2),
    Num("VJE",          0.75,  '+', 0x0F, 0),
    Num("MJE",          0.33,  'G', 0x0F, 0),
    Num("CJC",          0.0,   'G', 0x0F, 2),
    Num("VJC",          0.75,  '+', 0x0F, 0),
    Num("MJC",          0.33,  'G', 0x0F, 0),
    Num("XCJC",         1.0,   '1', 0x0F, 2),
    Num("CJS",          0.0,   'G', 0x0F, 2),
    Num("VJS",          0.75,  'G', 0x0F, 0),
    Num("MJS",          0.0,   'G', 0x0F, 0),
    Num("FC",           0.5,   'G', 0x0F, 2),
    Num("TF",           0.0,   'G', 0x0F, 2),
    Num("XTF",          0.0,   'G', 0x0F, 2),
    Num("VTF",          0.0,   'G', 0x0F, 2),
    Num("ITF",          0.0,   'G', 0x0F, 2),
    Num("PTF",          0.0,   'A', 0x0F, 2),
    Num("TR",           0.0,   'G', 0x0F, 2),
    Num("EG",           1.11,  '+', 0x0F, 0),
    Num("XTB",          0.0,   'A', 0x0F, 2),
    Num("XTI",          3.0,   'A', 0x0F, 2),
    Num("TRE1",         0.0,   'A', 0x05, 2),
    Num("TRE2",         0.0,   'A', 0x05, 2),
    Num("TRB1",         0.0,   'A', 0x05, 2),
    Num("TRB2",         0.0,   'A', 0x05, 2),
    Num("TRM1",         0.0,   'A', 0x05, 2),
    Num("TRM2",         0.0,   'A', 0x05, 2),
    Num("TRC1",         0.0,   'A', 0x05, 2),
    Num("TRC2",         0.0,   'A', 0x05, 2),
    Num("KF",           0.0,   'G', 0x0F, 2),
    Num("AF",           1.0,   'G', 0x0F, 2),
    Num("T_MEASURED",   kNG,   'A', 0x05, 2),
    Num("T_ABS",        kNG,   'A', 0x05, 2),
    Num("T_REL_GLOBAL", kNG,   'A', 0x05, 2),
    Num("T_REL_LOCAL",  kNG,   'A', 0x05, 2),
};

// NMOS and PMOS of LEVEL 1 to 3.
constexpr ModelParam kMosRows[] = {
    Num("LEVEL",        kNG,     'A', 0x0F, 2),
    Num("VTO",          kNG,     'A', 0x0F, 0),
    Num("KP",           kNG,     '+', 0x0F, 1),
    Num("L",            0.0,     'G', 0x05, 1),
    Num("W",            0.0,     'G', 0x05, 1),
    Num("GAMMA",        kNG,     'G', 0x0F, 0),
    Num("PHI",          kNG,     '+', 0x0F, 0),
    Num("LAMBDA",       0.0,     'G', 0x0F, 0),
    Num("RD",           0.0,     'G', 0x2F, 1),
    Num("RS",           0.0,     'G', 0x2F, 1),
    Num("CBD",          0.0,     'G', 0x0F, 2),
    Num("CBS",          0.0,     'G', 0x0F, 2),
    Num("IS",           1e-14,   'G', 0x0F, 1),
    Num("PB",           0.8,     'G', 0x0F, 0),
    Num("CGSO",         0.0,     'G', 0x0F, 2),
    Num("CGDO",         0.0,     'G', 0x0F, 2),
    Num("CGBO",         0.0,     'G', 0x0F, 2),
    Num("RSH",          0.0,     'G', 0x2F, 0),
    Num("CJ",           0.0,     'G', 0x0F, 2),
    Num("MJ",           0.5,     'G', 0x0F, 0),
    Num("CJSW",         0.0,     'G', 0x0F, 2),
    Num("MJSW",         0.33,    'G', 0x0F, 0),
    Num("JS",           1e-08,   'G', 0x0F, 0),
    Num("TOX",          kNG,     'G', 0x0F, 0),
    Num("NSUB",         kNG,     'G', 0x0F, 0),
    Num("NSS",          kNG,     'G', 0x0F, 0),
    Num("NFS",          0.0,     'G', 0x0F, 0),
    Num("TPG",          kNG,     'A', 0x0F, 2),
    Num("XJ",           0.0,     'G', 0x0F, 0),
    Num("LD",           0.0,     'A', 0x0F, 0),
    Num("WD",           0.0,     'A', 0x05, 0),
    Num("UO",           kNG,     'G', 0x0F, 0),
    Num("UCRIT",        10000.0, 'G', 0x0F, 0),
    Num("UEXP",         0.0,     'G', 0x0F, 0),
    Num("UTRA",         0.0,     'G', 0x0F, 0),
    Num("VMAX",         0.0,     'G', 0x0F, 0),
    Num("NEFF",         1.0,     'G', 0x0F, 0),
    Num("XQC",          1.0,     'G', 0x0F, 2),
    Num("KF",           0.0,     'G', 0x0F, 2),
    Num("AF",           1.0,     'G', 0x0F, 2),
    Num("FC",           0.5,     'G', 0x0F, 2),
    Num("DELTA",        0.0,     'G', 0x0F, 0),
    Num("THETA",        0.0,     'G', 0x0F, 0),
    Num("ETA",          0.0,     'G', 0x0F, 0),
    Num("KAPPA",        kNG,     'G', 0x0F, 0),
    Num("RG",           0.0,     'G', 0x25, 0),
    Num("RB",           0.0,     'G', 0x25, 1),
    Num("RDS",          0.0,     'G', 0x25, 0),
    Num("JSSW",         0.0,     'G', 0x05, 0),
    Num("N",            1.0,     'G', 0x05, 0),
    Num("PBSW",         0.8,     'G', 0x05, 0),
    Num("TT",           0.0,     'G', 0x05, 2),
    Num("NLEV",         0.0,     'G', 0x05, 2),
    Num("GDSNOI",       1.0,     'G', 0x05, 2),
    Num("T_MEASURED",   kNG,     'A', 0x05, 2),
    Num("T_ABS",        kNG,     'A', 0x05, 2),
    Num("T_REL_GLOBAL", kNG,     'A', 0x05, 2),
    Num("T_REL_LOCAL",  kNG,     'A', 0x05, 2),
};

// NJF and PJF.
constexpr ModelParam kJfetRows[] = {
    Num("VTO",          -2.0,   'A', 0x0F, 1),
    Num("BETA",         0.0001, '+', 0x0F, 1),
    Num("LAMBDA",       0.0,    'G', 0x0F, 0),
    Num("IS",           1e-14,  '+', 0x0F, 0),
    Num("RD",           0.0,    'G', 0x2F, 1),
    Num("RS",           0.0,    'G', 0x2F, 1),
    Num("CGD",          0.0,    'G', 0x0F, 2),
    Num("CGS",          0.0,    'G', 0x0F, 2),
    Num("M",            0.5,    'A', 0x05, 0),
    Num("PB",           1.0,    '+', 0x0F, 0),
    Num("FC",           0.5,    'G', 0x0F, 2),
    Num("VTOTC",        0.0,    'A', 0x05, 2),
    Num("BETATCE",      0.0,    'A', 0x05, 2),
    Num("XTI",          3.0,    'A', 0x05, 2),
    Num("KF",           0.0,    'G', 0x0F, 2),
    Num("AF",           1.0,    'G', 0x0F, 2),
    Num("T_MEASURED",   kNG,    'A', 0x05, 2),
    Num("T_ABS",        kNG,    'A', 0x05, 2),
    Num("T_REL_GLOBAL", kNG,    'A', 0x05, 2),
    Num("T_REL_LOCAL",  kNG,    'A', 0x05, 2),
};

constexpr ModelParam kPulseRows[] = {
    Num("VZERO", 0.0,     'A', 0x01, 1),
    Num("VONE",  5.0,     'A', 0x01, 2),
    Num("P1",    1e-07,   'G', 0x01, 2),
    Num("P2",    1.1e-07, 'A', 0x01, 2),
    Num("P3",    5e-07,   'G', 0x01, 2),
    Num("P4",    5.1e-07, 'A', 0x01, 2),
    Num("P5",    1e-06,   'G', 0x01, 2),
};

constexpr ModelParam kSineRows[] = {
    Num("F",   1e+06, 'G', 0x01, 2),
    Num("A",   1.0,   'G', 0x01, 2),
    Num("DC",  0.0,   'A', 0x01, 1),
    Num("PH",  0.0,   'A', 0x01, 2),
    Num("RS",  0.001, 'G', 0x01, 0),
    Num("RP",  0.0,   'G', 0x01, 2),
    Num("TAU", 0.0,   'A', 0x01, 2),
};

constexpr ModelParam kTlineRows[] = {
    Num("ZO",  kNG,  'A', 0x05, 2),
    Num("TD",  kNG,  'A', 0x05, 2),
    Num("F",   kNG,  'A', 0x05, 2),
    Num("NL",  0.25, 'A', 0x05, 2),
    Num("R",   kNG,  'A', 0x05, 0),
    Num("L",   kNG,  'A', 0x05, 2),
    Num("G",   kNG,  'A', 0x05, 2),
    Num("C",   kNG,  'A', 0x05, 2),
    Num("LEN", kNG,  'A', 0x05, 2),
};

constexpr ModelParam kCoreRows[] = {
    Num("AREA",  1.0,      'A', 0x05, 2),
    Num("PATH",  1.0,      'A', 0x05, 2),
    Num("GAP",   0.0,      'A', 0x05, 2),
    Num("MS",    400000.0, 'A', 0x05, 2),
    Num("A",     25.0,     'A', 0x05, 2),
    Num("C",     0.001,    'A', 0x05, 2),
    Num("K",     25.0,     'A', 0x05, 2),
    Num("ALPHA", 0.001,    'A', 0x05, 2),
};

constexpr ModelParam kGasfetRows[] = {
    Num("LEVEL",        1.0,   'L', 0x05, 2),
    Num("VTO",          -2.5,  'A', 0x05, 1),
    Num("ALPHA",        2.0,   '+', 0x05, 1),
    Num("BETA",         0.1,   '+', 0x05, 1),
    Num("B",            0.3,   '+', 0x05, 1),
    Num("LAMBDA",       0.0,   'G', 0x05, 0),
    Num("GAMMA",        0.0,   'A', 0x05, 0),
    Num("DELTA",        0.0,   'A', 0x05, 0),
    Num("Q",            2.0,   'A', 0x05, 0),
    Num("TAU",          0.0,   'A', 0x05, 0),
    Num("RG",           0.0,   'G', 0x25, 0),
    Num("RD",           0.0,   'G', 0x25, 1),
    Num("RS",           0.0,   'G', 0x25, 1),
    Num("IS",           1e-14, '+', 0x05, 0),
    Num("N",            1.0,   'A', 0x05, 0),
    Num("M",            0.5,   '+', 0x05, 0),
    Num("VBI",          1.0,   '+', 0x05, 0),
    Num("CGD",          0.0,   'G', 0x05, 2),
    Num("CGS",          0.0,   'G', 0x05, 2),
    Num("CDS",          0.0,   'G', 0x05, 2),
    Num("FC",           0.5,   '+', 0x05, 2),
    Num("VDELTA",       0.2,   'A', 0x05, 0),
    Num("VMAX",         0.5,   'A', 0x05, 0),
    Num("EG",           1.11,  'A', 0x05, 0),
    Num("XTI",          0.0,   'A', 0x05, 2),
    Num("VTOTC",        0.0,   'A', 0x05, 2),
    Num("BETATCE",      0.0,   'A', 0x05, 2),
    Num("TRG1",         0.0,   'A', 0x05, 2),
    Num("TRD1",         0.0,   'A', 0x05, 2),
    Num("TRS1",         0.0,   'A', 0x05, 2),
    Num("KF",           0.0,   'G', 0x05, 2),
    Num("AF",           1.0,   'G', 0x05, 2),
    Num("T_MEASURED",   kNG,   'A', 0x05, 2),
    Num("T_ABS",        kNG,   'A', 0x05, 2),
    Num("T_REL_GLOBAL", kNG,   'A', 0x05, 2),
    Num("T_REL_LOCAL",  kNG,   'A', 0x05, 2),
};

constexpr ModelParam kVoltageSwitchRows[] = {
    Num("RON",  1.0,   'A', 0x05, 1),
    Num("ROFF", 1e+06, 'A', 0x05, 1),
    Num("VON",  1.0,   'A', 0x05, 0),
    Num("VOFF", 0.0,   'A', 0x05, 0),
};

constexpr ModelParam kCurrentSwitchRows[] = {
    Num("RON",  1.0,   'A', 0x05, 1),
    Num("ROFF", 1e+06, 'A', 0x05, 1),
    Num("ION",  0.001, 'A', 0x05, 0),
    Num("IOFF", 0.0,   'A', 0x05, 0),
};

constexpr ModelParam kCapacitorRows[] = {
    Num("C",            1.0, 'A', 0x05, 2),
    Num("VC1",          0.0, 'A', 0x05, 2),
    Num("VC2",          0.0, 'A', 0x05, 2),
    Num("TC1",          0.0, 'A', 0x05, 2),
    Num("TC2",          0.0, 'A', 0x05, 2),
    Num("T_MEASURED",   kNG, 'A', 0x05, 2),
    Num("T_ABS",        kNG, 'A', 0x05, 2),
    Num("T_REL_GLOBAL", kNG, 'A', 0x05, 2),
    Num("T_REL_LOCAL",  kNG, 'A', 0x05, 2),
};

constexpr ModelParam kInductorRows[] = {
    Num("L",            1.0, 'A', 0x05, 2),
    Num("IL1",          0.0, 'A', 0x05, 2),
    Num("IL2",          0.0, 'A', 0x05, 2),
    Num("TC1",          0.0, 'A', 0x05, 2),
    Num("TC2",          0.0, 'A', 0x05, 2),
    Num("T_MEASURED",   kNG, 'A', 0x05, 2),
    Num("T_ABS",        kNG, 'A', 0x05, 2),
    Num("T_REL_GLOBAL", kNG, 'A', 0x05, 2),
    Num("T_REL_LOCAL",  kNG, 'A', 0x05, 2),
};

constexpr ModelParam kResistorRows[] = {
    Num("R",            1.0, 'A', 0x0F, 1),
    Num("TC1",          0.0, 'A', 0x0F, 2),
    Num("TC2",          0.0, 'A', 0x0F, 2),
    Num("TCE",          0.0, 'A', 0x0F, 2),
    Num("NM",           1.0, 'A', 0x0F, 2),
    Num("T_MEASURED",   kNG, 'A', 0x0F, 2),
    Num("T_ABS",        kNG, 'A', 0x0F, 2),
    Num("T_REL_GLOBAL", kNG, 'A', 0x0F, 2),
    Num("T_REL_LOCAL",  kNG, 'A', 0x0F, 2),
};

}  // namespace

constinit const ParamTable kOpaParams{kOpaRows};
constinit const ParamTable kDiodeParams{kDiodeRows};
constinit const ParamTable kBjtParams{kBjtRows};
constinit const ParamTable kMosParams{kMosRows};
constinit const ParamTable kJfetParams{kJfetRows};
constinit const ParamTable kPulseParams{kPulseRows};
constinit const ParamTable kSineParams{kSineRows};
constinit const ParamTable kTlineParams{kTlineRows};
constinit const ParamTable kCoreParams{kCoreRows};
constinit const ParamTable kGasfetParams{kGasfetRows};
constinit const ParamTable kVoltageSwitchParams{kVoltageSwitchRows};
constinit const ParamTable kCurrentSwitchParams{kCurrentSwitchRows};
constinit const ParamTable kCapacitorParams{kCapacitorRows};
constinit const ParamTable kInductorParams{kInductorRows};
constinit const ParamTable kResistorParams{kResistorRows};

}  // namespace model_rows
