// The document settings sections of a circuit file: "Circuit" (or, in 5.20
// files, "FontAndColor" and "Window Placement"), "Schematic", "Page", "Text
// Area", "Printer" and "Node Offsets".

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "circuit/circuit_document.h"
#include "circuit/circuit_file.h"
#include "circuit/circuit_view_state.h"
#include "circuit/print_preview_keys.h"
#include "core/format_text.h"
#include "core/key_line_split.h"
#include "core/key_values.h"
#include "core/status_codes.h"
#include "core/text_search.h"
#include "core/text_to_number.h"
#include "core/typed_keys.h"

namespace {

// Carries document and view settings between a circuit file's sections and the CircuitDocument and
// CircuitViewState the stream points to. The Transfer functions work in both directions and let
// stream.Reading() decide. Sections of plain settings are tables of TypedKey rows that point
// straight at the fields, so one table serves reading and writing; the others have a reader and a
// writer of their own that must agree on key names and field order. Readers overwrite fields as
// lines arrive, so a key missing from the file usually leaves the value already there. Failures
// come back as stream.Error() or a status code.
std::vector<TypedKey> CircuitKeys(CircuitDocument& d, CircuitViewState& v, int version, bool reading) {
  CircuitAppearance& a = d.appearance;
  std::vector<TypedKey> keys = {
      {"WinBackGround Color", kKeyColor, &a.windowBackground},
      {"Grid Text Color", kKeyFont, &d.gridTextFont},
      {"Object Default", kKeyFont, &d.objectDefaultFont},
      {"Component Color", kKeyByteColor, &a.componentFont.colour},
      {"Attribute Text", kKeyFont, &d.attributeFont},
      {"Wire Color", kKeyByteColor, &a.wireFont.colour},
      {"Select Color", kKeyColor, &a.selectColour},
  };
  // Before 7.00 the file holds just the colour of the pin font; from 7.00 on it holds the whole
  // font under another key.
  if (version < kVersion700) {
    keys.push_back({"Pin Color", kKeyByteColor, &a.pinConnectionFont.colour});
  } else {
    keys.push_back({"Pin Connection", kKeyFont, &a.pinConnectionFont});
  }
  // The remaining rows are a second list so that the version's pin row keeps its place in the
  // middle of the table.
  const std::vector<TypedKey> rest = {
      {"Select Box Color", kKeyColor, &a.selectBoxColour},
      {"Node Number", kKeyFont, &a.nodeNumberFont},
      {"Node Voltage Color", kKeyByteColor, &a.nodeVoltageFont.colour},
      {"Current", kKeyFont, &a.currentFont},
      {"Power/Condition", kKeyFont, &a.powerConditionFont},
      {"Digital Path Color", kKeyColor, &a.digitalPathColour},
      {"Title Block", kKeyFont, &a.titleBlockFont},
      {"Digital 0 Color", kKeyColor, &a.digitalStateColours[0]},
      {"Digital R Color", kKeyColor, &a.digitalStateColours[1]},
      {"Digital F Color", kKeyColor, &a.digitalStateColours[2]},
      {"Digital 1 Color", kKeyColor, &a.digitalStateColours[3]},
      {"Digital X Color", kKeyColor, &a.digitalStateColours[4]},
      {"Digital Z Color", kKeyColor, &a.digitalStateColours[5]},
      {"Window Placement", kKeyPlacement, &v.framePlacement},
      {"Window Placement in Analysis", kKeyPlacement, &v.analysisPlacement},
      {"Window Placement in Probe", kKeyPlacement, &v.probePlacement},
  };
  keys.insert(keys.end(), rest.begin(), rest.end());
  // The test is for exactly 7.00, not for 7.00 and later, as with the title block flags below.
  if (version == kVersion700) keys.push_back({"Block Select Color", kKeyColor, &a.blockSelectColour});
  static const char* const kFieldKeys[] = {"TitleBlock Field_1", "TitleBlock Field_2", "TitleBlock Field_3",
                                           "TitleBlock Field_4", "TitleBlock Field_5"};
  // The loop runs over the document's fields but takes names from kFieldKeys, so the fields may
  // not outnumber the five names there.
  for (std::size_t i = 0; i < d.titleBlock.fields.size(); ++i) {
    keys.push_back({kFieldKeys[i], kKeyHeapText, &d.titleBlock.fields[i]});
  }
  keys.push_back({"TitleBlock One Title", kKeyTrueFalse, &d.titleBlock.oneTitle});
  if (version == kVersion700) {
    keys.push_back({"Title_Block_Border", kKeyTrueFalse, &d.titleBlock.border});
    keys.push_back({"Title_Block", kKeyTrueFalse, &d.titleBlock.shown});
    // A 7.00 file may still carry the older colour key, so reading accepts it. Writing leaves it
    // out because "Pin Connection" already holds the colour. Both rows point at the same colour,
    // so when both lines occur the later one wins.
    if (reading) keys.push_back({"Pin Color", kKeyByteColor, &a.pinConnectionFont.colour});
  }
  return keys;
}

// Writing hands the whole table to the stream at once. Reading goes line by line and looks each
// key up in the table, so the order of lines in the file does not matter unless two of them set
// the same field.
int TransferTypedSection(CircuitFileStream& stream, const std::vector<TypedKey>& keys) {
  if (!stream.Reading()) return stream.WriteTypedKeys(keys);
  std::string key, value;
  while (stream.NextKeyLine()) {
    stream.SplitCurrentLine(key, value);
    ReadTypedKey(keys, key, value);
  }
  return stream.Error();
}

// The 5.20 names for mostly the same fields as CircuitKeys, plus the analysis window's fonts and
// colours, which live in the document's analysis settings. A field added here needs its row in
// CircuitKeys as well if newer files are to keep it.
std::vector<TypedKey> FontAndColorKeys(CircuitDocument& d) {
  CircuitAppearance& a = d.appearance;
  AnalysisWindowSettings& look = d.analysis.window;
  return {
      {"Circuit Background", kKeyColor, &a.windowBackground},
      {"Grid Text", kKeyFont, &d.gridTextFont},
      {"Circuit Object", kKeyFont, &d.objectDefaultFont},
      {"Component", kKeyByteColor, &a.componentFont.colour},
      {"Attribute Text", kKeyFont, &d.attributeFont},
      {"Wire", kKeyByteColor, &a.wireFont.colour},
      {"Select", kKeyColor, &a.selectColour},
      {"Pin", kKeyByteColor, &a.pinConnectionFont.colour},
      {"Box Region", kKeyColor, &a.selectBoxColour},
      {"Node Number", kKeyFont, &a.nodeNumberFont},
      {"Node Voltage", kKeyByteColor, &a.nodeVoltageFont.colour},
      {"Digital Path", kKeyColor, &a.digitalPathColour},
      {"Title Block", kKeyFont, &a.titleBlockFont},
      {"Analysis Text", kKeyFont, &look.textFont},
      {"Analysis Grid Color", kKeyColor, &look.gridColour},
      {"Analysis Graph Background", kKeyColor, &look.graphBackground},
      {"Analysis Object", kKeyFont, &look.objectDefaultFont},
      {"Analysis Window Background", kKeyColor, &look.windowBackground},
      {"NumOut", kKeyFont, &look.numOutFont},
  };
}

// "View" of older files carries the title block's border in bit 6 and its
// shown flag in bit 7.
constexpr std::uint32_t kOldViewBorder = 0x40;
constexpr std::uint32_t kOldViewTitleBlock = 0x80;

// Builds the "View" number without touching the document. Bit 1 is dropped and bit 8 set in every
// version. For an older file with viewOptions 0x03, a border and no shown title block, 0x03
// becomes 0x101 and then 0x141.
std::uint32_t SavedViewWord(const CircuitDocument& document, int version) {
  std::uint32_t word = (document.viewOptions & ~0x2u) | 0x100u;
  if (version < kVersion700) {
    // Both bits are cleared first, so that they come from the title block's flags alone and not
    // from whatever viewOptions holds there.
    word &= ~(kOldViewBorder | kOldViewTitleBlock);
    if (document.titleBlock.border) word |= kOldViewBorder;
    if (document.titleBlock.shown) word |= kOldViewTitleBlock;
  }
  return word;
}

// Maps three old zoom steps to round ones by their first two decimals, cut off and not rounded:
// 2.6667 gives 266 and becomes 2.0, 1.3333 becomes 1.0, 0.6667 becomes 0.5. Any other zoom, such
// as 1.5, passes unchanged.
double ConvertOldZoom(double value) {
  const int hundreds = static_cast<int>(value * 100);
  if (hundreds == 266) return 2.0;
  if (hundreds == 133) return 1.0;
  if (hundreds == 66) return 0.5;
  return value;
}

void WriteSchematic(CircuitFileStream& stream) {
  const CircuitDocument& d = *stream.document;
  const CircuitViewState& v = *stream.view;
  const SchematicPanes& panes = v.panes;
  for (int pane = 0; pane < kPaneCount; ++pane) {
    const auto index = static_cast<std::size_t>(pane);
    // The pane number ends the key as a single digit, which is the form PaneOfKey takes apart when
    // reading.
    stream.WriteKeyInt(FormatText("Page %d", pane), v.paneCurrentPage[index]);
    // A tab position or size of 0 or less is left out of the file; on reading, the missing key
    // leaves the pane's value as it was.
    if (panes.firstTab[index] > 0) stream.WriteKeyInt(FormatText("FirstTab %d", pane), panes.firstTab[index]);
    if (panes.tabSize[index] > 0) stream.WriteKeyInt(FormatText("TabSize %d", pane), panes.tabSize[index]);
  }
  stream.WriteKeyInt("Splitter.xs", panes.splitterX);
  stream.WriteKeyInt("Splitter.ys", panes.splitterY);
  stream.WriteKeyInt("TextQuad", panes.textQuad);
  // The conversion goes into a local, so saving as 5.20 does not change the zoom of the open view.
  const double scale = stream.Version() == kVersion520 ? ConvertOldZoom(panes.scale) : panes.scale;
  stream.WriteKeyDouble("Scale", scale);
  stream.WriteKeyDouble("PrinterScale", panes.printerScale);
  stream.WriteKeyInt("View", static_cast<int>(SavedViewWord(d, stream.Version())));
}

// A zoom of 0 or below (an empty or damaged value) keeps the one before it:
// nothing can be drawn at it.
bool IsUsableZoom(double zoom) { return zoom > 0.0; }

// A key "<prefix> n" with a pane digit 0-3; -1 otherwise.
int PaneOfKey(std::string_view key, std::string_view prefix) {
  // The exact length rules out longer numbers: "PAGE 2" gives 2, while "PAGE 12" is one character
  // too long and gives -1. It also guarantees that there is a last character to look at.
  if (key.size() != prefix.size() + 1 || key.substr(0, prefix.size()) != prefix) return -1;
  const char digit = key.back();
  return digit >= '0' && digit <= '3' ? digit - '0' : -1;
}

// Keys are compared in capitals, unlike the mixed case that WriteSchematic puts in the file, so a
// new key has to be added here in capitals. Keys that match no branch are passed over.
void ReadSchematic(CircuitFileStream& stream) {
  CircuitDocument& d = *stream.document;
  CircuitViewState& v = *stream.view;
  SchematicPanes& panes = v.panes;
  stream.owner = &d.schematicTools;
  // Tool sections from an earlier read are dropped before the first key, so reading into a used
  // document does not add to them.
  d.schematicTools.sections.clear();
  std::string key, value;
  while (stream.NextKey(key, value)) {
    if (const int pane = PaneOfKey(key, "PAGE "); pane >= 0) {
      v.paneCurrentPage[static_cast<std::size_t>(pane)] = static_cast<std::int16_t>(TextToInt(value));
    } else if (const int tab = PaneOfKey(key, "FIRSTTAB "); tab >= 0) {
      panes.firstTab[static_cast<std::size_t>(tab)] = TextToCoordinate(value);
    } else if (const int size = PaneOfKey(key, "TABSIZE "); size >= 0) {
      panes.tabSize[static_cast<std::size_t>(size)] = TextToCoordinate(value);
    } else if (key == "SPLITTER.XS") {
      panes.splitterX = TextToCoordinate(value);
    } else if (key == "SPLITTER.YS") {
      panes.splitterY = TextToCoordinate(value);
    } else if (key == "TEXTQUAD") {
      panes.textQuad = TextToCoordinate(value);
    } else if (key == "SCALE") {
      if (const double scale = TextToDouble(value); IsUsableZoom(scale)) panes.scale = scale;
    } else if (key == "PRINTERSCALE") {
      panes.printerScale = TextToDouble(value);
    } else if (key == "VIEW") {
      // Bit 1 is dropped here as it is on saving. An older file with View 321 (0x141) gives a
      // border, no shown title block and viewOptions 0x101.
      std::uint32_t word = static_cast<std::uint32_t>(TextToInt(value)) & ~0x2u;
      if (stream.Version() < kVersion700) {
        d.titleBlock.border = (word & kOldViewBorder) != 0;
        d.titleBlock.shown = (word & kOldViewTitleBlock) != 0;
        // The two bits leave the word once they are in the title block, which is then the one
        // place that holds them.
        word &= ~(kOldViewBorder | kOldViewTitleBlock);
      }
      d.viewOptions = word;
    }
  }
}

// Writes a complete section with its own header, because each page gets a section to itself.
void WritePage(CircuitFileStream& stream, int index) {
  const SchematicPage& page = stream.document->pages[static_cast<std::size_t>(index)];
  const PageView& view = stream.view->Page(index);
  stream.WriteSectionHeader("Page");
  // Index comes before the page's other keys because ReadPage applies every key to the page chosen
  // so far.
  stream.WriteKeyInt("Index", index);
  stream.WriteKeyText("Name", page.name);
  for (int kind = 0; kind < kAnalysisKindCount; ++kind) {
    const auto k = static_cast<std::size_t>(kind);
    WritePrintPreviewKey(stream, page.printPreviewOn[k], page.printPreviewArea[k], kind);
  }
  for (int pane = 0; pane < kPaneCount; ++pane) {
    const auto p = static_cast<std::size_t>(pane);
    // A pane scrolled to 0,0 gets no key, which keeps the file short; the reader then leaves that
    // pane's scroll position alone.
    if (view.scrollX[p] != 0 || view.scrollY[p] != 0) {
      stream.WriteKeyText(FormatText("SB %d", pane), FormatText("%d,%d", view.scrollX[p], view.scrollY[p]));
    }
    if (stream.Version() == kVersion700) stream.WriteKeyDouble(FormatText("Scale %d", pane), view.zoom[p]);
  }
  stream.WriteKeyText("Grid", FormatText("%d,%d", view.caretX, view.caretY));
}

// Reads one page's section. Keys go to the last page until an Index line picks another one, so a
// section without an Index changes the last page.
int ReadPage(CircuitFileStream& stream) {
  CircuitDocument& d = *stream.document;
  CircuitViewState& v = *stream.view;
  // At least one page must exist here, or the size minus one below would wrap round to a huge
  // index.
  if (d.pages.empty()) d.SetPageCount(1);
  std::size_t index = d.pages.size() - 1;
  std::string key, value;
  while (stream.NextKey(key, value)) {
    std::string_view cursor = value;
    if (key == "INDEX") {
      // Page indexes are bounded so that a damaged file cannot make a huge array.
      const int wanted = std::max(TextToInt(value), 0);
      if (wanted >= kMaxPages) return status::kBadFormat;
      index = static_cast<std::size_t>(wanted);
      // The list grows to reach the index but does not shrink: with two pages, Index 4 makes it
      // five, while Index 0 leaves it at two.
      if (d.pages.size() <= index) d.SetPageCount(wanted + 1);
      continue;
    }
    // Page and view are looked up again for each key, since an Index line may have chosen another
    // page and made the list longer in between.
    SchematicPage& page = d.pages[index];
    PageView& view = v.EditPage(static_cast<int>(index));
    if (key == "NAME") {
      page.name = value;
    } else if (const int pane = PaneOfKey(key, "SB "); pane >= 0) {
      // Each NextCommaField call moves the cursor on, so x has to be taken before y: "120,40"
      // gives 120 and then 40.
      view.scrollX[static_cast<std::size_t>(pane)] = TextToCoordinate(NextCommaField(cursor));
      view.scrollY[static_cast<std::size_t>(pane)] = TextToCoordinate(NextCommaField(cursor));
    } else if (const int scalePane = PaneOfKey(key, "SCALE "); scalePane >= 0) {
      const double zoom = TextToDouble(value);
      // An unusable zoom leaves both the pane's zoom and the common scale as they were.
      if (!IsUsableZoom(zoom)) continue;
      view.zoom[static_cast<std::size_t>(scalePane)] = zoom;
      // The common scale follows every usable pane zoom, so the last one read in the file decides
      // it.
      v.panes.scale = zoom;
    } else if (key == "GRID") {
      view.caretX = TextToCoordinate(NextCommaField(cursor));
      view.caretY = TextToCoordinate(NextCommaField(cursor));
    } else if (const int kind = AnalysisKindOfKey(key, "PrintPreview"); kind >= 0) {
      const auto k = static_cast<std::size_t>(kind);
      ParsePrintPreviewValue(value, page.printPreviewOn[k], page.printPreviewArea[k]);
    }
  }
  return stream.Error();
}

int WriteTextArea(CircuitFileStream& stream) {
  const CircuitDocument& d = *stream.document;
  stream.WriteKeyFont("Font", d.textAreaFont);
  stream.WriteKeyColor("Comment Color", d.textAreaCommentColour);
  stream.WriteKeyColor("Background Color", d.textAreaBackground);
  // Len must stay the last key, since the text's bytes follow its line directly and ReadTextArea
  // stops looking for keys there. It counts bytes, without the line end written after the text.
  stream.WriteKeyInt("Len", static_cast<int>(d.textArea.size()));
  stream.WriteText(d.textArea);
  // This line end closes the text's last line, so that the next section header starts on a line of
  // its own.
  return stream.WriteText("\n");
}

// Reads the n bytes that follow the "Len" line as they stand, then skips the
// rest of their last line.
int ReadTextAreaText(CircuitFileStream& stream, long long length) {
  CircuitDocument& d = *stream.document;
  // Cleared before any check, so a zero length or a failed read leaves an empty text and not the
  // previous one.
  d.textArea.clear();
  if (length < 1) return stream.Error();
  const std::int64_t start = stream.Tell();
  // The length is held against the bytes left in the file before memory is taken for it. With 5000
  // bytes in the file and the text starting at 4800, a Len of 201 is already refused.
  if (!stream.File() || length > stream.FileLength() - start) return status::kBadFormat;
  std::string text(static_cast<std::size_t>(length), '\0');
  // The bytes go into a local first, so a short read does not leave half a text in the document.
  if (std::fread(text.data(), 1, text.size(), stream.File()) != text.size()) return status::kBadFormat;
  d.textArea = std::move(text);
  // The rest of the text's last line, and any keys after it, are passed over
  // up to the next section.
  std::string rest;
  stream.ReadLongLine(rest);
  while (stream.NextKeyLine()) {
  }
  return stream.Error();
}

int ReadTextArea(CircuitFileStream& stream) {
  CircuitDocument& d = *stream.document;
  std::string key, value;
  while (stream.NextKey(key, value)) {
    if (key == "FONT") {
      ParseFontValue(value, d.textAreaFont);
    } else if (key == "COMMENT COLOR") {
      d.textAreaCommentColour = ParseColorIndex(value);
    } else if (key == "BACKGROUND COLOR") {
      d.textAreaBackground = ParseColorIndex(value);
    } else if (key == "LEN") {
      // Returns at once, because the following lines are text: read as keys, a line in it that
      // looks like a setting or a header would be taken for one.
      return ReadTextAreaText(stream, TextToLongLong(value));
    }
  }
  return stream.Error();
}

void ReadNodeOffset(CircuitDocument& d, std::string_view value) {
  std::int32_t fields[6];
  // All six numbers are collected before the document is touched, so a line with fewer is ignored
  // as a whole. "7,0,10,12,2,-1" is node 7 on page 0, anchored at 10,12 and moved by 2,-1.
  for (std::int32_t& field : fields) {
    if (value.empty()) return;
    field = TextToInt(NextCommaField(value));
  }
  if (d.nodeLabels.empty()) d.nodeLabels.resize(1);
  NodeLabel label;
  label.node = fields[0];
  label.page = static_cast<std::int16_t>(fields[1]);
  label.anchorX = fields[2];
  label.anchorY = fields[3];
  label.offsetX = fields[4];
  label.offsetY = fields[5];
  // The line carries no label class, so every label read from a file gets this one.
  label.labelClass = kAnalogLabel;
  // Labels count from 1 and entry 0 is a filler. Cutting the list to labelCount + 1 makes the new
  // label land at index labelCount + 1: the first goes to index 1, and the count then becomes 1.
  d.nodeLabels.resize(static_cast<std::size_t>(d.labelCount) + 1);
  d.nodeLabels.push_back(label);
  ++d.labelCount;
}

}  // namespace

