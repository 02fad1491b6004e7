/*
 * Produces the netlist text of each supported board format on top of the shared writer. Each
 * WriteBody lists the components, skipping and reporting those without a package. Protel, Accel
 * and PADS then call WriteNets, which calls back into their NetHeader, PinText and WriteNetFooter
 * for every net. OrCAD instead writes each pad with its net inside the component entry.
 * MakePcbNetlistWriter picks the writer for a dialog button.
 */
#include "netlist/pcb_netlist_formats.h"

#include <algorithm>

#include "circuit/attribute_kind.h"
#include "circuit/circuit_object.h"
#include "circuit/component_entry.h"
#include "circuit/component_pins.h"
#include "circuit/device_kind.h"
#include "circuit/part_attributes.h"
#include "circuit/part_kinds.h"
#include "core/date_time.h"
#include "core/format_text.h"
#include "core/program_version.h"
#include "core/text_search.h"

namespace {

// The notice of the Accel header's copyright element.
constexpr std::string_view kAccelCopyrightNotice = "Copyright (C) Quarvel";

std::string Quoted(std::string_view text) { return FormatText("\"%s\"", text); }

// The OrCAD writer needs this because it names nets without passing through NetHeader, where the
// other formats get the same substitution.
std::string GroundName(std::string_view name) { return name == "0" ? std::string("GND") : std::string(name); }

// An empty text does not count as digits.
bool AllDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

void WarnNoPackage(PcbNetlistWriter& writer, const CircuitObject& part) {
  writer.PcbErrorLine("Warning '%s' has no Package\n", GetPartAttribute(&part, kAttrPart));
}

// The footprint of a component to be written; nothing (after the warning) for
// a part without package or with an empty footprint.
std::optional<std::string> FootprintOrWarn(PcbNetlistWriter& writer, const CircuitObject& part) {
  // FootprintName already falls back to the master name, so an empty result means that neither
  // name is set.
  std::optional<std::string> footprint = writer.FootprintName(part);
  if (!footprint || footprint->empty()) {
    WarnNoPackage(writer, part);
    return std::nullopt;
  }
  return footprint;
}

// The part must have a component, which holds for parts from ComponentsToWrite.
std::string ComponentName(const CircuitObject& part) { return std::string(part.component->name.View()); }

// The parts of one physical component: the part and every later part with its COMPNAME.
std::vector<const CircuitObject*> GateParts(PcbNetlistWriter& writer, const CircuitObject& first) {
  std::vector<const CircuitObject*> parts{&first};
  const std::string_view compName = GetPartAttribute(&first, kAttrCompName);
  if (compName.empty()) return parts;
  bool after = false;
  for (const CircuitObject* part : writer.ExportParts()) {
    if (part == &first) {
      after = true;
      continue;
    }
    if (after && EqualsNoCase(GetPartAttribute(part, kAttrCompName), compName)) parts.push_back(part);
  }
  return parts;
}

}  // namespace

// The text shown as a part's value: its model, else NAME for a subcircuit, else VALUE where the
// kind has that attribute, else the kind's own name. A non-subcircuit part with an empty model and
// VALUE 10k gives "10k". Kinds flagged as having an optional model skip the model step.
std::string PcbPartValue(const CircuitObject& part) {
  const int kind = part.DeviceKindNumber();
  const DeviceKind* row = FindDeviceKind(kind);
  if (!row) return {};
  if ((row->digitalFlags & kDigOptionalModel) == 0) {
    for (const std::int32_t slot : row->attributeSlots) {
      if (slot != kAttrModel && slot != kAttrTimingModel) continue;
      const std::string_view model = GetPartAttribute(&part, slot);
      if (!model.empty()) return std::string(model);
      // Only the first model slot of the kind counts: when it is empty, the search ends here and
      // the later choices apply.
      break;
    }
  }
  if (kind == kKindSubckt) return std::string(GetPartAttribute(&part, kAttrName));
  if (DeviceKindHasAttribute(kind, kAttrValue)) return std::string(GetPartAttribute(&part, kAttrValue));
  return row->name;
}

// Protel.

void ProtelNetlistWriter::WriteBody() {
  const bool second = version_ == 2;
  if (second) netlistStream.WriteText("PROTEL NETLIST 2.0\n");
  for (const CircuitObject* part : ComponentsToWrite()) {
    const std::optional<std::string> footprint = FootprintOrWarn(*this, *part);
    if (!footprint) continue;
    // Version 2 puts a keyword line before each value, version 1 writes the values alone. In
    // version 1 a field is thus known only by its position, so the empty fields below must still
    // write their blank lines.
    const auto field = [&](std::string_view keyword, std::string_view value) {
      if (second) netlistStream.Printf("%s\n", keyword);
      netlistStream.Printf("%s\n", value);
    };
    netlistStream.WriteText("[\n");
    field("DESIGNATOR", PcbRefName(*part));
    field("FOOTPRINT", *footprint);
    field("PARTTYPE", PcbPartValue(*part));
    field("DESCRIPTION", second ? part->component->memo.View() : std::string_view());
    field("PART FIELD 1", "");
    field("LIBRARYFIELD1 1", "");
    netlistStream.WriteText("]\n");
    ++partCount;
  }
  // Follows the component list, so a pin can refer to a designator already defined above it.
  WriteNets();
  if (second)
    netlistStream.WriteText(
        "{\nTRACK\n10\nVIA\n50\nNET TOPOLOGY\nSHORTEST\nROUTING PRIORITY\nMEDIUM\nLAYER\nUNDEFINED\n}\n");
}

