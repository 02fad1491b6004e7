/*
 * Parses the source line by line and builds shapes and components directly in the two libraries it
 * is given. Each line is cut into words and handed on by state: inside a shape it adds a drawing
 * object, inside a component a pin or memo, and outside both it may open a block or set the group.
 * Shapes have to come before the components that name them. The first refused line stops the read
 * with its number and reason, and what was added before it stays in the libraries.
 */
#include "circuit/library_source.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <iterator>
#include <sstream>
#include <string_view>
#include <utility>
#include <vector>

#include "circuit/component_pins.h"
#include "circuit/device_kind.h"
#include "circuit/group_path.h"
#include "circuit/part_names.h"
#include "circuit/shape.h"
#include "circuit/shape_kind_data.h"
#include "circuit/shape_object.h"
#include "core/format_text.h"
#include "core/status_codes.h"

namespace {

constexpr int32_t kLabelGap = 4;  // between a symbol and its attribute texts

std::vector<std::string> Words(std::string_view line) {
  std::vector<std::string> words;
  std::istringstream in{std::string(line)};
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// The whole word must be a number: 12x is refused because parsing stops before the x, and so are
// +5 and a value beyond 32 bits.
bool ToInt(std::string_view text, int32_t& value) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size();
}

// The text after the first n words of the line.
std::string_view Rest(std::string_view line, int n) {
  std::size_t at = 0;
  // Each round skips the blanks before a word and then the word itself. For "text 4 8 Out 1" and n
  // = 3 the result is "Out 1"; a line that ends within the n words gives an empty text.
  for (int i = 0; i < n; ++i) {
    at = line.find_first_not_of(" \t", at);
    at = line.find_first_of(" \t", at);
    if (at == std::string_view::npos) return {};
  }
  at = line.find_first_not_of(" \t", at);
  return at == std::string_view::npos ? std::string_view() : line.substr(at);
}

// The parser's state is which of shape_ and entry_ is set. Statement opens a block only while both
// are null, so at most one is set and blocks cannot nest. The group is kept across components
// until the next group statement.
class SourceReader {
 public:
  SourceReader(ShapeFile& shapes, ComponentFile& components) : shapes_(shapes), components_(components) {}

  int Read(std::string_view text, std::string& error) {
    std::size_t start = 0;
    while (start <= text.size()) {
      std::size_t end = text.find('\n', start);
      if (end == std::string_view::npos) end = text.size();
      std::string_view line = text.substr(start, end - start);
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      ++lineNumber_;
      if (!Statement(line)) {
        error = FormatText("line %d: %s", lineNumber_, reason_);
        return status::kBadFormat;
      }
      start = end + 1;
    }
    if (shape_ != nullptr || entry_ != nullptr) return Fail(error, "missing end");
    return status::kOk;
  }

 private:
  int Fail(std::string& error, std::string_view why) {
    error = FormatText("line %d: %s", lineNumber_, why);
    return status::kBadFormat;
  }
  bool Bad(std::string_view why) {
    reason_ = why;
    return false;
  }

  bool Statement(std::string_view line) {
    std::size_t hash = line.find('#');
    // Only the words come from the cut line. Text and memo lines get the full line too, so a '#'
    // stays part of their text.
    std::string_view code = hash == std::string_view::npos ? line : line.substr(0, hash);
    std::vector<std::string> w = Words(code);
    if (w.empty()) return true;
    if (shape_ != nullptr) return w[0] == "end" ? EndShape() : ShapeObjectLine(w, line);
    if (entry_ != nullptr) return w[0] == "end" ? EndComponent() : ComponentLine(w, line);
    if (w[0] == "shape" && w.size() == 2) return BeginShape(w[1]);
    if (w[0] == "group") return SetGroup(std::string(Rest(code, 1)));
    if (w[0] == "component" && w.size() >= 2) return BeginComponent(w);
    return Bad("unknown statement");
  }

