/*
 * Exercises the search for models, subcircuits, macros and parameter statements in library files,
 * and the binary index through which that search runs. Most tests write small libraries into a
 * temporary folder, enter one in the circuit's library list, and call Find, which runs
 * FindModelInLibraries and keeps what the search gave back. File times are set by hand, because an
 * index counts as current only while the library time recorded in it matches. Later tests cover
 * binary libraries, the report of parameters outside their limits, and the shipped models. Message
 * dialog, folder lists, warnings, windows and limits are process-wide, so whatever a test installs
 * is taken out again before the next one.
 */
#include "netlist/library_search.h"

#include <gtest/gtest.h>
#include <utime.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/error_location.h"
#include "core/message_context.h"
#include "core/message_sinks.h"
#include "core/program_folders.h"
#include "core/status_codes.h"
#include "core/stdio_file.h"
#include "expr/define_table.h"
#include "netlist/lbr_document.h"
#include "netlist/lbr_file.h"
#include "netlist/lbr_find.h"
#include "netlist/library_index.h"
#include "netlist/library_list.h"
#include "netlist/library_text.h"
#include "netlist/library_windows.h"
#include "netlist/model_circuit.h"
#include "netlist/model_limits.h"
#include "netlist/model_limits_report.h"
#include "netlist/model_param_rules.h"
#include "netlist/model_statement.h"
#include "circuit/model_type.h"
#include "engine/model_warnings.h"
#include "tests/core/temp_folder.h"

namespace {

// A circuit with a define table of its own that keeps each parameter statement as
// "text|scope|line|file" instead of evaluating it, so a test can compare all four values in one
// string.
class LibraryCircuit : public ModelCircuit {
 public:
  LibraryCircuit() { defines.Init(this); }
  DefineTable* Defines() override { return &defines; }
  int ReadParamStatement(std::string_view text, int scope, int line, std::string_view file) override {
    params.push_back(std::string(text) + "|" + std::to_string(scope) + "|" + std::to_string(line) + "|" +
                     std::string(file));
    return 0;
  }
  DefineTable defines;
  std::vector<std::string> params;
};

// Records the paths that would be opened in a text window, in order, so a test sees both which
// file was shown and how often.
class ShownFiles : public LibraryWindows {
 public:
  void ShowTextFile(std::string_view path) override { files.emplace_back(path); }
  std::vector<std::string> files;
};

// Sets access and modification time alike, in seconds since the epoch. The assertion ends only
// this helper, so a failure is recorded while the calling test goes on.
void SetFileTime(const std::string& path, long seconds) {
  utimbuf times{seconds, seconds};
  ASSERT_EQ(utime(path.c_str(), &times), 0);
}

class LibrarySearchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetMessageDialog(&dialog);
    std::string commandLine;
    // The program path lies inside the temporary folder, and the library folder list set next
    // points there too, so library names without a path resolve to files the test wrote.
    InitProgramFolders(commandLine, folder.File("quarvel"));
    SetFolderList(kLibraryFolders, folder.Path().string() + "/");
    ModelWarnings().clear();
  }
  void TearDown() override {
    // The dialog is a member of the fixture and dies with it, so the global pointer to it has to
    // go first.
    SetMessageDialog(nullptr);
    ResetFolderPaths();
    ModelWarnings().clear();
  }

  // Writes a library with a fixed modification time, since the index stores that time and the byte
  // comparison and the staleness tests need to know it. Returns the full path.
  std::string Library(std::string_view name, std::string_view text, long time = 1'600'000'000) {
    const std::string path = folder.Write(name, text);
    SetFileTime(path, time);
    return path;
  }

  // Runs one search and copies its results into the last... members, as the search object ends
  // with the call. For a model the result is an index into circuit.modelStatements; -1 means
  // nothing was found or the mode only collects. Subcircuit, macro and file searches answer 0 when
  // they succeed.
  int Find(int modelType, std::string_view name, int mode = library_search::kModel) {
    LibrarySearch search;
    search.mode = mode;
    search.modelType = modelType;
    search.name = name;
    const int result = FindModelInLibraries(circuit, search);
    lastStatus = search.status;
    lastTarget = search.target;
    lastLine = search.line;
    lastNames = search.names;
    return result;
  }

  static long FileTime(const std::string& path) { return static_cast<long>(FileModificationTime(path)); }

  TempFolder folder;
  CapturingMessageDialog dialog;
  LibraryCircuit circuit;
  int lastStatus = 0;
  std::string lastTarget;
  int lastLine = 0;
  std::vector<std::string> lastNames;
};

