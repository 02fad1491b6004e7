#pragma once
// Filters designed and built headless: the libraries and stage drawings of a
// copy of the program folder (macros and Filter.cmp go there), the recording
// circuit windows, and our own AC run of what was built, read back from its
// circuit file as the program would read it.

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "circuit/attribute_kind.h"
#include "circuit/circuit_file.h"
#include "circuit/component_file.h"
#include "circuit/node_numbering.h"
#include "circuit/part_attributes.h"
#include "circuit/shape_file.h"
#include "circuit/component_library_file.h"
#include "core/file_paths.h"
#include "core/program_folders.h"
#include "filter/design_filter.h"
#include "filter/filter_design.h"
#include "netlist/scoped_spice_circuit.h"
#include "netlist/spice_export.h"
#include "tests/devices/ngspice_oracle.h"
#include "tests/circuit/program_folder_copy.h"
#include "tests/core/temp_folder.h"
#include "tests/filter/recording_filter_windows.h"
#include "tests/netlist/deck_run_fixture.h"

namespace filter {

class GenerationFixture : public DeckRunOf<TestTextCircuit<ScopedSpiceCircuit>> {
 protected:
  static void SetUpTestSuite() {
    folder_ = std::make_unique<TempFolder>();
    CopyProgramFolder(QUARVEL_PROGRAM_DIR, folder_->File("program"));
    std::string commandLine;
    InitProgramFolders(commandLine, folder_->File("program/quarvel"));
    InitBuiltinShape();
    InitNullComponent();
    FreeComponentFiles();
    FreeShapeLibraries();
    LoadShapeLibraries();
    ASSERT_EQ(LoadComponentLibraries(), 0);
  }
  static void TearDownTestSuite() {
    FreeComponentFiles();
    FreeShapeLibraries();
    std::string commandLine;
    InitProgramFolders(commandLine, std::string(QUARVEL_PROGRAM_DIR) + "/quarvel");
    folder_.reset();
  }
  void SetUp() override {
    libraries_ = GetFolderList(kLibraryFolders);
    // Macros are written to the first library folder; model searches read its NOM.LIB.
    SetFolderList(kLibraryFolders, folder_->Folder("macros"));
    folder_->Write("macros/NOM.LIB");
  }
  void TearDown() override { SetFolderList(kLibraryFolders, libraries_); }

  // An active Mode 2 low-pass at 1 kHz, built as a new circuit.
  static FilterDesign LowPass(int response, int order, Variant variant = Variant::kActive) {
    FilterDesign d(variant);
    FilterSettings& s = d.settings;
    s.type = kLowPass;
    s.response = response;
    s.mode[kLowPass] = 2;
    s.lowHighMode2.order = order;
    s.typeCaption = "Low-Pass";
    s.responseCaption = "Butterworth";
    d.saveAs = 1;
    return d;
  }

  // Designs and builds; the status.
  int Build(FilterDesign& design) { return DesignFilter(design, &windows, true); }