  bool BeginShape(const std::string& name) {
    if (FindShapeInFile(shapes_, name) != nullptr) return Bad("shape defined twice");
    shape_ = &shapes_.shapes.emplace_back();
    AssignHeapString(shape_->name, name);
    return true;
  }

  bool EndShape() {
    if (objects_.empty()) return Bad("shape without objects");
    // The objects are gathered first and packed into the shape at its end. The list serves the
    // next shape too, so it has to be emptied here.
    PackShapeObjects(*shape_, objects_, false);
    FreeShapeObjects(objects_);
    shape_ = nullptr;
    return true;
  }

  bool Numbers(const std::vector<std::string>& w, std::size_t from, std::size_t count, std::vector<int32_t>& out) {
    if (w.size() < from + count) return false;
    out.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
      if (!ToInt(w[from + i], out[i])) return false;
    }
    return true;
  }

  bool Add(int16_t kind, uint16_t flags, const std::vector<uint8_t>& data) {
    if (CreateShapeObject(objects_, data, {0, 0}, kind, flags, 0) == nullptr) return Bad("bad object");
    return true;
  }

  static std::vector<uint8_t> RectBytes(const std::vector<int32_t>& v) {
    std::vector<uint8_t> data(16);
    PutRect(data, 0, {v[0], v[1], v[2], v[3]});
    return data;
  }

  bool ShapeObjectLine(const std::vector<std::string>& w, std::string_view line) {
    struct RectKind {
      const char* word;
      int16_t kind;
      bool normalise;
    };
    static constexpr RectKind kRectKinds[] = {
        {"line", kShapeLine, false},    {"current", kShapeCurrent, false}, {"switch", kShapeSwitch, false},
        {"rect", kShapeRectangle, true}, {"ellipse", kShapeEllipse, true},  {"diamond", kShapeDiamond, true},
        {"led", kShapeLed, true},        {"seven", kShapeSevenSegment, true}};
    std::vector<int32_t> v;
    for (const RectKind& r : kRectKinds) {
      if (w[0] != r.word) continue;
      if (!Numbers(w, 1, 4, v)) return Bad("four numbers expected");
      uint16_t flags = w.size() > 5 && w[5] == "fill" ? kShapeFilled : 0;
      if (r.normalise) {
        ShapeRect n = NormalizedRect({v[0], v[1], v[2], v[3]});
        v = {n.left, n.top, n.right, n.bottom};
      }
      return Add(r.kind, flags, RectBytes(v));
    }
    if (w[0] == "arc") {
      if (!Numbers(w, 1, 8, v)) return Bad("eight numbers expected");
      std::vector<uint8_t> data = RectBytes(v);
      data.resize(kArcDataSize);
      PutPoint(data, kArcStartOffset, {v[4], v[5]});
      PutPoint(data, kArcEndOffset, {v[6], v[7]});
      return Add(kShapeArc, 0, data);
    }
    if (w[0] == "poly") return Poly(w);
    if (w[0] == "text") {
      if (!Numbers(w, 1, 2, v)) return Bad("position expected");
      std::string_view text = Rest(line, 3);
      // The zero fill ends both the face name and the text, because the copies below leave their
      // terminators out. Both corners of the rectangle are the given position.
      std::vector<uint8_t> data(kTextOffset + text.size() + 3, 0);
      PutRect(data, 0, {v[0], v[1], v[0], v[1]});
      std::memcpy(data.data() + kTextFaceNameOffset, "Arial", 5);
      std::memcpy(data.data() + kTextOffset, text.data(), text.size());
      return Add(kShapeText, 0, data);
    }
    return Bad("unknown shape object");
  }

