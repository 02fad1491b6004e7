/*
 * Supports the component editor by listing library files, keeping the pin counts and pin order of
 * the typed kinds, filling the pin dialog's record and testing points against pins and labels.
 * PinGroupIndex, and through it GetPinEditInfo, depends on both CountTypedPins and
 * ArrangeTypedPins: it reads the input count from data1 and assumes the pins stand in type order.
 * After a change to the pins of such an entry, run those two before asking for pairs.
 */
#include "circuit/component_editing.h"

#include <algorithm>
#include <cctype>

#include "circuit/component_library_file.h"
#include "circuit/component_pins.h"
#include "circuit/device_kind.h"
#include "circuit/library_stream.h"
#include "core/format_text.h"
#include "core/program_folders.h"
#include "core/text_metrics.h"

namespace {

constexpr int kLogicExpKind = 120;
constexpr int kPinDelayKind = 121;
constexpr int kConstraintKind = 122;
constexpr int32_t kPinHitTolerance = 4;

// "new.cmp", then "new1.cmp", "new2.cmp", ...: the first that is neither
// listed nor on disk, so that saving it replaces no file.
std::string FirstNewLibraryName() {
  for (int n = 0;; ++n) {
    std::string name = ProgramFolderPath(n == 0 ? std::string("new.cmp") : FormatText("new%d.cmp", n));
    if (FindComponentFileByPath(name) < 0 && !FileExists(name)) return name;
  }
}

char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

std::string PinName(const ComponentEntry& entry, int i) {
  return i < 0 || i >= PinCount(entry) ? std::string() : GetPinName(entry, i);
}

}  // namespace

ComponentGroup* AddComponentFileToEditor(std::string_view path, int command) {
  if (path.empty()) return nullptr;
  bool open = command == kCommandOpenComponentFile;
  std::size_t listed = ComponentFiles.size();
  int n = AddComponentFile(open ? std::string(path) : FirstNewLibraryName());
  if (n < 0) return nullptr;
  ComponentGroup* current = nullptr;
  // A larger list means the file was not listed before. One that AddComponentFile found already
  // listed is not read again, so its entries stay as they are.
  if (open && ComponentFiles.size() > listed) {
    if (LoadComponentFile(n) != 0) return nullptr;
    // Without an index FindComponentInFile walks the entry list, so later edits cannot leave it
    // with outdated sorted pointers.
    ComponentFiles[static_cast<std::size_t>(n)].FreeIndex();
  }
  ComponentFile& file = ComponentFiles[static_cast<std::size_t>(n)];
  current = &file.root;
  if (!open) {
    current = file.root.AddChild(true, -1);
    if (current == nullptr) return nullptr;
  }
  file.root.depth = 0;
  AssignHeapString(file.root.name, file.path);
  return current;
}

void CountTypedPins(ComponentEntry& entry) {
  if (entry.kind == kLogicExpKind || entry.kind == kPinDelayKind) {
    entry.data1 = static_cast<int16_t>(CountPinsOfType(entry, 'i'));
    entry.data2 = static_cast<int16_t>(CountPinsOfType(entry, 'o'));
  } else if (entry.kind == kConstraintKind) {
    entry.data1 = PinCount(entry);
    entry.data2 = 0;
  }
}

void ArrangeTypedPins(ComponentEntry& entry) {
  if (entry.kind != kLogicExpKind && entry.kind != kPinDelayKind) return;
  std::vector<ComponentPin>& pins = entry.pins;
  // Each pass moves one letter behind all other pins, so the letter of the last pass ends up last.
  // Pins typed o, i, e, r become i, r, e, o.
  for (char letter : {'r', 'e', 'o'}) {
    auto isLetter = [&](const ComponentPin& pin) { return !pin.text.empty() && pin.text[0] == letter; };
    // Pins ahead of the first match cannot have the letter, so partitioning starts there; with no
    // match the range is empty and nothing moves.
    auto first = std::find_if(pins.begin(), pins.end(), isLetter);
    std::stable_partition(first, pins.end(), [&](const ComponentPin& pin) { return !isLetter(pin); });
  }
}

