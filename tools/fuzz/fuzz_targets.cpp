#include "tests/engine/recording_run_host.h"
#include "tests/schematic/recording_text_edit_host.h"
#include "tools/fuzz/fuzz_targets.h"

#include "tools/fuzz/circuit_edit_fuzz.h"
#include "tools/fuzz/circuit_view_fuzz.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "circuit/circuit_document.h"
#include "circuit/circuit_file.h"
#include "circuit/circuit_view_state.h"
#include "circuit/component_file.h"
#include "circuit/component_group.h"
#include "circuit/component_library_file.h"
#include "circuit/package_library.h"
#include "circuit/recent_components.h"
#include "circuit/shape.h"
#include "circuit/shape_file.h"
#include "core/message_context.h"
#include "core/message_text.h"
#include "core/program_folders.h"
#include "devices/circuit_temperatures.h"
#include "devices/device_families.h"
#include "engine/ac_analysis.h"
#include "engine/device_passes.h"
#include "engine/engine_state.h"
#include "engine/run_host.h"
#include "engine/time_step_loop.h"
#include "engine/transient_run.h"
#include "expr/compile_request.h"
#include "expr/compiled_expression.h"
#include "expr/expression_engine.h"
#include "expr/expression_evaluator.h"
#include "filter/filter_design.h"
#include "filter/filter_settings_file.h"
#include "filter/stage_macros.h"
#include "filter/standard_values.h"
#include "netlist/library_scan.h"
#include "netlist/model_statement.h"
#include "netlist/netlist_build.h"
#include "netlist/node_table.h"
#include "netlist/run_expression_circuit.h"
#include "engine/simulator_options.h"
#include "netlist/spice_reader.h"
#include "plots/plot_object_store.h"
#include "shell/demo_file.h"
#include "shell/demo_player.h"
#include "schematic/bmp_file.h"
#include "schematic/gif_image.h"
#include "schematic/jpeg_image.h"
#include "schematic/emf_player.h"
#include "shell/placeable_metafile.h"
#include "schematic/wmf_player.h"
#include "tests/circuit/program_folder_copy.h"
#include "tests/netlist/device_source_host.h"
#include "tests/schematic/editor_exerciser.h"
#include "tests/netlist/spice_test_circuit.h"

namespace {

constexpr int kStoppedByUser = 15056;
// A short run: the transient or AC run is stopped after this many points.
constexpr int kPointLimit = 300;

// Answers every message with its first button and shows nothing.
class SilentDialog : public MessageDialog {
 public:
  int Run(const ComposedMessage& message) override {
    const auto buttons = ButtonsOfStyle(message.style);
    return buttons.empty() ? 0 : buttons.front().id;
  }
};

// The device layer's host; the run stops after a few hundred points.
class ShortRunHost : public DeviceSourceHost {
 public:
  int AcceptPoint(int kind, double x) override {
    if (++accepted_ > kPointLimit) return kStoppedByUser;
    return kind == 1 ? 0 : RecordingRunHost::AcceptPoint(kind, x);
  }