int TransferCircuitSection(CircuitFileStream& stream) {
  return TransferTypedSection(stream, CircuitKeys(*stream.document, *stream.view, stream.Version(), stream.Reading()));
}

int TransferFontAndColorSection(CircuitFileStream& stream) {
  std::vector<TypedKey> keys = FontAndColorKeys(*stream.document);
  if (!stream.Reading()) {
    stream.WriteTypedKeys(keys);
    // Written with a fixed value; the key table has no row for it, so no field takes it when the
    // file is read back.
    return stream.WriteKeyOnOff("ScaleColor", true);
  }
  return TransferTypedSection(stream, keys);
}

// The placements are split between two owners: those of the circuit window's modes belong to the
// view, those of the analysis and probe windows to the document's analysis settings.
int TransferWindowPlacementSection(CircuitFileStream& stream) {
  CircuitViewState& v = *stream.view;
  AnalysisWindowSettings& w = stream.document->analysis.window;
  const std::vector<TypedKey> keys = {
      {"Circuit", kKeyPlacement, &v.framePlacement},   {"CircuitA", kKeyPlacement, &v.analysisPlacement},
      {"Analysis", kKeyPlacement, &w.placement},       {"ProbeC", kKeyPlacement, &v.probePlacement},
      {"ProbeA", kKeyPlacement, &w.probePlacement},
  };
  return TransferTypedSection(stream, keys);
}

