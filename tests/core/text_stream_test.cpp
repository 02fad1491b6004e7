/*
 * Drives TextStream through opening, reading, seeking, writing, replacing and closing. A stream
 * takes its text from the file, from a range loaded into memory or from an open document, and the
 * same texts must give the same lines, codes and line numbers from each. The document registry,
 * status sink and message dialog are set from outside the stream, so a test that installs a fake
 * has to take it out again before the fake is destroyed.
 */
#include "core/text_stream.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "core/document_registry.h"
#include "core/message_args.h"
#include "core/message_context.h"
#include "core/message_sinks.h"
#include "core/report_width.h"
#include "core/status_codes.h"
#include "core/status_sink.h"
#include "tests/core/temp_folder.h"

namespace {

constexpr int kEof = status::kEndOfFile;

struct ReadResult {
  std::string text;
  int code;
  int line;
  bool operator==(const ReadResult&) const = default;
};

// Makes a failed comparison print readable fields; without it the test library would show the
// bytes of the struct.
std::ostream& operator<<(std::ostream& out, const ReadResult& r) {
  return out << "{\"" << r.text << "\", " << r.code << ", line " << r.line << "}";
}

// Makes a fixed number of reads instead of stopping at the end of the file, so a case can also
// state what further reads there give.
std::vector<ReadResult> ReadAll(TextStream& stream, int n, bool commaStop, int reads) {
  std::vector<ReadResult> results;
  for (int i = 0; i < reads; ++i) {
    std::string line;
    const int code = ReadStreamLine(stream, line, n, commaStop);
    results.push_back({line, code, stream.Line()});
  }
  return results;
}

// A document open in a window, with its lines counted from its text.
class FakeDocument : public OpenDocumentText {
 public:
  explicit FakeDocument(std::string text) : text_(std::move(text)) {}
  std::string_view Text() const override { return text_; }
  std::optional<std::string_view> PreparedStatementText() const override { return statements_; }
  int LineCount() override { return static_cast<int>(std::count(text_.begin(), text_.end(), '\n')) + 1; }
  int LineOfOffset(int offset) const override {
    return static_cast<int>(std::count(text_.begin(), text_.begin() + offset, '\n'));
  }
  int OffsetOfLine(int line) const override {
    std::size_t at = 0;
    for (int i = 0; i < line && at != std::string::npos; ++i) at = text_.find('\n', at) + 1;
    return static_cast<int>(at);
  }
  // Empty by default; once a test sets it, a stream opened on the document reads this text in
  // place of text_.
  std::optional<std::string_view> statements_;

