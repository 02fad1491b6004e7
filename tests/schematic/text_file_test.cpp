// Text files in a text window: read and written byte for byte in their line
// break and encoding.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/char_classes.h"
#include "schematic/text_document_registry.h"
#include "shell/window_list.h"
#include "tests/circuit/temp_folder.h"
#include "tests/schematic/text_window_fixture.h"

namespace {

// Files are written as raw bytes and compared as raw bytes, with the view's reading and writing in
// between. The editor holds CR LF and UTF-8 whatever the file had, so each match shows that both
// conversions were undone.
class TextFile : public TextWindowTest {
 protected:
  void WriteFile(const std::string& name, const std::string& bytes) {
    std::FILE* file = std::fopen(folder.Path(name).c_str(), "wb");
    // Writes by size, not up to a terminator, so that a NUL byte inside the content reaches the
    // file.
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
  }
  int Open(const std::string& name) {
    // ReadTextFile takes no path but reads the document path, which has to be set first.
    view.SetDocumentPath(folder.Path(name));
    return view.ReadTextFile();
  }
  TempFolder folder;
};

// What iconv makes of Windows-1251 bytes.
std::string Iconv1251(const std::string& path) {
  std::string text;
  // An independent converter supplies the expected text, so the view's own conversion is not
  // checked against itself.
  std::FILE* pipe = popen(("iconv -f WINDOWS-1251 -t UTF-8 '" + path + "'").c_str(), "r");
  char buffer[256];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
  pclose(pipe);
  return text;
}

TEST_F(TextFile, LineBreaksRoundTrip) {
  struct Case {
    const char* name;
    std::string bytes;
    int lines;
  };
  // A break at the end of a file opens one more, empty line: three breaks make 4 lines, while
  // lf.cir with two breaks makes 3. The length given for nul.bin is needed because a plain literal
  // would end at its NUL.
  const Case cases[] = {
      {"crlf.cir", "* amp\r\nR1 1 2 1k\r\n.END\r\n", 4},
      {"lf.cir", "* amp\nR1 1 2 1k\n.END", 3},
      {"cr.cir", "* amp\rR1 1 2 1k\r.END\r", 4},
      {"none.cir", "R1 1 2 1k", 1},
      {"nul.bin", std::string("a\0b\xff\n", 5), 2},
  };
  for (const Case& c : cases) {
    WriteFile(c.name, c.bytes);
    ASSERT_EQ(Open(c.name), 0) << c.name;
    EXPECT_EQ(Edit().GetLineCount(), c.lines) << c.name;
    ASSERT_EQ(view.WriteTextFile(folder.Path(c.name)), 0) << c.name;
    EXPECT_EQ(ReadFileText(folder.Path(c.name)), c.bytes) << c.name;
  }
}

TEST_F(TextFile, Windows1251StaysSoUntilACharacterNeedsUtf8) {
  const std::string bytes = "R1 1 2 1k ; \xd0\xe5\xe7\xe8\xf1\xf2\xee\xf0 \xfe\xb9\r\n";
  WriteFile("old.cir", bytes);
  ASSERT_EQ(Open("old.cir"), 0);
  // The editor shows the file as UTF-8 while the view remembers the encoding it came from; an
  // unchanged text goes back to the same bytes.
  EXPECT_EQ(Text(), Iconv1251(folder.Path("old.cir")));
  EXPECT_TRUE(view.IsWindows1251());
  ASSERT_EQ(view.WriteTextFile(folder.Path("old.cir")), 0);
  EXPECT_EQ(ReadFileText(folder.Path("old.cir")), bytes);

  Caret(0);
  // Windows-1251 has no arrow, so the file can no longer be stored in it. The write switches to
  // UTF-8, and the view gives up the old encoding from then on.
  Edit().Char(U'\u2192');
  ASSERT_EQ(view.WriteTextFile(folder.Path("old.cir")), 0);
  EXPECT_EQ(ReadFileText(folder.Path("old.cir")), Text());
  EXPECT_FALSE(view.IsWindows1251());
}

TEST_F(TextFile, Utf8FileStaysUtf8) {
  const std::string bytes = "* \xCE\xA9 load\n";
  WriteFile("u.cir", bytes);
  ASSERT_EQ(Open("u.cir"), 0);
  EXPECT_EQ(Text(), "* \xCE\xA9 load\r\n");
  // The editor's CR LF turns back into the LF the file had, and the two-byte character stays as it
  // was.
  ASSERT_EQ(view.WriteTextFile(folder.Path("u.cir")), 0);
  EXPECT_EQ(ReadFileText(folder.Path("u.cir")), bytes);
}

TEST_F(TextFile, FailedWriteIsReported) {
  WriteFile("keep.cir", "old\n");
  ASSERT_EQ(Open("keep.cir"), 0);
  Type("new ");
  const std::string missingFolder = folder.Path("missing/keep.cir");
  // Two numbers are in play: the caller receives 15055 as the result, while the user's message has
  // code 15008 and names the path that could not be written.
  EXPECT_EQ(view.WriteTextFile(missingFolder), 15055);
  ASSERT_EQ(MessageCount(), 1);
  EXPECT_EQ(messages.Last().code, 15008);
  EXPECT_NE(messages.Last().text.find(missingFolder), std::string::npos) << messages.Last().text;
}

TEST_F(TextFile, ReadOnlyFolderKeepsTheOldFile) {
  WriteFile("keep.cir", "old\n");
  ASSERT_EQ(Open("keep.cir"), 0);
  Type("new ");
  // Shared by both branches below, so that the child process and the direct call check the same
  // result and message.
  const auto writeIsRefused = [this] {
    return view.WriteTextFile(folder.Path("keep.cir")) == 15055 && messages.Last().code == 15008;
  };
  // The folder loses its write permission, but the file in it keeps its own. Writing into the old
  // file in place would still succeed, so a refusal means that the write needs a new entry in the
  // folder.
  std::filesystem::permissions(folder.Path(""), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  if (geteuid() == 0) {
    // The superuser writes into any folder: the write runs as nobody.
    constexpr int kNobody = 65534;
    // The switch of user happens in a child process, as this one could not get its rights back.
    // The group is changed first, because after setuid the right to do so is gone. Exit code 2
    // means the switch failed, 1 that the write was not refused as expected.
    EXPECT_EXIT(
        {
          if (setgid(kNobody) != 0 || setuid(kNobody) != 0) std::exit(2);
          std::exit(writeIsRefused() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
  } else {
    EXPECT_TRUE(writeIsRefused());
  }
  // Has to be reached whatever happened above, hence EXPECT and not ASSERT there: entries of a
  // folder without write permission cannot be deleted.
  std::filesystem::permissions(folder.Path(""), std::filesystem::perms::owner_all);
  EXPECT_EQ(ReadFileText(folder.Path("keep.cir")), "old\n");
}

// A file too large for the editor's offsets is refused with one message
// before anything is read (the file is sparse: it takes no disk), and the
// text shown before stays.
TEST_F(TextFile, AFileTooLargeForTheEditorIsRefusedClearly) {
  WriteFile("small.cir", "R1 1 0 1k\n");
  ASSERT_EQ(Open("small.cir"), 0);
  WriteFile("huge.cir", "");
  // 2^31 bytes is one more than a signed 32-bit offset can express. The shift is done in uintmax_t
  // because it would overflow an int.
  std::filesystem::resize_file(folder.Path("huge.cir"), std::uintmax_t{1} << 31);
  // The result is 15055 as for other failed reads; only the message code, 15002, tells the reason.
  EXPECT_EQ(Open("huge.cir"), 15055);
  ASSERT_EQ(MessageCount(), 1);
  EXPECT_EQ(messages.Last().code, 15002);
  EXPECT_EQ(Text(), "R1 1 0 1k\r\n");
}

TEST_F(TextFile, MissingFileIsReported) {
  EXPECT_EQ(Open("absent.cir"), 15055);
  EXPECT_EQ(MessageCount(), 1);
  EXPECT_EQ(Edit().GetTextLength(), 0);
}

TEST_F(TextFile, ReadingClearsChangedAndReadOnly) {
  WriteFile("a.cir", "x");
  // Set before opening, to show that reading a file resets the flag and does not take it over from
  // the text shown before.
  Edit().SetReadOnly(true);
  ASSERT_EQ(Open("a.cir"), 0);
  EXPECT_FALSE(Edit().IsReadOnly());
  EXPECT_EQ(Edit().Flags() & CTxtEdit::kChanged, 0);
}

}  // namespace

namespace {

TEST_F(TextFile, ReadersOfAnOpenFileSeeTheUnsavedText) {
  WriteFile("open.cir", "R1 1 0 1k\n");
  ASSERT_EQ(Open("open.cir"), 0);
  Caret(0);
  Type("* edited\r");
  TextDocumentRegistry registry;
  SetDocumentRegistry(&registry);
  WindowList::Get().Insert(&view);
  std::string upper = folder.Path("open.cir");
  // The lookup ignores case: the path in capitals must still lead to the window that was opened
  // under the original spelling.
  for (char& c : upper) c = ToUpperChar(c);
  OpenDocumentText* open = FindOpenDocument(upper);
  ASSERT_EQ(open, static_cast<OpenDocumentText*>(&view));
  EXPECT_EQ(open->Text(), "* edited\r\nR1 1 0 1k\r\n");
  // Reads the file again and drops the typed line, which was never saved.
  ReloadOpenDocument(folder.Path("open.cir"));
  EXPECT_EQ(Text(), "R1 1 0 1k\r\n") << "reloaded from the file";
  WindowList::Get().Remove(&view);
  // The registry is a local, so the global pointer to it is cleared before it goes. Without
  // registry and window the lookup answers null.
  SetDocumentRegistry(nullptr);
  EXPECT_EQ(FindOpenDocument(folder.Path("open.cir")), nullptr);
}

}  // namespace