int TransferSchematicSection(CircuitFileStream& stream) {
  if (stream.Reading()) {
    ReadSchematic(stream);
  } else {
    WriteSchematic(stream);
  }
  // Neither function returns a result; a failure on the way is kept by the stream and picked up
  // here.
  return stream.Error();
}

// The two directions differ in extent: a read takes the one section the stream stands in, while a
// write puts out the sections of all pages in index order.
int TransferPageSection(CircuitFileStream& stream) {
  if (stream.Reading()) return ReadPage(stream);
  for (int index = 0; index < static_cast<int>(stream.document->pages.size()); ++index) WritePage(stream, index);
  return stream.Error();
}

int TransferTextAreaSection(CircuitFileStream& stream) {
  return stream.Reading() ? ReadTextArea(stream) : WriteTextArea(stream);
}

int TransferPrinterSection(CircuitFileStream& stream) {
  CircuitDocument& d = *stream.document;
  std::vector<TypedKey> keys;
  static const char* const kNames[] = {"T.AutoTile", "T.BlackBorder", "A.AutoTile",
                                       "A.BlackBorder", "D.AutoTile", "D.BlackBorder"};
  // The names lie in pairs, so kind 1 takes entries 2 and 3, "A.AutoTile" and "A.BlackBorder".
  for (std::size_t kind = 0; kind < 3; ++kind) {
    keys.push_back({kNames[2 * kind], kKeyYesNo, &d.printAutoTile[kind]});
    keys.push_back({kNames[2 * kind + 1], kKeyYesNo, &d.printBlackBorder[kind]});
  }
  return TransferTypedSection(stream, keys);
}

int TransferNodeOffsetsSection(CircuitFileStream& stream) {
  CircuitDocument& d = *stream.document;
  if (!stream.Reading()) {
    // Starts at 1 to pass over the filler entry, and is bounded by both the count and the list in
    // case they disagree.
    for (int i = 1; i <= d.labelCount && static_cast<std::size_t>(i) < d.nodeLabels.size(); ++i) {
      const NodeLabel& label = d.nodeLabels[static_cast<std::size_t>(i)];
      // A label that was not moved needs no line, so after loading the list holds just the moved
      // ones.
      if (label.offsetX == 0 && label.offsetY == 0) continue;
      stream.WriteKeyText("Offset", FormatText("%d,%d,%d,%d,%d,%d", label.node, label.page, label.anchorX,
                                                label.anchorY, label.offsetX, label.offsetY));
    }
    return stream.Error();
  }
  // List and count are reset together, because ReadNodeOffset places each label by the count.
  d.nodeLabels.clear();
  d.labelCount = 0;
  std::string key, value;
  while (stream.NextKey(key, value)) {
    if (key == "OFFSET") ReadNodeOffset(d, value);
  }
  return stream.Error();
}
