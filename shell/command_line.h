#pragma once
// The words of the program's command line and of batch command lines: file
// names (quoted when they hold blanks) and options. Options are words that
// begin with '/' and consist of known option names ("/PC", "/P/S" is two); a
// word beginning with '/' that holds a further '/' or a '.' and is no option
// is a path ("/tmp/a.cir"). Paths keep their case; options are found without
// regard to case.

#include <string>
#include <string_view>
#include <vector>

// Cuts the first file word out of the line (with its quotes; an unclosed
// quote takes the rest of the line) and returns it without the quotes;
// options are skipped and stay in the line. Empty when no file word is left.
std::string TakeCommandLineWord(std::string& line);

// Looks for the option ("/PC") as a whole option name: "/P" does not match
// "/PC". A match is cut out of the line; returns its offset, or -1.
int TakeCommandLineOption(std::string& line, std::string_view option);

// True when a word beginning with '/' is left that is not a path: an option
// nobody took or an unknown one.
bool HasOptionLeft(std::string_view line);

// The start-up command line.
struct StartupCommand {
  std::string batchFile;  // the "@" file as a full path; empty without one
  std::vector<std::string> batchPlaces;  // where the "@" file was looked for
  int batchMode = 0;      // 0 without a batch, else 1, 2 or 8
  bool printCircuit = false;
  bool printAnalysis = false;
  std::string firstWord;  // the first file to open
  std::string rest;       // the line after the first word and the options
  std::string error;      // what is left when options are left over
};

// Takes the first word and, when it names a batch file ("@"), the batch
// options in the order "/PC", "/PA", "/P", "/S", "/R". A relative batch file
// name is taken from the working folder when it is there, else from the
// default data folder. Returns 0, or 10150
// when an option is left over, with what is left in error; without a batch
// "Error in command line" is reported (a batch logs it instead).
int ParseStartupCommand(std::string line, StartupCommand& command);