 private:
  int accepted_ = 0;
};

void ResetRun() {
  ResetSimulationData();
  ResetEngineState();
  Options = SimulatorOptions();
  ClearFamilyHooks();
  ClearNodeTable();
}

void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

int BuildDeck(TestSpiceCircuit& circuit, const std::string& text, const std::string& path) {
  ResetRun();
  InstallDeviceFamilies();
  TimeLoop = TimeLoopCounts();
  TransientRun = TransientRunValues();
  AcRun = AcRunValues();
  circuit.deck.SetText(text);
  circuit.title = path;
  BeginSpiceReading();
  int status = BuildNetlist(circuit, {});
  EndSpiceReading();
  if (status == 0) status = UpdateModelTemperatures(27.0);
  if (status == 0) status = UpdateInstanceTemperatures(27.0);
  return status;
}

void PrepareMessages(const std::string&) {
  InstallExpressionEngine();
  static SilentDialog dialog;
  SetMessageDialog(&dialog);
}

// The deck is read, built and run: its transient analysis when it has a
// .TRAN line, else its AC analysis, or an AC run at three frequencies.
void RunDeckText(const std::string& input, const std::string& path) {
  TestSpiceCircuit circuit;
  if (BuildDeck(circuit, input, path) == 0) {
    ShortRunHost host;
    const AnalysisLimits& transient = circuit.document.analysis.kinds[0].limits;
    const AnalysisLimits& ac = circuit.document.analysis.kinds[1].limits;
    if (!transient.texts.empty() && !transient.texts[0].empty()) {
      host.limits = transient.texts;
      RunTransientAnalysis(host);
    } else {
      Engine.CurrentAnalysisKind = 1;
      CAcRun run;
      const bool given = !ac.texts.empty() && !ac.texts[0].empty();
      for (std::size_t i = 0; given && i < std::size(run.texts); ++i)
        run.texts[i] = i < ac.texts.size() ? ac.texts[i] : std::string();
      if (!given) run.texts[kAcRange] = "1,1k,1meg";
      host.optionWord = given ? ac.options : 0x3000;
      RunAcAnalysis(run, host);
    }
  }
  ResetRun();
}

void RunDeck(const std::string& input, const std::string& folder) {
  const std::string path = folder + "/deck.cir";
  WriteFile(path, input);  // read again by a deck that includes itself
  RunDeckText(input, path);
}

// The program runs from a copy of the build's program folder in the work
// folder: reading circuit files writes the definitions no library holds into
// its Import.cmp and Import.shp, which must not grow in the folder that the
// tests copy while they run.
void PrepareCircuitFiles(const std::string& folder) {
  PrepareMessages(folder);
  const std::string program = folder + "/program";
  std::filesystem::remove_all(program);
  CopyProgramFolder(QUARVEL_PROGRAM_DIR, program);
  std::string commandLine;
  InitProgramFolders(commandLine, program + "/quarvel");
  InitBuiltinShape();
  InitNullComponent();
  LoadShapeLibraries();
  LoadComponentLibraries();
}

// The circuit view places the first component of the libraries.
void PrepareCircuitView(const std::string& folder) {
  PrepareCircuitFiles(folder);
  InitCurrentComponent();
}

// A file that reads is written in each version the program writes (7.00,
// 6.00, 5.20), and each must read again; so the older versions' readers see
// every document that the mutated input makes.
void RunCircuitFile(const std::string& input, const std::string& folder) {
  const std::string path = folder + "/circuit.cir";
  WriteFile(path, input);
  auto document = std::make_unique<CircuitDocument>();
  CircuitViewState view;
  if (ReadCircuitFile(*document, view, path, kLoadSilent) != 0) return;
  // The analysis window reads the kept plot objects and writes them again
  // after a change.
  StoreDocumentPlotObjects(*document, ReadDocumentPlotObjects(*document));
  using Writer = int (*)(CircuitDocument&, CircuitViewState&, std::string_view);
  const std::pair<const char*, Writer> writers[] = {
      {"/written.cir", SaveCircuitFile}, {"/written-600.cir", SaveCircuitFileQV6}, {"/written-520.cir", SaveCircuitFileQV5Ver2}};
  for (const auto& [name, write] : writers) {
    const std::string copy = folder + name;
    if (write(*document, view, copy) != 0) continue;
    auto again = std::make_unique<CircuitDocument>();
    if (ReadCircuitFile(*again, copy, kLoadSilent) != 0) {
      std::fprintf(stderr, "reader_fuzz: a circuit file that read was written unreadable in %s\n", name);
      std::abort();
    }
  }
}

// The binary libraries of parts and of their symbols, read as the program
// reads its own.
void RunComponentLibrary(const std::string& input, const std::string& folder) {
  const std::string path = folder + "/fuzz.cmp";
  WriteFile(path, input);
  ComponentFile record;
  ComponentGroup root;
  ReadComponentLibrary(record, path, root, false, nullptr, false);
}

// A package library read, written and read again gives the same records.
bool SamePackages(const PackageEditList& a, const PackageEditList& b) {
  if (a.Count() != b.Count()) return false;
  const PackageRecord* y = b.Head();
  for (const PackageRecord& x : a) {
    bool same = x.masterName.View() == y->masterName.View() && x.pinCount == y->pinCount &&
                x.sectionFlag == y->sectionFlag && x.component == y->component &&
                PackageComponentName(x) == PackageComponentName(*y) && x.optionalPins.size() == y->optionalPins.size();
    for (int f = 0; same && f < kPackageFormatCount; ++f)
      same = x.formatNames[static_cast<std::size_t>(f)].View() == y->formatNames[static_cast<std::size_t>(f)].View();
    for (std::size_t o = 0; same && o < x.optionalPins.size(); ++o)
      same = x.optionalPins[o].View() == y->optionalPins[o].View();
    for (int i = 0; same && i < x.pinCount; ++i) {
      const PackagePin& p = x.pins[static_cast<std::size_t>(i)];
      const PackagePin& q = y->pins[static_cast<std::size_t>(i)];
      // A pin without pad name has its position as pad name; the file writes none for it.
      const auto pad = [i](const PackagePin& pin) {
        return pin.pcbName.View().empty() ? std::to_string(i + 1) : std::string(pin.pcbName.View());
      };
      same = p.connection == q.connection && pad(p) == pad(q) &&
             (!x.sectionFlag || p.section == q.section);
    }
    if (!same) return false;
    y = y->next;
  }
  return true;
}

void RunPackageLibrary(const std::string& input, const std::string& folder) {
  const std::string path = folder + "/fuzz.pkg";
  const std::string written = folder + "/written.pkg";
  WriteFile(path, input);
  PackageEditList first;
  if (ReadPackageLibrary(first, path.c_str()) != 0) return;
  if (WritePackageLibrary(first, written) != 0) return;
  PackageEditList again;
  if (ReadPackageLibrary(again, written.c_str()) != 0 || !SamePackages(first, again)) {
    std::fprintf(stderr, "reader_fuzz: a package library read back other records than were written\n");
    std::abort();
  }
}

void RunShapeLibrary(const std::string& input, const std::string& folder) {
  const std::string path = folder + "/fuzz.shp";
  WriteFile(path, input);
  ShapeFile record;
  ReadShapeFile(record, path, false);
}

// The filter designer's stage drawings: read, and every drawing loaded.
void RunStageMacroFile(const std::string& input, const std::string& folder) {
  const std::string path = folder + "/FILTER.BIN";
  WriteFile(path, input);
  filter::StageMacroFile file;
  if (filter::ReadStageMacroFile(path, file) != 0) return;
  for (const filter::StageMacro& macro : file.macros) filter::LoadStageMacro(file, macro.name);
}

// A designer's settings file read into both designers, then written back.
void RunFilterSettings(const std::string& input, const std::string& folder) {
  const std::string path = folder + "/fuzz.flt";
  WriteFile(path, input);
  for (const filter::Variant variant : {filter::Variant::kActive, filter::Variant::kPassive}) {
    filter::FilterDesign design(variant);
    filter::ReadFilterSettings(design, path);
    filter::WriteFilterSettings(design, folder + "/written.flt");
  }
}

// A standard value file, and the nearest members of a few values.
void RunValueFile(const std::string& input, const std::string& folder) {
  const std::string path = folder + "/fuzz.res";
  WriteFile(path, input);
  filter::StandardValueSet set("Resistor", 10139);
  set.path = path;
  set.LoadValueFile();
  for (const double value : {1e-300, 0.5, 1.0, 11310.8, 2.2e6, 1e300}) {
    double out = 0;
    set.NearestValue(out, value);
  }
}

// Collects what a library scan hands on.
class CollectingSink : public LibraryScanSink {
 public:
  int File(int, std::string_view) override { return 0; }
  int ModelLine(const LibraryLine&, const SplitStatement& split, int) override {
    if (models.size() < 8) models.push_back(split);
    return 0;
  }
  int Subcircuit(std::string_view name, std::int64_t, int) override {
    if (subcircuits.size() < 4) subcircuits.emplace_back(name);
    return 0;
  }
  int EndsOutsideSubcircuit(const LibraryLine&) override { return 0; }

