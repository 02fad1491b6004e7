/*
 * Turns the parts of a circuit document into a netlist for a board-layout program, with problems
 * collected in a companion error file. WritePcbNetlist drives the run: it vets the paths, opens
 * the error file, checks packages and gates, then lets the format writer's WriteBody produce the
 * text while the circuit is in export mode. WriteBody takes its components from ComponentsToWrite
 * and may call WriteNets, which writes the nets of optional subcircuit nodes first and then the
 * remaining nodes by number. Every pad is found through FindPartPackage and the package's pin
 * list. The writer keeps the names, nodes and pins already written as member strings, and these
 * are not reset between runs, so one writer serves one export.
 */
#include "netlist/pcb_export.h"

#include <algorithm>
#include <filesystem>

#include "circuit/attribute_kind.h"
#include "circuit/circuit_document.h"
#include "circuit/component_entry.h"
#include "circuit/component_pins.h"
#include "circuit/device_kind.h"
#include "circuit/node_numbering.h"
#include "circuit/package_library.h"
#include "circuit/part_kinds.h"
#include "circuit/part_attributes.h"
#include "core/file_names.h"
#include "core/file_paths.h"
#include "core/message_reporter.h"
#include "core/program_folders.h"
#include "core/status_codes.h"
#include "core/text_search.h"
#include "netlist/export_node_name.h"
#include "netlist/pcb_netlist_formats.h"

namespace {

// Only top-scope parts (scope 1) of a known, non-zero device kind pass. Kinds with lettered pin
// names are left out, so they appear neither as components nor in the nets built from ExportParts.
bool TakesPartInExport(const CircuitObject& part) {
  if (!part.IsPart() || part.scope != 1) return false;
  const int kind = part.DeviceKindNumber();
  const DeviceKind* row = FindDeviceKind(kind);
  return row && kind != 0 && row->pinNameId != kPinNamesLettered;
}

std::string_view CompName(const CircuitObject& part) { return GetPartAttribute(&part, kAttrCompName); }

// An empty COMPNAME matches nothing, not even another empty one. Without this test all parts
// lacking a COMPNAME would merge into one physical component.
bool SameCompName(const CircuitObject& a, const CircuitObject& b) {
  return !CompName(a).empty() && EqualsNoCase(CompName(a), CompName(b));
}

// Returns the first match in library order, so the order of PackageList decides between records
// that fit equally well. The result points into that list.
const PackageRecord* FirstPackage(const auto& matches) {
  for (const PackageRecord& record : PackageList())
    if (matches(record)) return &record;
  return nullptr;
}

bool OwnPackageNamed(const PackageRecord& record, const CircuitObject& part, std::string_view name) {
  return record.component == part.component && EqualsNoCase(record.masterName.View(), name);
}

// A component like the part's (kind, pins and data counts) named as the model.
bool ModelPackage(const PackageRecord& record, const ComponentEntry& own, std::string_view model) {
  const ComponentEntry* other = record.component;
  return other && other->kind == own.kind && PinCount(*other) == PinCount(own) && other->data1 == own.data1 &&
         other->data2 == own.data2 && EqualsNoCase(other->name.View(), model);
}

// Yields '\0' for a part without a gate. Against a sectioned package such a part then finds the
// pads of section '*', which belong to every gate.
char GateLetter(const CircuitObject& part) {
  const std::string_view gate = GetPartAttribute(&part, kAttrGate);
  return gate.empty() ? '\0' : gate[0];
}

// The gate check of a sectioned package: an upper-case first letter, or one character.
bool GoodGate(std::string_view gate) { return (!gate.empty() && gate[0] >= 'A' && gate[0] <= 'Z') || gate.size() == 1; }

// Compares the part with the earlier ones only, so each conflicting pair is reported once. The
// gate comparison ignores case: two parts with COMPNAME U1 and gates A and a collide when they
// share a package. Different packages are reported instead of a gate clash, because gates can be
// compared only within one package.
void CheckPartPackage(PcbNetlistWriter& writer, const CircuitObject& part, const std::vector<CircuitObject*>& earlier) {
  const PackageRecord* package = FindPartPackage(part);
  const std::string_view name = GetPartAttribute(&part, kAttrPart);
  const std::string_view gate = GetPartAttribute(&part, kAttrGate);
  if (package && package->sectionFlag) {
    if (!GoodGate(gate)) writer.PcbErrorLine("Bad Gate value '%s' for '%s'.\n", gate, name);
    if (CompName(part).empty()) writer.PcbErrorLine("missing COMPNAME value '%s'\n", name);
  }
  for (const CircuitObject* other : earlier) {
    if (!SameCompName(part, *other)) continue;
    const PackageRecord* otherPackage = FindPartPackage(*other);
    const std::string_view otherName = GetPartAttribute(other, kAttrPart);
    if (package != otherPackage)
      writer.PcbErrorLine("'%s' and '%s' must have the same Package\n", name, otherName);
    else if (package && EqualsNoCase(gate, GetPartAttribute(other, kAttrGate)))
      writer.PcbErrorLine("'%s' and '%s' can't have the same GATE '%s' for COMPNAME '%s'\n", name, otherName, gate,
                          CompName(part));
  }
}

// The optional node a pad is tied to (its position above the component's pins), -1 for other pads.
int OptionalIndex(const CircuitObject& part, const PackagePin& pin) {
  // With 4 component pins, connection 4 is optional node 0 and connection 5 is optional node 1. A
  // pad on an ordinary pin also gives a negative number, for example 2 - 4 = -2, so callers must
  // test for index >= 0 and not compare with -1.
  return part.component ? pin.connection - PinCount(*part.component) : -1;
}

}  // namespace

