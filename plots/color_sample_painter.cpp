/*
 * Paints the sample of one colour table entry. PaintColorSample clips to the area, fills it with
 * the window background and then chooses the drawing by entry: waveforms and the entry for all
 * plots are tested first, the others go through the switch. The helpers select their own pens,
 * brushes and fonts and do not put them back; the Save and Restore around the whole do that.
 */
#include "plots/color_sample_painter.h"

#include "plots/plot_color_elements.h"
#include "plots/plot_view_state.h"
#include "shell/draw_context.h"

namespace {

constexpr int kInset = 10;
constexpr int kLabelMarkSize = 9;

Rect Inset(const Rect& area, int by) { return {area.left + by, area.top + by, area.right - by, area.bottom - by}; }

void MiddleLine(DrawContext& dc, const Rect& area, const DrawPen& pen) {
  dc.SelectPen(pen);
  const int y = (area.top + area.bottom) / 2;
  dc.MoveTo(area.left + kInset, y);
  dc.LineTo(area.right - kInset, y);
}

void Text(DrawContext& dc, const Rect& area, const FontSpec& font, int colour, const char* text) {
  dc.SelectFont(font);
  dc.SetTextColor(colour);
  dc.DrawText(text, area, kTextCentre | kTextVerticalCentre);
}

// "100Meg" in a box of the line colour; a label's point mark at the centre.
void LabelSample(DrawContext& dc, const Rect& area, const PlotColorElement& e, bool pointMark) {
  const int cx = (area.left + area.right) / 2, cy = (area.top + area.bottom) / 2;
  if (pointMark) {
    dc.SelectPen(SlotPen(e.style.textColor));
    dc.SelectBrush(NullBrush());
    // Half of 9 is 4 in whole numbers, so the added 1 makes the mark run from cx - 4 to cx + 5,
    // nine wide.
    dc.Ellipse({cx - kLabelMarkSize / 2, cy - kLabelMarkSize / 2, cx + kLabelMarkSize / 2 + 1, cy + kLabelMarkSize / 2 + 1});
  }
  // The font has to be selected before TextWidth measures with it; a text 40 wide gives a half
  // width of 24, so 4 to spare on each side.
  dc.SelectFont(e.font);
  const int half = dc.TextWidth("100Meg") / 2 + 4;
  const Rect box{cx - half, area.top + kInset, cx + half, area.bottom - kInset};
  dc.SelectPen(SlotPen(e.style.lineColor));
  dc.SelectBrush(NullBrush());
  dc.Rectangle(box);
  Text(dc, box, e.font, e.style.textColor, "100Meg");
}

}  // namespace

void PaintColorSample(DrawContext& dc, const Rect& area, const PlotColorTable& table, int entry) {
  dc.Save();
  dc.ClipToRect(area);
  dc.FillRect(area, SlotBrush(table.Element(kWindowBackgroundEntry).style.textColor));
  dc.SetTransparentText(true);
  const PlotColorElement& e = table.Element(entry);
  const int colour = e.style.textColor;
  if (table.IsWaveform(entry) || entry == table.PlotAllIndex()) {
    const CurveStyle shown = table.ShownStyle(entry);
    MiddleLine(dc, area, SlotPen(shown.lineColor, std::max(shown.lineWidth, 1), PenStyleOfPattern(shown.linePattern)));
    const PlotColorElement& general = table.Element(kGeneralTextEntry);
    // The name takes the upper half only, so that it stands above the line at mid height.
    Text(dc, {area.left, area.top, area.right, (area.top + area.bottom) / 2}, general.font, shown.textColor, "V(1)");
  } else {
    switch (entry) {
      case kDataPointLabelsEntry:
      case kTrackerEntry: LabelSample(dc, area, e, entry == kDataPointLabelsEntry); break;
      case kGridEntry: {
        const CurveStyle grid = table.ShownStyle(entry);
        MiddleLine(dc, area, SlotPen(colour, std::max(grid.lineWidth, 1), PenStyleOfPattern(grid.linePattern)));
        break;
      }
      case kGeneralTextEntry: Text(dc, area, e.font, colour, "Text"); break;
      case kInitialObjectEntry:
        Text(dc, area, e.font, colour, "Text");
        // Moving the top down by 10 lowers the middle by 5: in an area from 0 to 40 the line runs
        // at 25, below the text's centre.
        MiddleLine(dc, {area.left, area.top + kInset, area.right, area.bottom}, SlotPen(colour));
        break;
      case kSelectBoxEntry:
        dc.SelectPen(SlotPen(colour));
        dc.SelectBrush(NullBrush());
        dc.Rectangle(Inset(area, kInset));
        break;
      case kGraphBackgroundEntry:
      case kWindowBackgroundEntry: dc.FillRect(Inset(area, kInset), SlotBrush(colour)); break;
      default: MiddleLine(dc, area, SlotPen(colour)); break;
    }
  }
  dc.Restore();
}