 private:
  std::string text_;
};

class FakeRegistry : public DocumentRegistry {
 public:
  OpenDocumentText* FindOpenDocument(std::string_view name) override {
    return name == openName ? document : nullptr;
  }
  void ReloadOpenDocument(std::string_view) override {}
  std::string openName;
  OpenDocumentText* document = nullptr;
};

class RecordingStatusSink : public StatusSink {
 public:
  void ShowStatusText(std::string_view text) override { shown.emplace_back(text); }
  std::vector<std::string> shown;
};

class TextStreamTest : public ::testing::Test {
 protected:
  // The test library builds a new fixture object for each test, so no test sees the files of
  // another.
  TempFolder folder;
};

TEST(CheckFileNameTest, RequiresANameWithAFolder) {
  struct Case {
    std::string name;
    int expected;
  };
  const Case cases[] = {
      {"", status::kMustSpecifyFileName},
      {"amp.cir", status::kNoFolderInName},
      {"/data/amp.cir", status::kOk},
      {"C:\\data\\amp.cir", status::kOk},
  };
  for (const Case& c : cases) EXPECT_EQ(CheckFileName(c.name), c.expected) << c.name;
  CheckFileName("bare.cir");
  // The refused name must be stored as argument 0 of the pending message, so that the message can
  // name the file.
  EXPECT_EQ(PendingMessageArg(0), "bare.cir");
}

TEST_F(TextStreamTest, NameWithoutFolderFailsBeforeOpening) {
  TextStream stream;
  EXPECT_EQ(stream.OpenRead("text_stream_test_missing.txt"), status::kNoFolderInName);
  EXPECT_EQ(stream.Mode(), TextStream::kClosed);
  EXPECT_EQ(stream.Error(), status::kNoFolderInName);
}

TEST_F(TextStreamTest, MissingFileGivesErrnoCodeAndStoresTheName) {
  TextStream stream;
  const std::string name = folder.File("missing.txt");
  EXPECT_EQ(stream.OpenRead(name), status::kErrnoBase + ENOENT);
  EXPECT_EQ(stream.Mode(), TextStream::kClosed);
  EXPECT_TRUE(stream.FileName().IsNull());
  EXPECT_EQ(PendingMessageArg(0), name);
}

// Every line ending is accepted, whether the text is read from the file, from
// a file range loaded into memory or from a document.
TEST_F(TextStreamTest, LineEndingsAndEndOfFileFromEverySource) {
  struct Case {
    std::string text;
    std::vector<ReadResult> expected;
  };
  // Without comma stops the line number goes up with each read, those at the end included, so an
  // empty text gives 1 and then 2 with kEof. A last line without a break is a full line, and
  // blanks at the end of a line are dropped. "\n\r" is two breaks, unlike "\r\n".
  const Case cases[] = {
      {"x\r\ny", {{"x", 0, 1}, {"y", 0, 2}, {"", kEof, 3}}},
      {"x\ry\r", {{"x", 0, 1}, {"y", 0, 2}, {"", kEof, 3}}},
      {"x\ny\n", {{"x", 0, 1}, {"y", 0, 2}, {"", kEof, 3}}},
      {"a\n\r\n\rb", {{"a", 0, 1}, {"", 0, 2}, {"", 0, 3}, {"b", 0, 4}, {"", kEof, 5}}},
      {"abc  \t\n", {{"abc", 0, 1}, {"", kEof, 2}}},
      {"", {{"", kEof, 1}, {"", kEof, 2}}},
  };
  for (const Case& c : cases) {
    const std::string name = folder.Write("lines.txt", c.text);
    const int reads = static_cast<int>(c.expected.size());
    TextStream direct;
    ASSERT_EQ(direct.OpenRead(name), 0);
    EXPECT_EQ(ReadAll(direct, 100, false, reads), c.expected) << "file: " << c.text;
    EXPECT_EQ(direct.Close(), 0);

    TextStream loaded;
    ASSERT_EQ(loaded.OpenReadShared(name, 0, 0, TextStream::kToEndOfFile), 0);
    EXPECT_EQ(ReadAll(loaded, 100, false, reads), c.expected) << "memory: " << c.text;
    loaded.Close();

    FakeDocument document(c.text);
    TextStream fromDocument;
    ASSERT_TRUE(fromDocument.OpenDocument(&document, 0, 0));
    EXPECT_EQ(ReadAll(fromDocument, 100, false, reads), c.expected) << "document: " << c.text;
  }
}

TEST_F(TextStreamTest, CommaStopEndsFieldsAndCountsTheLineOnce) {
  const std::string name = folder.Write("fields.txt", "a,b\nc");
  TextStream stream;
  ASSERT_EQ(stream.OpenRead(name), 0);
  // A comma ends a read but not the line: "a" leaves the number at 0, and "b", which ends the
  // line, brings it to 1. "c" has no break after it but ends with the file, so it counts too.
  const std::vector<ReadResult> expected = {{"a", 0, 0}, {"b", 0, 1}, {"c", 0, 2}, {"", kEof, 3}};
  EXPECT_EQ(ReadAll(stream, 90, true, 4), expected);
}

TEST_F(TextStreamTest, LongLineComesInPiecesCutBetweenCharacters) {
  struct Case {
    std::string text;
    bool commaStop;
    std::vector<ReadResult> expected;
  };
  const Case cases[] = {
      {"abcdefg\nh", false, {{"abc", 0, 1}, {"def", 0, 2}, {"g", 0, 3}, {"h", 0, 4}}},
      // A line that just fits is not followed by an empty line.
      {"abc\r\nd", false, {{"abc", 0, 1}, {"d", 0, 2}, {"", kEof, 3}}},
      {"abc,d", true, {{"abc", 0, 0}, {"d", 0, 1}, {"", kEof, 2}}},
      // Two-byte characters are not split between pieces.
      {"\xD0\xB0\xD0\xB1\n", false, {{"\xD0\xB0", 0, 1}, {"\xD0\xB1", 0, 2}, {"", kEof, 3}}},
  };
  for (const Case& c : cases) {
    const std::string name = folder.Write("long.txt", c.text);
    // kNoReadRange reads from the file and kToEndOfFile from memory; the pieces must be cut at the
    // same places in both.
    for (const int to : {TextStream::kNoReadRange, TextStream::kToEndOfFile}) {
      TextStream stream;
      ASSERT_EQ(stream.OpenReadShared(name, 0, 0, to), 0);
      EXPECT_EQ(ReadAll(stream, 4, c.commaStop, static_cast<int>(c.expected.size())), c.expected)
          << c.text << " to " << to;
    }
  }
}

TEST_F(TextStreamTest, LegacyLinesAreConvertedAndStoredBreaksKept) {
  // "Pri" in Cyrillic Windows-1251, a UTF-8 line with a stored break, and a legacy line
  // with one.
  const std::string name = folder.Write("legacy.txt", "\xCF\xF0\xE8\n\xD0\x9F\xFE\xD1\x80\n\xCF\xFE\xF0\n");
  TextStream stream;
  ASSERT_EQ(stream.OpenRead(name), 0);
  // The break is the byte \xFE, which valid UTF-8 never contains. The second line counts as UTF-8
  // only if that byte is set aside, and must come through unchanged; in the third, the letters
  // around it are converted and the byte stays.
  const std::vector<ReadResult> expected = {
      {"\xD0\x9F\xD1\x80\xD0\xB8", 0, 1}, {"\xD0\x9F\xFE\xD1\x80", 0, 2}, {"\xD0\x9F\xFE\xD1\x80", 0, 3}};
  EXPECT_EQ(ReadAll(stream, 100, false, 3), expected);
}

TEST_F(TextStreamTest, ReadRangeToEndOfFileLoadsTheRestOfTheFile) {
  std::string bytes;
  for (int i = 0; i < 10; ++i) bytes += "line " + std::to_string(i) + "...\n";  // 10 bytes a line
  ASSERT_EQ(bytes.size(), 100u);
  const std::string name = folder.Write("hundred.txt", bytes);
  TextStream stream;
  ASSERT_EQ(stream.OpenReadShared(name, 7, 10, TextStream::kToEndOfFile), 0);
  EXPECT_EQ(stream.Tell(), 10);
  std::string line;
  std::string rest;
  while (stream.ReadLine(line, 100) == 0) rest += line + "\n";
  EXPECT_EQ(rest, bytes.substr(10));
  EXPECT_EQ(stream.Tell(), 100);
  EXPECT_EQ(stream.Line(), 7 + 9 + 1);
}

TEST_F(TextStreamTest, OneByteFileToEndOfFileReadsItsByte) {
  const std::string name = folder.Write("one.txt", "x");
  TextStream stream;
  ASSERT_EQ(stream.OpenReadShared(name, 0, 0, TextStream::kToEndOfFile), 0);
  const std::vector<ReadResult> expected = {{"x", 0, 1}, {"", kEof, 2}};
  EXPECT_EQ(ReadAll(stream, 100, false, 2), expected);
}

TEST_F(TextStreamTest, SeekReturnsToAToldPosition) {
  const std::string name = folder.Write("seek.txt", "first\nsecond\nthird\n");
  // The range up to 15 ends inside "third", past the lines read here. Position 6 must mean the
  // same place in the file and in memory.
  for (const int to : {TextStream::kNoReadRange, 15}) {
    TextStream stream;
    ASSERT_EQ(stream.OpenReadShared(name, 0, 0, to), 0);
    std::string line;
    stream.ReadLine(line, 100);
    const std::int64_t mark = stream.Tell();
    EXPECT_EQ(mark, 6) << to;
    stream.ReadLine(line, 100);
    stream.Seek(mark);
    stream.ReadLine(line, 100);
    EXPECT_EQ(line, "second") << to;
  }
}

TEST_F(TextStreamTest, OpenWindowIsReadInsteadOfTheFile) {
  const std::string name = folder.Write("open.cir", "disk\n");
  FakeDocument document("zero\nunsaved one\ntwo\n");
  FakeRegistry registry;
  registry.openName = name;
  registry.document = &document;
  SetDocumentRegistry(&registry);

  TextStream stream;
  // With -1 for the line, the stream works it out from the offset. The file on disk holds other
  // text, so reading "unsaved one" proves that the document was used.
  ASSERT_EQ(stream.OpenReadShared(name, -1, 5, TextStream::kToEndOfFile), 0);
  EXPECT_EQ(stream.Document(), &document);
  EXPECT_EQ(stream.DocumentLineCount(), 4);
  EXPECT_EQ(stream.Line(), 1);  // the line of offset 5
  std::string line;
  ASSERT_EQ(stream.ReadLine(line, 100), 0);
  EXPECT_EQ(line, "unsaved one");
  EXPECT_EQ(stream.Line(), 2);

  // Without a read range the document is not read in memory; Tell gives the
  // offset of the line after the last one read.
  TextStream unranged;
  ASSERT_EQ(unranged.OpenReadShared(name, 0, 0, TextStream::kNoReadRange), 0);
  unranged.SetLine(2);
  EXPECT_EQ(unranged.Tell(), 17);

  document.statements_ = "prepared\n";
  TextStream prepared;
  ASSERT_TRUE(prepared.OpenDocument(&document, -1, 0));
  ASSERT_EQ(prepared.ReadLine(line, 100), 0);
  EXPECT_EQ(line, "prepared");
  EXPECT_EQ(prepared.Line(), 1);
  // The registry and the document are locals of this test; if the pointer stayed set, later opens
  // would use destroyed objects.
  SetDocumentRegistry(nullptr);

  TextStream none;
  EXPECT_FALSE(none.OpenDocument(nullptr, 0, 0));
}

TEST_F(TextStreamTest, PrintfAndCentredLines) {
  const std::string name = folder.File("out.txt");
  const int savedWidth = ReportWidth;
  TextStream stream;
  ASSERT_EQ(stream.OpenWrite(name), 0);
  EXPECT_EQ(stream.Printf("%s=%d\n", "Key", 12), 0);
  ReportWidth = 80;
  EXPECT_EQ(stream.PrintfCentered("%s", "0123456789"), 0);
  ReportWidth = 0;
  EXPECT_EQ(stream.PrintfCentered("%d", 12345), 0);
  EXPECT_EQ(stream.WriteText(""), 0);
  ReportWidth = savedWidth;
  EXPECT_EQ(stream.Close(), 0);
  // Ten characters in a width of 80 leave (80 - 10) / 2 = 35 blanks in front, and a width of 0
  // leaves none. PrintfCentered ends the line itself, Printf does not.
  EXPECT_EQ(TempFolder::Read(name), "Key=12\n" + std::string(35, ' ') + "0123456789\n12345\n");
}

TEST_F(TextStreamTest, FailedWriteIsReportedByClose) {
  TextStream stream;
  // On Linux /dev/full can be opened, but writes to it fail for lack of space. A short text may
  // wait in a buffer, so the failure may not show before Close, whose result therefore matters.
  ASSERT_EQ(stream.OpenWrite("/dev/full"), 0);
  stream.WriteText("some text");
  EXPECT_EQ(stream.Close(), status::kWriteFailed);
}

TEST_F(TextStreamTest, ReplacementKeepsTheOldFileUntilCommitted) {
  const std::string name = folder.Write("doc.cir", "old\n");
  // The mode is checked again at the end: the file that takes the old one's place must also take
  // over its 0640.
  chmod(name.c_str(), 0640);
  {
    TextStream failed;
    ASSERT_EQ(failed.OpenReplace(name), 0);
    failed.WriteText("half");
    // Abandon gives up the replacement; in the next block the destructor must do the same, as
    // neither Close nor Abandon is called.
    failed.Abandon();
  }
  {
    TextStream forgotten;
    ASSERT_EQ(forgotten.OpenReplace(name), 0);
    forgotten.WriteText("half");
  }
  EXPECT_EQ(TempFolder::Read(name), "old\n");
  EXPECT_EQ(folder.EntryCount(), 1u);

  TextStream stream;
  ASSERT_EQ(stream.OpenReplace(name), 0);
  stream.WriteText("new\n");
  EXPECT_EQ(TempFolder::Read(name), "old\n");
  EXPECT_EQ(stream.Close(), 0);
  EXPECT_EQ(TempFolder::Read(name), "new\n");
  EXPECT_EQ(folder.EntryCount(), 1u);
  struct stat info {};
  ASSERT_EQ(stat(name.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0640u);
}

// A replacement with the same bytes leaves the old file itself in place (the
// same inode, so not written out again), and the temporary file goes; a
// replacement of another length or other bytes of the same length replaces it.
TEST_F(TextStreamTest, ReplacementWithTheSameBytesLeavesTheFileAsItIs) {
  const std::string name = folder.Write("prefs.dat", "[Main]\nKey=1\n");
  static constexpr struct {
    const char* text;
    bool sameFile;
  } kCases[] = {{"[Main]\nKey=1\n", true}, {"[Main]\nKey=2\n", false}, {"[Main]\nKey=22\n", false}, {"", false}};
  // The cases run in this order on one file, each against the bytes the one before left. The first
  // has to come first, since it needs the text written above.
  for (const auto& c : kCases) {
    // Held open, the old file keeps its inode number from being reused.
    const int old = open(name.c_str(), O_RDONLY);
    ASSERT_GE(old, 0);
    struct stat before {};
    ASSERT_EQ(fstat(old, &before), 0);
    TextStream stream;
    ASSERT_EQ(stream.OpenReplace(name), 0);
    stream.WriteText(c.text);
    EXPECT_EQ(stream.Close(), 0);
    struct stat after {};
    ASSERT_EQ(stat(name.c_str(), &after), 0);
    close(old);
    EXPECT_EQ(after.st_ino == before.st_ino, c.sameFile) << c.text;
    EXPECT_EQ(TempFolder::Read(name), c.text);
    EXPECT_EQ(folder.EntryCount(), 1u) << c.text;
  }
}

TEST_F(TextStreamTest, ReplacementInAMissingFolderFails) {
  TextStream stream;
  EXPECT_EQ(stream.OpenReplace(folder.File("no/such/folder.cir")), status::kErrnoBase + ENOENT);
  EXPECT_EQ(stream.Mode(), TextStream::kClosed);
}

TEST_F(TextStreamTest, CloseClearsAShownProgressText) {
  RecordingStatusSink sink;
  SetStatusSink(&sink);
  const std::string name = folder.Write("p.txt", "x\n");
  TextStream stream;
  ASSERT_EQ(stream.OpenRead(name), 0);
  // Only a stream marked this way sends an empty text when it closes. `quiet` is closed unmarked,
  // so the sink must receive exactly one text.
  stream.MarkProgressShown();
  stream.Close();
  TextStream quiet;
  ASSERT_EQ(quiet.OpenRead(name), 0);
  quiet.Close();
  SetStatusSink(nullptr);
  EXPECT_EQ(sink.shown, std::vector<std::string>{""});
}

TEST_F(TextStreamTest, SavingUnderTheNameOfAnotherOpenWindowIsRefused) {
  FakeDocument open("text");
  FakeDocument other("other");
  FakeRegistry registry;
  registry.openName = folder.File("open.cir");
  registry.document = &open;
  SetDocumentRegistry(&registry);
  CapturingMessageDialog dialog;
  MessageDialog* previous = SetMessageDialog(&dialog);
  // A document may keep its own name, and another may take a name that no window has; neither call
  // shows a dialog.
  EXPECT_EQ(CheckFileNotOpen(&open, registry.openName), 0);
  EXPECT_EQ(CheckFileNotOpen(&other, folder.File("new.cir")), 0);
  EXPECT_TRUE(dialog.Messages().empty());
  // The refusal shows its own dialog with kFileNameInUse, and the caller gets kAlreadyReported,
  // which tells it that the user has seen the message.
  EXPECT_EQ(CheckFileNotOpen(&other, registry.openName), status::kAlreadyReported);
  SetMessageDialog(previous);
  SetDocumentRegistry(nullptr);
  ASSERT_EQ(dialog.Messages().size(), 1u);
  EXPECT_EQ(dialog.Last().code, status::kFileNameInUse);
  EXPECT_NE(dialog.Last().text.find(registry.openName), std::string::npos);
}

}  // namespace
