/*
 * Builds the sheet of default properties from a table with one row per window kind. A hosted row
 * becomes a page that carries a sheet of its own, filled by FillHostedSheet(); the other kind of
 * row becomes a single colour page. Colour pages come from factories, which must be registered
 * before the sheet is built. RunDefaultPropertiesSheet() closes the limits window, runs the sheet
 * and then saves the preferences.
 */
#include "shell/qt/defaults_sheet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "platform/color_font_page.h"
#include "platform/combo_functions.h"
#include "platform/control_id.h"
#include "platform/translated_text.h"
#include "platform/font_page.h"
#include "platform/status_bar.h"
#include "shell/document_view.h"
#include "shell/font_page_rules.h"
#include "shell/limits_window_closer.h"
#include "shell/preference_values.h"
#include "shell/preferences_file.h"
#include "shell/printer_settings.h"
#include "shell/qt/title_block_page.h"
#include "shell/qt/tool_bar_page.h"

namespace {

std::map<int, DefaultsPageFactory>& ColorPageFactories() {
  // Made on first use, so that registering works however early it is called.
  static std::map<int, DefaultsPageFactory> factories;
  return factories;
}

RememberedPosition& Position() {
  // Static because the sheet is given its address, and so that the next sheet finds the same
  // record.
  static RememberedPosition position;
  return position;
}

int& RememberedPage() {
  static int page = 0;
  return page;
}

// The page each hosted sheet showed last, per window kind.
int& RememberedHostedPage(int windowKind) {
  // A kind not seen yet starts at page 0. References into a std::map stay valid when other kinds
  // are added, so each sheet can keep its own.
  static std::map<int, int> pages;
  return pages[windowKind];
}

// The seven pages: caption, window kind, and what the hosted sheet holds
// besides the colour page and the tool-bar page.
struct DefaultsPageRow {
  // Only marked for translation here; WindowText() is applied when the page is made.
  const char* caption;
  int windowKind;
  bool hosted;
  int scaleTemplate;           // 0 without a scale-and-format page
  const char* fontAttribute;   // null without a font page
  bool titleBlock;
};
constexpr DefaultsPageRow kDefaultsPages[] = {
    {QT_TRANSLATE_NOOP("Quarvel", "Circuit"), kCircuitView, true, 0, nullptr, true},
    {QT_TRANSLATE_NOOP("Quarvel", "SPICE File"), kTextView, true, 0, nullptr, false},
    {QT_TRANSLATE_NOOP("Quarvel", "Library"), kLibraryView, false, 0, nullptr, false},
    {QT_TRANSLATE_NOOP("Quarvel", "Analysis Plots"), kPlotView, true, 15687, nullptr, false},
    {QT_TRANSLATE_NOOP("Quarvel", "3D Plots"), kPlot3dView, true, 14590, "3D Font", false},
    {QT_TRANSLATE_NOOP("Quarvel", "Monte Carlo Histograms"), kHistogramView, true, 0, "MC Font", false},
    {QT_TRANSLATE_NOOP("Quarvel", "Performance Plots"), kPerformanceView, true, 15686, nullptr, false},
};

// Null when no factory is registered for the kind: a hosted sheet then goes without a colour page,
// while the main sheet puts a plain one in its place.
std::unique_ptr<CPropertyPage2> MakeColorPage(int windowKind) {
  const auto found = ColorPageFactories().find(windowKind);
  return found != ColorPageFactories().end() ? found->second() : nullptr;
}

// The order of the steps is the order in which pages are added. The 3D Plots row, with a font name
// and template 14590, gives colour, font and format pages, then the tool-bar page if that kind has
// a default button set.
void FillHostedSheet(CDefaultsSheet& sheet, const DefaultsPageRow& row) {
  if (auto color = MakeColorPage(row.windowKind)) sheet.Own(std::move(color));
  if (row.titleBlock) sheet.Own(std::make_unique<CTitleBlockPage>(PrinterSettings().titleBlock));
  if (row.fontAttribute) {
    auto font =
        std::make_unique<CFontPage>(CFontPage::kTemplateId, WindowText(QT_TRANSLATE_NOOP("Quarvel", "Font")), true);
    // A reference, not a copy: the page is given the address of the stored default itself.
    FontSpec& attribute = DefaultAttribute(row.fontAttribute);
    font->SetFont(&attribute, kTrueTypeFacesOnly);
    font->SetColorSlot(attribute.colour);
    sheet.Own(std::move(font));
  }
  if (row.scaleTemplate != 0) {
    auto scale = std::make_unique<CPrefScaleFormatPage>();
    scale->SetTemplate(row.scaleTemplate, row.windowKind);
    sheet.Own(std::move(scale));
  }
  if (GetDefaultButtonSet(row.windowKind) != nullptr) {
    auto toolBar = std::make_unique<CToolBarPage>();
    toolBar->AttachDefaultSet(row.windowKind);
    sheet.Own(std::move(toolBar));
  }
}

}  // namespace

void RegisterDefaultsColorPage(int windowKind, DefaultsPageFactory factory) {
  // A second registration for the same kind replaces the first.
  ColorPageFactories()[windowKind] = std::move(factory);
}

