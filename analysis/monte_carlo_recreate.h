#pragma once
// Re-creating the circuits of failed Monte Carlo runs from a numeric output
// file: for every failure block a numbered copy of the circuit is opened, told
// in its text area which run failed, with Monte Carlo switched off, and each
// part named in the block gets a model of its own that holds the varied
// values of that run (the circuit's own statement of the model commented
// out).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CircuitDocument;

// What the command needs of the documents and windows.
class FailedCircuitHost {
 public:
  virtual ~FailedCircuitHost() = default;
  // The circuit of that path: an open document, a file on disk, an open
  // circuit window of that name or a file of the data folders; empty when
  // none. `open` tells whether it is an open document.
  virtual std::string FindCircuit(std::string_view path, bool& open) = 0;
  // Writes the present state of the open circuit into the file. 0 or a
  // reported status.
  virtual int SaveOpenCircuit(std::string_view circuit, std::string_view file) = 0;
  // A document of that path is open.
  virtual bool IsOpenDocument(std::string_view path) const = 0;
  // Reads the circuit file into a new window under the name, marked
  // modified; null on a failure (reported).
  virtual CircuitDocument* OpenCopy(std::string_view file, std::string_view name) = 0;
};

// The host without windows: circuits on disk or in the data folders, copies
// read into documents it keeps.
class FileFailedCircuitHost : public FailedCircuitHost {
 public:
  struct Copy {
    std::string name;
    std::unique_ptr<CircuitDocument> document;
  };
  std::vector<Copy> copies;

  std::string FindCircuit(std::string_view path, bool& open) override;
  int SaveOpenCircuit(std::string_view circuit, std::string_view file) override;
  bool IsOpenDocument(std::string_view path) const override;
  CircuitDocument* OpenCopy(std::string_view file, std::string_view name) override;
};

// The name of the n-th copy: the circuit's title cut so that it and the
// number fit in 8 characters, the number, the extension "CIR".
std::string FailedCircuitName(std::string_view circuitPath, int n);

// Reads the numeric output file and opens a copy per failure block. Without
// any failure 13952 is shown. 0, or 15055 after a report.
int RecreateFailedCircuits(std::string_view outputPath, FailedCircuitHost& host);