TEST(LibraryTextTest, LogicalLinesKeepTheirPositionsAndLines) {
  LibraryText text;
  text.SetText("* title\r\n.model d1 d (is=1n\r\n+ n=2) ; tail\r\n\r\n* note\n.Subckt amp 1 2\r.ends\n");
  LibraryLine line;
  struct Expected {
    std::string_view text;
    std::int64_t position;
    int line;
  };
  const Expected expected[] = {
      {"* TITLE", 0, 0}, {".MODEL D1 D (IS=1N   N=2)", 9, 1}, {".SUBCKT AMP 1 2", 53, 5}, {".ENDS", 69, 6}};
  for (const Expected& e : expected) {
    ASSERT_TRUE(text.Next(line));
    // Only the beginning is compared, so this pass says nothing about what follows the closing
    // parenthesis. The line break, the plus and the blank after it come out as three blanks.
    EXPECT_EQ(line.text.substr(0, e.text.size()), e.text);
    EXPECT_EQ(line.position, e.position) << e.text;
    EXPECT_EQ(line.line, e.line) << e.text;
  }
  EXPECT_FALSE(text.Next(line));

  // Offset and line are the pair the first pass reported for D1, so a stored position leads
  // straight back to its statement.
  text.Seek(9, 1);
  // With the second argument set, the line break, the plus sign and the trailing comment stay in
  // the text instead of being blanked out; upper case still applies.
  ASSERT_TRUE(text.Next(line, true));
  EXPECT_EQ(line.text, ".MODEL D1 D (IS=1N\n+ N=2) ; TAIL") << "the comment lines after it are no text of it";
  ASSERT_TRUE(text.Next(line, true));
  EXPECT_EQ(line.text, ".SUBCKT AMP 1 2");
}

