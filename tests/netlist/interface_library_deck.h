#pragma once
// The interface subcircuits of mixed test decks, their models and the digital
// supply, as a library would give them (IOM names ATODX, DTOAX and PWRX), and
// the gate model DLY.

inline constexpr const char* kInterfaceLibrary =
    ".MODEL IOM UIO (DRVH=96 DRVL=104 INLD=1p OUTLD=2p ATOD2=ATODX DTOA2=DTOAX DIGPOWER=PWRX)\n"
    ".MODEL DLY UGATE (TPLHTY=10n TPHLTY=10n)\n"
    ".SUBCKT ATODX A D PWR GND PARAMS: CAPACITANCE=0 DRVH=0 DRVL=0\n"
    "O1 A GND DOUT DGTLNET=D IOM\n"
    ".ENDS\n"
    ".SUBCKT DTOAX D A PWR GND PARAMS: CAPACITANCE=0 DRVH=0 DRVL=0\n"
    "N1 A GND PWR DIN DGTLNET=D IOM\n"
    ".ENDS\n"
    ".SUBCKT PWRX GND\n"
    "VP $G_DPWR GND 5\n"
    "VG $G_DGND GND 0\n"
    ".ENDS\n"
    ".MODEL DOUT DOUTPUT (S0NAME=0 S0VLO=-1 S0VHI=1.5 S1NAME=1 S1VLO=1.5 S1VHI=7)\n"
    ".MODEL DIN DINPUT (S0NAME=0 S0TSW=1n S0RLO=10 S0RHI=100k S1NAME=1 S1TSW=1n S1RLO=100k S1RHI=10"
    " S2NAME=X S2RLO=200 S2RHI=200)\n";
