/*
 * Reads and writes whole circuit files by driving the section routines over one CircuitFileStream.
 * Reading checks the header, clears the document, picks a body reader by version, and then repairs
 * analysis state, page count and imports before the nodes are numbered. Writing calls the routines
 * in a fixed order, with the version set on the stream deciding which sections appear. Load
 * results that are not part of the document gather in the shared LoaderState, which is reset at
 * the start of each read.
 */
#include "circuit/circuit_file.h"

#include <algorithm>
#include <array>
#include <climits>

#include "circuit/circuit_document.h"
#include "circuit/circuit_view_state.h"
#include "circuit/condition_offsets.h"
#include "circuit/loaded_points.h"
#include "circuit/macro_params.h"
#include "circuit/node_numbering.h"
#include "circuit/old_circuit_file.h"
#include "circuit/qv4_circuit_file.h"
#include "circuit/part_names.h"
#include "circuit/performance_window_sections.h"
#include "circuit/shape_file.h"
#include "core/format_text.h"
#include "core/key_line_split.h"
#include "core/message_codes.h"
#include "core/message_reporter.h"
#include "core/status_codes.h"
#include "core/text_search.h"
#include "core/text_to_number.h"
#include "core/version_word.h"

namespace {

constexpr int kMustConvert = 15021;
constexpr int kIllegalCoordinates = 15026;
constexpr int kQv4Opened = 13503;
constexpr int kQv4MacroRefused = 13505;

// Shared by all circuits: WriteMain stores the pair in the file and ReadMain compares against it.
int screenWidth = 1024;
int screenHeight = 768;

// The cast is valid because the section table is run only on a CircuitFileStream.
CircuitFileStream& Circuit(SectionFile& file) { return static_cast<CircuitFileStream&>(file); }

// A parsed section: the sections that follow it join no kept block.
template <int (*Routine)(CircuitFileStream&)>
int Parsed(SectionFile& file) {
  CircuitFileStream& stream = Circuit(file);
  // Without this reset a later "Tools" or "AObject" section would join the block of an earlier,
  // unrelated section.
  stream.owner = nullptr;
  stream.performanceWindow = nullptr;
  return Routine(stream);
}

template <int Kind>
int Plot(SectionFile& file) {
  return TransferPlotWindowSection(Circuit(file), Kind);
}
int AnalysisWindow(SectionFile& file) { return TransferAnalysisSection(Circuit(file)); }

// A performance plot joins the window read last; its "Tools" and "AObject"
// sections stay that window's.
int PerformancePlot(SectionFile& file) { return TransferPerformanceWaveFormSection(Circuit(file)); }
int Dependent(SectionFile& file) { return KeepDependentSection(Circuit(file)); }
// Not wrapped in Parsed, so the owner stays as TransferSchematicSection leaves it for the "Tools"
// section that follows. The same goes for the attribute, plot and analysis rows.
int Schematic(SectionFile& file) { return TransferSchematicSection(Circuit(file)); }
int Attr(SectionFile& file) { return TransferAttrSection(Circuit(file)); }

// The declared size has to match the number of rows, otherwise empty rows would stand at the end.
// "Flag" and "Grid Text" share one routine, and "Tools" and "AObject" go to whichever block is the
// current owner.
const std::array<SectionRow, 38> kSectionTable = {{
    {"Main", Parsed<TransferMainSection>},
    {"CompDef", Parsed<CompdefSection>},
    {"ShapeDef", Parsed<ShapedefSection>},
    {"Comp", Parsed<TransferCompSection>},
    {"Attr", Attr},
    {"Wire", Parsed<TransferWireSection>},
    {"Node Offsets", Parsed<TransferNodeOffsetsSection>},
    {"Condition Offsets", Parsed<TransferConditionOffsetsSection>},
    {"Grid Text", Parsed<TransferGridTextSection>},
    {"Object", Parsed<TransferObjectSection>},
    {"Circuit", Parsed<TransferCircuitSection>},
    {"FontAndColor", Parsed<TransferFontAndColorSection>},
    {"Window Placement", Parsed<TransferWindowPlacementSection>},
    {"Flag", Parsed<TransferGridTextSection>},
    {"Page", Parsed<TransferPageSection>},
    {"Text Area", Parsed<TransferTextAreaSection>},
    {"Transient", Plot<0>},
    {"AC", Plot<1>},
    {"DC", Plot<2>},
    {"Analysis", AnalysisWindow},
    {"Monte Carlo Options", Parsed<TransferMonteCarloOptionsSection>},
    {"Monte Carlo", Parsed<TransferMonteCarloSection>},
    {"Graph 3D", Parsed<TransferGraph3DSection>},
    {"Performance", Parsed<TransferPerformanceSection>},
    {"Performance WaveForm", PerformancePlot},
    {"Printer", Parsed<TransferPrinterSection>},
    {"AObject", Dependent},
    {"Limits", Parsed<TransferLimitsSection>},
    {"WaveForm", Parsed<TransferWaveFormSection>},
    {"Schematic", Schematic},
    {"Stepping", Parsed<TransferSteppingSection>},
    {"Optimize", Parsed<TransferOptimizeSection>},
    {"Watch", Parsed<TransferWatchSection>},
    {"Breakpoint", Parsed<TransferBreakpointSection>},
    {"DSP", Parsed<TransferDSPSection>},
    {"TF", Parsed<TransferTFSection>},
    {"SENS", Parsed<SensSection>},
    {"Tools", Dependent},
}};

void WriteMain(CircuitFileStream& stream) {
  const int version = stream.Version();
  const CircuitDocument& document = *stream.document;
  stream.WriteSectionHeader("Main");
  stream.WriteKeyText("FileType", "CIR");
  stream.WriteKeyVersion("Version", version);
  // The 5.20 marks depend on an exact match, while the key for 6.00 also goes into every later
  // version.
  stream.WriteKeyText("Program", version == kVersion520 ? "Quarvel V" : "Quarvel");
  stream.WriteKeyText("Screen", FormatText("%d,%d", screenWidth, screenHeight));
  if (version >= kVersion600) stream.WriteKeyText("QVRLVersion", "7.0.0.0");
  if (version == kVersion520) stream.WriteKeyText("QV5Version", "2.0");
  // ReadMain passes over these two counts, as it does over every key other than file type, version
  // and screen.
  stream.WriteKeyInt("NLCnt", document.objects.Count());
  stream.WriteKeyInt("TXCnt", document.gridTexts.Count());
}

int ReadMain(CircuitFileStream& stream) {
  // Stays false when the section has no "FileType" key, so such a file is refused as badly formed.
  bool accepted = false;
  std::string key, value;
  while (stream.NextKey(key, value)) {
    std::string_view cursor = value;
    if (key == "FILETYPE") {
      accepted = EqualsNoCase(value, "CIR") || EqualsNoCase(value, "QV5.CIR");
    } else if (key == "VERSION") {
      stream.SetVersion(ParseVersion(value));
    } else if (key == "SCREEN") {
      // Each call takes one field off the cursor, so width has to be read before height:
      // "1024,768" gives 1024, then 768.
      const int width = TextToCoordinate(NextCommaField(cursor));
      const int height = TextToCoordinate(NextCommaField(cursor));
      if (width != screenWidth || height != screenHeight) LoaderState().screenSizeDiffers = true;
    }
  }
  // The loop also ends when reading fails, so a stream error takes precedence over the verdict on
  // the file type.
  if (stream.Error() != status::kOk) return stream.Error();
  return accepted ? status::kOk : status::kBadFormat;
}

// The first content line: "[Main]" starts a keyed file; anything else is the
// version line of an old file.
int ReadCircuitHeader(CircuitFileStream& stream) {
  std::string line;
  // A file with no content line is reported as a bad format and not as an end of file.
  if (const int code = ReadContentLine(stream, line, INT_MAX)) return code == status::kEndOfFile ? status::kBadFormat : code;
  if (line.empty()) return status::kBadFormat;
  if (EqualsNoCase(line, "[Main]")) {
    // The header line has already been consumed, so it is handed back to the stream before the
    // section is read.
    stream.SetPendingHeader(line);
    return TransferMainSection(stream);
  }
  const int version = ParseVersion(line);
  const bool qv4 = version == kVersion400;
  // Files without "[Main]" pass only as 4.00 or as 5.00 to 5.03. A version line of 5.20 (0x50014)
  // lies above 0x50003 and gets the conversion message.
  if (!qv4 && (version < 0x50000 || version > kVersion503)) return kMustConvert;
  stream.SetVersion(version);
  std::string product, maker;
  stream.ReadLine(product, INT_MAX);
  stream.ReadLine(maker, INT_MAX);
  // Unlike "[Main]", these two lines must match exactly, case included.
  if (product != (qv4 ? "Quarvel IV" : "Quarvel V") || maker != "Brennick Software") return status::kBadFormat;
  if (!qv4) return status::kOk;
  std::string unused;
  // The fourth header line has to be consumed although its text is not used, so that the body
  // reader starts after it.
  stream.ReadLine(unused, INT_MAX);
  // A QV4 macro must be saved in the present format first.
  if ((stream.loadOptions & (kLoadHidden | kLoadAsMacro)) != 0) return kQv4MacroRefused;
  // Silent mode drops only the message; the load is marked as changed in either case.
  if (!stream.Silent()) ReportMessage("E", kQv4Opened);
  LoaderState().changedWhileLoading = true;
  return status::kOk;
}

// Runs only after the header was accepted, so a file refused by its header leaves the old records
// in place. The part name counters are not touched here; the section and line formats rely on
// RecountPartNames for them.
void ClearForReading(CircuitDocument& document, CircuitViewState& view) {
  document.objects.Clear();
  document.gridTexts.Clear();
  // Leaves no page at all for the moment; SetPageCountFromRecords later ensures at least one.
  document.pages.clear();
  view.pages.clear();
  document.keptBlocks.clear();
  document.schematicTools.sections.clear();
  document.analysisDependents.sections.clear();
  for (KeptBlock& block : document.plotDependents) block.sections.clear();
  document.nodeLabels.clear();
  document.conditionOffsets.clear();
  document.labelCount = 0;
  document.connectionPoints.clear();
  document.textArea.clear();
  document.analysis.Clear();
  document.performanceWindows.Clear();
}

// Enough pages for every record; pages read from "Page" sections beyond the
// last used one are kept, so that their names and settings are not lost.
void SetPageCountFromRecords(CircuitDocument& document) {
  // Starting at 0 gives a file without records one page. If the highest page index in use is 4,
  // two pages read grow to 5, while seven read stay 7. The limit kMaxPages applies to the count
  // taken from records, not to pages already read.
  int highest = 0;
  for (const CircuitObject& object : document.objects) highest = std::max<int>(highest, object.page);
  for (const GridText& text : document.gridTexts) highest = std::max<int>(highest, text.page);
  const int count = std::max(std::min(highest + 1, kMaxPages), static_cast<int>(document.pages.size()));
  if (static_cast<int>(document.pages.size()) != count) document.SetPageCount(count);
}

// A QV4 file: its layout, then its conversion; its wires are normalised in
// full when the nodes are numbered.
int ReadQv4Circuit(CircuitFileStream& stream) {
  CircuitDocument& document = *stream.document;
  // A failure here returns before any fix-up, so the steps below work only on a completely read
  // body.
  if (const int code = ReadQv4CircuitBody(stream)) return code;
  FixAnalysisAfterLoad(document, kVersion400, stream.loadOptions);
  FinishAnalysisAfterLoad(document.analysis);
  SetPageCountFromRecords(document);
  document.fileVersion = kVersion400;
  document.wireNormalisePending = kNormaliseOldCircuit;
  return ConvertReadQv4Circuit(document);
}

int ReadCircuitBody(CircuitFileStream& stream, std::string_view path) {
  CircuitDocument& document = *stream.document;
  if (const int code = stream.OpenRead(path)) return code;
  // Has to come before the header is read, because ReadMain sets a version only when it meets the
  // key.
  stream.SetVersion(kVersion700);  // a keyed file without "Version"
  if (const int code = ReadCircuitHeader(stream)) return code;
  ClearForReading(document, *stream.view);
  stream.currentRecord = nullptr;
  if (stream.Version() == kVersion400) return ReadQv4Circuit(stream);
  // The version alone picks the reader: below 5.20 the old body reader, from 5.20 on the section
  // table. Version 4.00 has already left by its own path.
  const int body = stream.Version() < kVersion520 ? ReadOldCircuitBody(stream) : stream.ProcessSections(kSectionTable);
  if (body != status::kOk) return body;
  RecountPartNames(document);
  // The fix-ups come before the defaults, so that stepping slots copied by the first call also
  // pass through the second.
  FixAnalysisAfterLoad(document, stream.Version(), stream.loadOptions);
  FinishAnalysisAfterLoad(document.analysis);
  SetPageCountFromRecords(document);
  document.fileVersion = stream.Version();
  if ((stream.loadOptions & kLoadNoMacroParamFix) == 0) FixMacroParamAttributes(document);
  return status::kOk;
}

int Report(const CircuitFileStream& stream, int code, std::string_view path) {
  // A silent load gets the code itself. Otherwise the message is shown here and the caller
  // receives kAlreadyReported, so that it need not show it again.
  if (stream.Silent() || status::IsSilent(code)) return code;
  ReportMessage("E", code, path);
  return status::kAlreadyReported;
}

// The codes returned by the routines are not looked at; the outcome of the whole write comes from
// the Close call in WriteCircuitFile. A routine called without WriteSectionHeader before it gets
// no header from here.
void WriteSections(CircuitFileStream& stream) {
  CircuitDocument& document = *stream.document;
  const int version = stream.Version();
  WriteMain(stream);
  ShapedefSection(stream);
  CompdefSection(stream);
  // Window settings travel in one "Circuit" section from 6.00 on and in two separate sections
  // before that.
  if (version >= kVersion600) {
    stream.WriteSectionHeader("Circuit");
    TransferCircuitSection(stream);
  } else {
    stream.WriteSectionHeader("FontAndColor");
    TransferFontAndColorSection(stream);
    stream.WriteSectionHeader("Window Placement");
    TransferWindowPlacementSection(stream);
  }
  WriteCircuitObjects(stream);
  stream.WriteSectionHeader("Node Offsets");
  TransferNodeOffsetsSection(stream);
  TransferConditionOffsetsSection(stream);
  WriteGridTexts(stream);
  stream.WriteSectionHeader("Schematic");
  TransferSchematicSection(stream);
  // Has to follow "Schematic" directly. On reading, the "Page" section resets the owner, so a
  // "Tools" section placed after it would no longer join this block.
  if (version >= kVersion600) WriteKeptBlock(stream, document.schematicTools);
  TransferPageSection(stream);
  stream.WriteSectionHeader("Text Area");
  TransferTextAreaSection(stream);
  stream.WriteSectionHeader("Printer");
  TransferPrinterSection(stream);
  // Kinds 0, 1 and 2 are the "Transient", "AC" and "DC" rows of the section table.
  for (int kind = 0; kind < 3; ++kind) TransferPlotWindowSection(stream, kind);
  TransferAnalysisSection(stream);
  TransferMonteCarloOptionsSection(stream);
  TransferMonteCarloSection(stream);
  TransferGraph3DSection(stream);
  TransferPerformanceSection(stream);
  TransferLimitsSection(stream);
  TransferSteppingSection(stream);
  TransferOptimizeSection(stream);
  TransferWatchSection(stream);
  TransferBreakpointSection(stream);
  TransferDSPSection(stream);
  TransferTFSection(stream);
  SensSection(stream);
}

// Files before 7.00 have one zoom for every pane of every page.
void ApplyOldPaneScales(const CircuitDocument& document, CircuitViewState& view) {
  for (int page = 0; page < static_cast<int>(document.pages.size()); ++page) {
    // The single scale is copied into every pane's zoom, so later code can use the zoom per pane
    // whatever the version of the file.
    view.EditPage(page).zoom.fill(view.panes.scale);
  }
}

}  // namespace

