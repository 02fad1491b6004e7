#pragma once
// Batch runs: started with "@file" on the command line, the program reads the
// command file line by line, opens each circuit named there, runs the
// analyses the line asks for, writes one line per analysis into the log (the
// command file's name with the extension "DOC") and ends. Messages go to the
// log meanwhile.
//
// The command language, one command a line: ';' starts a comment, tabs are
// blanks, lines beginning with '*' or ':' are comments; "GOTO name" goes on
// after the line "LABEL name"; any other line is a file name with options
// "/T", "/A", "/D" (the analyses), "/PC", "/PA", "/P" (printing), "/S", "/R"
// (save or retrieve runs) and "/TOSPICE", "/SPICE3", "/NOTOSPICE" (no
// effect).

#include <array>
#include <string>
#include <string_view>
#include <vector>

// What one analysis of a batch line gives the log.
struct BatchRunFigures {
  unsigned analogNodes = 0;
  unsigned long totalIterations = 0;
  unsigned long rejectedSolutions = 0;
  unsigned long totalSolutions = 0;
  double runSeconds = 0;
  std::vector<std::string> outputFiles;  // the full path of every file the run wrote
};

// The documents and analyses a batch drives: the circuit windows and the
// analysis control implement it.
class BatchHost {
 public:
  virtual ~BatchHost() = default;
  // The path of the open document, empty for none.
  virtual std::string OpenDocument() const = 0;
  // Opens the circuit or text file; 0, or a status after its message.
  virtual int OpenCircuit(const std::string& path) = 0;
  virtual void CloseCircuit() = 0;
  // Runs one analysis (kind 0 transient, 1 AC, 2 DC) of the open document in
  // the run mode BatchMode holds; 0 with the figures filled, else a status.
  virtual int RunAnalysis(int kind, BatchRunFigures& figures) = 0;
  virtual void PrintCircuit() {}
  virtual void PrintAnalysis() {}
  // True when Esc was pressed since the last call.
  virtual bool StopRequested() { return false; }
};

// The options and file name of one command line.
struct BatchLine {
  std::array<bool, 3> analyses{};  // transient, AC, DC
  bool printCircuit = false;
  bool printAnalysis = false;
  int runMode = 8;  // 1 retrieve, 2 save, 8 as the command line says
  std::string fileName;
  std::string leftover;  // what no option or file name took
};

// Takes the options and the first file word out of the line; true when an
// analysis is requested.
bool ParseBatchLine(std::string_view line, BatchLine& parsed);

// True when a line of the command file asks for printing; false too when the
// file cannot be read.
bool BatchFilePrints(const std::string& commandFile);

// GOTO jumps that may follow each other without an analysis before the batch
// is ended as a loop.
constexpr int kMaxJumpsWithoutAnalysis = 1000;

// The whole batch of the command file with the log beside it. Returns 0 when
// the batch ran (messages reached the log), or 15055 when no log could be
// written (reported) or the command file could not be read (logged). With a
// command-line error (options of the "@" word that are none) only that error
// is logged and 10150 returned.
int RunBatchFile(const std::string& commandFile, BatchHost& host, std::string_view commandLineError = {});
