// The package library file: reading its keys, writing it back, and the
// shipped "Standard.pkg" against the standard component library.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "circuit/component_file.h"
#include "circuit/component_library_file.h"
#include "circuit/component_pins.h"
#include "circuit/package_library.h"
#include "circuit/shape_file.h"
#include "core/message_context.h"
#include "core/message_sinks.h"
#include "core/program_folders.h"
#include "core/status_codes.h"
#include "standard_libraries.h"
#include "temp_folder.h"

namespace {

std::string ReadText(const std::string& path) {
  const std::vector<uint8_t> bytes = ReadFileBytes(path);
  return std::string(bytes.begin(), bytes.end());
}

std::string WriteText(const std::string& path, std::string_view text) {
  WriteFileBytes(path, std::vector<uint8_t>(text.begin(), text.end()));
  return path;
}

// Loads the standard component library, against which Comp= names are resolved, and catches
// messages in dialog_ instead of showing them. `folder` holds the files a test makes and `list`
// the packages under test, apart from the program's global PackageList().
class PackageLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previousDialog_ = SetMessageDialog(&dialog_);
    ASSERT_EQ(LoadStandardLibraries(), status::kOk);
  }
  void TearDown() override {
    // The global packages go before the standard libraries because their records point to
    // components in them. The earlier dialog is put back since dialog_ ends with the fixture.
    FreePackageList();
    SetMessageDialog(previousDialog_);
    FreeStandardLibraries();
  }

  // Reads the text as a package file into `list`.
  int ReadFile(std::string_view text) { return ReadPackageLibrary(list, WriteText(folder.Path("test.pkg"), text).c_str()); }
  std::string WrittenText() {
    const std::string path = folder.Path("out.pkg");
    EXPECT_EQ(WritePackageLibrary(list, path), status::kOk);
    return ReadText(path);
  }
  // Walks the linked list from its head; index must be below list.Count(), as there is no record
  // to return past the end.
  PackageRecord& Record(int index) {
    PackageRecord* record = list.Head();
    for (int i = 0; i < index && record; ++i) record = record->next;
    return *record;
  }

  TempFolder folder;
  PackageEditList list;
  CapturingMessageDialog dialog_;
  MessageDialog* previousDialog_ = nullptr;
};

TEST_F(PackageLibraryTest, WritesTheLayoutOfTheFile) {
  PackageRecord& dip = *list.AddNew(kPackageRecordListId);
  dip.masterName.Assign("DUAL");
  dip.formatNames[kPackageProtel] = HeapString("DIP8");
  dip.sectionFlag = 1;
  AddOptionalPin(dip, "VDD");
  SetPackagePinCount(dip, 3);
  dip.component = FindComponent("Opamp", nullptr, false);
  // The braces set pad name, connection and section; the section letter is written because
  // sectionFlag is set. Pad name "1" equals the pin's position and is left out of P0, whereas
  // "VCC" on the third pin differs from "3" and is written.
  dip.pins[0] = {{}, 0, 'A'};
  dip.pins[0].pcbName.Assign("1");
  dip.pins[1] = {{}, kPackagePinNotConnected, '*'};
  dip.pins[1].pcbName.Assign("2");
  dip.pins[2] = {{}, 2, 'B'};
  dip.pins[2].pcbName.Assign("VCC");
  PackageRecord& bare = *list.AddNew(kPackageRecordListId);
  // An empty name and a missing component are written as the bare keys M and Comp without "=";
  // "07" differs from the position "1", so P0 carries it.
  bare.masterName.Assign("");
  SetPackagePinCount(bare, 1);
  bare.pins[0].pcbName.Assign("07");
  EXPECT_EQ(WrittenText(),
            "[Main]\nFileType=PKG\nVersion=1.00\nProgram=Quarvel\n\n[Data]\n"
            "M=DUAL\nProtel=DIP8\nC=Yes\nO=VDD\nPinCnt=3\nComp=Opamp\nP0=0,A\nP1=NC#,*\nP2=2,B,VCC\n\n"
            "M\nPinCnt=1\nComp\nP0=0,07\n\n");
}

