#pragma once
// What both programs do first: the number locale, the services the libraries
// are given, and the command line and program file the start-up reads.

#include <string>

struct StartupCommand;


// Sets the number locale and installs the expression engine, the device
// families and the circuit file services.
void InstallProgramServices();

// The arguments as one command line; arguments holding blanks are quoted so
// that they stay one word.
std::string CommandLineOf(int argc, char** argv);

// The full path of the running program file.
std::string ProgramFile(const char* argv0);

// True when the command line's first word names a batch file ("@").
bool IsBatchStart(std::string line);

// True when a display to open windows on is named.
bool HasDisplay();

// Says that a window start found no display; returns the exit status.
int ReportNoDisplay();

// Runs the batch of the command line after start-up (whose status is
// startup), on the circuit batch host and with the print services installed
// now; a start-up that failed logs only the command line's error. Returns
// the program's exit status.
int RunStartedBatch(const StartupCommand& command, int startup);