  std::vector<SplitStatement> models;
  std::vector<std::string> subcircuits;
};

// The instance line that uses a model of that type word, or "".
std::string InstanceOf(const SplitStatement& model, int index) {
  const std::string n = std::to_string(index);
  std::string type = model.typeWord;
  for (char& c : type) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (type.starts_with("D")) return "D" + n + " 1 0 " + model.name + "\n";
  if (type.ends_with("NPN") || type.ends_with("PNP")) return "Q" + n + " 1 2 0 " + model.name + "\n";
  if (type == "NMOS" || type == "PMOS") return "M" + n + " 1 2 0 0 " + model.name + "\n";
  if (type == "NJF" || type == "PJF") return "J" + n + " 1 2 0 " + model.name + "\n";
  return "";
}

// The library is scanned, then a deck takes it with .LIB and uses its models
// and subcircuits.
void RunLibrary(const std::string& input, const std::string& folder) {
  const std::string path = folder + "/fuzz.lib";
  WriteFile(path, input);
  CollectingSink sink;
  ScanLibrary(path, sink);
  std::string deck = "library use\n.LIB \"" + path + "\"\nV1 1 0 SIN(0 1 1k)\nV2 2 0 1\nR1 1 2 1k\n";
  for (std::size_t i = 0; i < sink.models.size(); ++i) deck += InstanceOf(sink.models[i], static_cast<int>(i));
  for (std::size_t i = 0; i < sink.subcircuits.size(); ++i)
    deck += "X" + std::to_string(i) + " 1 2 3 4 5 " + sink.subcircuits[i] + "\n";
  deck += ".TRAN 10u 1m\n";
  RunDeckText(deck, folder + "/library_use.cir");
}

// The expressions are compiled against a small built circuit, as curve and
// device expressions are, and evaluated.
void RunExpression(const std::string& input, const std::string& folder) {
  static constexpr std::uint32_t kOptions[] = {0x800, 0x7c840, 0x3c840, 0x80};
  TestSpiceCircuit circuit;
  const std::string deck =
      "expressions\n.DEFINE GAIN 2\n.PARAM RV=1k\n.DEFINE F(X) X*GAIN\nV1 IN 0 PULSE(0 1 0 1n 1n 1u 2u)\n"
      "R1 IN OUT {RV}\nC1 OUT 0 1n\nD1 OUT 0 DX\n.MODEL DX D(IS=1e-14)\n";
  if (BuildDeck(circuit, deck, folder + "/expressions.cir") != 0) return ResetRun();
  {
    RunExpressionCircuitScope scope(0);
    for (const std::uint32_t option : kOptions) {
      CompiledExpression expression;
      CompileRequest request;
      CompileRequest::Init(request, input, &expression, 0x11, option);
      request.keepMessage = true;
      if (CompileExpression(request) != 0) {
        int code = 15060;
        LoadMessageText(code);
        continue;
      }
      ComplexValue value;
      if (EvaluateExpression(expression, &value) == 15060) {
        int code = 15060;
        LoadMessageText(code);
      }
    }
  }
  ResetRun();
}

// Plays every demo the file holds to windows that accept every step, as the
// demo player would, for as many events as a long demo has.
class AcceptingDemoInput : public DemoInput {
 public:
  bool Perform(const DemoStep&, DemoPlayer&) override { return true; }
  WindowHandle FocusWindow() override { return nullptr; }
  WindowHandle WindowAt(DemoPoint) override { return nullptr; }
  void PostCommand(int) override {}
};

void RunDemoFile(const std::string& input, const std::string& folder) {
  const std::string path = folder + "/demo.qv7";
  WriteFile(path, input);
  DemoFile file;
  if (ReadDemoFile(path, file) != 0) return;
  constexpr std::size_t kEntries = 8;
  constexpr int kEvents = 20000;
  AcceptingDemoInput windows;
  for (std::size_t entry = 0; entry < std::min(kEntries, file.keys.size()); ++entry) {
    DemoPlayer player(file, windows);
    if (!player.Start(file.keys[entry])) continue;
    for (int i = 0; i < kEvents && player.NextEvent({}); ++i) {
    }
  }
}

// The input is both the text and the keys, mouse actions and commands run on
// it; a broken editor state aborts, so the supervisor keeps the input.
void RunEditor(const std::string& input, const std::string& /*folder*/) {
  RecordingTextEditHost host;
  CTxtDraw view;
  view.TextArea().AttachWindow(&host);
  view.TextArea().OnSize(320, 160);
  host.focus = true;
  // Editing a line costs its length, so texts and action lists are kept short
  // enough for one input to finish well within the worker's time.
  constexpr std::size_t kTextBytes = 4096;
  constexpr std::size_t kClipboardBytes = 64;  // pasted again and again
  constexpr std::size_t kActionBytes = 2000;
  const std::string_view bytes(input);
  view.TextArea().SetText(bytes.substr(0, std::min(bytes.size() / 2, kTextBytes)));
  host.clipboard = std::string(bytes.substr(bytes.size() / 2, kClipboardBytes));
  constexpr int kMaxTextLength = 1 << 16;
  editor_exerciser::Exercise(view.TextArea(), bytes.substr(bytes.size() - std::min(bytes.size(), kActionBytes)),
                             kMaxTextLength);
  const std::string fault = editor_exerciser::Fault(view.TextArea());
  if (fault.empty()) return;
  std::fprintf(stderr, "editor: %s\n", fault.c_str());
  std::abort();
}

}  // namespace