// PcbExportCircuit defaults.

int PcbExportCircuit::PrepareNets() { return RenumberNodes(Document()); }

// Reads a global that the node numbering leaves behind, so the value fits this circuit only after
// PrepareNets has run.
int PcbExportCircuit::NodeCount() const { return HighestNodeNumber; }

std::optional<std::string> PcbExportCircuit::ExpandPartText(const CircuitObject& /*part*/, std::string_view text) {
  return std::string(text);
}

int PcbExportCircuit::FindNodeNumber(std::string_view name) {
  // The first node label at the top scope wins, ignoring case. Labels whose node is negative are
  // passed over.
  for (const GridText& text : Document().gridTexts)
    if (text.IsNodeLabel() && text.scope == 1 && text.node >= 0 && EqualsNoCase(text.text, name)) return text.node;
  return -1;
}

void PcbExportCircuit::SetExportMode(bool on) { SetNetlistExportMode(on, kDialectPspice); }

// Lookups.

const PackageRecord* FindPartPackage(const CircuitObject& part) {
  // Each step falls through when its value is empty or matches no record, so a PACKAGE value
  // unknown to the library does not end the search. The PACKAGE, NAME and final steps accept only
  // records of the part's own component; the MODEL step instead looks for a record whose component
  // resembles it and bears the model's name. Callers must handle null.
  if (!part.component) return nullptr;
  const std::string_view packageName = GetPartAttribute(&part, kAttrPackage);
  if (!packageName.empty())
    if (const PackageRecord* found = FirstPackage([&](const PackageRecord& r) { return OwnPackageNamed(r, part, packageName); }))
      return found;
  const std::string_view model = GetPartAttribute(&part, kAttrModel);
  if (!model.empty())
    if (const PackageRecord* found = FirstPackage([&](const PackageRecord& r) { return ModelPackage(r, *part.component, model); }))
      return found;
  const std::string_view name = GetPartAttribute(&part, kAttrName);
  if (!name.empty())
    if (const PackageRecord* found = FirstPackage([&](const PackageRecord& r) { return OwnPackageNamed(r, part, name); }))
      return found;
  return FirstPackage([&](const PackageRecord& r) { return OwnPackageNamed(r, part, part.component->name.View()); });
}

// Gates of one physical component share this name, which makes their pads come out under a single
// designator.
std::string PcbRefName(const CircuitObject& part) {
  const std::string_view compName = CompName(part);
  return std::string(compName.empty() ? GetPartAttribute(&part, kAttrPart) : compName);
}

