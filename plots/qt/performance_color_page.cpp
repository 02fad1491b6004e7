#include "plots/qt/performance_color_page.h"

#include <algorithm>

#include "plots/performance_look.h"
#include "plots/plot_display.h"
#include "plots/qt/performance_plot_sheet.h"
#include "plots/qt/performance_window.h"

namespace {

// The plots as the records whose names and curve styles the table lists.
std::vector<PlotGroup> StyleRecords(const std::vector<PerformancePlot>& plots) {
  std::vector<PlotGroup> records(plots.size());
  for (std::size_t i = 0; i < plots.size(); ++i) {
    records[i].yText = plots[i].row.text;
    records[i].style = plots[i].Style();
  }
  return records;
}

}  // namespace

// The base keeps a pointer to the context, which it reads only once the
// page is shown.
CPMColorPage::CPMColorPage(CPMPropSheet& sheet, PerformanceWindow& window, int selected)
    : CG2DColorPage(&context_, kPerformanceView),
      sheet_(sheet),
      window_(window),
      context_{window.View(), window.Display().state, {}, false, false, false},
      look_(PerformanceLookOf(window.View().settings)) {
  context_.records.opening = StyleRecords(sheet.saved);
  context_.records.working = StyleRecords(sheet.working);
  context_.records.selected = std::clamp(selected, 0, std::max(0, static_cast<int>(sheet.working.size()) - 1));
}

PlotColorOwner CPMColorPage::Owner() {
  PlotColorOwner owner = CG2DColorPage::Owner();
  owner.look = &look_;
  owner.view = &written_;
  return owner;
}

void CPMColorPage::StylesChanged() {
  const PlotColorTable& table = *Table();
  for (std::size_t i = 0; i < sheet_.working.size(); ++i) {
    const int entry = table.FixedCount() + static_cast<int>(i);
    if (entry < table.Count()) sheet_.working[i].SetStyle(table.Element(entry).style);
  }
}

void CPMColorPage::OnSetActive() {
  if (created) {
    context_.records.working = StyleRecords(sheet_.working);
    context_.records.selected = std::min(context_.records.selected, static_cast<int>(sheet_.working.size()) - 1);
    FollowWorkingRecords();
  }
  CG2DColorPage::OnSetActive();
}

void CPMColorPage::StoreLook() {
  PerformancePlotWindow& settings = window_.View().settings;
  StorePerformanceLook(look_, settings);
  settings.gridWeight = context_.state.gridWidth;
  settings.gridPattern = static_cast<std::uint8_t>(context_.state.gridPattern);
  ApplyPerformanceLook(settings, window_.Display());
}

// The Plot page, first of the sheet, has given the view the working plots
// with the styles chosen here.
void CPMColorPage::OnOK() {
  if (!created) return;
  CG2DColorPage::OnOK();
  StoreLook();
}

void CPMColorPage::OnCancel() {
  if (!created) return;
  CG2DColorPage::OnCancel();
  StoreLook();
}