std::optional<std::string> ProtelNetlistWriter::PinText(const CircuitObject& part, std::string_view pad,
                                                        std::string_view pinName) {
  // Version 1 gives "U1-3" and a line feed. Version 2 adds the part value, pin name and pin type,
  // as in "U1-3 10k-A PASSIVE"; for kinds other than 2 and 5 the type is empty. The closing line
  // feed also marks the entry's end for the duplicate search in WritePinEntry.
  std::string text = PcbRefName(part) + "-" + std::string(pad);
  if (version_ == 1) return text + "\n";
  const int kind = part.DeviceKindNumber();
  const std::string_view pinType = kind == 2 || kind == 5 ? "PASSIVE" : "";
  return text + FormatText(" %s-%s %s\n", PcbPartValue(part), pinName, pinType);
}

std::string ProtelNetlistWriter::NetHeader(std::string_view name) {
  // The shared header runs first, so node 0 arrives here as "GND" and gets no prefix. A purely
  // numeric net such as "12" becomes "node_12", while "OUT" stays as it is.
  const std::string net = PcbNetlistWriter::NetHeader(name);
  netlistStream.Printf("(\n%s%s\n", AllDigits(net) ? "node_" : "", net);
  return net;
}

// Accel ASCII.

void AccelNetlistWriter::WriteBody() {
  const std::tm now = LocalTimeNow();
  const std::string title = circuit_->WindowTitle();
  netlistStream.Printf("ACCEL_ASCII %s\n\n", Quoted(title));
  std::string header = "(asciiHeader\n  (asciiVersion 2 2)\n";
  // The C library counts tm_year from 1900 and tm_mon from 0, so 100 and 0 stand for January 2000.
  header += FormatText("  (timeStamp %d %d %d %d %d %d)\n", now.tm_year + 1900, now.tm_mon + 1, now.tm_mday,
                       now.tm_hour, now.tm_min, now.tm_sec);
  header += FormatText("  (fileAuthor %s)\n", Quoted(settings_->userName));
  header += FormatText("  (copyright %s)\n", Quoted(kAccelCopyrightNotice));
  header += FormatText("  (program \"Quarvel\" %s)\n", Quoted(kProgramVersion));
  header += FormatText("  (headerString %s)\n", Quoted("Created by Quarvel"));
  header += "  (fileUnits Mil)\n)\n";
  netlistStream.Printf("%s\n", header);
  // The netlist is named by the title up to its first dot: "amp.cir" gives "amp". Without a dot,
  // find returns npos and substr keeps the whole title.
  netlistStream.Printf("(netlist %s\n", Quoted(title.substr(0, title.find('.'))));
  for (const CircuitObject* part : ComponentsToWrite()) {
    // Differs from FootprintOrWarn: only a missing package skips the part, and an empty footprint
    // name is written as an empty string.
    const std::optional<std::string> footprint = FootprintName(*part);
    if (!footprint) {
      WarnNoPackage(*this, *part);
      continue;
    }
    netlistStream.Printf("  (compInst %s\n    (compRef %s)\n    (originalName %s)\n", Quoted(PcbRefName(*part)),
                         Quoted(ComponentName(*part)), Quoted(*footprint));
    // A part with a COMPNAME may be one gate of several, and its VALUE belongs to that gate alone,
    // so no value is written for the component.
    if (GetPartAttribute(part, kAttrCompName).empty())
      netlistStream.Printf("    (compValue %s)\n", Quoted(GetPartAttribute(part, kAttrValue)));
    netlistStream.WriteText("  )\n");
    ++partCount;
  }
  WriteNets();
  // Closes the netlist element opened before the components; the nets lie inside it too.
  netlistStream.WriteText(")\n");
}

std::optional<std::string> AccelNetlistWriter::PinText(const CircuitObject& part, std::string_view pad,
                                                       std::string_view /*pinName*/) {
  return FormatText("    (node \"%s\" %s)\n", PcbRefName(part), Quoted(pad));
}

std::string AccelNetlistWriter::NetHeader(std::string_view name) {
  const std::string net = PcbNetlistWriter::NetHeader(name);
  netlistStream.Printf("  (net %s\n", Quoted(net));
  return net;
}

// OrCAD PCB II: the pads of each component with their nets, no net list.