std::vector<std::string> ComponentPinNames(const CircuitObject& part) {
  std::vector<std::string> names;
  if (!part.component) return names;
  for (int pin = 0; pin < PinCount(*part.component); ++pin) names.push_back(GetPinName(*part.component, pin));
  return names;
}

// The first entry that fits is returned. In a sectioned package the same pin occurs once per gate,
// so an entry must also carry the part's gate letter or '*'. For pin 0 of gate B, an entry for
// section A is passed over and the one for section B gives the pad. noneSeen is meaningful only
// when nothing is returned, since a match ends the scan early.
std::optional<std::string> FindPackagePin(const PackageRecord& package, const CircuitObject& part, int pin,
                                          bool& noneSeen) {
  const char gate = GateLetter(part);
  for (const PackagePin& entry : package.pins) {
    if (entry.connection == kPackagePinNotConnected) noneSeen = true;
    if (entry.connection != pin) continue;
    if (package.sectionFlag && entry.section != gate && entry.section != '*') continue;
    return std::string(entry.pcbName.View());
  }
  return std::nullopt;
}

// The writer's shared parts.

void PcbNetlistWriter::Attach(PcbExportCircuit& circuit, const PcbExportSettings& settings) {
  // Keeps pointers only, so the circuit and the settings must outlive the export. It has to run
  // before ExportParts, NodeName or OptionalNodeText, which all go through circuit_.
  circuit_ = &circuit;
  settings_ = &settings;
}

// Returning nothing makes WritePinEntry skip the pin; formats with a net list override this.
std::optional<std::string> PcbNetlistWriter::PinText(const CircuitObject& /*part*/, std::string_view /*pad*/,
                                                     std::string_view /*pinName*/) {
  return std::nullopt;
}

std::string PcbNetlistWriter::NetHeader(std::string_view name) {
  // Overrides call this version first, as it restarts the per-line count that WritePinEntry uses
  // to break lines.
  itemsOnLine = 0;
  return name == "0" ? std::string("GND") : std::string(name);
}

std::vector<CircuitObject*> PcbNetlistWriter::ExportParts() const {
  std::vector<CircuitObject*> parts;
  for (CircuitObject& object : circuit_->Document().objects)
    if (TakesPartInExport(object)) parts.push_back(&object);
  return parts;
}

// The first part with a given COMPNAME stands for the whole component. With parts U1 gate A, R1
// and U1 gate B, the result is U1 gate A and R1. Parts without a component are dropped, so writers
// may dereference component on the result.
std::vector<CircuitObject*> PcbNetlistWriter::ComponentsToWrite() const {
  std::vector<CircuitObject*> written;
  const std::vector<CircuitObject*> parts = ExportParts();
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (!parts[i]->component) continue;
    const auto earlier = [&](const CircuitObject* other) { return SameCompName(*parts[i], *other); };
    if (std::none_of(parts.begin(), parts.begin() + static_cast<std::ptrdiff_t>(i), earlier))
      written.push_back(parts[i]);
  }
  return written;
}

std::optional<std::string> PcbNetlistWriter::FootprintName(const CircuitObject& part) const {
  const PackageRecord* package = FindPartPackage(part);
  if (!package) return std::nullopt;
  // The format number is used as an index without a range test, so each writer must be built with
  // a valid one.
  const HeapString& name = package->formatNames[static_cast<std::size_t>(formatNumber_)];
  return std::string(name.Empty() ? package->masterName.View() : name.View());
}

// The part must have a component and pin must lie below its pin count, because the error text
// indexes the pin names. A package holding a pad marked as not connected is taken to leave pins
// out on purpose, so a missing pin gives no error line there.
std::optional<std::string> PcbNetlistWriter::PadName(const PackageRecord& package, const CircuitObject& part,
                                                     int pin) {
  bool noneSeen = false;
  if (std::optional<std::string> pad = FindPackagePin(package, part, pin, noneSeen)) return pad;
  if (noneSeen) return std::nullopt;
  const std::string pinName = ComponentPinNames(part)[static_cast<std::size_t>(pin)];
  const std::string_view component = part.component->name.View();
  if (package.sectionFlag)
    PcbErrorLine("Translate Error Component:Component %s Gate=%c Pin %s not found in package library\n", component,
                 GateLetter(part), pinName);
  else
    PcbErrorLine("Translate Error:Component %s Pin %s not found in package library\n", component, pinName);
  return std::nullopt;
}