void PinGroupIndex(const ComponentEntry& entry, int i, int& inputIndex, int& outputIndex) {
  // Counts the pins ahead of the first output. With 2 inputs, 1 reference, 1 enable and 2 outputs
  // it is 4, so input 1 pairs with pin 5 and pin 5 leads back to input 1.
  int before = CountPinsOfType(entry, 'r') + CountPinsOfType(entry, 'e') + entry.data1;
  if (PinTypeLetter(entry, i) == 'i') {
    inputIndex = i;
    outputIndex = before + i;
  } else {
    inputIndex = i - before;
    outputIndex = i;
  }
}

void GetPinEditInfo(const ComponentEntry& entry, int i, PinEditInfo& info) {
  info = PinEditInfo{};
  bool existing = i >= 0 && i < PinCount(entry);
  char type = existing ? PinTypeLetter(entry, i) : 0;
  if (existing) info.name = GetPinName(entry, i);
  switch (entry.kind) {
    case device_kind::kMacro:
    case device_kind::kSubckt:
      info.dialogTemplate = 3109;
      // Both 'd' and 'D' give 'd'; any other letter, and a new pin, gives 'a'.
      info.type = Lower(type) == 'd' ? 'd' : 'a';
      info.hidden = existing && IsNamedPinType(entry, i);
      if (info.hidden) info.secondName = SecondPinName(entry, i);
      return;
    case kLogicExpKind:
      info.dialogTemplate = 3111;
      info.type = type == 'o' ? 'o' : 'i';
      return;
    case kPinDelayKind:
      // New pins and existing 'r' or 'e' pins stand alone. The remaining pins are shown as an
      // input and output pair, whichever of the two was picked.
      if (!existing || type == 'r' || type == 'e') {
        info.dialogTemplate = existing ? 3112 : 3114;
        info.type = type == 'e' ? 'e' : 'r';
        return;
      }
      {
        int input = 0, output = 0;
        PinGroupIndex(entry, i, input, output);
        info.dialogTemplate = 3113;
        info.type = type == 'o' ? 'o' : 'i';
        // With unequal numbers of inputs and outputs a partner index can fall outside the pins;
        // PinName then gives an empty text.
        info.name = PinName(entry, input);
        info.secondName = PinName(entry, output);
      }
      return;
    case kConstraintKind:
      info.dialogTemplate = 3110;
      info.type = 'i';
      return;
    default:
      info.type = type != 0 ? type : 'a';
      return;
  }
}

// The index must be that of an existing pin, as it is used without a range test.
ShapeRect PinLabelRect(const TextMeasurer& measurer, const ComponentEntry& entry, int i) {
  const ComponentPin& pin = entry.pins[static_cast<std::size_t>(i)];
  std::string name = GetPinName(entry, i);
  int32_t x = 8 * pin.x + pin.labelDx, y = 8 * pin.y + pin.labelDy;
  return {x, y - measurer.GetMetrics().height, x + measurer.TextWidth(name), y};
}

int HitTestPin(const ComponentEntry& entry, ShapePoint point) {
  for (int i = 0; i < PinCount(entry); ++i) {
    const ComponentPin& pin = entry.pins[static_cast<std::size_t>(i)];
    ShapePoint at{8 * pin.x, 8 * pin.y};
    // The tolerance is inclusive: a pin at grid x 3 lies at 24 and is hit from 20 to 28. Where
    // pins overlap, the lower index wins.
    if (std::abs(point.x - at.x) <= kPinHitTolerance && std::abs(point.y - at.y) <= kPinHitTolerance) return i;
  }
  return -1;
}

int HitTestPinLabel(const TextMeasurer& measurer, const ComponentEntry& entry, ShapePoint point) {
  for (int i = 0; i < PinCount(entry); ++i) {
    if (ContainsPoint(PinLabelRect(measurer, entry, i), point)) return i;
  }
  return -1;
}