  // The circuit's AC response at the frequencies ("f1,f2,..."), read from its
  // saved file: V(OUT) at each.
  std::vector<std::complex<double>> RunAc(CircuitDocument& built, const std::string& frequencies,
                                          const std::string& node = "OUT") {
    const std::string path = folder_->File("run.cir");
    CircuitViewState view;
    EXPECT_EQ(SaveCircuitFile(built, view, path), 0);
    circuit.document.objects.Clear();
    circuit.document.gridTexts.Clear();
    EXPECT_EQ(ReadCircuitFile(circuit.document, path, 0), 0);
    circuit.title = path;
    EXPECT_EQ(RenumberNodes(circuit.document), 0);
    host.points.clear();
    EXPECT_EQ(RunDrawnAc(frequencies), 0) << MessageText();
    std::vector<std::complex<double>> values;
    const int n = Node(node);
    EXPECT_GT(n, 0) << "no node " << node;
    for (std::size_t i = 0; i < host.points.size() && n > 0; ++i) values.push_back(AcAt(i, n));
    return values;
  }
  // The circuit last run, exported as a SPICE3 netlist and run in ngspice's
  // AC analysis, its source V1 driving AC 1: (f, V(OUT)) by ngspice's
  // decade points from f1 to f2. Empty (with a failure) when it did not run.
  std::vector<std::pair<double, std::complex<double>>> NgspiceAc(double f1, double f2, std::string* deck = nullptr) {
    SpiceExportSettings settings;
    settings.dialect = kDialectSpice3;
    settings.analyses = 0;
    settings.options = false;
    settings.report = false;
    SpiceExportHost exportHost;
    const std::string path = folder_->File("run.ckt");
    EXPECT_EQ(ExportSpiceNetlist(circuit, exportHost, settings, path, "run"), 0) << MessageText();
    std::string text = TempFolder::Read(path), lines;
    std::istringstream in(text.substr(text.find('\n') + 1));
    for (std::string line; std::getline(in, line);) {
      if (line.starts_with(".END") && !line.starts_with(".ENDS")) break;
      if (line.starts_with(".PROBE")) continue;  // ngspice would probe every node
      if (line.starts_with("V1 ")) {
        std::istringstream words(line);
        std::string name, plus, minus;
        words >> name >> plus >> minus;
        line = name + " " + plus + " " + minus + " DC 0 AC 1";
      }
      // The tolerance models multiply by 1 and carry LOT, which ngspice
      // does not know: the parts go without them.
      if (line.starts_with(".MODEL RM1") || line.starts_with(".MODEL CM1") || line.starts_with(".MODEL IM1")) continue;
      for (const char* model : {" RM1", " CM1", " IM1"})
        if (line.ends_with(model)) line.resize(line.size() - 4);
      // ngspice reads "$" as the start of a comment.
      for (std::size_t at; (at = line.find('$')) != std::string::npos;) line[at] = '_';
      lines += line + "\n";
    }
    std::ostringstream analysis;
    analysis.precision(17);
    analysis << ".ac dec 10 " << f1 << " " << f2 << "\n";
    if (deck) *deck = lines;
    std::string log;
    const NgspiceRows rows = RunNgspiceDeck(lines + analysis.str(), "v(out)", &log);
    EXPECT_FALSE(rows.empty()) << lines << log;
    std::vector<std::pair<double, std::complex<double>>> points;
    for (const auto& row : rows) points.push_back({row[0], {row[1], row[2]}});
    return points;
  }
  static double Db(std::complex<double> v) { return 20 * std::log10(std::abs(v)); }

  // The parts of the device kind, and the VALUE texts of those.
  static std::vector<const CircuitObject*> PartsOfKind(const CircuitDocument& c, int kind) {
    std::vector<const CircuitObject*> parts;
    for (const CircuitObject& o : c.objects)
      if (o.IsPart() && o.DeviceKindNumber() == kind) parts.push_back(&o);
    return parts;
  }
  static std::vector<std::string> ValuesOfKind(const CircuitDocument& c, int kind) {
    std::vector<std::string> values;
    for (const CircuitObject* p : PartsOfKind(c, kind)) values.emplace_back(GetPartAttribute(p, kAttrValue));
    return values;
  }
  static const GridText* TextStarting(const CircuitDocument& c, std::string_view start) {
    for (const GridText& t : c.gridTexts)
      if (t.text.starts_with(start)) return &t;
    return nullptr;
  }
  static int MessageCount(const CapturingMessageDialog& dialog, int code) {
    int n = 0;
    for (const ComposedMessage& m : dialog.Messages()) n += m.code == code;
    return n;
  }

  static std::string MacroFolder() { return folder_->File("macros"); }
  static std::string ProgramCopy() { return folder_->File("program"); }

  RecordingFilterWindows windows;

 private:
  static std::unique_ptr<TempFolder> folder_;
  std::string libraries_;
};

}  // namespace filter
