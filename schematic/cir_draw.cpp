/*
 * Sets up, loads and saves the circuit document behind a schematic view. Construction fills the
 * circuit with default fonts and colours, and a read replaces them with what the file gives. In
 * both cases the text area beside the drawing then takes its look from the circuit. The text
 * itself lives in the text area while the view is open: a read copies it there, and a save copies
 * it back before writing.
 */
#include "schematic/cir_draw.h"

#include "circuit/circuit_file.h"
#include "core/format_text.h"
#include "schematic/part_picture.h"
#include "shell/preference_values.h"

namespace {

// The program's defaults of a new circuit's colours and fonts.
struct DefaultFont {
  std::string_view name;
  FontSpec CircuitAppearance::*font;
};
constexpr DefaultFont kDefaultFonts[] = {
    {"Component", &CircuitAppearance::componentFont},       {"Wire", &CircuitAppearance::wireFont},
    {"Pin", &CircuitAppearance::pinConnectionFont},         {"Node Number", &CircuitAppearance::nodeNumberFont},
    {"Node Voltage", &CircuitAppearance::nodeVoltageFont},  {"CIR Current", &CircuitAppearance::currentFont},
    {"CIR Power", &CircuitAppearance::powerConditionFont}, {"Title Block", &CircuitAppearance::titleBlockFont},
};
// Rows that take only the colour of a named default; its font is dropped.
struct DefaultSlot {
  std::string_view name;
  int CircuitAppearance::*slot;
};
constexpr DefaultSlot kDefaultSlots[] = {
    {"Circuit Background", &CircuitAppearance::windowBackground}, {"Select", &CircuitAppearance::selectColour},
    {"Select Box", &CircuitAppearance::selectBoxColour},          {"Block Select", &CircuitAppearance::blockSelectColour},
    {"Digital Path", &CircuitAppearance::digitalPathColour},
};
// The position is the digital state's index in digitalStateColours, so the order matters and there
// must be at least as many names as that array has entries.
constexpr std::string_view kDigitalNames[] = {"Digital 0", "Digital R", "Digital F", "Digital 1", "Digital X", "Digital Z"};

void ApplyDefaultAppearance(CircuitDocument& circuit) {
  CircuitAppearance& look = circuit.appearance;
  // Member access binds tighter than .*, so this reads look.*(row.font): the row picks which field
  // of look is written.
  for (const DefaultFont& row : kDefaultFonts) look.*row.font = DefaultAttributeFont(row.name);
  for (const DefaultSlot& row : kDefaultSlots) look.*row.slot = DefaultAttributeFont(row.name).colour;
  for (std::size_t i = 0; i < look.digitalStateColours.size(); ++i) {
    look.digitalStateColours[i] = DefaultAttributeFont(kDigitalNames[i]).colour;
  }
  circuit.attributeFont = DefaultAttributeFont("Attribute Text");
  circuit.gridTextFont = DefaultAttributeFont("Grid Text");
  circuit.objectDefaultFont = DefaultAttributeFont("Circuit Object");
  circuit.textAreaFont = DefaultAttributeFont("Circuit Text Area");
  circuit.textAreaCommentColour = DefaultAttributeFont("Circuit Text Area Comment").colour;
  circuit.textAreaBackground = DefaultAttributeFont("Circuit Text Area Background").colour;
}

}  // namespace

CCirDraw::CCirDraw() {
  ApplyDefaultAppearance(circuit_);
  // Must follow the defaults, since it copies them out of circuit_.
  TakeTextAreaLook();
  for (int pane = 0; pane < kPaneCount; ++pane) tabs_[static_cast<std::size_t>(pane)] = std::make_unique<CCirTabs>(*this, pane);
  SetType(kCircuitView);
  circuit_.pages.front().name = "Page 1";
  // Gives 0x1001: the text area is hidden but keeps pane 1 as its place, which TextPaneNumber gets
  // by masking the hidden bit off.
  view_.panes.textQuad = 1 | kTextPaneHidden;
  // 16 | 32 = 48; the grid of dots stays off until ShowNewCircuitGrid adds its bit.
  circuit_.viewOptions = kShowGridText | kShowAttributeText;
  SetUndoByteLimit(kUndoByteLimit);
}

// The undo steps refer to the document, which goes before the base's list.
CCirDraw::~CCirDraw() { ClearUndo(); }

int CCirDraw::ReadFile(const std::string& path) {
  const int status = ReadCircuitFile(circuit_, view_, path, 0);
  // On failure the text area, page names and opened path stay as they were.
  if (status != 0) return status;
  TextArea().SetText(circuit_.textArea);
  TakeTextAreaLook();
  // Files without page records leave their pages unnamed; the tabs name them.
  for (std::size_t page = 0; page < circuit_.pages.size(); ++page) {
    // Page numbers in names count from 1, so index 0 becomes "Page 1".
    if (circuit_.pages[page].name.empty()) circuit_.pages[page].name = FormatText("Page %d", static_cast<int>(page) + 1);
  }
  for (std::size_t page = 0; page < circuit_.pages.size(); ++page) UpdatePageExtent(static_cast<int>(page));
  for (CircuitObject& object : circuit_.objects)
    if (IsPictureObject(object)) LoadPartPicture(object);
  SetOpenedPath(path);
  return 0;
}

int CCirDraw::SaveToFile(const std::string& path) {
  circuit_.textArea = std::string(TextArea().Text());
  Panes().scale = NormalizeScale(Panes().scale);
  const int status = SaveCircuitFile(circuit_, view_, path);
  // A failed save leaves the circuit marked as modified.
  if (status == 0) SetModified(false);
  return status;
}

void CCirDraw::TakeTextAreaLook() {
  commentColour = circuit_.textAreaCommentColour;
  textBackground = circuit_.textAreaBackground;
  SetTextAreaFont(&circuit_.textAreaFont, false);
}