CPrefScaleFormatPage::CPrefScaleFormatPage() : CFormatRecordsPage(0, tr("Format")) {}

// Call once, before the page is initialised: it creates the page's layout, and a widget takes only
// one. The optional controls are made only where the kind has the setting, so a null sameY_ or
// slope_ later means that there is none.
void CPrefScaleFormatPage::SetTemplate(int templateId, int windowKind) {
  this->templateId = templateId;
  windowKind_ = windowKind;
  auto* layout = new QVBoxLayout(this);
  SetRecords(ScaleFormatRecords(windowKind), *layout);
  if (SameYScalesOf(windowKind)) {
    sameY_ = WithControlId(new QCheckBox(tr("Same Y Scales")), kSameYScalesId);
    // clicked and, below, activated come from the user only, so loading the values in
    // OnInitDialog() does not mark the page as modified.
    connect(sameY_, &QCheckBox::clicked, this, [this] { SetModified(true); });
    layout->addWidget(sameY_);
  }
  if (SlopeOf(windowKind)) {
    slope_ = WithControlId(new QComboBox, kSlopeComboId);
    connect(slope_, &QComboBox::activated, this, [this] { SetModified(true); });
    // Named beside its list, which stays as wide as its choices.
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(tr("Slope calculation")));
    row->addWidget(slope_);
    row->addStretch();
    layout->addLayout(row);
  }
  layout->addStretch();
}

void CPrefScaleFormatPage::OnInitDialog() {
  CFormatRecordsPage::OnInitDialog();
  if (sameY_) sameY_->setChecked(*SameYScalesOf(windowKind_) != 0);
  if (slope_) {
    // Filled first, because an index cannot be set in an empty combo.
    FillSlopeCombo(*slope_);
    slope_->setCurrentIndex(*SlopeOf(windowKind_));
  }
}

void CPrefScaleFormatPage::OnOK() {
  // A page that was never opened has not loaded its values; storing its unchecked box would turn
  // Same Y Scales off unasked.
  if (!created) return;
  CFormatRecordsPage::OnOK();
  if (sameY_) *SameYScalesOf(windowKind_) = sameY_->isChecked() ? 1 : 0;
  // With nothing chosen the index is -1, and the stored value stays.
  if (slope_ && slope_->currentIndex() >= 0) *SlopeOf(windowKind_) = slope_->currentIndex();
}

CDefaultsSheet::CDefaultsSheet(int windowKind, QWidget* parent)
    : CPropertySheet2(QString(), nullptr, parent, &RememberedHostedPage(windowKind)) {}

void CDefaultsSheet::Own(std::unique_ptr<CPropertyPage2> page) {
  // The sheet gets a reference and pages_ the ownership. Moving the pointer does not move the
  // page, so the reference stays good.
  AddPage(*page);
  pages_.push_back(std::move(page));
}

CDefaultsHostPage::CDefaultsHostPage(const QString& caption, int windowKind)
    : CPropertyPage2(kTemplateId, caption), windowKind_(windowKind), hosted_(std::make_unique<CDefaultsSheet>(windowKind, nullptr)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  for (const DefaultsPageRow& row : kDefaultsPages)
    if (row.windowKind == windowKind) FillHostedSheet(*hosted_, row);
}

void CDefaultsHostPage::OnInitDialog() {
  hosted_->EmbedInDialog(*this);
  // The layout makes this page the sheet's Qt parent, yet hosted_ still owns it. Members are
  // destroyed before the widget base deletes its children, so the sheet is deleted once.
  layout()->addWidget(hosted_.get());
  CPropertyPage2::OnInitDialog();
}

CPreferencesDefaultSheet::CPreferencesDefaultSheet(QWidget* parent)
    : CPropertySheet2(tr("Default Properties For New Circuits"), &Position(), parent, &RememberedPage()) {
  HideApply();
  for (const DefaultsPageRow& row : kDefaultsPages) {
    std::unique_ptr<CPropertyPage2> page;
    if (row.hosted) {
      page = std::make_unique<CDefaultsHostPage>(WindowText(row.caption), row.windowKind);
    } else {
      page = MakeColorPage(row.windowKind);
      // Every row yields a page, so page numbers match table rows and the remembered page keeps
      // its meaning.
      if (!page) page = std::make_unique<CColorFontPage>();
      page->SetCaption(WindowText(row.caption));
    }
    AddPage(*page);
    pages_.push_back(std::move(page));
  }
}

void CPreferencesDefaultSheet::OnInitDialog() {
  // The sheet shows prompts of its own only when the main window's status bar is visible.
  if (MainStatusBar != nullptr && MainStatusBar->IsVisible()) CreatePromptBar();
  CPropertySheet2::OnInitDialog();
}

void RunDefaultPropertiesSheet(QWidget* parent) {
  CloseAnalysisLimitsWindow();
  {
    // The inner block destroys the sheet and its pages before the preferences are written.
    // DoModal()'s result is not looked at, so saving also follows a cancelled sheet.
    CPreferencesDefaultSheet sheet(parent);
    sheet.DoModal();
  }
  SavePreferences();
}
