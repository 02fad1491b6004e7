// Every circuit and library file the tree ships, loaded and saved twice with
// the standard libraries: the two saves are byte for byte the same, so the
// second load got what the first one had. Also the same for damaged copies
// (cut short, missing sections): what loads, saves and loads back unchanged.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "circuit/circuit_document.h"
#include "circuit/circuit_file.h"
#include "circuit/circuit_view_state.h"
#include "circuit/component_library_file.h"
#include "circuit/package_library.h"
#include "circuit/shape_file.h"
#include "core/message_sinks.h"
#include "core/program_folders.h"
#include "standard_libraries.h"
#include "temp_folder.h"

namespace {

void WriteText(const std::string& path, std::string_view text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

std::string SourcePath(const std::string& name) { return std::string(QUARVEL_SOURCE_DIR) + "/" + name; }

// A load that completes with placeholders for the components it lacks.
constexpr int kComponentsNotFound = 15080;

// The circuit files of the tree: keyed files of every kind the tests and the
// examples use, and an old-layout file that is converted while it loads.
const std::vector<std::string> kCircuitFiles = {
    "examples/divider.cir",         "tests/data/circuit/rich.cir",      "tests/data/circuit/embedded.cir",
    "tests/data/shell/divider_names.cir", "tests/data/macro/AMP.MAC", "tests/data/macro/DIVIDER.MAC",
    "tests/data/macro/SELF.MAC",    "tests/data/qv4/divider.cir",
};

// The document's zoom is the last pane zoom read: a copy cut between the
// pane zooms of a page reads another one back, so damaged copies compare
// without the "Scale" key of the "Schematic" section.
std::string WithoutDocumentZoom(std::string text) {
  const std::size_t section = text.find("[Schematic]\n");
  const std::size_t key = text.find("\nScale=", section);
  if (section == std::string::npos || key == std::string::npos) return text;
  return text.erase(key + 1, text.find('\n', key + 1) - key);
}

// The standard libraries copied into a program folder of the test's own, so
// that the import libraries a load writes stay inside it.
class FileRoundTripTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previousDialog_ = SetMessageDialog(&dialog_);
    for (const char* name : {"Standard.shp", "Standard.cmp"}) {
      std::filesystem::copy_file(std::string(QUARVEL_PROGRAM_DIR) + "/" + name, folder_.Path(name));
    }
    std::string commandLine;
    InitProgramFolders(commandLine, folder_.Path("quarvel"));
    InitBuiltinShape();
    InitNullComponent();
    ASSERT_EQ(ReloadLibraries(), 0);
  }
  // The standard libraries afresh, without the import libraries of earlier
  // loads.
  int ReloadLibraries() {
    FreeStandardLibraries();
    std::filesystem::remove(folder_.Path("Import.cmp"));
    std::filesystem::remove(folder_.Path("Import.shp"));
    LoadShapeLibraries();
    return LoadComponentLibraries();
  }
  void TearDown() override {
    FreeStandardLibraries();
    std::string commandLine;
    InitProgramFolders(commandLine);
    SetMessageDialog(previousDialog_);
  }

  // Loads the file, saves it, loads the save and saves again; the two saves
  // must match. The load's status comes back (0 when it loaded).
  int ExpectStableRoundTrip(const std::string& path, const std::string& label, bool keepDocumentZoom = true) {
    CircuitDocument first;
    first.hasWindow = true;
    CircuitViewState firstView;
    const int read = ReadCircuitFile(first, firstView, path, kLoadSilent);
    if (read != 0 && read != kComponentsNotFound) return read;
    EXPECT_EQ(SaveCircuitFile(first, firstView, folder_.Path("first.cir")), 0) << label;
    CircuitDocument second;
    second.hasWindow = true;
    CircuitViewState secondView;
    const int reread = ReadCircuitFile(second, secondView, folder_.Path("first.cir"), kLoadSilent);
    EXPECT_TRUE(reread == 0 || reread == read) << label << ": the saved copy reads with " << reread;
    EXPECT_EQ(SaveCircuitFile(second, secondView, folder_.Path("second.cir")), 0) << label;
    const auto saved = [&](const char* name) {
      const std::string text = ReadFileText(folder_.Path(name));
      return keepDocumentZoom ? text : WithoutDocumentZoom(text);
    };
    EXPECT_EQ(saved("second.cir"), saved("first.cir")) << label;
    EXPECT_EQ(second.objects.Count(), first.objects.Count()) << label;
    EXPECT_EQ(second.gridTexts.Count(), first.gridTexts.Count()) << label;
    EXPECT_EQ(second.textArea, first.textArea) << label;
    return read;
  }