// The picture readers: each decodes the bytes and turns them into pixels as
// the picture painter would.
void RunGif(const std::string& input, const std::string&) {
  GifImage image;
  ReadGifBytes(image, input);
  image.ToDrawImage();
}

void RunJpeg(const std::string& input, const std::string& folder) {
  const std::string path = folder + "/fuzz.jpg";
  WriteFile(path, input);
  JpegImage image;
  image.Read(path);
  image.ToDrawImage();
}

void RunBmp(const std::string& input, const std::string&) {
  DrawImage image;
  ReadBmpBytes(input, image);
}

void RunWmf(const std::string& input, const std::string&) {
  Rect box;
  std::string records;
  if (!ReadPlaceableMetafile(input, box, records)) return;
  RecordingDrawContext context;
  PlayWindowsMetafile(context, records, box, {0, 0, 400, 300});
}

void RunEmf(const std::string& input, const std::string&) {
  RecordingDrawContext context;
  PlayEnhancedMetafile(context, input, {0, 0, 400, 300});
}

const std::vector<FuzzTarget>& FuzzTargets() {
  static const std::vector<FuzzTarget> targets = {
      {"deck", "deck.cir", {".cir", ".ckt", ".mac", ".inc"}, PrepareMessages, RunDeck},
      {"circuit", "circuit.cir", {".cir"}, PrepareCircuitFiles, RunCircuitFile},
      {"library", "fuzz.lib", {".lib", ".inc", ".mod"}, PrepareMessages, RunLibrary},
      {"expression", "expression.txt", {".txt"}, PrepareMessages, RunExpression},
      {"component", "fuzz.cmp", {".cmp"}, PrepareCircuitFiles, RunComponentLibrary},
      {"shape", "fuzz.shp", {".shp"}, PrepareMessages, RunShapeLibrary},
      {"package", "fuzz.pkg", {".pkg"}, PrepareMessages, RunPackageLibrary},
      {"editor", "editor.txt", {".cir", ".ckt", ".txt"}, PrepareMessages, RunEditor},
      {"schematic", "events.bin", {".cir"}, PrepareCircuitView, RunCircuitView},
      {"editing", "events.bin", {".cir"}, PrepareCircuitView, RunCircuitEditing},
      {"demo", "demo.qv7", {".qv7"}, PrepareMessages, RunDemoFile},
      {"stages", "FILTER.BIN", {".bin"}, PrepareCircuitFiles, RunStageMacroFile},
      {"filtersettings", "fuzz.flt", {".flt"}, PrepareMessages, RunFilterSettings},
      {"valuefile", "fuzz.res", {".res", ".cap", ".ind"}, PrepareMessages, RunValueFile},
      {"gif", "fuzz.gif", {".gif"}, PrepareMessages, RunGif},
      {"jpeg", "fuzz.jpg", {".jpg"}, PrepareMessages, RunJpeg},
      {"bmp", "fuzz.bmp", {".bmp"}, PrepareMessages, RunBmp},
      {"wmf", "fuzz.wmf", {".wmf"}, PrepareMessages, RunWmf},
      {"emf", "fuzz.emf", {".emf"}, PrepareMessages, RunEmf},
  };
  return targets;
}

const FuzzTarget* FindFuzzTarget(std::string_view name) {
  for (const FuzzTarget& target : FuzzTargets())
    if (target.name == name) return &target;
  return nullptr;
}
