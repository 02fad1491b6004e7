// Makes the tool-button glyph strips of their readable source: each source
// file holds one strip, "strip <bitmap> <count>" and then per glyph a line
// "glyph <number> [<button key>]" and 15 rows of 16 colour letters; lines
// beginning with '#' are comments. The output is a C++ source with one XPM
// picture per strip, the glyphs side by side in the order of their numbers.
//   make_glyph_strips <output source> <strip file>...

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Turns strip files into one C++ source: ReadStrip parses each file into a Strip, main gathers the
// strips, and GeneratedSource writes them as XPM arrays with a table that refers to them. The
// output is opened only after each strip file has been read without error, so a bad one leaves an
// existing output as it was. Failures travel up as false, after Fail has printed the reason.
constexpr int kGlyphWidth = 16;
constexpr int kGlyphHeight = 15;

struct Colour {
  char letter;
  std::string_view xpm;  // the colour as XPM writes it
};
// The letters serve both as the alphabet accepted in the sources and as the XPM colour keys, so
// the rows go to the output unchanged.
constexpr Colour kColours[] = {
    {'.', "None"},    {'k', "#000000"}, {'w', "#FFFFFF"}, {'g', "#C0C0C0"}, {'G', "#808080"}, {'r', "#FF0000"},
    {'R', "#800000"}, {'l', "#00FF00"}, {'L', "#008000"}, {'b', "#0000FF"}, {'B', "#000080"}, {'y', "#FFFF00"},
    {'Y', "#808000"}, {'c', "#00FFFF"}, {'C', "#008080"}, {'m', "#FF00FF"}, {'M', "#800080"},
};

bool IsColour(char letter) {
  for (const Colour& colour : kColours)
    if (colour.letter == letter) return true;
  return false;
}

struct Strip {
  int bitmap = 0;
  int count = 0;
  std::vector<std::string> rows = std::vector<std::string>(kGlyphHeight);  // the whole strip's rows
};

// The lines of the file that are not comments.
std::vector<std::string> ContentLines(std::ifstream& in) {
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    // The file is read in binary mode, so the CR of a CR LF ending is still there and would make a
    // glyph row 17 letters long.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Empty lines are kept, so a blank line between two glyphs is an error.
    if (!line.starts_with('#')) lines.push_back(line);
  }
  return lines;
}

// Returns false so that a caller can report and give up in one statement.
bool Fail(const std::string& path, const std::string& why) {
  std::fprintf(stderr, "%s: %s\n", path.c_str(), why.c_str());
  return false;
}

// Leaves at on the line after the 15 rows, where ReadStrip expects the next glyph line or the end.
bool ReadGlyphRows(const std::string& path, const std::vector<std::string>& lines, std::size_t& at, Strip& strip) {
  for (int row = 0; row < kGlyphHeight; ++row, ++at) {
    if (at >= lines.size()) return Fail(path, "the file ends inside a glyph");
    const std::string& line = lines[at];
    if (line.size() != kGlyphWidth) return Fail(path, "a glyph row is not 16 letters: " + line);
    for (const char letter : line)
      if (!IsColour(letter)) return Fail(path, std::string("unknown colour letter '") + letter + "'");
    // Appending sets the glyphs side by side: after 3 glyphs each row is 48 letters long, the
    // width that WriteStrip states.
    strip.rows[static_cast<std::size_t>(row)] += line;
  }
  return true;
}

bool ReadStrip(const std::string& path, Strip& strip) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return Fail(path, "cannot read");
  const std::vector<std::string> lines = ContentLines(in);
  if (lines.empty() || std::sscanf(lines[0].c_str(), "strip %d %d", &strip.bitmap, &strip.count) != 2 || strip.count <= 0)
    return Fail(path, "the first line is not \"strip <bitmap> <count>\"");
  std::size_t at = 1;
  for (int glyph = 0; glyph < strip.count; ++glyph) {
    int number = -1;
    // The numbers must run 0, 1, 2 without a gap, since the output keeps only a glyph's place in
    // the strip; a button key after the number is not read.
    if (at >= lines.size() || std::sscanf(lines[at].c_str(), "glyph %d", &number) != 1 || number != glyph)
      return Fail(path, "glyph " + std::to_string(glyph) + " is missing or out of order");
    ++at;
    if (!ReadGlyphRows(path, lines, at, strip)) return false;
  }
  if (at != lines.size()) return Fail(path, "lines after the last glyph");
  return true;
}

void WriteStrip(std::ostream& out, const Strip& strip) {
  // The bitmap number becomes part of the array's name, so it must differ between the strip files
  // of one run.
  out << "const char* const kStrip" << strip.bitmap << "[] = {\n";
  // The XPM header holds width, height, colours and letters per pixel; 3 glyphs give 48 15 17 1.
  out << "    \"" << strip.count * kGlyphWidth << ' ' << kGlyphHeight << ' ' << std::size(kColours) << " 1\",\n";
  for (const Colour& colour : kColours) out << "    \"" << colour.letter << " c " << colour.xpm << "\",\n";
  for (const std::string& row : strip.rows) out << "    \"" << row << "\",\n";
  out << "};\n";
}

std::string GeneratedSource(const std::vector<Strip>& strips) {
  std::ostringstream out;
  out << "// Made by make_glyph_strips of data/icons/glyphs/.\n";
  out << "#include \"platform/tool_glyph_strips.h\"\n\nnamespace {\n\n";
  for (const Strip& strip : strips) WriteStrip(out, strip);
  out << "\nconstexpr GlyphStrip kGlyphStrips[] = {\n";
  for (const Strip& strip : strips)
    out << "    {" << strip.bitmap << ", " << strip.count << ", kStrip" << strip.bitmap << "},\n";
  out << "};\n\n}  // namespace\n\nstd::span<const GlyphStrip> GlyphStrips() { return kGlyphStrips; }\n";
  return out.str();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s <output source> <strip file>...\n", argv[0]);
    return 2;
  }
  std::vector<Strip> strips;
  for (int i = 2; i < argc; ++i) {
    Strip strip;
    if (!ReadStrip(argv[i], strip)) return 1;
    strips.push_back(std::move(strip));
  }
  std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
  out << GeneratedSource(strips);
  // Closing flushes the buffer, so the test below also sees a write that fails only then.
  out.close();
  if (!out) {
    std::fprintf(stderr, "%s: cannot write\n", argv[1]);
    return 1;
  }
  return 0;
}