CircuitLoaderState& LoaderState() {
  // One object serves all callers. The next ReadCircuitFile replaces its contents, so a caller
  // must take what it needs before loading again.
  static CircuitLoaderState state;
  return state;
}

void SetCircuitScreenSize(int width, int height) {
  screenWidth = width;
  screenHeight = height;
}

int TransferMainSection(CircuitFileStream& stream) {
  if (stream.Reading()) return ReadMain(stream);
  WriteMain(stream);
  return stream.Error();
}

int ReadCircuitFile(CircuitDocument& document, CircuitViewState& view, std::string_view path,
                    std::uint32_t loadOptions) {
  const bool wasModified = document.modified;
  LoaderState() = CircuitLoaderState{};
  FreeShapeImportNames();
  IllegalCoordinatesFound = false;
  CircuitFileStream stream;
  stream.document = &document;
  stream.view = &view;
  stream.loadOptions = loadOptions;
  int result = ReadCircuitBody(stream, path);
  // Closes after a failed read too, but the code of the read wins; the close code counts only when
  // the read succeeded.
  const int closed = stream.Close();
  if (result == status::kOk) result = closed;
  if (result != status::kOk) {
    document.modified = false;
    return Report(stream, result, path);
  }
  document.fileVersion = stream.Version();
  if (document.fileVersion < kVersion700) ApplyOldPaneScales(document, view);
  document.editPage = static_cast<std::int16_t>(view.CurrentPage());
  // References are fixed before FinishImports writes the libraries, so the corrected names reach
  // the files. The import names are freed only when both steps are done.
  FixImportedShapeRefs(stream);
  const std::string imported = FinishImports(stream);
  FreeShapeImportNames();
  if (IllegalCoordinatesFound && !stream.Silent()) ReportMessage("E", kIllegalCoordinates);
  if (!LoaderState().missingComponents.empty()) {
    // In silent mode missing components end the load here, after the imports but before the
    // modified flag, nodesStale and the numbering. Otherwise the names are shown and the load goes
    // on.
    if (stream.Silent()) return kComponentsNotFound;
    ReportMessage("E", kComponentsNotFound, std::string_view(LoaderState().missingComponents));
  }
  // Passing the text as an argument of "%s" keeps percent signs in it from being read as format
  // marks.
  if (!imported.empty() && !stream.Silent()) ReportMessage("F", std::string_view("%s"), imported);
  // Loading does not itself count as an edit: the earlier flag returns, unless a component was
  // bound through a rename and the document therefore differs from its file.
  document.modified = wasModified || stream.boundThroughRename;
  document.nodesStale = true;
  // When numbering is skipped, nodesStale stays set to show that it is still due. When it runs,
  // its code becomes the result of the load.
  if ((loadOptions & kLoadNoRenumber) == 0) return UpdateCircuitNodes(document, true);
  return status::kOk;
}

