// The program speaks English: no source file holds a Cyrillic letter, except
// on lines that keep the bytes of a file format (a legacy Windows-1251 text,
// a file the program writes, a key a stored file uses). Such a line, or the
// line before it, carries a comment "// file bytes: <the file format>".

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kMarker = "// file bytes: ";

// The code point of the UTF-8 sequence at text[i], and its length; a byte that
// starts no sequence counts as itself.
char32_t CodePointAt(std::string_view text, std::size_t i, std::size_t& length) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  std::size_t extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
  if (i + extra >= text.size()) extra = 0;
  char32_t point = extra == 0 ? lead : lead & (0x3F >> extra);
  for (std::size_t k = 1; k <= extra; ++k) point = (point << 6) | (byte(i + k) & 0x3F);
  length = extra + 1;
  return point;
}

bool HasCyrillicLetter(std::string_view line) {
  for (std::size_t i = 0, length = 1; i < line.size(); i += length) {
    const char32_t point = CodePointAt(line, i, length);
    if (point >= 0x0400 && point <= 0x052F) return true;
  }
  return false;
}

// The marker names a format: at least one character follows it.
bool IsMarked(std::string_view line) {
  const std::size_t at = line.find(kMarker);
  return at != std::string_view::npos && line.find_first_not_of(' ', at + kMarker.size()) != std::string_view::npos;
}

// "line N" of every Cyrillic line of the text that is not marked.
std::vector<int> UnmarkedCyrillicLines(const std::string& text) {
  std::vector<int> found;
  std::istringstream in(text);
  std::string line, previous;
  for (int number = 1; std::getline(in, line); ++number, previous = line) {
    if (HasCyrillicLetter(line) && !IsMarked(line) && !IsMarked(previous)) found.push_back(number);
  }
  return found;
}

// A folder that holds a CMake cache is a build tree, not source.
bool IsSourceFolder(const fs::path& folder) {
  const std::string name = folder.filename().string();
  return !name.starts_with('.') && !fs::exists(folder / "CMakeCache.txt");
}

std::vector<fs::path> SourceFiles(const fs::path& root) {
  std::vector<fs::path> files;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
    if (it->is_directory() && !IsSourceFolder(it->path())) {
      it.disable_recursion_pending();
      continue;
    }
    const std::string extension = it->path().extension().string();
    if (it->is_regular_file() && (extension == ".cpp" || extension == ".h")) files.push_back(it->path());
  }
  return files;
}

TEST(SourceLanguage, OnlyMarkedLinesHoldCyrillicLetters) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<int> expected;
  };
  const Case cases[] = {
      {"English only", "int a;\n// a comment\n", {}},
      {"a letter in a string", "x = \"\u0416\";\n", {1}},
      {"a letter in a comment", "// \u043f\u0443\u0442\u044c\n", {1}},
      {"the last letter of the supplement", "\"\u052F\"\n", {1}},
      {"Greek and Latin letters", "\"\u03a9\u00e9\u2192\"\n", {}},
      {"marked on its own line", "\"\u0416\";  // file bytes: Windows-1251 text\n", {}},
      {"marked on the line before", "// file bytes: the .SVV listing\n\"\u0416\";\n\"\u0416\";\n", {3}},
      {"a marker that names nothing", "\"\u0416\";  // file bytes: \n", {1}},
      {"hex escapes are no letters", "\"\\xD0\\x96\";\n", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(UnmarkedCyrillicLines(c.text), c.expected) << c.name;
}

TEST(SourceLanguage, NoSourceFileHoldsAnUnmarkedCyrillicLetter) {
  const fs::path root = QUARVEL_SOURCE_DIR;
  const std::vector<fs::path> files = SourceFiles(root);
  ASSERT_GT(files.size(), 100u) << "the source tree was not found at " << root;
  for (const fs::path& file : files) {
    std::ifstream in(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const int line : UnmarkedCyrillicLines(text))
      ADD_FAILURE() << fs::relative(file, root).string() << ":" << line << " holds a Cyrillic letter";
  }
}

}  // namespace