  bool Poly(const std::vector<std::string>& w) {
    if (w.size() < 2 || (w[1] != "closed" && w[1] != "open")) return Bad("poly closed or open expected");
    std::size_t from = 2;
    uint16_t flags = 0;
    if (w.size() > 2 && w[2] == "fill") {
      flags = kShapeFilled;
      from = 3;
    }
    // The division rounds down, so the odd remainder is tested separately: 0 0 8 8 gives two
    // points, while 0 0 8 gives one and is refused.
    std::size_t count = (w.size() - from) / 2;
    std::vector<int32_t> v;
    if (count < 2 || (w.size() - from) % 2 != 0 || !Numbers(w, from, 2 * count, v)) return Bad("point pairs expected");
    std::vector<uint8_t> data(kPolyHeaderSize + 8 * count + kPolySpareBytes, 0);
    PutInt16(data, 0, static_cast<int16_t>(count));
    for (std::size_t i = 0; i < count; ++i) SetPolyPoint(data, static_cast<int>(i), {v[2 * i], v[2 * i + 1]});
    SetPolyRect(data, PolyBounds(data));
    return Add(w[1] == "closed" ? kShapePolyClosed : kShapePolyOpen, flags, data);
  }

  // Turns Basic/Passive into the one-name-a-line form that FindOrMakeGroupPath takes. The path
  // starts at the library's root, not at the group set before, and an empty path selects the root.
  bool SetGroup(std::string path) {
    for (char& c : path) {
      if (c == '/') c = '\n';
    }
    ComponentGroup* group = FindOrMakeGroupPath(components_, path);
    if (group == nullptr) return Bad("group too deep");
    group_ = group->id;
    return true;
  }

  bool BeginComponent(const std::vector<std::string>& w) {
    if (FindComponentInFile(components_, w[1], nullptr, false) != nullptr) return Bad("component defined twice");
    entry_ = components_.entries.PushBack(ComponentEntryList::AllocNode(kComponentEntryListId));
    InitComponentEntry(*entry_);
    SetComponentName(*entry_, w[1]);
    SetComponentMemo(*entry_, "");
    entry_->group = group_;
    bool hasKind = false, hasShape = false, hasLabel = false;
    for (std::size_t i = 2; i < w.size(); ++i) {
      // The first '=' splits the word, so the value may hold further ones. Keys may come in any
      // order, and a value may hold no blanks because blanks separate the words.
      std::size_t eq = w[i].find('=');
      if (eq == std::string::npos) return Bad("key=value expected");
      std::string key = w[i].substr(0, eq), value = w[i].substr(eq + 1);
      // Commas become blanks so that Words and Numbers can read lists such as 10,20. The shape key
      // uses the uncut value, so a shape name may hold a comma.
      std::vector<std::string> parts = Words(Commas(value));
      std::vector<int32_t> v;
      if (key == "kind") {
        if (!Numbers(parts, 0, 1, v) || FindDeviceKind(v[0]) == nullptr) return Bad("bad kind");
        entry_->kind = v[0];
        hasKind = true;
      } else if (key == "shape") {
        Shape* shape = FindShapeInFile(shapes_, value);
        if (shape == nullptr) return Bad("unknown shape");
        SetComponentShape(*entry_, shape);
        hasShape = true;
      } else if (key == "data") {
        if (!Numbers(parts, 0, 2, v)) return Bad("data=<d1>,<d2> expected");
        entry_->data1 = static_cast<int16_t>(v[0]);
        entry_->data2 = static_cast<int16_t>(v[1]);
      } else if (key == "palette") {
        constexpr int kLastPalette = 9;
        if (!Numbers(parts, 0, 1, v) || v[0] < 1 || v[0] > kLastPalette) return Bad("palette=<1..9> expected");
        // The old palette bits are cleared first, so a repeated key replaces the number where OR
        // alone would mix the two: 1 and 2 would give 3.
        entry_->mask = static_cast<uint16_t>((entry_->mask & ~kMaskPalette) | v[0]);
      } else if (key == "show") {
        if (!AddShownTexts(parts)) return Bad("show=name,first,model expected");
      } else if (key == "label") {
        if (!Numbers(parts, 0, 4, v)) return Bad("label=x1,y1,x2,y2 expected");
        for (std::size_t k = 0; k < 4; ++k) entry_->labelOffset[k] = static_cast<int16_t>(v[k]);
        hasLabel = true;
      } else {
        return Bad("unknown key");
      }
    }
    if (!hasKind || !hasShape) return Bad("kind and shape expected");
    // Reads the bounds of the entry's shape, so it may run only after the check that a shape was
    // given.
    if (!hasLabel) SetDefaultLabelAnchors(*entry_);
    return true;
  }