std::string PcbNetlistWriter::NodeName(int node) const {
  return ExportNodeName(circuit_->Document(), node, 1);
}

std::optional<std::string> PcbNetlistWriter::OptionalNodeText(const CircuitObject& part,
                                                              std::string_view name) const {
  // For an optional node named PWR the attribute key is "$.O PWR"; its value is the net the part
  // ties that node to.
  const std::string key = FormatText("$.O %s", name);
  return circuit_->ExpandPartText(part, GetPartAttribute(&part, key));
}

// Writes a pin once per net. Two gates of U1 can both lead to a shared supply pad and give the
// same text, of which the second is dropped. The leading line feed anchors the search at the start
// of an entry, and the separator that ends a format's text keeps "U1.1 " from matching inside
// "U1.12 ".
void PcbNetlistWriter::WritePinEntry(const CircuitObject& part, std::string_view pad, std::string_view pinName) {
  const std::optional<std::string> text = PinText(part, pad, pinName);
  if (!text || writtenPins_.find("\n" + *text) != std::string::npos) return;
  netlistStream.WriteText(*text);
  writtenPins_ += "\n" + *text;
  if (formatNumber_ != kPackagePads) return;
  // The test uses the count before the increment, so the fifth entry ends the line and the count
  // restarts at 0.
  if (itemsOnLine++ == 4) {
    netlistStream.WriteText("\n");
    itemsOnLine = 0;
  }
}

// Header and footer are written even when no pad is on the node. Each export part is scanned for
// pins on the node; pins beyond the part's node list count as unconnected. The duplicate list is
// cleared on entry because it covers one net only.
void PcbNetlistWriter::WritePcbNet(int node, std::string_view name) {
  writtenPins_.clear();
  NetHeader(name);
  for (const CircuitObject* part : ExportParts()) {
    const PackageRecord* package = FindPartPackage(*part);
    if (!package) continue;
    const std::vector<std::string> pinNames = ComponentPinNames(*part);
    for (int pin = 0; pin < static_cast<int>(pinNames.size()); ++pin) {
      if (static_cast<std::size_t>(pin) >= part->nodes.size() || part->nodes[static_cast<std::size_t>(pin)] != node)
        continue;
      if (const std::optional<std::string> pad = PadName(*package, *part, pin))
        WritePinEntry(*part, *pad, pinNames[static_cast<std::size_t>(pin)]);
    }
  }
  WriteNetFooter();
  writtenPins_.clear();
}

// The list has the form "\tVCC\tOUT". Each round strips a tab and compares the whole piece up to
// the next one, so "VC" is not taken for "VCC".
bool PcbNetlistWriter::NetNameWritten(std::string_view name) const {
  std::string_view rest = writtenNames_;
  while (!rest.empty()) {
    rest.remove_prefix(1);
    const std::size_t tab = rest.find('\t');
    if (rest.substr(0, tab) == name) return true;
    rest = tab == std::string_view::npos ? std::string_view() : rest.substr(tab);
  }
  return false;
}

void PcbNetlistWriter::WriteOptionalPad(const CircuitObject& part, const PackageRecord& package, int connection,
                                        std::string_view pad, std::string_view netName) {
  // The caller passes only connections at or above the pin count, so the index cannot be negative
  // and just the upper bound is tested. The pad joins the net when this part's own expansion of
  // the optional node gives the net's name.
  const int index = connection - PinCount(*part.component);
  if (index >= static_cast<int>(package.optionalPins.size())) {
    PcbErrorLine("DumpOneOptionalNode Error %d\n", index);
    return;
  }
  const std::string_view optionalName = package.optionalPins[static_cast<std::size_t>(index)].View();
  const std::optional<std::string> expanded = OptionalNodeText(part, optionalName);
  if (expanded && EqualsNoCase(*expanded, netName)) WritePinEntry(part, pad, optionalName);
}

