// Makes a demo file of a readable demo script. A script line is either
//   entry <key>              an entry point (a demo command or a label) here
// or an op number and its operands: numbers, and texts in double quotes
// (\" and \\ inside them, \n a new line). "#" starts a comment outside texts.
// Usage: demo_assembler <script> <demo file>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "core/binary_stream.h"
#include "shell/demo_player.h"

namespace {

constexpr std::int32_t kVersion = 0x70000;

// The demo in memory. keys and starts grow together, so keys[i] belongs to starts[i], a byte
// offset into script.
struct Assembly {
  std::vector<std::uint8_t> script;
  std::vector<std::int32_t> keys;
  std::vector<std::int32_t> starts;
};

// The words of a line; texts keep their quotes off and are marked.
struct Word {
  std::string text;
  bool quoted = false;
};

// Splits at blanks outside quotes and stops at a # there. False means a quote was left open; a
// blank or comment line gives true with no words.
bool SplitLine(const std::string& line, std::vector<Word>& words) {
  words.clear();
  for (std::size_t i = 0; i < line.size();) {
    const char c = line[i];
    if (c == '#') break;
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
      continue;
    }
    Word word;
    if (c == '"') {
      word.quoted = true;
      for (++i; i < line.size() && line[i] != '"'; ++i) {
        // A backslash takes the next character with it, so an escaped quote does not end the text:
        // "a\"b" becomes a"b. Only n has a meaning of its own; other characters stand for
        // themselves.
        const char next = line[i] == '\\' && i + 1 < line.size() ? line[++i] : '\0';
        word.text += next == 'n' ? '\n' : (next != '\0' ? next : line[i]);
      }
      if (i >= line.size()) return false;
      ++i;
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '#') word.text += line[i++];
    }
    words.push_back(std::move(word));
  }
  return true;
}

bool Number(const Word& word, long& value) {
  if (word.quoted || word.text.empty()) return false;
  std::size_t used = 0;
  // Base 0 reads 0x10 as 16 and 010 as 8. The word must be used up, so 12a is refused after two of
  // its three characters.
  value = std::stol(word.text, &used, 0);
  return used == word.text.size();
}

// Appends one operand: b as one byte, s and w as two with the low byte first, so 300 becomes 2C
// 01. Other codes take a quoted text and end it with a zero byte.
bool PutOperand(Assembly& out, char code, const Word& word) {
  if (code == 'b' || code == 's' || code == 'w') {
    long value = 0;
    if (!Number(word, value)) return false;
    out.script.push_back(static_cast<std::uint8_t>(value & 0xff));
    if (code != 'b') out.script.push_back(static_cast<std::uint8_t>(value >> 8 & 0xff));
    return true;
  }
  if (!word.quoted) return false;
  out.script.insert(out.script.end(), word.text.begin(), word.text.end());
  out.script.push_back(0);
  return true;
}

bool Assemble(const std::vector<Word>& words, Assembly& out) {
  long op = 0;
  if (words[0].text == "entry") {
    long key = 0;
    if (words.size() != 2 || !Number(words[1], key)) return false;
    out.keys.push_back(static_cast<std::int32_t>(key));
    // The entry points at whatever is written next: after an op byte and one two-byte operand, the
    // offset is 3.
    out.starts.push_back(static_cast<std::int32_t>(out.script.size()));
    return true;
  }
  const std::optional<std::string_view> operands = Number(words[0], op) ? DemoOperands(static_cast<int>(op)) : std::nullopt;
  if (!operands) return false;
  std::string layout(*operands);
  // Two ops differ from the table's layout: 12 takes one more two-byte number, and 44 takes a
  // further text when the line has four words.
  if (op == 12) layout += 's';
  if (op == 44 && words.size() == 4) layout += 'c';
  // The op number is a word too, hence the 1. The count is checked before any byte is added and
  // keeps words[i + 1] in range.
  if (words.size() != layout.size() + 1) return false;
  out.script.push_back(static_cast<std::uint8_t>(op));
  for (std::size_t i = 0; i < layout.size(); ++i)
    if (!PutOperand(out, layout[i], words[i + 1])) return false;
  return true;
}

int Write(const Assembly& in, const char* path) {
  BinaryStream stream;
  if (stream.OpenReplace(path) != 0) return 1;
  stream.WriteHeader("DMO", kVersion);
  stream.WriteInt32(static_cast<std::int32_t>(in.script.size()));
  stream.Write(in.script.data(), in.script.size());
  // One count serves both lists, since they have equal length: all keys come first, then all
  // starts in the same order.
  stream.WriteInt32(static_cast<std::int32_t>(in.keys.size()));
  for (const std::int32_t key : in.keys) stream.WriteInt32(key);
  for (const std::int32_t start : in.starts) stream.WriteInt32(start);
  return stream.Close() == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: demo_assembler <script> <demo file>\n");
    return 2;
  }
  std::ifstream script(argv[1]);
  if (!script) {
    std::fprintf(stderr, "%s: cannot read\n", argv[1]);
    return 1;
  }
  Assembly assembly;
  std::string line;
  std::vector<Word> words;
  for (int number = 1; std::getline(script, line); ++number) {
    if (!SplitLine(line, words)) {
      std::fprintf(stderr, "%s:%d: a text without its closing quote\n", argv[1], number);
      return 1;
    }
    if (words.empty()) continue;
    if (!Assemble(words, assembly)) {
      std::fprintf(stderr, "%s:%d: not an op with its operands: %s\n", argv[1], number, line.c_str());
      return 1;
    }
  }
  // The demo file is opened only after every line has assembled, so an error in the script leaves
  // an existing one untouched.
  if (Write(assembly, argv[2]) != 0) {
    std::fprintf(stderr, "%s: cannot write\n", argv[2]);
    return 1;
  }
  return 0;
}