  // The texts a new part of the component shows: its name, its first
  // attribute, its model.
  bool AddShownTexts(const std::vector<std::string>& words) {
    static constexpr std::pair<std::string_view, uint16_t> kShown[] = {
        {"name", kMaskShowPartName}, {"first", kMaskShowFirstAttribute}, {"model", kMaskShowModel}};
    if (words.empty()) return false;
    for (const std::string& word : words) {
      const auto* row = std::find_if(std::begin(kShown), std::end(kShown), [&](const auto& r) { return r.first == word; });
      if (row == std::end(kShown)) return false;
      entry_->mask = static_cast<uint16_t>(entry_->mask | row->second);
    }
    return true;
  }

  // Attribute texts below the upright symbol, and right of the symbol turned
  // a quarter (where its top edge has become its right edge).
  static void SetDefaultLabelAnchors(ComponentEntry& entry) {
    const ShapeRect& b = entry.shape->bounds;
    // A quarter turn takes (x, y) to (-y, x), so the top edge lands at x = -top and the left edge
    // at y = left. Bounds of left 0, top -8 and bottom 8 give 0, 12 below the symbol and 12, 0
    // beside the turned one.
    const int32_t anchors[4] = {b.left, b.bottom + kLabelGap, -b.top + kLabelGap, b.left};
    for (std::size_t k = 0; k < 4; ++k) entry.labelOffset[k] = static_cast<int16_t>(anchors[k]);
  }

  static std::string Commas(std::string value) {
    for (char& c : value) {
      if (c == ',') c = ' ';
    }
    return value;
  }

  bool ComponentLine(const std::vector<std::string>& w, std::string_view line) {
    if (w[0] == "memo") {
      SetComponentMemo(*entry_, Rest(line, 1));
      return true;
    }
    if (w[0] != "pin") return Bad("pin or memo expected");
    std::vector<int32_t> v;
    if (!Numbers(w, 1, 2, v)) return Bad("pin position expected");
    // The count before the pin is added is the new pin's index, so pins are numbered from 0 in the
    // order of their lines.
    int i = PinCount(*entry_);
    ResizeComponentPins(*entry_, i + 1);
    entry_->pins.back().x = static_cast<int16_t>(v[0]);
    entry_->pins.back().y = static_cast<int16_t>(v[1]);
    // Type and name come together or not at all: three words or at least five pass, four are
    // refused. Only the first letter of the type word is used.
    if (w.size() >= 5) SetComponentPin(*entry_, i, w[3][0], w[4], nullptr);
    else if (w.size() != 3) return Bad("pin x y [type name] expected");
    return true;
  }

  bool EndComponent() {
    int required = DefaultPinCount(*entry_);
    // A count of 0 accepts however many pins the lines gave; a positive one must match exactly, so
    // with 2 required a third pin line is refused here, at the end line.
    if (required < 0 || (required > 0 && required != PinCount(*entry_)))
      return Bad(FormatText("the kind requires %d pins", required));
    entry_ = nullptr;
    return true;
  }

  ShapeFile& shapes_;
  ComponentFile& components_;
  Shape* shape_ = nullptr;
  ShapeObjectList objects_;
  ComponentEntry* entry_ = nullptr;
  int16_t group_ = kRootGroupId;
  int lineNumber_ = 0;
  std::string reason_;
};

}  // namespace

int ReadLibrarySource(std::string_view text, ShapeFile& shapes, ComponentFile& components, std::string& error) {
  SourceReader reader(shapes, components);
  return reader.Read(text, error);
}