// Writes the net that one optional node of a part belongs to, gathering pads from the whole
// circuit. If the node expands to VCC and a label VCC sits on node 7, the net receives every
// subcircuit pad whose optional node expands to VCC and every pin on node 7. Several parts can
// lead to the same name, so a name already written is skipped.
void PcbNetlistWriter::WriteOptionalNodeNet(const PackageRecord& package, const CircuitObject& part, int index) {
  writtenPins_.clear();
  if (index >= static_cast<int>(package.optionalPins.size())) {
    PcbErrorLine("DumpOptionalNode Error %d\n", index);
    return;
  }
  // A failed expansion leaves the optional node out.
  const std::optional<std::string> name = OptionalNodeText(part, package.optionalPins[static_cast<std::size_t>(index)].View());
  if (!name || NetNameWritten(*name)) return;
  const int node = circuit_->FindNodeNumber(*name);
  // The name and node are recorded so that later optional nodes and WriteNets do not write this
  // net again.
  writtenNames_ += "\t" + *name;
  if (node != -1) writtenNodes_ += std::to_string(node) + "\t";
  NetHeader(*name);
  for (CircuitObject& other : circuit_->Document().objects) {
    if (!other.IsPart() || other.scope != 1 || !other.component) continue;
    const PackageRecord* otherPackage = FindPartPackage(other);
    if (!otherPackage) continue;
    if (other.DeviceKindNumber() == kKindSubckt)
      for (const PackagePin& entry : otherPackage->pins)
        if (OptionalIndex(other, entry) >= 0)
          WriteOptionalPad(other, *otherPackage, entry.connection, entry.pcbName.View(), *name);
    // Without a labelled node of that name the net consists of optional pads alone.
    if (node == -1) continue;
    const std::vector<std::string> pinNames = ComponentPinNames(other);
    for (int pin = 0; pin < static_cast<int>(pinNames.size()); ++pin) {
      if (static_cast<std::size_t>(pin) >= other.nodes.size() || other.nodes[static_cast<std::size_t>(pin)] != node)
        continue;
      if (const std::optional<std::string> pad = PadName(*otherPackage, other, pin))
        WritePinEntry(other, *pad, pinNames[static_cast<std::size_t>(pin)]);
    }
  }
  WriteNetFooter();
  writtenPins_.clear();
}

void PcbNetlistWriter::WriteOptionalNodeNets() {
  for (const CircuitObject* part : ExportParts()) {
    if (part->DeviceKindNumber() != kKindSubckt) continue;
    const PackageRecord* package = FindPartPackage(*part);
    if (!package) continue;
    for (const PackagePin& entry : package->pins) {
      const int index = OptionalIndex(*part, entry);
      if (index >= 0) WriteOptionalNodeNet(*package, *part, index);
    }
  }
}

void PcbNetlistWriter::WriteNets() {
  // Must come before the loop: it fills writtenNodes_, and a node written under an optional name
  // would otherwise appear as a second net.
  WriteOptionalNodeNets();
  for (int node = 0; node <= circuit_->NodeCount(); ++node) {
    // Tabs on both sides make the search exact. With "\t3\t12\t" recorded, node 2 is still written
    // while 3 and 12 are skipped. The initial tab of the string is what lets the first entry
    // match.
    if (writtenNodes_.find("\t" + std::to_string(node) + "\t") != std::string::npos) continue;
    WritePcbNet(node, NodeName(node));
  }
}

// Checks and the driver.

int CheckPcbPackages(PcbNetlistWriter& writer) {
  // The flag is cleared so that the result reflects this check alone, then combined with its
  // earlier value so that previous errors still cause the file to be shown.
  const bool before = writer.errorsWritten;
  writer.errorsWritten = false;
  std::vector<CircuitObject*> earlier;
  for (CircuitObject* part : writer.ExportParts()) {
    CheckPartPackage(writer, *part, earlier);
    earlier.push_back(part);
  }
  const bool failed = writer.errorsWritten;
  writer.errorsWritten = before || failed;
  return failed ? status::kAlreadyReported : status::kOk;
}