// Spells out the index byte by byte. Changing the layout breaks this test on purpose, as index
// files already on disk are read back by the same code.
TEST_F(LibrarySearchTest, IndexFileHasTheDocumentedBytes) {
  const std::string lib = Library("small.lib", ".MODEL DX D (IS=1N)\n.SUBCKT AMP 1 2\n.MODEL INNER D\n.ENDS\n"
                                               ".MACRO MAC X=1\n.PARAM P=1\n");
  ASSERT_EQ(GenerateLibraryIndex(circuit, lib), status::kOk);
  EXPECT_EQ(LibraryIndexFileName(lib), folder.File("small_lib.INX"));
  const std::string bytes = TempFolder::Read(folder.File("small_lib.INX"));

  std::string expected("\x05\x00\x05\x00\x00\x00", 6);
  // Integers are stored with the low byte first whatever the host order: 20 becomes 14 00 00 00.
  auto int32 = [&](std::uint32_t v) {
    for (int b = 0; b < 4; ++b) expected += static_cast<char>(v >> (8 * b) & 0xff);
  };
  // A string is a 16-bit length, low byte first, followed by its characters without a terminator:
  // AMP is 03 00 41 4D 50.
  auto text = [&](std::string_view t) {
    expected += static_cast<char>(t.size() & 0xff);
    expected += static_cast<char>(t.size() >> 8);
    expected += t;
  };
  // A file record comes before the entries of that file and carries the library's modification
  // time, which is later compared with the file on disk.
  expected += '\x02';
  int32(1'600'000'000);
  text(lib);
  expected += '\0';
  expected += '\x14';
  text("DX");
  expected += '\x01';
  int32(0);
  int32(0);
  expected += '\x15';
  text("AMP");
  int32(20);
  int32(1);
  expected += '\x16';
  text("MAC");
  // A macro's position points behind its name rather than at the statement: .MACRO starts at 57,
  // the keyword with its blank takes 7 and MAC takes 3, giving 67.
  int32(57 + 7 + 3);
  int32(4);
  expected += '\x17';
  // The parameter record has no name, only the place of the statement: 57 plus the 15 bytes of the
  // .MACRO line is 72.
  int32(72);
  int32(5);
  EXPECT_EQ(bytes, expected);
}

TEST_F(LibrarySearchTest, FindsAModelAndFilesItWithItsSource) {
  const std::string lib =
      Library("models.lib", "* models\n.MODEL Q1 NPN (BF=100\n+ IS=1E-15)\n.MODEL M8 NMOS (LEVEL=8 TOX=4N)\n"
                            ".MODEL M9 NMOS (LEVEL=8)\n");
  FindLibraryInList(circuit.libraries, "models.lib", 0, false);
  const int index = Find(model_type::kNpn, "Q1");
  ASSERT_GE(index, 0);
  const ModelStatement& statement = circuit.modelStatements[index];
  EXPECT_EQ(statement.name, "Q1");
  EXPECT_EQ(statement.scope, 1);
  EXPECT_EQ(statement.source.kind, model_source::kTextFile);
  EXPECT_EQ(statement.source.line, 1);
  EXPECT_EQ(statement.source.fileName, lib);
  const Model* model = GetModel(circuit, -1, index);
  ASSERT_NE(model, nullptr);
  EXPECT_DOUBLE_EQ(model->working[ModelParamIndex(model_type::kNpn, "IS")].number, 1e-15);

  const int mos = Find(model_type::kNmos, "M8");
  ASSERT_GE(mos, 0) << "an NMOS query finds a LEVEL=8 model";
  EXPECT_EQ(circuit.modelStatements[mos].actualType, model_type::kNmosLevel8);
  // The name matches but the polarity does not, so the type takes part in the match.
  EXPECT_EQ(Find(model_type::kPmos, "M8"), -1);
  EXPECT_EQ(Find(model_type::kNpn, "Q2"), -1);
  // A name that is not found is no error: the result is -1 while the status stays kOk.
  EXPECT_EQ(lastStatus, status::kOk);

  // The hook every model lookup uses reaches the same search; a model asked
  // for again under another case is the one filed before.
  const int m9 = FindModelStatementAnywhere(circuit, model_type::kNmosLevel8, 1, "M9");
  EXPECT_GE(m9, 0);
  EXPECT_EQ(FindModelStatementAnywhere(circuit, model_type::kNmos, 1, "m9"), m9);
  EXPECT_TRUE(dialog.Messages().empty());
}

TEST_F(LibrarySearchTest, EditedLibraryIsIndexedAgainExactlyOnce) {
  const std::string lib = Library("edit.lib", ".MODEL D1 D (IS=1N)\n");
  FindLibraryInList(circuit.libraries, "edit.lib", 0, false);
  ASSERT_GE(Find(model_type::kDiode, "D1"), 0);
  const std::string index = folder.File("edit_lib.INX");
  // An artificial old time serves as a marker: if the index file is written again its time
  // changes, and if it is only read the marker survives.
  SetFileTime(index, 1'500'000'000);

  // The same size and an older time: only the recorded time tells.
  Library("edit.lib", ".MODEL D2 D (IS=2N)\n", 1'400'000'000);
  // Dropping the loaded image forces the next search back to the index file, where the recorded
  // time is compared with the library's.
  circuit.libraries[0][0].image.reset();
  const int found = Find(model_type::kDiode, "D2");
  ASSERT_GE(found, 0);
  EXPECT_NE(FileTime(index), 1'500'000'000) << "rebuilt";
  SetFileTime(index, 1'500'000'000);
  circuit.libraries[0][0].image.reset();
  // D1 is still among the circuit's statements from the first search, but this search looks only
  // in the libraries, whose text no longer holds it.
  EXPECT_EQ(Find(model_type::kDiode, "D1"), -1);
  EXPECT_EQ(FileTime(index), 1'500'000'000) << "an index that is current is not rebuilt";
  EXPECT_EQ(FileTime(lib), 1'400'000'000) << "the library is never touched";
}

// The active circuit's own text, edited and not saved, is searched through an
// index that is removed again once it is loaded.
TEST_F(LibrarySearchTest, IndexOfAnUnsavedActiveCircuitIsNotKept) {
  // Reports every file as the active circuit with unsaved changes.
  class UnsavedCircuit : public LibraryWindows {
   public:
    bool IsModifiedActiveCircuit(std::string_view) override { return true; }
  } windows;
  Library("own.cir.lib", ".MODEL D1 D (IS=1N)\n.MODEL D2 D (IS=2N)\n");
  FindLibraryInList(circuit.libraries, "own.cir.lib", 0, false);
  SetLibraryWindows(&windows);
  EXPECT_GE(Find(model_type::kDiode, "D1"), 0);
  SetLibraryWindows(nullptr);
  // Only the last dot of the name becomes an underscore, so own.cir.lib would have its index in
  // own.cir_lib.INX.
  EXPECT_FALSE(std::filesystem::exists(folder.File("own.cir_lib.INX")));
  EXPECT_GE(Find(model_type::kDiode, "D2"), 0) << "the loaded image still serves the circuit";
}

TEST_F(LibrarySearchTest, InterruptedIndexIsRebuilt) {
  Library("cut.lib", ".MODEL D1 D (IS=1N)\n");
  // A header that starts with FF FF marks an index whose writing never finished. The rebuilt file
  // has to start with 05 00 instead.
  folder.Write("cut_lib.INX", std::string("\xff\xff\x00\x00\x00\x00", 6));
  FindLibraryInList(circuit.libraries, "cut.lib", 0, false);
  EXPECT_GE(Find(model_type::kDiode, "D1"), 0);
  EXPECT_EQ(TempFolder::Read(folder.File("cut_lib.INX")).substr(0, 2), std::string("\x05\x00", 2));
}

// The two libraries name each other and the first also names itself, in differing case. Indexing
// ends only because a file already listed is recognised regardless of case and not queued again.
TEST_F(LibrarySearchTest, NamedLibrariesAreIndexedOnceIntoTheSameIndex) {
  const std::string master = Library("master.lib", ".LIB \"Second.Lib\"\n.lib master.lib\n.MODEL A D\n");
  const std::string second = Library("second.lib", ".lib \"MASTER.LIB\"\n.MODEL B NPN\n");
  ASSERT_EQ(GenerateLibraryIndex(circuit, master), status::kOk);
  const auto image = ReadLibraryIndexImage(folder.File("master_lib.INX"));
  ASSERT_TRUE(image);
  IndexWalker walker(*image);
  IndexRecord record;
  std::vector<std::string> seen;
  while (walker.Next(record)) seen.push_back(std::to_string(record.type) + ":" + std::string(record.name));
  // A named library follows after the whole file that names it, not at the place of its .LIB line:
  // A comes before the record of second.lib although .LIB stands above it.
  EXPECT_EQ(seen, (std::vector<std::string>{"2:" + master, "20:A", "2:" + second, "20:B"}));
  EXPECT_TRUE(circuit.libraries[1].empty()) << "the work list is emptied";

  FindLibraryInList(circuit.libraries, "master.lib", 0, false);
  EXPECT_GE(Find(model_type::kNpn, "B"), 0);
  // The source is the file whose record precedes the entry, not the library through which the
  // search began.
  EXPECT_EQ(circuit.modelStatements.back().source.fileName, second);
}

TEST_F(LibrarySearchTest, SubcircuitContentsAreNotIndexed) {
  Library("sub.lib",
          ".SUBCKT OUTER 1 2\n.MODEL INNER D\n.SUBCKT NESTED 3\n.ENDS\n.ENDS OUTER\n.MODEL TOP D\n.FUNC F(X) {X}\n");
  FindLibraryInList(circuit.libraries, "sub.lib", 0, false);
  EXPECT_EQ(Find(model_type::kDiode, "INNER"), -1);
  EXPECT_GE(Find(model_type::kDiode, "TOP"), 0);
  EXPECT_EQ(Find(0, "NESTED", library_search::kSubcircuit), -1);
  EXPECT_EQ(Find(0, "OUTER", library_search::kSubcircuit), 0);
  EXPECT_EQ(lastTarget, folder.File("sub.lib"));
  EXPECT_EQ(lastLine, 0);
  EXPECT_EQ(Find(0, "", library_search::kParamStatements), -1);
  ASSERT_EQ(circuit.params.size(), 1u);
  EXPECT_EQ(circuit.params[0], ".FUNC F(X) {X}|1|6|" + folder.File("sub.lib"));
}

// One fault discards the whole index, so even A, which stands before the stray .ENDS, is not
// found. The status kAlreadyReported tells the caller that the user has seen a message.
TEST_F(LibrarySearchTest, ExtraEndsFailsTheIndexAndLeavesNoIndexFile) {
  const std::string lib = Library("bad.lib", ".MODEL A D\n.ENDS\n");
  FindLibraryInList(circuit.libraries, "bad.lib", 0, false);
  EXPECT_EQ(Find(model_type::kDiode, "A"), -1);
  EXPECT_EQ(lastStatus, status::kAlreadyReported);
  ASSERT_FALSE(dialog.Messages().empty());
  EXPECT_NE(dialog.Last().text.find(".Ends statement Found outside of a .Subckt."), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(folder.File("bad_lib.INX")));
  EXPECT_EQ(TempFolder::Read(lib), ".MODEL A D\n.ENDS\n");
}

// The type word is checked while the index is built, before any search asks for the model, and the
// failed statement is not left in the circuit.
TEST_F(LibrarySearchTest, ModelWithoutATypeIsReportedThroughTheStatementParser) {
  Library("typo.lib", ".MODEL A DIODE (IS=1)\n");
  EXPECT_EQ(GenerateLibraryIndex(circuit, folder.File("typo.lib")), status::kAlreadyReported);
  ASSERT_FALSE(dialog.Messages().empty());
  EXPECT_NE(dialog.Last().text.find("Illegal model type 'DIODE'"), std::string::npos);
  EXPECT_TRUE(circuit.modelStatements.empty());
}

TEST_F(LibrarySearchTest, MacroSubcircuitNameListsAndFileModes) {
  Library("misc.lib", ".MODEL P1 PNP\n.MODEL L1 LPNP\n.MACRO AMP V=1 R=2\n");
  FindLibraryInList(circuit.libraries, "misc.lib", 0, false);
  EXPECT_EQ(Find(0, "AMP", library_search::kMacroText), 0);
  // The target is the text behind the macro's name without the blank between them, which fits the
  // position stored in the index.
  EXPECT_EQ(lastTarget, "V=1 R=2");
  // Name lists are gathered in search.names and the result stays -1. Asked for LPNP, this mode
  // lists the related PNP model as well, whereas kModelNamesOnly keeps to the exact type.
  EXPECT_EQ(Find(model_type::kLpnp, "", library_search::kModelNames), -1);
  EXPECT_EQ(lastNames, (std::vector<std::string>{"P1", "L1"}));
  Find(model_type::kLpnp, "", library_search::kModelNamesOnly);
  EXPECT_EQ(lastNames, (std::vector<std::string>{"L1"}));
  // The file was written as misc.lib, so the path comparison ignores case.
  EXPECT_EQ(Find(0, folder.File("MISC.LIB"), library_search::kHasFile), 0);
  EXPECT_EQ(Find(0, folder.File("other.lib"), library_search::kHasFile), -1);
}

// An empty name stands for NOM.LIB. Surrounding blanks, quotes and case are ignored, so the first
// three calls give entry 0, while a new name is appended as entry 1 although no such file exists.
TEST_F(LibrarySearchTest, LibraryNamesAreNormalised) {
  Library("NOM.LIB", "");
  EXPECT_EQ(FindLibraryInList(circuit.libraries, "", 0, false), 0);
  EXPECT_EQ(FindLibraryInList(circuit.libraries, " \"nom.lib\" ", 0, false), 0);
  EXPECT_EQ(FindLibraryInList(circuit.libraries, "NOM.LIB", 0, false), 0);
  EXPECT_EQ(circuit.libraries[0][0].fileName, folder.File("NOM.LIB"));
  EXPECT_EQ(FindLibraryInList(circuit.libraries, "other.lib", 0, false), 1);
}

TEST(LibraryIndexName, ReadOnlyFoldersUseThePerUserCache) {
  TempFolder cache;
  const char* old = std::getenv("XDG_CACHE_HOME");
  // Copied before setenv, which may invalidate the pointer getenv returned. Afterwards the old
  // pointer serves only to tell whether the variable was set.
  const std::string saved = old ? old : "";
  setenv("XDG_CACHE_HOME", cache.Path().c_str(), 1);
  // No file can be created under /proc/sys, so the index moves to the cache. The library's folder
  // becomes one folder name with each slash turned into a percent sign, which keeps equally named
  // libraries from different folders apart.
  const std::string name = LibraryIndexFileName("/proc/sys/NOM.LIB");
  EXPECT_EQ(name, cache.File("quarvel/index/%proc%sys%/NOM_LIB.INX"));
  EXPECT_TRUE(std::filesystem::is_directory(cache.File("quarvel/index/%proc%sys%")));
  if (old) {
    setenv("XDG_CACHE_HOME", saved.c_str(), 1);
  } else {
    unsetenv("XDG_CACHE_HOME");
  }
  // In a writable folder the index lies beside the library. The extension becomes part of the
  // name, so x.lib and x.lbr do not share an index; without an extension .INX is simply appended.
  EXPECT_EQ(LibraryIndexFileName("/tmp/x.lib"), "/tmp/x_lib.INX");
  EXPECT_EQ(LibraryIndexFileName("/tmp/NOEXT"), "/tmp/NOEXT.INX");
}

TEST_F(LibrarySearchTest, BinaryLibrariesAreIndexedAndReadByEntry) {
  LbrModelList models;
  // The new model's index is computed before the list is subscripted, so the name goes to the
  // entry just added.
  models[NewLbrModel(models, model_type::kNmosLevel8)].name = "Fast8";
  const int diode = NewLbrModel(models, model_type::kDiode);
  models[diode].name = "Dbin";
  models[diode].memo = "from the binary library";
  models[diode].values[ModelParamIndex(model_type::kDiode, "IS")].number = 3e-9;
  ASSERT_EQ(WriteLbrFile(models, folder.File("parts.lbr")), status::kOk);
  // The binary library is reached through a .LIB line in a text library, so both kinds end up in
  // one index.
  Library("top.lib", ".LIB parts.lbr\n");
  FindLibraryInList(circuit.libraries, "top.lib", 0, false);

  // The name is stored as Dbin and found as DBIN; the memo becomes the statement's description,
  // and the values come from the binary entry rather than from text.
  const int index = Find(model_type::kDiode, "DBIN");
  ASSERT_GE(index, 0);
  const ModelStatement& statement = circuit.modelStatements[index];
  EXPECT_EQ(statement.source.kind, model_source::kBinaryLibrary);
  EXPECT_EQ(statement.source.fileName, folder.File("parts.lbr"));
  EXPECT_EQ(statement.description, "from the binary library");
  const Model* model = GetModel(circuit, -1, index);
  ASSERT_NE(model, nullptr);
  EXPECT_DOUBLE_EQ(model->working[ModelParamIndex(model_type::kDiode, "IS")].number, 3e-9);
  const int mos = Find(model_type::kNmos, "FAST8");
  ASSERT_GE(mos, 0);
  EXPECT_EQ(circuit.modelStatements[mos].actualType, model_type::kNmosLevel8);
}

// A fault in a model of a binary library shows that library in its window
// with the model selected, except while the attribute dialog loads the part's
// model or while another place is already waiting to be shown.
TEST_F(LibrarySearchTest, AFaultyBinaryLibraryModelIsShownInItsWindow) {
  // Stands in for the application's windows: it counts the openings and owns the document it
  // opened last. The caller gets a bare pointer that is valid until the next opening, or null when
  // the file cannot be opened.
  class Windows : public LbrWindowList {
   public:
    LbrDocument* OpenLibrary(std::string_view path) override {
      ++openings;
      opened = std::make_unique<LbrDocument>(std::string(path));
      return opened->Open() == 0 ? opened.get() : nullptr;
    }
    int openings = 0;
    std::unique_ptr<LbrDocument> opened;
  } windows;
  SetLbrWindowList(&windows);
  LbrModelList models;
  models[NewLbrModel(models, model_type::kDiode)].name = "Dfirst";
  // The wanted model is the second one, so a document that merely starts on its first entry would
  // not pass.
  models[NewLbrModel(models, model_type::kDiode)].name = "Dbin";
  ASSERT_EQ(WriteLbrFile(models, folder.File("parts.lbr")), status::kOk);
  ModelStatement statement;
  statement.name = "DBIN";
  statement.baseType = statement.actualType = model_type::kDiode;
  statement.source.kind = model_source::kBinaryLibrary;
  statement.source.fileName = folder.File("parts.lbr");

  SetAttributeDialogEditsPart(true);
  ShowModelSource(statement);
  SetAttributeDialogEditsPart(false);
  EXPECT_EQ(windows.openings, 0) << "the attribute dialog reports its own load";

  ClearErrorLocation();
  SetTextFileLineLocation("other.lib", 4);
  ShowModelSource(statement);
  EXPECT_EQ(windows.openings, 0) << "a pending place is shown first";

  ClearErrorLocation();
  ShowModelSource(statement);
  ASSERT_EQ(windows.openings, 1);
  ASSERT_NE(windows.opened->CurrentModel(), nullptr);
  EXPECT_EQ(windows.opened->CurrentModel()->name, "Dbin");
  // The list is local to this test, so the global pointer must not outlive it.
  SetLbrWindowList(nullptr);
}

TEST_F(LibrarySearchTest, LimitsReportListsEveryLibraryAndViolation) {
  // Each section names a model type and each line gives a parameter's lowest and highest value.
  // IS=1M, a thousandth, exceeds 1U; BF=5000 exceeds 1K.
  folder.Write("default.san", "[Diode]\nIS=1E-18,1U\n[NPN]\nBF=10,1K\n");
  AllocModelLimits();
  LbrModelList models;
  // This model is left without a name, which the report lists as a finding of its own.
  NewLbrModel(models, model_type::kDiode);
  models[NewLbrModel(models, model_type::kNpn)].name = "QBIN";
  models[1].values[ModelParamIndex(model_type::kNpn, "BF")].number = 5000;
  ASSERT_EQ(WriteLbrFile(models, folder.File("parts.lbr")), status::kOk);
  Library("NOM.LIB", ".LIB parts.lbr\n.MODEL DBIG D (IS=1M)\n.SUBCKT S 1\n.MODEL DIN D (IS=1)\n.ENDS\n"
                     ".MODEL DOK D (IS=1U)\n");
  StringTextSink report;
  MessageTextSink* previous = SetLimitsReport(&report);
  // The report runs on a circuit of its own. Models are read into it for checking and released
  // again, so none remain at the end.
  ModelCircuit scratch;
  FindLibraryInList(scratch.libraries, "", 0, false);
  LibrarySearch search;
  search.mode = library_search::kLimitsReport;
  EXPECT_EQ(FindModelInLibraries(scratch, search), -1);
  SetLimitsReport(previous);
  FreeModelLimits();
  // DIN is missing because subcircuit contents are not indexed, and DOK because a value equal to
  // the limit is allowed. Values are printed with their unit suffix, 5000 as 5K.
  EXPECT_EQ(report.Text(), "File:" + folder.File("NOM.LIB") +
                               "\n\tParameter IS=1M is to big(max=1U) in model DBIG.\n"
                               "File:" + folder.File("parts.lbr") +
                               "\n\tMissing model name for D\n"
                               "\tParameter BF=5K is to big(max=1K) in model QBIN.\n");
  EXPECT_TRUE(scratch.modelStatements.empty());
}

// A model's AKO base is looked up while the report walks the index; that
// nested search finds the index out of date and loads it again.
TEST_F(LibrarySearchTest, NestedSearchReloadingTheIndexKeepsTheWalkSound) {
  folder.Write("default.san", "[Diode]\nIS=1E-18,1U\n");
  AllocModelLimits();
  Library("NOM.LIB", ".MODEL DAKO AKO:DBASE D (N=2)\n.LIB other.lib\n");
  const std::string other = Library("other.lib", ".MODEL DBASE D (IS=1M)\n");
  ModelCircuit scratch;
  FindLibraryInList(scratch.libraries, "", 0, false);
  LibrarySearch first;
  first.modelType = model_type::kDiode;
  first.name = "DBASE";
  ASSERT_GE(FindModelInLibraries(scratch, first), 0);
  // The first search was only there to write the index. If DBASE stayed filed, the base lookup
  // could be answered from the circuit without searching the libraries.
  FreeModelStatements(scratch);
  scratch.libraries[0][0].image.reset();
  // The time recorded for other.lib no longer matches, so the index on disk is out of date
  // although the text is unchanged.
  SetFileTime(other, 1'700'000'000);

  StringTextSink report;
  MessageTextSink* previous = SetLimitsReport(&report);
  LibrarySearch search;
  search.mode = library_search::kLimitsReport;
  FindModelInLibraries(scratch, search);
  SetLimitsReport(previous);
  FreeModelLimits();
  // DAKO sets only N; its IS=1M comes from DBASE, so this line proves that the nested lookup
  // succeeded. The next check proves that the outer walk still went on to other.lib.
  EXPECT_NE(report.Text().find("\tParameter IS=1M is to big(max=1U) in model DAKO.\n"), std::string::npos)
      << report.Text();
  EXPECT_NE(report.Text().find("File:" + other + "\n\tParameter IS=1M is to big(max=1U) in model DBASE.\n"),
            std::string::npos)
      << report.Text();
}

TEST_F(LibrarySearchTest, SanityCommandWritesTheReportFile) {
  Library("NOM.LIB", ".MODEL D1 D\n");
  ShownFiles shown;
  SetLibraryWindows(&shown);
  // The command takes no circuit: it starts from NOM.LIB, writes Sanity.doc and has it shown once.
  // A library without findings still gets its heading line.
  EXPECT_EQ(CheckModelLibraryLimits(), status::kOk);
  SetLibraryWindows(nullptr);
  EXPECT_EQ(TempFolder::Read(folder.File("Sanity.doc")), "File:" + folder.File("NOM.LIB") + "\n");
  EXPECT_EQ(shown.files, (std::vector<std::string>{folder.File("Sanity.doc")}));
}

// Every model of the shipped libraries is found through NOM.LIB, parses, and
// names only parameters its type knows.
TEST_F(LibrarySearchTest, ShippedModelsAllParse) {
  const std::filesystem::path copy = folder.Path() / "library";
  // Searching writes index files beside the libraries, so the test works on a copy and leaves the
  // shipped folder as it is.
  std::filesystem::copy(QUARVEL_SHIPPED_DATA "/library", copy, std::filesystem::copy_options::recursive);
  SetFolderList(kLibraryFolders, copy.string() + "/");
  FindLibraryInList(circuit.libraries, "", 0, false);
  struct Shipped {
    int type;
    std::string_view name;
  };
  const Shipped shipped[] = {{model_type::kDiode, "D1N4148"}, {model_type::kDiode, "D1N4001"},
                             {model_type::kDiode, "D1N4007"}, {model_type::kNpn, "Q2N3904"},
                             {model_type::kPnp, "Q2N3906"},   {model_type::kNmos, "M2N7000"},
                             {model_type::kPmos, "MBS250"},   {model_type::kNjf, "J2N5457"},
                             {model_type::kOpa, "OA741_1"},   {model_type::kOpa, "OA741_2"},
                             {model_type::kOpa, "OA741_3"}};
  for (const Shipped& s : shipped) {
    const int found = Find(s.type, s.name);
    ASSERT_GE(found, 0) << s.name;
    // Finding a model files its statement; GetModel then yields the parameter values, and null
    // would mean that the statement could not be turned into a model.
    EXPECT_NE(GetModel(circuit, -1, found), nullptr) << s.name;
  }
  // Unknown parameters do not make the search fail, they only leave warnings. SetUp emptied the
  // list, so whatever is in it comes from the models above.
  for (const ModelWarning& warning : ModelWarnings()) ADD_FAILURE() << warning.text;
  EXPECT_TRUE(dialog.Messages().empty());
  EXPECT_EQ(TempFolder::Read((copy / "QVRL.INC").string()).find("\n."), std::string::npos)
      << "the global include file holds no statement";
}

}  // namespace
