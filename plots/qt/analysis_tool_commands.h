#pragma once
// The commands of the analysis tools in the main window's table, each with
// its enable rule: Stepping (F11), Monte Carlo options, DSP parameters and
// Global Settings (Ctrl+Shift+G).

void RegisterAnalysisToolCommands();