void OrcadNetlistWriter::WriteBody() {
  netlistStream.WriteText("( { OrCAD/PCB II Netlist Format\n");
  // The width and precision of 46 both pad and cut the title, so the second column starts at the
  // same place for any title length.
  netlistStream.Printf("%-46.46sRevised: %s\n", circuit_->WindowTitle(), LocaleDateText());
  netlistStream.Printf("%-46.46sRevision: %s\n", "", "A");
  netlistStream.Printf("%s\n\n\n\n\n\nTime Stamp - }\n", settings_->companyName);
  for (const CircuitObject* first : ComponentsToWrite()) {
    const PackageRecord* package = FindPartPackage(*first);
    if (!package) {
      WarnNoPackage(*this, *first);
      continue;
    }
    // FootprintName looks up the same package that was found above, so its result holds a value
    // here.
    netlistStream.Printf(" (%s %s %s %s\n", "Z", *FootprintName(*first), PcbRefName(*first), ComponentName(*first));
    const int pinCount = PinCount(*first->component);
    // All gates use the first part's package, and the earlier package check has stopped the export
    // if they differ. PadName still receives each gate's own part, because the gate letter selects
    // the section and the nodes come from that part.
    for (const CircuitObject* part : GateParts(*this, *first)) {
      for (int pin = 0; pin < pinCount; ++pin) {
        const std::optional<std::string> pad = PadName(*package, *part, pin);
        if (!pad || static_cast<std::size_t>(pin) >= part->nodes.size()) continue;
        netlistStream.Printf("  (%s %s)\n", *pad, GroundName(NodeName(part->nodes[static_cast<std::size_t>(pin)])));
      }
    }
    // Optional pads are written once, with the first gate's attributes. With 5 component pins,
    // connection 6 gives index 1, the second optional name. Pads on ordinary pins give a negative
    // index and are skipped, as they were handled above.
    for (const PackagePin& entry : package->pins) {
      const int index = entry.connection - pinCount;
      if (index < 0 || index >= static_cast<int>(package->optionalPins.size())) continue;
      const std::string_view name = package->optionalPins[static_cast<std::size_t>(index)].View();
      const std::optional<std::string> node = OptionalNodeText(*first, name);
      // When the expansion fails, the attribute key itself is written as the net name, so the pad
      // keeps an entry.
      netlistStream.Printf("  (%s %s)\n", entry.pcbName.View(), node ? *node : FormatText("$.O %s", name));
    }
    netlistStream.WriteText(" )\n");
    ++partCount;
  }
  netlistStream.WriteText(")\n");
}

// PADS PowerPCB.

void PadsNetlistWriter::WriteBody() {
  netlistStream.Printf("!PADS-POWERPCB-V3.0-MILS!\n%-15s ITEMS\n", "*PART*");
  for (const CircuitObject* part : ComponentsToWrite()) {
    const std::optional<std::string> footprint = FootprintOrWarn(*this, *part);
    if (!footprint) continue;
    // The width pads but does not cut, so a designator longer than 15 characters shifts the
    // footprint and is still followed by a space.
    netlistStream.Printf("%-15s %s\n", PcbRefName(*part), *footprint);
    ++partCount;
  }
  netlistStream.WriteText("*NET*\n");
  WriteNets();
  netlistStream.WriteText("*END*\n");
}

std::optional<std::string> PadsNetlistWriter::PinText(const CircuitObject& part, std::string_view pad,
                                                      std::string_view /*pinName*/) {
  // The trailing space separates entries on the same line, and it keeps "U1.1 " distinct from
  // "U1.12 " in the duplicate search.
  return FormatText("%s.%s ", PcbRefName(part), pad);
}

std::string PadsNetlistWriter::NetHeader(std::string_view name) {
  const std::string net = PcbNetlistWriter::NetHeader(name);
  netlistStream.Printf("*SIGNAL* %s\n", net);
  return net;
}

void PadsNetlistWriter::WriteNetFooter() {
  // WritePinEntry has already ended the line after every fifth pin. With 7 pins the count is 2 and
  // the line still needs its end; with 5 pins it is 0, and another line feed would leave a blank
  // line.
  if (itemsOnLine != 0) netlistStream.WriteText("\n");
}

std::unique_ptr<PcbNetlistWriter> MakePcbNetlistWriter(int formatButton) {
  switch (formatButton) {
    case kPcbProtel1: return std::make_unique<ProtelNetlistWriter>(1);
    case kPcbProtel2: return std::make_unique<ProtelNetlistWriter>(2);
    case kPcbAccel: return std::make_unique<AccelNetlistWriter>();
    case kPcbOrcad: return std::make_unique<OrcadNetlistWriter>();
    case kPcbPads: return std::make_unique<PadsNetlistWriter>();
    // Any other button, the EDIF one included, gives null, which ExportPcbNetlist takes as nothing
    // to write.
    default: return nullptr;
  }
}
