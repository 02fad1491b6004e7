#pragma once
// PCB netlist export: a schematic becomes the netlist of a printed-circuit-board
// program. Parts are mapped to physical packages through the package library
// (their footprints per format and the pad of every pin); parts sharing a
// COMPNAME are gates of one physical component; extra pads can be tied to
// named optional nodes of subcircuits. Problems go to a companion ".ERR" file,
// shown when it received any. The format writers are in pcb_netlist_formats.h.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/format_text.h"
#include "core/text_stream.h"

class CircuitDocument;
class CircuitObject;
struct PackageRecord;

// What the export needs of the circuit and its window beyond the document.
// The defaults serve a headless circuit; the circuit view overrides them.
class PcbExportCircuit {
 public:
  virtual ~PcbExportCircuit() = default;
  virtual CircuitDocument& Document() = 0;
  // The circuit window's title (the header lines of Accel and OrCAD).
  virtual std::string WindowTitle() const { return {}; }

  // Numbers the nodes (forced) and expands the hierarchy for the nets. 0 or
  // the reported failure's status.
  virtual int PrepareNets();
  // The highest node number that PrepareNets left.
  virtual int NodeCount() const;
  // The text with the .define symbols of the part's scope expanded; nothing
  // when the expansion fails.
  virtual std::optional<std::string> ExpandPartText(const CircuitObject& part, std::string_view text);
  // The node of a name at the top scope, -1 when none.
  virtual int FindNodeNumber(std::string_view name);
  // Export mode of the circuit: node naming and the expansion follow it.
  virtual void SetExportMode(bool on);

  // "Rename Components" with its undo step, and the undo applied and dropped.
  virtual void RenameComponents() {}
  virtual void UndoRename() {}
  // A window open on the file is closed once the user agrees; false when the
  // user keeps it (true when none is open). A written file is shown in a
  // text window.
  virtual bool CloseDocumentWindow(std::string_view /*path*/) { return true; }
  virtual void ShowTextFile(std::string_view /*path*/) {}
  virtual void SetBusy(bool /*busy*/) {}
  // Asked when the netlist file exists already; false leaves it alone.
  virtual bool ConfirmOverwrite(std::string_view /*path*/) { return true; }
};

// The preferences the headers name.
struct PcbExportSettings {
  std::string userName;
  std::string companyName;
  bool renameComponents = false;
};

// Format buttons of the PCB netlist dialog.
enum PcbFormatButton : int {
  kPcbProtel1 = 1240,
  kPcbProtel2 = 1241,
  kPcbAccel = 1242,
  kPcbOrcad = 1243,
  kPcbPads = 1244,
  kPcbEdif = 1246,
};

class PcbNetlistWriter {
 public:
  // The format numbers index a package's format names.
  explicit PcbNetlistWriter(int formatNumber) : formatNumber_(formatNumber) {}
  virtual ~PcbNetlistWriter() = default;

  virtual void WriteBody() = 0;
  // The text of one pin in a net; nothing when the format writes none.
  virtual std::optional<std::string> PinText(const CircuitObject& part, std::string_view pad,
                                             std::string_view pinName);
  // Starts a net; returns its name ("GND" for "0").
  virtual std::string NetHeader(std::string_view name);
  virtual void WriteNetFooter() {}

  int FormatNumber() const { return formatNumber_; }
  void Attach(PcbExportCircuit& circuit, const PcbExportSettings& settings);

  template <class... Args>
  void PcbErrorLine(std::string_view format, const Args&... args) {
    errorStream.WriteText(FormatText(format, args...));
    errorsWritten = true;
  }

  // The parts that take part in the export: the circuit's own parts (scope 1)
  // of a device kind other than 0 and without connector pins, in list order.
  std::vector<CircuitObject*> ExportParts() const;
  // The export parts with a component, one per physical component (no earlier
  // part has the same COMPNAME).
  std::vector<CircuitObject*> ComponentsToWrite() const;
  // The package's footprint for this format, else its master name; nothing
  // without a package.
  std::optional<std::string> FootprintName(const CircuitObject& part) const;
  // The pad of a pin, null (and an error line unless the package has a pad of
  // no pin) when the package lacks it.
  std::optional<std::string> PadName(const PackageRecord& package, const CircuitObject& part, int pin);
  // The net name of a node (node 0 "0").
  std::string NodeName(int node) const;
  // The part's expansion of an optional node: its "$.O <name>" attribute.
  std::optional<std::string> OptionalNodeText(const CircuitObject& part, std::string_view name) const;

  // The nets: the optional-node nets first, then every node not written yet.
  void WriteNets();
  void WritePcbNet(int node, std::string_view name);
  void WritePinEntry(const CircuitObject& part, std::string_view pad, std::string_view pinName);

  TextStream netlistStream;
  TextStream errorStream;
  bool errorsWritten = false;
  int partCount = 0;
  int itemsOnLine = 0;

 protected:
  PcbExportCircuit* circuit_ = nullptr;
  const PcbExportSettings* settings_ = nullptr;

 private:
  void WriteOptionalNodeNets();
  void WriteOptionalNodeNet(const PackageRecord& package, const CircuitObject& part, int index);
  void WriteOptionalPad(const CircuitObject& part, const PackageRecord& package, int connection,
                        std::string_view pad, std::string_view netName);
  bool NetNameWritten(std::string_view name) const;

  int formatNumber_;
  std::string writtenNames_;        // each net name written, after a tab
  std::string writtenNodes_ = "\t";  // each node number written, followed by a tab
  std::string writtenPins_;         // the pin texts of the current net, each after a line feed
};

// The package of a part: by its PACKAGE value, its MODEL value, its NAME value
// or its component's name, in that order; null when none matches.
const PackageRecord* FindPartPackage(const CircuitObject& part);
// COMPNAME, else PART.
std::string PcbRefName(const CircuitObject& part);
// The pin names of a component in pin order.
std::vector<std::string> ComponentPinNames(const CircuitObject& part);
// The pad of a package pin for the part (its gate for a sectioned package);
// noneSeen is set when the package has a pad of no pin.
std::optional<std::string> FindPackagePin(const PackageRecord& package, const CircuitObject& part, int pin,
                                          bool& noneSeen);

// The package, gate and COMPNAME checks; their lines go to the error file.
// 0, or 15055 when any line was written.
int CheckPcbPackages(PcbNetlistWriter& writer);

// The export driver: the error file beside the netlist, the checks, the
// netlist itself. 0, or 15055 when it stopped (the reason was reported or
// written to the error file).
int WritePcbNetlist(PcbNetlistWriter& writer, PcbExportCircuit& circuit, const PcbExportSettings& settings,
                    std::string_view path);

// The command after its dialog: the writer of the format button, then the
// driver. Formats without a writer (EDIF) write nothing.
int ExportPcbNetlist(PcbExportCircuit& circuit, int formatButton, const PcbExportSettings& settings,
                     std::string_view path);
// The path the dialog proposes: the title with the format's extension.
std::string ProposedPcbNetlistPath(std::string_view title, int formatButton);
