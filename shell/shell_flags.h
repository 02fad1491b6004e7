#pragma once
// Program-wide start-up and batch state of the application.

#include <string>

// 0 interactive; while a batch command file runs 1 ("/R": retrieve saved
// runs), 2 ("/S": save runs) or 8 (normal runs).
inline int BatchMode = 0;
constexpr int kBatchRetrieve = 1;
constexpr int kBatchSave = 2;
constexpr int kBatchNormal = 8;

// The print flags of the command line ("/PC", "/PA", "/P").
inline bool BatchPrintCircuit = false;
inline bool BatchPrintAnalysis = false;

// Set by a fatal start-up error; the preferences are then not written.
inline bool FatalExitFlag = false;

// The platform the program runs on, as the start-up records it: 0 for a
// system outside the old numbered list, the NT-family behaviour throughout,
// and the new dialog look (the smaller font combo item heights).
constexpr int PlatformCode = 0;
constexpr int IsNtPlatform = 1;
constexpr int NewLookFlag = 1;
