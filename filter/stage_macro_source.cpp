/*
 * Parses the text form of the stage drawings, line by line, into macros and one shared list of
 * records. SourceReader keeps the state between lines: whether a macro is open, and the line
 * number for messages. A macro entry notes where its records begin and counts them as they arrive,
 * so the records of one macro are always consecutive. The first error ends the parse, and the
 * result reaches the caller only after the last line has passed.
 */
#include "filter/stage_macro_source.h"

#include <algorithm>
#include <array>
#include <sstream>
#include <vector>

#include "circuit/device_kind.h"
#include "circuit/orientation.h"
#include "core/status_codes.h"

namespace filter {

using device_kind::kCapacitor;
using device_kind::kGround;
using device_kind::kInductor;
using device_kind::kOpamp;
using device_kind::kPulseSource;
using device_kind::kResistor;

namespace {

struct KindWord {
  std::string_view word;
  int kind;
};
constexpr std::array<KindWord, 6> kKinds = {{{"resistor", kResistor},
                                             {"capacitor", kCapacitor},
                                             {"inductor", kInductor},
                                             {"pulse", kPulseSource},
                                             {"ground", kGround},
                                             {"opamp", kOpamp}}};

constexpr int kPixelsPerGrid = 8;

int KindOf(std::string_view word) {
  for (const KindWord& k : kKinds)
    if (k.word == word) return k.kind;
  // 0 stands for an unknown word, so no kind in the table may itself be 0.
  return 0;
}

// Attribute texts beside a part: two-pin parts lying along x get them above
// and below their middle, standing ones to the right; an opamp's below its
// output, clear of the supply texts.
void DefaultOffsets(StageMacroRecord& r) {
  if (r.kind == kOpamp) {
    r.partX = 5 * kPixelsPerGrid, r.partY = kPixelsPerGrid / 2;
    r.valueX = 5 * kPixelsPerGrid, r.valueY = 2 * kPixelsPerGrid;
    return;
  }
  // The far end of a part four grid units long shows which way it lies. An end at (-4, 0) gives
  // left = -32 and puts the name at (-26, -22); an end at (0, -4) gives top = -32 and puts it at
  // (6, -28).
  const ShapePoint end = RotatePoint(r.orientation, 4, 0);
  const int left = std::min(0, end.x) * kPixelsPerGrid, top = std::min(0, end.y) * kPixelsPerGrid;
  if (end.y == 0) {
    r.partX = left + 6, r.partY = -22;
    r.valueX = left + 6, r.valueY = 6;
  } else {
    r.partX = 6, r.partY = top + 4;
    r.valueX = 6, r.valueY = top + 16;
  }
}

// Holds references to the file and the error text, so both must outlive the reader.
class SourceReader {
 public:
  SourceReader(StageMacroFile& file, std::string& error) : file_(file), error_(error) {}

  bool Line(int number, const std::string& line) {
    std::istringstream in(line);
    std::string word;
    if (!(in >> word) || word.front() == '#') return true;
    line_ = number;
    if (word == "macro") return Macro(in);
    if (word == "end") return End();
    if (word == "alias") return Alias(in);
    if (!open_) return Fail("a record outside a macro");
    StageMacroRecord r;
    if (word == "text") {
      r.kind = kStageText;
      if (!(in >> r.text >> r.x >> r.y)) return Fail("text: name x y");
    } else if (word == "wire") {
      r.kind = kStageWire;
      if (!(in >> r.x >> r.y >> r.endX >> r.endY)) return Fail("wire: x1 y1 x2 y2");
    } else if ((r.kind = static_cast<std::int16_t>(KindOf(word))) != 0) {
      // A ground has no name in the source, so its text stays empty.
      if (r.kind != kGround && !(in >> r.text)) return Fail("part: kind name x y orientation");
      if (!(in >> r.x >> r.y >> r.orientation) || r.orientation < 0 || r.orientation > 7)
        return Fail("part: kind name x y orientation (0-7)");
      // Must follow the reading of the orientation, which decides the default places.
      DefaultOffsets(r);
      std::array<std::int32_t, 4> offsets{};
      // The offsets are all or nothing: once a first number is read, the other three must follow.
      if (in >> offsets[0]) {
        if (!(in >> offsets[1] >> offsets[2] >> offsets[3])) return Fail("part offsets: px py vx vy");
        r.partX = offsets[0], r.partY = offsets[1], r.valueX = offsets[2], r.valueY = offsets[3];
      }
    } else {
      return Fail("unknown record '" + word + "'");
    }
    // The binary field has 6 bytes, one of them for the closing NUL.
    if (r.text.size() >= kStageRecordTextSize) return Fail("text longer than 5 characters");
    file_.records.push_back(r);
    // back() is the open macro, because open_ is set only after Add has appended one.
    ++file_.macros.back().count;
    return true;
  }

  bool Finish() { return !open_ || Fail("macro without end"); }

 private:
  bool Macro(std::istringstream& in) {
    StageMacro macro;
    if (open_ || !(in >> macro.name) || macro.name.size() >= kStageMacroNameSize)
      return Fail("macro: a name of up to 7 characters, after the end of the one before");
    macro.first = static_cast<std::int32_t>(file_.records.size());
    if (!Add(macro)) return false;
    open_ = true;
    return true;
  }
  bool Add(const StageMacro& macro) {
    // Find ignores case, so "ls" after "LS" counts as a duplicate. Aliases pass through here too
    // and count towards the limit.
    if (file_.Find(macro.name)) return Fail("macro " + macro.name + " twice");
    if (file_.macros.size() == kMaxStageMacros) return Fail("more than 61 macros");
    file_.macros.push_back(macro);
    return true;
  }
  // A second name for a drawing made before: its entry shares the records.
  bool Alias(std::istringstream& in) {
    std::string name, drawn;
    // Inside an open macro an alias would become macros.back() and receive the counts of the
    // records that follow.
    if (open_ || !(in >> name >> drawn) || name.size() >= kStageMacroNameSize)
      return Fail("alias: a name of up to 7 characters and the drawing it names, outside a macro");
    const StageMacro* macro = file_.Find(drawn);
    if (!macro) return Fail("alias of " + drawn + ", which is not drawn before");
    // The new entry is built before Add grows the vector, which may move the entry that the
    // pointer refers to.
    return Add(StageMacro{name, macro->count, macro->first});
  }
  bool End() {
    if (!open_) return Fail("end without macro");
    open_ = false;
    return true;
  }
  bool Fail(const std::string& what) {
    error_ = "line " + std::to_string(line_) + ": " + what;
    return false;
  }

  StageMacroFile& file_;
  std::string& error_;
  bool open_ = false;
  int line_ = 0;
};

}  // namespace

int ParseStageMacroSource(std::string_view text, StageMacroFile& file, std::string& error) {
  StageMacroFile read;
  SourceReader reader(read, error);
  std::istringstream in{std::string(text)};
  int number = 0;
  for (std::string line; std::getline(in, line);)
    if (!reader.Line(++number, line)) return status::kNotRecognizedFormat;
  if (!reader.Finish()) return status::kNotRecognizedFormat;
  // Up to here `file` is unchanged, so a failed parse leaves the caller's drawings as they were.
  file = std::move(read);
  return 0;
}

}  // namespace filter
