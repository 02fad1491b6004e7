#pragma once
// The "Digital Warning" blocks that timing checks and interface hazards
// write into the run's numeric output, and their count.

#include <string>
#include <string_view>

class CircuitObject;

// Where the blocks go: the numeric output text of the run. The default
// discards them; the analysis control installs the numeric output.
class DigitalWarningOutput {
 public:
  virtual ~DigitalWarningOutput() = default;
  virtual void Write(std::string_view /*text*/) {}
};
// Null restores the default.
void SetDigitalWarningOutput(DigitalWarningOutput* output);
DigitalWarningOutput& CurrentDigitalWarningOutput();

void WriteDigitalWarningText(std::string_view text);
// printf-style line into the block.
void WriteDigitalWarningLine(const char* format, ...) __attribute__((format(printf, 1, 2)));
void BeginDigitalWarning();
// The part's name qualified by its scope while a circuit is active, else the
// scoped name the netlist gave it.
std::string WarningPartName(const CircuitObject* part);
void WriteWarningDevice(const CircuitObject* part);
void WriteWarningNode(int node, const char* what, double seconds);

// Node names for the warnings (the circuit's node table) of a digital node or
// of an analog one; without a namer, the number.
using NodeNamer = std::string (*)(int node, bool digital);
void SetDigitalNodeNamer(NodeNamer namer);
std::string DigitalNodeName(int node);
std::string RunNodeName(int node, bool digital);

// At the end of a run: the count message 13260 in the timed message dialog,
// unless there were no warnings, NOOUTMSG is set or the run is quiet (batch
// mode, a quiet analysis view, suppressed messages).
void ShowDigitalWarningCount(bool quiet);
