#pragma once
// The circuit file: a keyed section file with a "[Main]" section that names
// its version, then one section per record or block of settings. Versions 7.00,
// 6.00 and 5.20 are read and written here.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/section_file.h"

class CircuitDocument;
class CircuitObject;
struct CircuitViewState;
struct ComponentEntry;
struct KeptBlock;
struct PerformancePlotWindow;

// LoadOptions bits.
inline constexpr std::uint32_t kLoadAsMacro = 0x0020;
inline constexpr std::uint32_t kLoadSilent = 0x0080;
inline constexpr std::uint32_t kLoadNoRenumber = 0x0100;
inline constexpr std::uint32_t kLoadHidden = 0x2000;
inline constexpr std::uint32_t kLoadSkipAnalysis = 0x4000;
inline constexpr std::uint32_t kLoadNoMacroParamFix = 0x8000;

struct ComponentRename {
  std::string name;  // as written in the file
  ComponentEntry* entry = nullptr;
};

// The keyed stream every circuit-file section routine is handed.
class CircuitFileStream : public SectionFile {
 public:
  CircuitDocument* document = nullptr;
  CircuitViewState* view = nullptr;
  CircuitObject* currentRecord = nullptr;
  std::uint32_t loadOptions = 0;
  std::vector<ComponentRename> componentRenames;
  bool boundThroughRename = false;
  // The kept block that "Tools", "AObject" and "WaveForm" sections join.
  KeptBlock* owner = nullptr;
  // The performance window that "Performance WaveForm" sections join.
  PerformancePlotWindow* performanceWindow = nullptr;
  // The import libraries that received definitions from this file (-1 none)
  // and the names added to them.
  int importShapeFile = -1;
  int importComponentFile = -1;
  std::vector<std::string> addedShapes;
  std::vector<std::string> addedComponents;

  bool Reading() const { return !IsWriting(); }
  // The next key line of the section, split into the upper-cased key and the
  // value; false at the end of the section.
  bool NextKey(std::string& key, std::string& value) {
    if (!NextKeyLine()) return false;
    SplitCurrentLine(key, value);
    return true;
  }
  bool Silent() const { return (loadOptions & kLoadSilent) != 0; }
};

// Loader state (program-wide; one file is read at a time).
struct CircuitLoaderState {
  std::string missingComponents;  // 'name', 'name', ...
  std::string lastShapelessComponent;
  bool changedWhileLoading = false;
  bool screenSizeDiffers = false;
};
CircuitLoaderState& LoaderState();

// The screen size written as "Screen" and compared on reading.
void SetCircuitScreenSize(int width, int height);

// Reads a file into the document (cleared first) and the view state, and
// finishes the load: node numbering unless 0x100, messages unless silent. 0,
// the code (silent) or 15055. Without a view state (a document no window
// shows) the view sections are read into a scratch one.
int ReadCircuitFile(CircuitDocument& document, CircuitViewState& view, std::string_view path,
                    std::uint32_t loadOptions);
int ReadCircuitFile(CircuitDocument& document, std::string_view path, std::uint32_t loadOptions);
// Writes the document and its view state in the version; the old file is
// replaced only when every write and the close succeeded, and only then is
// the document unmodified.
int WriteCircuitFile(CircuitDocument& document, CircuitViewState& view, std::string_view path,
                     std::int32_t version);
int SaveCircuitFile(CircuitDocument& document, CircuitViewState& view, std::string_view path);
int SaveCircuitFileQV6(CircuitDocument& document, CircuitViewState& view, std::string_view path);
int SaveCircuitFileQV5Ver2(CircuitDocument& document, CircuitViewState& view, std::string_view path);

// The model type of the first word of a stepping slot's name, written as the
// slot's "Device" in 5.20 and older files; -1 none. The netlist layer
// installs the lookup of its model-type table; without one no device is
// written.
using StepDeviceLookup = int (*)(std::string_view name);
void SetStepDeviceLookup(StepDeviceLookup lookup);
int StepDeviceOf(std::string_view name);

int TransferMainSection(CircuitFileStream& stream);
// The section routines of the record sections.
int TransferCompSection(CircuitFileStream& stream);
int TransferAttrSection(CircuitFileStream& stream);
int TransferWireSection(CircuitFileStream& stream);
int TransferObjectSection(CircuitFileStream& stream);
int TransferGridTextSection(CircuitFileStream& stream);
void WriteCircuitObjects(CircuitFileStream& stream);
void WriteGridTexts(CircuitFileStream& stream);
// Document settings.
int TransferCircuitSection(CircuitFileStream& stream);
int TransferFontAndColorSection(CircuitFileStream& stream);
int TransferWindowPlacementSection(CircuitFileStream& stream);
int TransferSchematicSection(CircuitFileStream& stream);
int TransferPageSection(CircuitFileStream& stream);
int TransferTextAreaSection(CircuitFileStream& stream);
int TransferPrinterSection(CircuitFileStream& stream);
int TransferNodeOffsetsSection(CircuitFileStream& stream);
// Embedded shape and component definitions ("shapedef", "compdef").
int ShapedefSection(CircuitFileStream& stream);
int CompdefSection(CircuitFileStream& stream);
// Every shape of the import library keeps what it embeds: a reference the
// library lacks takes the name of the shape imported under it, else the shape
// is copied in from the library that holds it (and its own references fixed).
void FixImportedShapeRefs(CircuitFileStream& stream);
// Writes the import libraries that received definitions; returns the message
// that lists them (empty when none).
std::string FinishImports(CircuitFileStream& stream);
// Analysis state.
class AnalysisState;
int TransferLimitsSection(CircuitFileStream& stream);
int TransferWaveFormSection(CircuitFileStream& stream);
int TransferMonteCarloOptionsSection(CircuitFileStream& stream);
int TransferSteppingSection(CircuitFileStream& stream);
int TransferDSPSection(CircuitFileStream& stream);
int TransferTFSection(CircuitFileStream& stream);
int SensSection(CircuitFileStream& stream);
int TransferOptimizeSection(CircuitFileStream& stream);
int TransferWatchSection(CircuitFileStream& stream);
int TransferBreakpointSection(CircuitFileStream& stream);
int TransferPlotWindowSection(CircuitFileStream& stream, int kind);
int TransferAnalysisSection(CircuitFileStream& stream);
// Stepping slots without a parameter kind become Component, without a method
// Linear.
void FinishAnalysisAfterLoad(AnalysisState& state);
// The fix-ups that bring the analysis state and parts of older files up to
// date: stepping copied from the transient kind and old part attributes
// (files up to 5.20), curve aliases and linear grid steps (up to 6.00).
void FixAnalysisAfterLoad(CircuitDocument& document, int version, std::uint32_t loadOptions);
// Sections kept as read: stored (reading) or written back (writing).
int KeepSection(CircuitFileStream& stream);
int KeepDependentSection(CircuitFileStream& stream);
void WriteKeptBlock(CircuitFileStream& stream, const KeptBlock& block);
