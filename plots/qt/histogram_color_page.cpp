/*
 * Edits the nine histogram colours through one table that ties each list entry to its help prompt,
 * its preference and its place in the view. Read copies the colours into an array, the grid works
 * on one copy of it through items_, and Write puts either that copy or the saved one back. A null
 * view switches both Read and Write to the preference defaults.
 */
#include "plots/qt/histogram_color_page.h"

#include <QCursor>
#include <QGridLayout>

#include "platform/control_id.h"
#include "plots/histogram_view.h"
#include "shell/document_view.h"
#include "shell/preference_values.h"
#include "shell/qt/defaults_sheet.h"

namespace {

// The objects in list order: name, prompt, the default's preference and the
// view's colour.
struct ColourObject {
  const char* name;
  int prompt;
  const char* preference;
  // Plain function pointers are enough because the lambdas in the table capture nothing.
  int (*get)(const HistogramView&);
  void (*set)(HistogramView&, int);
};

// Entry i is row i of the list and element i of Colours, so a new object also needs a larger
// kObjectCount. The font getters spell out int because a lambda returning another type would not
// convert to the pointer type.
const ColourObject kObjects[CMCColorPage::kObjectCount] = {
    {QT_TRANSLATE_NOOP("Quarvel", "Font Color"), 19178, "MC Font", [](const HistogramView& v) -> int { return v.font.colour; },
     [](HistogramView& v, int c) { v.font.colour = static_cast<std::uint8_t>(c); }},
    {QT_TRANSLATE_NOOP("Quarvel", "Grid Color"), 19179, "MC Grid", [](const HistogramView& v) { return v.colours.grid; },
     [](HistogramView& v, int c) { v.colours.grid = c; }},
    {QT_TRANSLATE_NOOP("Quarvel", "Bar Front Color"), 19180, "MC Bar Front",
     [](const HistogramView& v) { return v.colours.front; }, [](HistogramView& v, int c) { v.colours.front = c; }},
    {QT_TRANSLATE_NOOP("Quarvel", "Bar Top/Side Color"), 19181, "MC Bar Top/Side",
     [](const HistogramView& v) { return v.colours.side; }, [](HistogramView& v, int c) { v.colours.side = c; }},
    {QT_TRANSLATE_NOOP("Quarvel", "Graph Background Color"), 19182, "MC Graph Background",
     [](const HistogramView& v) { return v.colours.background; },
     [](HistogramView& v, int c) { v.colours.background = c; }},
    {QT_TRANSLATE_NOOP("Quarvel", "Window Background Color"), 19156, "MC Window Background",
     [](const HistogramView& v) { return v.colours.windowBackground; },
     [](HistogramView& v, int c) { v.colours.windowBackground = c; }},
    {QT_TRANSLATE_NOOP("Quarvel", "Select Color"), 19113, "MCL Select",
     [](const HistogramView& v) { return v.selectColour; }, [](HistogramView& v, int c) { v.selectColour = c; }},
    {QT_TRANSLATE_NOOP("Quarvel", "Select Box Color"), 19122, "MCL Select Box",
     [](const HistogramView& v) { return v.selectBoxColour; }, [](HistogramView& v, int c) { v.selectBoxColour = c; }},
    {QT_TRANSLATE_NOOP("Quarvel", "Default Object"), 19146, "MCL Default Object",
     [](const HistogramView& v) -> int { return v.objectDefaultFont.colour; },
     [](HistogramView& v, int c) { v.objectDefaultFont.colour = static_cast<std::uint8_t>(c); }},
};

}  // namespace

CMCColorPage::CMCColorPage(HistogramView* view)
    : CPropertyPage2(kTemplateId, tr("Color")), view_(view), list_(WithControlId(new QListWidget, kListId)),
      grid_(kFirstColorButton, 0, false) {}

CMCColorPage::Colours CMCColorPage::Read(const HistogramView* view) {
  Colours colours{};
  for (std::size_t i = 0; i < kObjectCount; ++i)
    colours[i] = view != nullptr ? kObjects[i].get(*view) : DefaultAttributeFont(kObjects[i].preference).colour;
  return colours;
}

void CMCColorPage::Write(HistogramView* view, const Colours& colours) {
  for (std::size_t i = 0; i < kObjectCount; ++i) {
    // The view's setters take the full int, while a default is narrowed to eight bits here.
    if (view != nullptr) kObjects[i].set(*view, colours[i]);
    else DefaultAttribute(kObjects[i].preference).colour = static_cast<std::uint8_t>(colours[i]);
  }
}

void CMCColorPage::OnInitDialog() {
  // Both copies start equal. The assignment fills working_ in place, so the pointer that items_
  // took to its storage stays valid.
  working_ = saved_ = Read(view_);
  auto* layout = new QGridLayout(this);
  layout->addWidget(list_, 0, 0);
  layout->addWidget(&grid_, 0, 1);
  std::vector<QString> names;
  for (const ColourObject& object : kObjects) names.push_back(tr(object.name));
  grid_.Attach(list_, names, &items_, 0);
  grid_.cellClicked = [this](int) { SetModified(true); };
  // Each list row has its own colour, so the marked grid cell has to follow the current row.
  connect(list_, &QListWidget::currentRowChanged, this, [this] { grid_.RefreshSelection(); });
  // Without tracking, Qt reports mouse moves only while a button is held down.
  list_->setMouseTracking(true);
  CPropertyPage2::OnInitDialog();
}

// Over the list, the prompt of the object under the mouse.
int CMCColorPage::GetHelpControlId(const QWidget* window) const {
  if (window != list_ && window != list_->viewport()) return CPropertyPage2::GetHelpControlId(window);
  // itemAt expects viewport coordinates, hence the mapping from the screen position. Over the
  // blank space below the last entry there is no item, the row becomes -1 and the prompt 0.
  const QListWidgetItem* under = list_->itemAt(list_->viewport()->mapFromGlobal(QCursor::pos()));
  const int row = under ? list_->row(under) : -1;
  return row >= 0 && row < static_cast<int>(kObjectCount) ? kObjects[row].prompt : 0;
}

void RegisterHistogramColorDefaults() {
  // The null view makes the page edit the defaults.
  RegisterDefaultsColorPage(kHistogramView, [] { return std::make_unique<CMCColorPage>(nullptr); });
}