  TempFolder folder_;
  CapturingMessageDialog dialog_;
  MessageDialog* previousDialog_ = nullptr;
};

TEST_F(FileRoundTripTest, EveryCircuitFileSavesWhatItLoaded) {
  for (const std::string& name : kCircuitFiles) {
    const int read = ExpectStableRoundTrip(SourcePath(name), name);
    EXPECT_TRUE(read == 0 || read == kComponentsNotFound) << name << " reads with " << read;
  }
}

// Cut after every line and after every key's '=': a copy that loads keeps,
// through a save, what it loaded (a part without "Grid", a text without
// "Text", an empty pane zoom, no "Monte Carlo Options").
TEST_F(FileRoundTripTest, DamagedCircuitFilesSaveWhatTheyLoaded) {
  for (const char* name : {"tests/data/circuit/rich.cir", "tests/data/circuit/embedded.cir", "tests/data/qv4/divider.cir"}) {
    const std::string text = ReadFileText(SourcePath(name));
    std::size_t start = 0;
    while (start < text.size()) {
      const std::size_t end = std::min(text.find('\n', start), text.size());
      const std::size_t equals = text.find('=', start);
      for (const std::size_t cut : {equals < end ? equals + 1 : end, end}) {
        WriteText(folder_.Path("cut.cir"), text.substr(0, cut));
        ExpectStableRoundTrip(folder_.Path("cut.cir"), std::string(name) + " cut at " + std::to_string(cut), false);
        if (std::filesystem::exists(folder_.Path("Import.cmp")) || std::filesystem::exists(folder_.Path("Import.shp"))) {
          ASSERT_EQ(ReloadLibraries(), 0);
        }
      }
      start = end + 1;
    }
  }
}

// Line ends of every kind, mixed, and a legacy Windows-1251 title: the file
// loads with all its records and its save loads back the same.
TEST_F(FileRoundTripTest, LineEndsAndLegacyTextLoadTheSameRecords) {
  const std::string text = ReadFileText(SourcePath("tests/data/circuit/rich.cir"));
  CircuitDocument original;
  ASSERT_EQ(ReadCircuitFile(original, SourcePath("tests/data/circuit/rich.cir"), kLoadSilent), 0);
  const auto everyLine = [&text](auto&& lineEnd) {
    std::string out;
    int line = 0;
    for (const char c : text) out += c == '\n' ? lineEnd(line++) : std::string(1, c);
    return out;
  };
  std::string legacy = text;
  // file bytes: a Windows-1251 title, "Усилитель"
  legacy.replace(legacy.find("Amplifier"), 9, "\xD3\xF1\xE8\xEB\xE8\xF2\xE5\xEB\xFC");
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"CR LF", everyLine([](int) { return std::string("\r\n"); })},
      {"lone CR", everyLine([](int) { return std::string("\r"); })},
      {"LF and CR LF mixed", everyLine([](int line) { return std::string(line % 2 ? "\r\n" : "\n"); })},
      {"Windows-1251 title", legacy},
  };
  for (const auto& c : cases) {
    WriteText(folder_.Path("variant.cir"), c.bytes);
    EXPECT_EQ(ExpectStableRoundTrip(folder_.Path("variant.cir"), c.name), 0) << c.name;
    CircuitDocument document;
    ASSERT_EQ(ReadCircuitFile(document, folder_.Path("variant.cir"), kLoadSilent), 0) << c.name;
    EXPECT_EQ(document.objects.Count(), original.objects.Count()) << c.name;
    EXPECT_EQ(document.gridTexts.Count(), original.gridTexts.Count()) << c.name;
    EXPECT_EQ(document.pages.size(), original.pages.size()) << c.name;
  }
  CircuitDocument document;
  ASSERT_EQ(ReadCircuitFile(document, folder_.Path("variant.cir"), kLoadSilent), 0);
  EXPECT_EQ(document.titleBlock.fields[0], "\u0423\u0441\u0438\u043b\u0438\u0442\u0435\u043b\u044c")
      << "legacy text is read as Windows-1251";
}

