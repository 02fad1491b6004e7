#pragma once
// CircuitDocument: the contents of one circuit, headless. The circuit window
// holds one and paints it; the file readers, the editor's commands, node
// numbering and the netlist builder read and change its records through the
// operations beside it.

#include <array>
#include <deque>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "circuit/analysis_state.h"
#include "circuit/circuit_object.h"
#include "circuit/condition_offsets.h"
#include "circuit/grid_text.h"
#include "circuit/kept_block.h"
#include "circuit/node_label.h"
#include "circuit/performance_windows.h"
#include "circuit/schematic_page.h"
#include "core/font_record.h"
#include "core/linked_list.h"

// Counter index of the names made of "Part" and a number.
inline constexpr int kPartWordCounter = 26;

// Version words (major << 16 | minor).
inline constexpr std::int32_t kVersion700 = 0x70000;
inline constexpr std::int32_t kVersion600 = 0x60000;
inline constexpr std::int32_t kVersion520 = 0x50014;
inline constexpr std::int32_t kVersion503 = 0x50003;
inline constexpr std::int32_t kVersion400 = 0x40000;

// Page indexes read from files stay below this.
inline constexpr int kMaxPages = 1000;

// Bits of the view option word.
inline constexpr std::uint32_t kViewNodeNumbers = 0x01;
inline constexpr std::uint32_t kViewNodeValues = 0x02;
inline constexpr std::uint32_t kViewPinConnections = 0x04;
inline constexpr std::uint32_t kViewGridText = 0x10;

// Values of wireNormalisePending.
inline constexpr int kNormaliseNone = 0;
inline constexpr int kNormalisePending = 1;
inline constexpr int kNormaliseOldCircuit = 3;

// The display colours and fonts of a circuit window ("Circuit" section).
struct CircuitAppearance {
  int windowBackground = 15;
  FontSpec componentFont;
  FontSpec wireFont;
  int selectColour = 9;
  FontSpec pinConnectionFont;
  int selectBoxColour = 0;
  FontSpec nodeNumberFont;
  FontSpec nodeVoltageFont;
  FontSpec currentFont;
  FontSpec powerConditionFont;
  int digitalPathColour = 12;
  FontSpec titleBlockFont;
  std::array<int, 6> digitalStateColours{};  // 0, R, F, 1, X, Z
  int blockSelectColour = 0;
};

struct TitleBlock {
  std::array<std::string, 5> fields;
  int oneTitle = 0;
  int border = 0;
  int shown = 0;
};

struct MissingHiddenNode {
  std::string name;
  const CircuitObject* part = nullptr;
};

class CircuitDocument {
 public:
  CircuitDocument();
  CircuitDocument(const CircuitDocument&) = delete;
  CircuitDocument& operator=(const CircuitDocument&) = delete;

  // A new record at the tail (or head, by the list insert mode) of the object
  // list, on the current page of the active pane, in the default object colour.
  CircuitObject* NewCircuitObject();
  // A new grid text on the current page of the active pane, in the default
  // grid-text font.
  GridText* NewTextObject();

  int CurrentPage() const { return editPage; }
  std::uint8_t DefaultObjectColour() const { return objectDefaultFont.colour; }
  // Grows or shrinks the page array; new pages have an empty name and zoom 1.
  void SetPageCount(int count);
  void MarkModified() { modified = true; }

  LinkedList<CircuitObject> objects;
  LinkedList<GridText> gridTexts;
  std::vector<SchematicPage> pages;
  // The page the editor works on: new records go on it, and selection and
  // snapping look at it. The circuit window keeps it at its active pane's
  // page; the file reader sets it from the view state it reads.
  std::int16_t editPage = 0;

  FontSpec attributeFont;
  FontSpec gridTextFont;
  FontSpec objectDefaultFont;  // its colour is the colour of new objects
  std::int32_t fileVersion = kVersion700;

  // A circuit shown in a circuit window (window type 1); other documents (a
  // macro loaded hidden) are neither normalised nor laid out.
  bool isCircuitWindow = true;
  bool hasWindow = false;
  std::uint32_t documentFlags = 0;
  bool modified = false;
  int analysisKind = -1;  // the active analysis, -1 none
  std::uint32_t viewOptions = 0;
  bool attributeTextSelected = false;

  // Part names: the highest number in use per letter A-Z, then for "Part".
  std::array<std::int32_t, 27> partNameCounters{};

  // Node numbering.
  bool nodesStale = true;
  int wireNormalisePending = kNormaliseNone;
  std::vector<NodeLabel> nodeLabels;  // 1..labelCount in use; slot 0 unused
  int labelCount = 0;
  int analogNodeCount = 0;
  int digitalNodeCount = 0;
  int positionalNodeCount = 0;
  std::optional<MissingHiddenNode> missingHiddenNode;
  std::vector<ConnectionPoint> connectionPoints;

  CircuitAppearance appearance;
  TitleBlock titleBlock;
  FontSpec textAreaFont;
  int textAreaCommentColour = 2;
  int textAreaBackground = 15;
  std::array<int, kAnalysisKindCount> printAutoTile{};
  std::array<int, kAnalysisKindCount> printBlackBorder{};
  std::string textArea;
  AnalysisState analysis;

  // Where the user dragged the value labels of the parts.
  std::vector<ConditionOffset> conditionOffsets;
  // Kept sections by their upper-cased name, in the order read.
  std::deque<std::pair<std::string, KeptBlock>> keptBlocks;
  KeptBlock schematicTools;  // the "Tools" section that follows "Schematic"
  // The "Tools" and "AObject" sections that follow the plot sections and the
  // "Analysis" section.
  std::array<KeptBlock, 3> plotDependents;
  KeptBlock analysisDependents;
  PerformanceWindowLists performanceWindows;
};

// The highest node number of the last numbering (program-wide).
extern std::int32_t HighestNodeNumber;
