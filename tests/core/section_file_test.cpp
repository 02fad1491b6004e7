/*
 * Writes and reads text files made of [Section] headers and Key=Value lines, and compares the
 * exact bytes or the values that come back. Section tables pair a name with a callback, and
 * ProcessSections runs these callbacks in both directions; within one, typed-key tables or single
 * key writers do the transfer. An older form with comma-separated fields uses one transfer
 * function for both directions. Errors stay with the SectionFile until Close, which decides
 * whether the new file replaces the old one.
 */
#include "core/section_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/face_names.h"
#include "core/status_codes.h"
#include "core/status_sink.h"
#include "core/typed_keys.h"
#include "tests/core/temp_folder.h"

namespace {

using namespace std::string_literals;

class SectionFileTest : public ::testing::Test {
 protected:
  // Runs the callback on a fresh file and returns the bytes on disk. The file is closed before it
  // is read, and it stays in the folder as written.dat so that a test can open it again.
  std::string Written(const std::function<void(SectionFile&)>& write) {
    const std::string name = folder.File("written.dat");
    SectionFile file;
    EXPECT_EQ(file.OpenReplace(name), 0);
    write(file);
    EXPECT_EQ(file.Close(), 0);
    return TempFolder::Read(name);
  }

  TempFolder folder;
};

TEST_F(SectionFileTest, KeyWritersWriteOneLineEach) {
  FontSpec font;
  font.height = -13;
  font.style = 4;
  font.colour = 74;
  // A font holds its face as an index into a shared table of names; the writer turns it back into
  // the name.
  font.face = static_cast<std::uint16_t>(FindOrAddFaceName("Courier New"));
  WindowPlacement placement;
  placement.flags = 1;
  placement.showCommand = 3;
  placement.minimizedX = -1;
  placement.minimizedY = -2;
  placement.maximizedX = -8;
  placement.maximizedY = -9;
  placement.normal = {10, 20, 300, 400};
  struct Case {
    std::function<void(SectionFile&)> write;
    std::string expected;
  };
  // A line break inside a value is stored as the byte 0xFE, which keeps the value on one line. The
  // literals are split after \xFE because the compiler would take a following b or e as another
  // hex digit. Some calls write nothing at all: line pattern 0, and font changes between equal
  // fonts.
  const Case cases[] = {
      {[](SectionFile& f) { f.WriteKeyText("Text", "a\r\nb"); }, "Text=a\xFE" "b\n"},
      {[](SectionFile& f) { f.WriteKeyText("Empty", ""); }, "Empty\n"},
      {[](SectionFile& f) { f.WriteKeyInt("N", -12); }, "N=-12\n"},
      {[](SectionFile& f) { f.WriteKeyByte("B", 200); }, "B=200\n"},
      {[](SectionFile& f) { f.WriteKeyDouble("X", 1.0 / 3); }, "X=0.3333333333333333\n"},
      {[](SectionFile& f) { f.WriteKeyDouble("X", 1e-300); }, "X=1e-300\n"},
      {[](SectionFile& f) { f.WriteKeyVersion("Version", 7 << 16 | 5); }, "Version=7.05\n"},
      {[](SectionFile& f) { f.WriteKeyRect("R", Rect{1, -2, 3, 4}); }, "R=1,-2,3,4\n"},
      {[&](SectionFile& f) { f.WriteKeyPlacement("P", placement); }, "P=1,3, -1,-2, -8,-9, 10,20,300,400\n"},
      {[&](SectionFile& f) { f.WriteKeyFont("F", font); }, "F=Height=-13,FStyle=4,Color=74,Name=Courier New\n"},
      {[&](SectionFile& f) { f.WriteFontChanges(font, font); }, ""},
      {[&](SectionFile& f) { f.WriteFontChanges(font, FontSpec{}); },
       "Height=-13\nFStyle=4\nColor=74\nFont=Courier New\n"},
      {[](SectionFile& f) { f.WriteKeyColor("C", 74); }, "C=NONE\n"},
      {[](SectionFile& f) { f.WriteKeyColor("C", 9); }, "C=9\n"},
      {[](SectionFile& f) { f.WriteKeyTrueFalse("T", true); }, "T=True\n"},
      {[](SectionFile& f) { f.WriteKeyYesNo("Y", false); }, "Y=No\n"},
      {[](SectionFile& f) { f.WriteKeyOnOff("O", true); }, "O=On\n"},
      {[](SectionFile& f) { f.WriteKeySlope("S", 2); }, "S=dB/Decade\n"},
      {[](SectionFile& f) { f.WriteKeyPattern("L", 0); }, ""},
      {[](SectionFile& f) { f.WriteKeyPattern("L", 3); }, "L=DashDot\n"},
      {[](SectionFile& f) { f.WriteKeyAnalysis(1); }, "Analysis=AC\n"},
      {[](SectionFile& f) { f.WriteIndexedKeyText("Curve", 3, "v(1)"); }, "Curve[3]=v(1)\n"},
      {[](SectionFile& f) { f.WriteIndexedKeyBool("Shown", 0, false); }, "Shown[0]=False\n"},
      {[](SectionFile& f) { f.WriteFileHeader("Circuit", 7 << 16); },
       "FileType=Circuit\nVersion=7.00\nProgram=Quarvel\n"},
      {[](SectionFile& f) {
         // The first header starts the file directly, while the second one puts a blank line in
         // front of itself.
         f.WriteSectionHeader("Main");
         f.WriteKeyInt("A", 1);
         f.WriteSectionHeader("Next");
       },
       "[Main]\nA=1\n\n[Next]\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(Written(c.write), c.expected);
}

TEST_F(SectionFileTest, ContentLinesSkipCommentsAndSplitIntoKeyAndValue) {
  const std::string longValue(1000, 'v');
  // The lines cover a comment, a blank line, blanks around key and value, a second equals sign and
  // a key without a value. The split is at the first equals sign, so name=a=b gives the value a=b,
  // and ReadKeyValue returns keys in upper case.
  const std::string name = folder.Write(
      "keys.dat", "; comment\n\n  height = 12  \r\nname=a=b\nBare\nLong=" + longValue + "\n[Next]\nX=1\n");
  SectionFile file;
  ASSERT_EQ(file.OpenRead(name), 0);
  struct Expected {
    std::string key;
    std::string value;
  };
  const std::vector<Expected> expected = {{"HEIGHT", "12"}, {"NAME", "a=b"}, {"BARE", ""}, {"LONG", longValue}};
  std::string key;
  std::string value;
  for (const Expected& e : expected) {
    ASSERT_EQ(file.ReadKeyValue(key, value), 0);
    EXPECT_EQ(key, e.key);
    EXPECT_EQ(value, e.value);
  }
  // The header ends the section and stays pending.
  EXPECT_EQ(file.ReadKeyValue(key, value), status::kEndOfFile);
  EXPECT_EQ(file.PendingHeader(), "[Next]");
  // Asking for the next line takes the pending header as read and goes on into its section; until
  // then ReadKeyValue reports the end.
  EXPECT_TRUE(file.NextKeyLine());
  EXPECT_EQ(file.CurrentLine(), "X=1");
  EXPECT_TRUE(file.PendingHeader().empty());
  EXPECT_FALSE(file.NextKeyLine());
  EXPECT_TRUE(file.PendingHeader().empty());
}

TEST_F(SectionFileTest, LongLinesReadWholeWithStoredBreaksRestored) {
  const std::string longValue(100000, 'v');
  // The value is far longer than a usual line buffer. The blanks before the line end are dropped,
  // while the stored 0xFE comes back as a carriage return and line feed.
  const std::string name = folder.Write("long.dat", "K=" + longValue + "\xFE" "end  \nNext\n");
  SectionFile file;
  ASSERT_EQ(file.OpenRead(name), 0);
  ASSERT_TRUE(file.NextKeyLine());
  std::string key;
  std::string value;
  file.SplitCurrentLine(key, value);
  EXPECT_EQ(key, "K");
  EXPECT_EQ(value, longValue + "\r\nend");
  EXPECT_EQ(file.Line(), 1);
}

TEST_F(SectionFileTest, ValueWithLineBreaksRoundTrips) {
  const std::string text = "first\r\nsecond\r\n\xD0\x9F\xD1\x80";
  const std::string bytes = Written([&](SectionFile& f) { f.WriteKeyText("Memo", text); });
  // Two line breaks in the text must still give a single line in the file. The byte 0xFE does not
  // occur in valid UTF-8, so the letters at the end cannot be mistaken for a stored break.
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 1);
  SectionFile file;
  ASSERT_EQ(file.OpenRead(folder.File("written.dat")), 0);
  ASSERT_TRUE(file.NextKeyLine());
  std::string key;
  std::string value;
  file.SplitCurrentLine(key, value);
  EXPECT_EQ(value, text);
}

TEST_F(SectionFileTest, FileHeaderIsChecked) {
  struct Case {
    std::string lines;
    int expected;
  };
  // The three lines must come in this order, but upper and lower case do not matter, and a program
  // name with " V" behind it is accepted too.
  const Case cases[] = {
      {"FileType=Circuit\nVersion=5.3\nProgram=Quarvel\n", 0},
      {"filetype=CIRCUIT\nversion=5.3\nprogram=QUARVEL V\n", 0},
      {"FileType=Circuit\nVersion=5.3\nProgram=quarvel v\n", 0},
      {"FileType=Circuit\nVersion=5.3\nProgram=Other\n", status::kNotRecognizedFormat},
      {"FileType=Shapes\nVersion=5.3\nProgram=Quarvel\n", status::kNotRecognizedFormat},
      {"Version=5.3\nFileType=Circuit\nProgram=Quarvel\n", status::kNotRecognizedFormat},
      {"FileType=Circuit\nVersion=5.3\n", status::kNotRecognizedFormat},
  };
  for (const Case& c : cases) {
    SectionFile file;
    ASSERT_EQ(file.OpenRead(folder.Write("header.dat", c.lines)), 0);
    int version = 0;
    EXPECT_EQ(file.CheckFileHeader("Circuit", version), c.expected) << c.lines;
    if (c.expected == 0) {
      // The part behind the point counts hundredths, so 5.3 means 5.30 and is held as 5 in the
      // upper 16 bits and 30 in the lower. The writer pads to match: a lower part of 5 is written
      // as 7.05.
      EXPECT_EQ(version, 5 << 16 | 30);
      EXPECT_EQ(file.Version(), version);
    }
  }
}

// The values of one test settings record, kept in a typed-key table.
struct Settings {
  int gridColor = 0;
  std::uint8_t textColor = 0;
  int snap = 0;
  WindowPlacement placement;
  int beep = 0;
  NumberFormat format;
  double scale = 0;
  int count = 0;
  FontSpec font;
  CurveStyle curve;
  char label[8] = "";
  HeapString memo;
  int quit = 0;
  int slope = 0;
  std::uint8_t divisions = 0;
  std::uint8_t pattern = 0;

  // The rows point into this object, so the table is valid only while the object lives at the same
  // place. The comment row has no target. The last two rows, one with an unknown kind and one
  // whose kind does not fit an int, must be passed over without a line being written.
  std::vector<TypedKey> Table() {
    return {
        {"GridColor", kKeyColor, &gridColor},    {"TextColor", kKeyByteColor, &textColor},
        {"Snap", kKeyOnOff, &snap},              {"Placement", kKeyPlacement, &placement},
        {"Beep", kKeyYesNo, &beep},              {"Format", kKeyNumberFormat, &format},
        {"Scale", kKeyDouble, &scale},           {"Count", kKeyInt, &count},
        {"Fonts follow", kKeyComment, {}},       {"Font", kKeyFont, &font},
        {"Curve", kKeyCurveStyle, &curve},       {"Label", kKeyCharArray, std::span<char>(label)},
        {"Memo", kKeyHeapText, &memo},           {"Quit", kKeyTrueFalse, &quit},
        {"Slope", kKeySlope, &slope},            {"Divisions", kKeySmallCount, &divisions},
        {"Pattern", kKeyLinePattern, &pattern},  {"Unknown", 18, &count},
        {"Mismatch", kKeyDouble, &count},
    };
  }
};

// One callback serves both directions, so the keys written and the keys read come from the same
// table. A key the table lacks is ignored on reading, since the result of ReadTypedKey is not
// used.
int TransferSettings(SectionFile& file, Settings& settings) {
  const std::vector<TypedKey> table = settings.Table();
  if (file.IsWriting()) return file.WriteTypedKeys(table);
  std::string key;
  std::string value;
  // The loop ends at the next header as well as at the end of the file, which leaves that header
  // for the dispatcher.
  while (file.NextKeyLine()) {
    file.SplitCurrentLine(key, value);
    ReadTypedKey(table, key, value);
  }
  return file.Error();
}

TEST_F(SectionFileTest, TypedKeysWriteReadAndWriteAgainIdentically) {
  Settings settings;
  settings.gridColor = 74;
  settings.textColor = 12;
  settings.snap = 1;
  settings.placement.showCommand = 1;
  settings.placement.normal = {5, 6, 700, 800};
  settings.beep = 1;
  settings.format.Set("5E");
  settings.scale = 0.1;
  settings.count = -7;
  settings.font.height = 10;
  settings.font.face = static_cast<std::uint16_t>(FindOrAddFaceName("Times New Roman"));
  // The written line does not follow the order of the members: the leading 3 comes out as Text and
  // the 4 behind it as Line.
  settings.curve = {3, 4, 2, 0, 1, 1};
  std::strcpy(settings.label, "Label");
  AssignHeapString(settings.memo, "two\r\nlines");
  settings.quit = 1;
  settings.slope = 1;
  settings.divisions = 7;
  settings.pattern = 4;
  const SectionRow table[] = {{"Main", [](SectionFile& f) { return f.WriteFileHeader("Test", 7 << 16); }},
                              {"Settings", [&](SectionFile& f) { return TransferSettings(f, settings); }}};
  const std::string first = Written([&](SectionFile& f) { EXPECT_EQ(f.ProcessSections(table), 0); });
  EXPECT_EQ(first,
            "[Main]\nFileType=Test\nVersion=7.00\nProgram=Quarvel\n\n[Settings]\nGridColor=74\nTextColor=12\n"
            "Snap=On\nPlacement=0,1, 0,0, 0,0, 5,6,700,800\nBeep=Yes\nFormat=5E\nScale=0.1\nCount=-7\n"
            ";Fonts follow\nFont=Height=10,FStyle=0,Color=0,Name=Times New Roman\n"
            "Curve=Line=4,Text=3,LineWidth=2,LinePattern=Dash,Rainbow=Yes\nLabel=Label\nMemo=two\xFElines\n"
            "Quit=True\nSlope=dB/Octave\nDivisions=7\nPattern=DashDotDot\n");

  Settings read;
  int version = 0;
  const SectionRow readTable[] = {{"Main", [&](SectionFile& f) { return f.CheckFileHeader("Test", version); }},
                                  {"Settings", [&](SectionFile& f) { return TransferSettings(f, read); }}};
  SectionFile file;
  ASSERT_EQ(file.OpenRead(folder.File("written.dat")), 0);
  EXPECT_EQ(file.ProcessSections(readTable), 0);
  EXPECT_EQ(file.Close(), 0);
  EXPECT_EQ(read.gridColor, 74);
  // The length is not part of the Placement line, so it has to be right without being read.
  EXPECT_EQ(read.placement.length, WindowPlacement::kRecordLength);
  EXPECT_EQ(read.memo.View(), "two\r\nlines");
  EXPECT_STREQ(read.label, "Label");
  EXPECT_EQ(read.curve, settings.curve);

  const SectionRow again[] = {{"Main", [](SectionFile& f) { return f.WriteFileHeader("Test", 7 << 16); }},
                              {"Settings", [&](SectionFile& f) { return TransferSettings(f, read); }}};
  // Writing the values just read must give the same bytes, which also covers the fields not
  // compared one by one above.
  EXPECT_EQ(Written([&](SectionFile& f) { f.ProcessSections(again); }), first);
}

TEST(TypedKeyTest, TextIntoAFixedFieldIsCut) {
  char field[4] = "";
  const TypedKey table[] = {{"Name", kKeyCharArray, std::span<char>(field)}};
  EXPECT_TRUE(ReadTypedKey(table, "NAME", "abcdef"));
  // Four characters leave room for three letters and the closing zero. The key NAME finds the row
  // called Name, so case does not matter in the lookup.
  EXPECT_STREQ(field, "abc");
  EXPECT_FALSE(ReadTypedKey(table, "OTHER", "x"));
}

TEST_F(SectionFileTest, DispatcherSkipsUnknownSectionsAndStopsAtAnError) {
  const std::string name =
      folder.Write("sections.dat", "; head\n[Unknown]\nA=1\n[first]\nB=2\n[Second]\nC=3\n[Third]\nD=4\n");
  std::vector<std::string> seen;
  auto collect = [&](SectionFile& f) {
    while (f.NextKeyLine()) seen.push_back(f.CurrentLine());
    return f.Error();
  };
  const SectionRow table[] = {{"First", collect},
                              {"Second", [](SectionFile&) { return 4711; }},
                              {"Third", collect}};
  SectionFile file;
  ASSERT_EQ(file.OpenRead(name), 0);
  EXPECT_EQ(file.ProcessSections(table), 4711);
  // The error from Second ends the run, so D=4 is not collected although Third has a row.
  EXPECT_EQ(seen, std::vector<std::string>{"B=2"});

  // A callback that reads nothing does not hold the reading up.
  std::vector<std::string> thirdOnly;
  // First returns without reading its B=2, so the dispatcher itself has to move on to the next
  // header.
  const SectionRow lazy[] = {{"First", [](SectionFile&) { return 0; }},
                             {"Third", [&](SectionFile& f) {
                                while (f.NextKeyLine()) thirdOnly.push_back(f.CurrentLine());
                                return 0;
                              }}};
  SectionFile again;
  ASSERT_EQ(again.OpenRead(name), 0);
  EXPECT_EQ(again.ProcessSections(lazy), 0);
  EXPECT_EQ(thirdOnly, std::vector<std::string>{"D=4"});
}

TEST_F(SectionFileTest, FailedWriteKeepsTheOldFile) {
  const std::string name = folder.Write("prefs.dat", "[Main]\nOld=1\n");
  // The first section is written successfully before the second fails, so there is new content
  // that must be thrown away.
  const SectionRow table[] = {{"Main", [](SectionFile& f) { return f.WriteKeyInt("New", 1); }},
                              {"Broken", [](SectionFile&) { return status::kInsufficientMemory; }}};
  SectionFile file;
  ASSERT_EQ(file.OpenWrite(name), 0);
  EXPECT_EQ(file.ProcessSections(table), status::kInsufficientMemory);
  // Close repeats the error of the callback and does not replace the file. The count of one entry
  // afterwards shows that no temporary file is left behind.
  EXPECT_EQ(file.Close(), status::kInsufficientMemory);
  EXPECT_EQ(TempFolder::Read(name), "[Main]\nOld=1\n");
  EXPECT_EQ(folder.EntryCount(), 1u);
}

class RecordingSink : public StatusSink {
 public:
  // The view is copied into a string because its text need not outlive the call.
  void ShowStatusText(std::string_view text) override { shown.emplace_back(text); }
  std::vector<std::string> shown;
};

TEST_F(SectionFileTest, SlowReadingShowsItsProgress) {
  // Both lines have four bytes, so after the header 4 of 8 bytes are read, which gives the 50%
  // expected below.
  const std::string name = folder.Write("big.dat", "[A]\nX=1\n");  // the header is half of it
  RecordingSink sink;
  SetStatusSink(&sink);
  const SectionRow table[] = {{"A", [](SectionFile& f) {
                                while (f.NextKeyLine()) {
                                }
                                return 0;
                              }}};
  SectionFile file;
  ASSERT_EQ(file.OpenRead(name), 0);
  // Setting the time of the last progress report back makes the reading look slow without any
  // waiting.
  file.SetProgressTime(file.ProgressTime() - 3);
  file.ProcessSections(table);
  file.Close();
  // The sink is a local object, so the global pointer to it is cleared before the test returns.
  SetStatusSink(nullptr);
  EXPECT_EQ(sink.shown, (std::vector<std::string>{"Loading File " + name + " percent 50% done.", ""}));
}

TEST_F(SectionFileTest, CommaFieldsRoundTrip) {
  int n = -5;
  std::uint32_t u = 4000000000u;
  std::uint16_t us = 65535;
  std::uint8_t byte = 255;
  double x = 2.5e-9;
  std::array<std::int32_t, 2> pair = {7, -8};
  Rect rect{1, 2, 3, 4};
  std::int32_t target = 0;
  std::string text = "plain text, with a comma";
  HeapString heap(std::string(200, 'h'));
  HeapString multi("a\r\nb");
  // The same calls write the fields and read them back, so their order fixes the file layout. The
  // second argument says what follows a field: a comma for 0, a line end for kEndLine.
  auto transfer = [&](SectionFile& f) {
    f.CheckOldSectionHeader("Parts");
    f.TransferInt(n, 0);
    f.TransferUInt(u, 0);
    f.TransferUShort(us, 0);
    f.TransferByte(byte, 0);
    f.TransferDouble(x, kEndLine);
    f.TransferLongPair(pair, kEndLine);
    f.TransferRect(rect);
    // The constant is written to the file and also stored in target, which is why target is 42
    // right after writing.
    f.TransferLongValue(42, target);
    // The text may contain commas, so it takes the whole rest of its line and has to be the last
    // field there.
    f.TransferText(text, kEndLine);
    f.TransferHeapText(heap, kEndLine);
    f.TransferMultiLineText(multi);
    f.SkipField();
    return f.Error();
  };
  const std::string bytes = Written(transfer);
  EXPECT_EQ(bytes,
            ":**** parts ****\n-5,4000000000,65535,255,2.5e-09\n7,-8\n1,2,3,4\n42\nplain text, with a comma\n" +
                std::string(200, 'h') + "\na\xFE" "b\n\n");
  EXPECT_EQ(target, 42);

  // The variables are emptied so that the comparisons below can succeed only with values that came
  // from the file.
  n = 0, u = 0, us = 0, byte = 0, x = 0, pair = {}, rect = {}, target = 0;
  text.clear();
  ClearHeapString(heap);
  ClearHeapString(multi);
  SectionFile file;
  ASSERT_EQ(file.OpenRead(folder.File("written.dat")), 0);
  EXPECT_EQ(transfer(file), 0);
  EXPECT_EQ(n, -5);
  EXPECT_EQ(u, 4000000000u);
  EXPECT_EQ(us, 65535);
  EXPECT_EQ(byte, 255);
  EXPECT_EQ(x, 2.5e-9);
  EXPECT_EQ(pair, (std::array<std::int32_t, 2>{7, -8}));
  EXPECT_EQ(rect.bottom, 4);
  EXPECT_EQ(target, 42);
  EXPECT_EQ(text, "plain text, with a comma");
  EXPECT_EQ(heap.View(), std::string(200, 'h'));
  EXPECT_EQ(multi.View(), "a\r\nb");
}

TEST_F(SectionFileTest, OldSectionMarkerMustMatch) {
  SectionFile file;
  ASSERT_EQ(file.OpenRead(folder.Write("old.cir", ":**** wires ****\n")), 0);
  // A well-formed marker with another section's name is refused, which shows up files whose parts
  // are out of step with the reading code.
  EXPECT_EQ(file.CheckOldSectionHeader("Parts"), status::kBadFormat);
}

}  // namespace