int ReadCircuitFile(CircuitDocument& document, std::string_view path, std::uint32_t loadOptions) {
  // The scratch state is lost on return, but the document keeps what was taken from it, such as
  // editPage.
  CircuitViewState scratch;
  return ReadCircuitFile(document, scratch, path, loadOptions);
}

int WriteCircuitFile(CircuitDocument& document, CircuitViewState& view, std::string_view path,
                     std::int32_t version) {
  IllegalCoordinatesFound = false;
  CircuitFileStream stream;
  stream.document = &document;
  stream.view = &view;
  // If the file cannot be opened, the document and its modified flag stay as they were.
  if (const int code = stream.OpenWrite(path)) return code;
  // Set before WriteSections, whose routines ask the stream for the version. The document's own
  // fileVersion does not change, even when saving in an older format.
  stream.SetVersion(version);
  WriteSections(stream);
  const int result = stream.Close();
  if (result == status::kOk) document.modified = false;
  return result;
}

int SaveCircuitFile(CircuitDocument& document, CircuitViewState& view, std::string_view path) {
  return WriteCircuitFile(document, view, path, kVersion700);
}

int SaveCircuitFileQV6(CircuitDocument& document, CircuitViewState& view, std::string_view path) {
  return WriteCircuitFile(document, view, path, kVersion600);
}

int SaveCircuitFileQV5Ver2(CircuitDocument& document, CircuitViewState& view, std::string_view path) {
  return WriteCircuitFile(document, view, path, kVersion520);
}