TEST_F(FileRoundTripTest, LibrariesSaveTheBytesTheyLoaded) {
  const std::string shapeBytes = ReadFileText(ShapeFiles[0].path);
  ShapeFiles[0].path = folder_.Path("copy.shp");
  ASSERT_EQ(WriteShapeFile(ShapeFiles[0]), 0);
  EXPECT_EQ(ReadFileText(folder_.Path("copy.shp")), shapeBytes) << "shape library";
  ShapeFile shapes;
  InitShapeFileRecord(shapes);
  ASSERT_EQ(ReadShapeFile(shapes, folder_.Path("copy.shp"), true), 0);
  shapes.path = folder_.Path("again.shp");
  ASSERT_EQ(WriteShapeFile(shapes), 0);
  EXPECT_EQ(ReadFileText(folder_.Path("again.shp")), shapeBytes) << "shape library read back";

  const std::string componentBytes = ReadFileText(ComponentFiles[0].path);
  ComponentFiles[0].path = folder_.Path("copy.cmp");
  ComponentFiles[0].fileTime = 0;
  ASSERT_EQ(WriteComponentLibrary(ComponentFiles[0], kComponentLibraryVersion), 0);
  EXPECT_EQ(ReadFileText(folder_.Path("copy.cmp")), componentBytes) << "component library";
  ComponentFiles.emplace_back();
  ComponentFile& components = ComponentFiles.back();
  ASSERT_EQ(ReadComponentLibrary(components, folder_.Path("copy.cmp"), components.root, false, &ShapeFiles[0], true), 0);
  components.path = folder_.Path("again.cmp");
  ASSERT_EQ(WriteComponentLibrary(components, kComponentLibraryVersion), 0);
  EXPECT_EQ(ReadFileText(folder_.Path("again.cmp")), componentBytes) << "component library read back";

  const std::string packages = SourcePath("data/Standard.pkg");
  PackageEditList first;
  ASSERT_EQ(ReadPackageLibrary(first, packages.c_str()), 0);
  ASSERT_EQ(WritePackageLibrary(first, folder_.Path("copy.pkg")), 0);
  EXPECT_EQ(ReadFileText(folder_.Path("copy.pkg")), ReadFileText(packages)) << "package library";
  PackageEditList second;
  ASSERT_EQ(ReadPackageLibrary(second, folder_.Path("copy.pkg").c_str()), 0);
  ASSERT_EQ(WritePackageLibrary(second, folder_.Path("again.pkg")), 0);
  EXPECT_EQ(ReadFileText(folder_.Path("again.pkg")), ReadFileText(packages)) << "package library read back";
}

// A binary library cut anywhere is refused with a code and leaves nothing
// half read.
TEST_F(FileRoundTripTest, CutBinaryLibrariesAreRefusedWhole) {
  const std::string shapeBytes = ReadFileText(ShapeFiles[0].path);
  for (std::size_t cut = 0; cut < shapeBytes.size(); cut += 37) {
    WriteText(folder_.Path("cut.shp"), shapeBytes.substr(0, cut));
    ShapeFile record;
    InitShapeFileRecord(record);
    EXPECT_NE(ReadShapeFile(record, folder_.Path("cut.shp"), false), 0) << "shape library cut at " << cut;
    EXPECT_TRUE(record.shapes.empty()) << "shape library cut at " << cut;
  }
  const std::string componentBytes = ReadFileText(ComponentFiles[0].path);
  for (std::size_t cut = 0; cut < componentBytes.size(); cut += 37) {
    WriteText(folder_.Path("cut.cmp"), componentBytes.substr(0, cut));
    ComponentFile record;
    EXPECT_NE(ReadComponentLibrary(record, folder_.Path("cut.cmp"), record.root, false, &ShapeFiles[0], false), 0)
        << "component library cut at " << cut;
    EXPECT_EQ(record.entries.Count(), 0) << "component library cut at " << cut;
  }
}

}  // namespace
