#pragma once
// The program's start-up without its windows: the program and root folders,
// the usage file, the command line, colours, the preferences, the shape,
// component and package libraries, the model limits; and the documents the
// command line names. A fatal error (a bad command line, component libraries
// that cannot be loaded) is reported and ends the program with exit code 1.

#include <string>
#include <string_view>

#include "shell/command_line.h"

constexpr int kFatalExitCode = 1;

// The height in pixels of the system font, from which the default point size
// of new fonts is taken.
constexpr int kSystemFontHeight = 16;

// Runs the start-up in its order; returns 0, or kFatalExitCode after a fatal
// error has been reported (FatalExitFlag set). The command tells whether a
// batch is to run and what to open.
int StartProgram(std::string_view commandLine, std::string_view programFile, StartupCommand& command);

// Writes the preferences and the usage statistics; what the program does when
// it ends.
void EndProgram();

// Opens documents by their file type; the window layer implements it.
class DocumentOpener {
 public:
  virtual ~DocumentOpener() = default;
  // Opens the file (type from ResolveFileType, -1 for a file not found).
  virtual void OpenFileByType(const std::string& name, int type) = 0;
};
// Nothing when a batch runs or the first word is empty; else the first word,
// then every further file word of the line, each by its type.
void OpenCommandLineFiles(const StartupCommand& command, DocumentOpener& opener);
