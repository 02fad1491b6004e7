/*
 * Edits the ten item colours and the patch scheme of a 3D plot on working copies. OnInitDialog
 * reads them from the view, or from the preferences when the view is null, and hands the colours
 * to the grid through items_; OnOK stores the working values and OnCancel the opening ones. Until
 * the dialog is created there are no values read, so both then do nothing.
 */
#include "plots/qt/plot3d_color_page.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QListWidget>
#include <QRadioButton>

#include "platform/control_id.h"
#include "plots/plot3d_view.h"
#include "shell/document_view.h"
#include "shell/qt/defaults_sheet.h"

namespace {

// The schemes by index, and the order their buttons stand in.
const char* const kSchemeNames[] = {QT_TRANSLATE_NOOP("CG3DColorPage", "Clear"),
                                    QT_TRANSLATE_NOOP("CG3DColorPage", "Spectrum"),
                                    QT_TRANSLATE_NOOP("CG3DColorPage", "Gray"),
                                    QT_TRANSLATE_NOOP("CG3DColorPage", "Blue"),
                                    QT_TRANSLATE_NOOP("CG3DColorPage", "Red"),
                                    QT_TRANSLATE_NOOP("CG3DColorPage", "Green")};
// The entries are scheme numbers that index kSchemeNames and become button ids; their position
// here decides only the place on the page.
constexpr int kSchemeOrder[] = {kSchemeNone, kSchemeSpectrum, kSchemeGrey, kSchemeRed, kSchemeGreen, kSchemeBlue};

}  // namespace

CG3DColorPage::CG3DColorPage(Plot3dView* view, std::function<void()> noPatchColour)
    : CPropertyPage2(kTemplateId, tr("Color")), view_(view), noPatchColour_(std::move(noPatchColour)),
      list_(WithControlId(new QListWidget, kListId)), grid_(kFirstCellId, 0, false) {
  auto* layout = new QGridLayout(this);
  auto* objects = new QGroupBox(tr("Object"));
  (new QGridLayout(objects))->addWidget(list_, 0, 0);
  layout->addWidget(objects, 0, 0);
  auto* colours = new QGroupBox(tr("Color"));
  (new QGridLayout(colours))->addWidget(&grid_, 0, 0);
  layout->addWidget(colours, 0, 1);
  auto* patch = new QGroupBox(tr("Patch Color"));
  auto* patchLayout = new QGridLayout(patch);
  int row = 0;
  for (const int scheme : kSchemeOrder) {
    auto* radio = WithControlId(new QRadioButton(tr(kSchemeNames[scheme])), kFirstSchemeId + scheme);
    patchLayout->addWidget(radio, row / 3, row % 3);
    schemes_.addButton(radio, scheme);
    ++row;
  }
  layout->addWidget(patch, 1, 0, 1, 2);
  layout->setRowStretch(2, 1);
  // idClicked comes from the user's clicks, not from setChecked, so showing the saved scheme in
  // OnInitDialog neither marks the page modified nor runs noPatchColour_.
  connect(&schemes_, &QButtonGroup::idClicked, this, [this](int scheme) {
    if (scheme == kSchemeNone && noPatchColour_) noPatchColour_();
    SetModified(true);
  });
  connect(list_, &QListWidget::currentRowChanged, this, [this] { grid_.RefreshSelection(); });
}

void CG3DColorPage::OnInitDialog() {
  CPropertyPage2::OnInitDialog();
  savedScheme_ = ReadPlot3dScheme(view_);
  // A saved scheme without a button leaves the group with none checked; OnOK then sees checkedId
  // -1 and stores no scheme.
  if (QAbstractButton* button = schemes_.button(savedScheme_)) button->setChecked(true);
  // items_ was built over the data of colours_, so the grid works on this copy; opening_ stays
  // untouched for Cancel.
  colours_ = opening_ = ReadPlot3dColours(view_);
  std::vector<QString> names;
  for (const Plot3dColourItem& item : kPlot3dColourItems) names.push_back(tr(item.name));
  grid_.Attach(list_, names, &items_, 0);
  grid_.cellClicked = [this](int) { SetModified(true); };
}

// False until the page is created, because the buttons do not show the saved scheme before that.
bool CG3DColorPage::NoPatchColour() const { return created && schemes_.checkedId() == kSchemeNone; }

void CG3DColorPage::StoreColors(const Plot3dColours& colours) { StorePlot3dColours(view_, colours); }

void CG3DColorPage::OnOK() {
  if (!created) return;
  if (schemes_.checkedId() >= 0) StorePlot3dScheme(view_, schemes_.checkedId());
  StoreColors(colours_);
}

void CG3DColorPage::OnCancel() {
  if (!created) return;
  // Stored even if nothing differs, which also takes back what an earlier Apply wrote.
  StoreColors(opening_);
  StorePlot3dScheme(view_, savedScheme_);
}

// Over the list, the prompt of the selected item.
int CG3DColorPage::GetHelpControlId(const QWidget* window) const {
  // The viewport is a child widget of its own that covers the list's items, so both windows have
  // to be recognised. Without a current row (-1) the id is 0.
  if (window != list_ && window != list_->viewport()) return CPropertyPage2::GetHelpControlId(window);
  const int row = list_->currentRow();
  return row >= 0 && row < static_cast<int>(kPlot3dColourCount) ? kPlot3dColourItems[static_cast<std::size_t>(row)].prompt
                                                                 : 0;
}

void RegisterPlot3dColorDefaults() {
  RegisterDefaultsColorPage(kPlot3dView, [] { return std::make_unique<CG3DColorPage>(nullptr); });
}