TEST_F(PackageLibraryTest, ReadsKeysAsTheReaderTakesThem) {
  ASSERT_EQ(ReadFile("PinCnt=4\n"                      // before any package: ignored
                     "master=DIP 14\n"                  // MASTER starts a package; a blank ends the value
                     "P0=1\n"                           // before PinCnt: ignored
                     "pincnt=7\nComp=Resistor\n"
                     "P0=3,B\nP2=NC#\nP6=0,07\nP7=1\nP1=\n"
                     "M=SEC\nC=yes\nPinCnt=2\nComp=Resistor\nP0=3,B\nP1=1,C,X\n"
                     "M=NOCOMP\nComp=NoSuchPart\nPROTEL=TO5\n"
                     "M=EMPTY\nComp\n"
                     "=end\n"  // no key: skipped with a warning, the reading goes on
                     "M=AFTER\n=x\n"),
            status::kOk);
  // DIP, SEC, NOCOMP, EMPTY and AFTER. The text holds two lines without a key, yet the reading
  // goes on to the end and one message is shown, which names the first of them.
  ASSERT_EQ(list.Count(), 5);
  EXPECT_EQ(Record(4).masterName.View(), "AFTER");
  ASSERT_EQ(dialog_.Messages().size(), 1u) << "one warning for the lines without key";
  EXPECT_NE(dialog_.Messages()[0].text.find("Line 22 of "), std::string::npos) << dialog_.Messages()[0].text;
  PackageRecord& dip = Record(0);
  EXPECT_EQ(dip.masterName.View(), "DIP");
  ASSERT_EQ(dip.pinCount, 7);
  EXPECT_EQ(dip.pins[0].connection, 3);
  // Without C=Yes the second field is the pad name. Record(1) sets C=yes, so there the same P0=3,B
  // means section B and the pad name falls back to the position, "1".
  EXPECT_EQ(dip.pins[0].pcbName.View(), "B");
  EXPECT_EQ(dip.pins[2].connection, kPackagePinNotConnected);
  EXPECT_EQ(dip.pins[2].pcbName.View(), "3");
  EXPECT_EQ(dip.pins[6].pcbName.View(), "07");
  EXPECT_TRUE(dip.pins[1].pcbName.IsNull()) << "an empty first field leaves the pin alone";
  PackageRecord& sectioned = Record(1);
  EXPECT_EQ(sectioned.sectionFlag, 1);
  EXPECT_EQ(sectioned.pins[0].section, 'B');
  EXPECT_EQ(sectioned.pins[0].pcbName.View(), "1");
  EXPECT_EQ(sectioned.pins[1].pcbName.View(), "X");
  EXPECT_EQ(Record(2).component, nullptr);
  // The unknown name is kept beside the null component, so that writing the file does not lose it.
  EXPECT_EQ(PackageComponentName(Record(2)), "NoSuchPart");
  EXPECT_EQ(Record(2).formatNames[kPackageProtel].View(), "TO5");
  EXPECT_EQ(FormatPackageLabel(Record(3)), " EMPTY");
  // "07" is not the seventh pin's position text "7": it is written and reads back.
  const std::string written = WrittenText();
  EXPECT_NE(written.find("P6=0,07\n"), std::string::npos) << written;
  EXPECT_NE(written.find("P2=NC#\n"), std::string::npos) << written;
  EXPECT_NE(written.find("M=EMPTY\nPinCnt=0\nComp\n"), std::string::npos) << written;
  EXPECT_NE(written.find("Comp=NoSuchPart\n"), std::string::npos) << written;
}

// Sections, NC#, pad names and kept component names survive a read and a
// write: the second write gives the bytes of the first.
TEST_F(PackageLibraryTest, ReadWriteReadWriteGivesTheSameBytes) {
  // P3 leaves its section field empty to reach the pad name in third place; in SO8, which has no
  // sections, the pad name 07 comes second.
  ASSERT_EQ(ReadFile("M=DUAL\nProtel=DIP8\nC=Yes\nO=VDD\nPinCnt=4\nComp=NoSuchAmp\n"
                     "P0=0,A\nP1=NC#,*\nP2=2,B,VCC\nP3=1,,07\n"
                     "M=SO8\nPinCnt=3\nComp=Resistor\nP0=1\nP1=0,07\nP2=NC#\n"),
            status::kOk);
  const std::string first = WrittenText();
  EXPECT_NE(first.find("P3=1,,07\n"), std::string::npos) << first;
  EXPECT_NE(first.find("P1=0,07\n"), std::string::npos) << first;
  EXPECT_NE(first.find("Comp=NoSuchAmp\n"), std::string::npos) << first;
  list.Clear();
  ASSERT_EQ(ReadPackageLibrary(list, folder.Path("out.pkg").c_str()), status::kOk);
  // Compared with the first writing, not with the input, because the writer adds the [Main] and
  // [Data] headings that the input lacks.
  EXPECT_EQ(WrittenText(), first);
}

// A pin count or pin number beyond what a package can have reads as none, so
// that a damaged file makes no huge table and no pin number overflows.
TEST_F(PackageLibraryTest, NumbersOutOfRangeReadAsNone) {
  // 2147483647 is the largest 32-bit int: turning such a pin index into a position by adding 1
  // would overflow.
  ASSERT_EQ(ReadFile("M=HUGE\nPinCnt=2000000000\nComp=Resistor\nM=SOME\nPinCnt=2\nP2147483647=3\nP1=2\n"),
            status::kOk);
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(Record(0).pinCount, 0);
  ASSERT_EQ(Record(1).pinCount, 2);
  EXPECT_EQ(Record(1).pins[1].connection, 2);
  EXPECT_EQ(Record(1).pins[0].connection, 0) << "the out-of-range pin key names no pin";
}

