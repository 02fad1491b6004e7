/*
 * Formats the parts of a warning block and passes them to one replaceable output. The current
 * output and the node namer are shared by all writers, so they must be installed before the first
 * warning of a run. The writers leave the warning count alone; ShowDigitalWarningCount only reads
 * it.
 */
#include "engine/digital/digital_warnings.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

#include "circuit/circuit_object.h"
#include "core/message_reporter.h"
#include "expr/define_names.h"
#include "engine/digital/digital_circuit.h"

namespace {

DigitalWarningOutput defaultOutput;
// Never null: clearing the output points it back at the default, so the writers need no check.
DigitalWarningOutput* output = &defaultOutput;
NodeNamer nodeNamer = nullptr;

constexpr int kWarningCountMessage = 13260;

}  // namespace

void SetDigitalWarningOutput(DigitalWarningOutput* out) { output = out ? out : &defaultOutput; }
DigitalWarningOutput& CurrentDigitalWarningOutput() { return *output; }
void SetDigitalNodeNamer(NodeNamer namer) { nodeNamer = namer; }

void WriteDigitalWarningText(std::string_view text) { output->Write(text); }

void WriteDigitalWarningLine(const char* format, ...) {
  va_list args;
  va_start(args, format);
  // The first vsnprintf, which only measures, uses up its argument list, so the second one needs
  // its own.
  va_list copy;
  va_copy(copy, args);
  const int length = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  // One extra byte holds the terminator, which the view passed on leaves out. A negative length,
  // meaning a format error, yields an empty text.
  std::vector<char> text(static_cast<size_t>(length > 0 ? length : 0) + 1);
  std::vsnprintf(text.data(), text.size(), format, args);
  va_end(args);
  output->Write(std::string_view(text.data(), static_cast<size_t>(length > 0 ? length : 0)));
}

void BeginDigitalWarning() { output->Write("\nDigital Warning\n"); }

std::string WarningPartName(const CircuitObject* part) {
  std::string name = PartScopedName(part);
  if (name.empty() && part != nullptr) name = part->scopedName;
  return name;
}

void WriteWarningDevice(const CircuitObject* part) {
  WriteDigitalWarningLine("Device %s\n", WarningPartName(part).c_str());
}

std::string RunNodeName(int node, bool digital) { return nodeNamer ? nodeNamer(node, digital) : std::to_string(node); }
std::string DigitalNodeName(int node) { return RunNodeName(node, true); }

void WriteWarningNode(int node, const char* what, double seconds) {
  const std::string name = DigitalNodeName(node);
  WriteDigitalWarningLine("Node %s, measured %s was %g\n", name.c_str(), what, seconds);
}

void ShowDigitalWarningCount(bool quiet) {
  const int count = Digital.TimingCheckCount;
  if (count <= 0 || DigitalSettings.NOOUTMSG || quiet) return;
  // The last value completes the plural: nothing for 1, "s" for 3.
  ReportMessage("E", kWarningCountMessage, count, count == 1 ? "" : "s");
}