namespace {

// Closes the stream in every case. The name is copied beforehand so that it does not depend on the
// stream's state after Close. A failed close is reported and the file is not shown, but the
// export's result stays as it was.
void ShowIfWritten(PcbExportCircuit& circuit, TextStream& stream, bool written) {
  const std::string path(stream.FileName().View());
  const int closed = stream.Close();
  if (closed) ReportMessage("EM", closed, "File:", path);
  if (written && !closed) circuit.ShowTextFile(path);
}

int WriteNetlistFile(PcbNetlistWriter& writer, PcbExportCircuit& circuit, std::string_view path) {
  if (const int code = writer.netlistStream.OpenReplace(path)) {
    ReportMessage("EM", code, "File:", path);
    return status::kAlreadyReported;
  }
  // Printed directly and not through PcbErrorLine, so this heading alone does not mark the error
  // file as worth showing.
  writer.errorStream.Printf("PCB File:%s\n", path);
  // Export mode must be on before PrepareNets, since node naming and expansion follow it, and stay
  // on through WriteBody. Afterwards the nodes are marked stale because they were numbered in that
  // mode.
  circuit.SetExportMode(true);
  int result = circuit.PrepareNets();
  if (result == status::kOk) writer.WriteBody();
  circuit.SetExportMode(false);
  circuit.Document().nodesStale = true;
  // The size has to be read before ShowIfWritten closes the stream.
  const bool written = writer.netlistStream.Tell() > 0;
  ShowIfWritten(circuit, writer.netlistStream, written && result == status::kOk);
  return result;
}

}  // namespace

int WritePcbNetlist(PcbNetlistWriter& writer, PcbExportCircuit& circuit, const PcbExportSettings& settings,
                    std::string_view path) {
  if (path.empty()) return status::kOk;
  // The error file takes the netlist's path with the extension ERR, so a netlist of that extension
  // would be the same file.
  if (EqualsNoCase(GetExtension(path), ".ERR")) {
    ReportMessage("sF", 'E', "File Name can't have an Extension of 'ERR'.");
    return status::kAlreadyReported;
  }
  if (std::filesystem::exists(std::string(path)) && !circuit.ConfirmOverwrite(path)) return status::kOk;
  writer.Attach(circuit, settings);
  std::string errorPath(path);
  ReplaceExtension(errorPath, "ERR");
  // The error file is written afresh: a window open on it goes first, unless
  // the user keeps it, which ends the export.
  if (!circuit.CloseDocumentWindow(errorPath)) return status::kOk;
  if (const int code = writer.errorStream.OpenReplace(errorPath)) {
    ReportMessage("EM", code, "File:", errorPath);
    return status::kAlreadyReported;
  }
  circuit.SetBusy(true);
  // A failed check stops the export before the netlist file is opened, leaving an existing one
  // untouched. Warnings written later by WriteBody do not change the result: both files are then
  // shown.
  int result = CheckPcbPackages(writer);
  if (result == status::kOk) {
    if (settings.renameComponents) circuit.RenameComponents();
    result = WriteNetlistFile(writer, circuit, path);
    // The undo depends only on the setting, so names are restored even when writing the netlist
    // failed.
    if (settings.renameComponents) circuit.UndoRename();
  }
  ShowIfWritten(circuit, writer.errorStream, writer.errorsWritten);
  circuit.SetBusy(false);
  return result;
}

int ExportPcbNetlist(PcbExportCircuit& circuit, int formatButton, const PcbExportSettings& settings,
                     std::string_view path) {
  // A fresh writer per call starts with empty lists of written nets and a zero part count.
  const std::unique_ptr<PcbNetlistWriter> writer = MakePcbNetlistWriter(formatButton);
  if (!writer) return status::kOk;
  return WritePcbNetlist(*writer, circuit, settings, path);
}

std::string ProposedPcbNetlistPath(std::string_view title, int formatButton) {
  std::string path(title);
  ReplaceExtension(path, formatButton == kPcbPads ? "ASC" : formatButton == kPcbEdif ? "EDF" : "NET");
  PutFileInFolder(path, kDataFolders);
  return path;
}