TEST_F(PackageLibraryTest, FindsPackagesByLabel) {
  ASSERT_EQ(ReadFile("M=TO-92\nComp=NPN\nM=SOT-23\nComp=NPN\nM=\nComp=PNP\n"), status::kOk);
  // The search ignores case and writes the matching label back into the text in its stored
  // spelling.
  std::string text = "npn sot-23";
  EXPECT_EQ(FindPackageByLabel(list, text), &Record(1));
  EXPECT_EQ(text, "NPN SOT-23");
  text = "PNP No name";
  EXPECT_EQ(FindPackageByLabel(list, text), &Record(2));
  // Both halves occur, but in different packages, and the label has to match as a whole.
  text = "PNP TO-92";
  EXPECT_EQ(FindPackageByLabel(list, text), nullptr);
}

TEST_F(PackageLibraryTest, PinCountKeepsTheFirstPins) {
  PackageRecord& record = *list.AddNew(kPackageRecordListId);
  SetPackagePinCount(record, 3);
  record.pins[1].connection = 2;
  record.pins[1].pcbName.Assign("K");
  SetPackagePinCount(record, 2);
  // Shrinking to 2 dropped the third pin only; growing to 4 then adds pins with connection 0 and a
  // null name.
  SetPackagePinCount(record, 4);
  EXPECT_EQ(record.pins[1].connection, 2);
  EXPECT_EQ(record.pins[1].pcbName.View(), "K");
  EXPECT_EQ(record.pins[3].connection, 0);
  EXPECT_TRUE(record.pins[3].pcbName.IsNull());
  SetPackagePinCount(record, 0);
  EXPECT_TRUE(record.pins.empty());
}

TEST_F(PackageLibraryTest, AMissingFileIsReportedAndKeepsTheList) {
  list.AddNew(kPackageRecordListId)->masterName.Assign("KEPT");
  // The status says that the reader has shown its message itself, so exactly one is expected, and
  // the list stays as it was.
  EXPECT_EQ(ReadPackageLibrary(list, folder.Path("none.pkg").c_str()), status::kAlreadyReported);
  EXPECT_EQ(list.Count(), 1);
  ASSERT_EQ(dialog_.Messages().size(), 1u);
  EXPECT_NE(dialog_.Last().text.find("none.pkg"), std::string::npos) << dialog_.Last().text;
}

TEST_F(PackageLibraryTest, AFailedWriteKeepsTheOldFile) {
  const std::string path = WriteText(folder.Path("keep.pkg"), "old");
  list.AddNew(kPackageRecordListId)->masterName.Assign("NEW");
  EXPECT_NE(WritePackageLibrary(list, folder.Path("no/such/folder/x.pkg")), status::kOk);
  EXPECT_EQ(ReadText(path), "old");
}

// The shipped library: every package names a standard component, wires only
// pins the component has, reads back into the same bytes, and the parts a
// board carries find a package under their component's own name.
TEST_F(PackageLibraryTest, ShippedLibraryFitsTheStandardComponents) {
  // A null path reads the shipped Standard.pkg, which the byte comparison at the end relies on.
  ASSERT_EQ(ReadPackageLibrary(PackageList(), nullptr), status::kOk);
  ASSERT_GT(PackageList().Count(), 40);
  std::set<std::string> defaults;
  for (const PackageRecord& record : PackageList()) {
    const std::string label = FormatPackageLabel(record);
    ASSERT_NE(record.component, nullptr) << label;
    // Connections count from 0 over the component's pins plus the optional ones: 3 pins and one
    // optional pin allow 0 to 3.
    const int limit = PinCount(*record.component) + static_cast<int>(record.optionalPins.size());
    std::set<int> wired;
    for (const PackagePin& pin : record.pins) {
      EXPECT_LT(pin.connection, limit) << label;
      EXPECT_GE(pin.connection, kPackagePinNotConnected) << label;
      // Sections may wire the same pin number under another letter, so the check for double wiring
      // applies only to packages without sections. There, insert gives false in `second` when a
      // pin was wired already; unconnected pads may repeat.
      if (record.sectionFlag) {
        EXPECT_TRUE(pin.section == '*' || (pin.section >= 'A' && pin.section <= 'Z')) << label;
      } else if (pin.connection >= 0) {
        EXPECT_TRUE(wired.insert(pin.connection).second) << label;
      }
    }
    // Collects packages named like their component, whose label repeats the name, as in "Resistor
    // Resistor".
    if (record.masterName.View() == record.component->name.View()) defaults.insert(label);
  }
  for (const char* name : {"Resistor", "Capacitor", "Inductor", "Diode", "NPN", "PNP", "NMOS", "PMOS", "NJFET",
                           "PJFET", "Opamp", "NAND2", "NOR2", "AND2", "OR2", "XOR", "INV", "BUF"})
    EXPECT_TRUE(defaults.count(std::string(name) + " " + name)) << name;
  const std::string copy = folder.Path("copy.pkg");
  ASSERT_EQ(WritePackageLibrary(PackageList(), copy), status::kOk);
  // The shipped file must have exactly the layout the writer produces; an edit that only changes
  // the order of keys would fail here.
  EXPECT_EQ(ReadText(copy), ReadText(ProgramFolderPath("Standard.pkg")));
  EXPECT_TRUE(dialog_.Messages().empty());
}

}  // namespace
