// Circuit files that once crashed the loader: each loads to its status, and a
// file that loads is written and loads again.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "circuit/circuit_document.h"
#include "circuit/circuit_file.h"
#include "circuit/circuit_view_state.h"
#include "core/message_context.h"
#include "core/message_sinks.h"
#include "standard_libraries.h"
#include "temp_folder.h"

namespace {

// A file text and the status its silent load must return; status 0 also requires that the loaded
// circuit can be saved and read again.
struct BadFile {
  const char* what;
  std::string text;
  int status;
};

// The huge indexes must be ignored, not used as a list length, so those files still load with
// status 0. The oversized grid text size is an error in the old format instead.
const BadFile kBadFiles[] = {
    {"an old-format grid text of a size past an int",
     std::string("4.\nQuarvel IV\nBrennick Software\n\n\n,2,,\n,,,,\n,,,,,-2147483649,O"), 15007},
    {"a watch section of an unknown analysis", "[Main]\nFileType=CIR\n[Watch]\nAnalysis=Harmonic\nExpr[0]=V(1)\n", 0},
    {"a watch expression at index 2000000000",
     "[Main]\nFileType=CIR\n[Watch]\nAnalysis=Transient\nExpr[2000000000]=V(1)\n[Breakpoint]\nAnalysis=AC\n"
     "Check[2000000000]=True\n",
     0},
};

class CircuitFileBadInput : public ::testing::Test {
 protected:
  void SetUp() override {
    SetMessageDialog(&dialog_);
    ASSERT_EQ(LoadStandardLibraries(), 0);
  }
  // The message dialog is set for the whole program, while dialog_ dies with the test, so the
  // pointer is taken back here.
  void TearDown() override {
    FreeStandardLibraries();
    SetMessageDialog(nullptr);
  }
  // Returns the path so that the call can stand inside the read call. Reusing a name replaces the
  // earlier file.
  std::string Write(const std::string& name, const std::string& text) {
    const std::string path = folder_.Path(name);
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  TempFolder folder_;
  CapturingMessageDialog dialog_;
};

TEST_F(CircuitFileBadInput, LoadsToItsStatusAndAGoodLoadWritesAReadableFile) {
  for (const BadFile& c : kBadFiles) {
    CircuitDocument document;
    CircuitViewState view;
    ASSERT_EQ(ReadCircuitFile(document, view, Write("bad.cir", c.text), kLoadSilent), c.status) << c.what;
    // A refused file leaves nothing worth saving, so the round trip is checked for good loads
    // alone.
    if (c.status != 0) continue;
    const std::string copy = folder_.Path("copy.cir");
    ASSERT_EQ(SaveCircuitFile(document, view, copy), 0) << c.what;
    // Saving from the loaded document shows that the bad input left no state the writer cannot
    // express or the reader would refuse.
    CircuitDocument again;
    EXPECT_EQ(ReadCircuitFile(again, copy, kLoadSilent), 0) << c.what;
  }
}

}  // namespace
