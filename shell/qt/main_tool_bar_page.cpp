/*
 * Provides two preference pages, one for the main tool bars with their user buttons and one for
 * the component palettes. Each page takes a snapshot when it is initialized, OK applies the edited
 * state, and Cancel applies the snapshot through the same Apply function. The tool bar page edits
 * names, glyphs and shown flags in working_, so the live buttons change only on Apply. Mouse
 * events in the glyph area go back to the page, which changes the working glyph and repaints.
 */
#include "shell/qt/main_tool_bar_page.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "circuit/component_file.h"
#include "core/message_reporter.h"
#include "platform/control_id.h"
#include "platform/tool_glyphs.h"
#include "shell/qt/main_tool_bars.h"
#include "shell/tool_button_table.h"

namespace {

constexpr int kAreaMargin = 2;

// The button of a main bar that each group 0-5 belongs to.
constexpr int kLastBarGroup = kMainBarCount - 1;

}  // namespace

// The glyph editor: the selected user button's picture stretched over the
// area less two pixels on every side; the mouse edits its pixels.
class GlyphEditorArea : public QWidget {
 public:
  explicit GlyphEditorArea(CMainToolBarPage& page) : page_(page) {
    setMinimumSize(kButtonImageWidth * 6, kButtonImageHeight * 6);
  }
  // Both the painting and EditGlyphAt use this rectangle, so the cell under the mouse is the one
  // drawn there.
  QRect Inner() const { return rect().adjusted(kAreaMargin, kAreaMargin, -kAreaMargin, -kAreaMargin); }

 protected:
  void paintEvent(QPaintEvent*) override {
    const int user = page_.SelectedUserButton();
    if (user < 0) return;
    QPainter painter(this);
    // Shows the working copy, including edits that have not been applied yet.
    const QImage picture = ComposeButtonImage(UserGlyphImage(page_.Working().glyphs[static_cast<std::size_t>(user)]));
    painter.drawImage(Inner(), picture);
  }
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton) page_.EditGlyphAt(event->position().toPoint(), true);
  }
  void mouseMoveEvent(QMouseEvent* event) override {
    // In a move event button() is always NoButton; the buttons held down are in buttons().
    if (event->buttons() & Qt::LeftButton) page_.EditGlyphAt(event->position().toPoint(), false);
  }

 private:
  CMainToolBarPage& page_;
};

namespace {

// Stays null until SetComponentChooser is called. The page enables Browse from it when it is
// constructed, so the chooser has to be set before that.
ComponentChooser componentChooser = nullptr;

}  // namespace

void SetComponentChooser(ComponentChooser chooser) { componentChooser = chooser; }

CMainToolBarPage::CMainToolBarPage(MainToolBars& bars)
    : CButtonListPage(kTemplateId, tr("Main Tool Bar")),
      bars_(bars),
      showBar_(WithControlId(new QCheckBox(tr("Show Tool Bar")), kShowBarId)),
      glyphArea_(WithControlId(new GlyphEditorArea(*this), kGlyphAreaId)),
      name_(WithControlId(new QLineEdit, kNameEditId)),
      browse_(WithControlId(new QPushButton(tr("Browse...")), kBrowseId)) {
  showButton_->setText(tr("Show Buttons"));
  Controls().addWidget(showBar_);
  auto* row = new QHBoxLayout;
  row->addWidget(glyphArea_);
  auto* nameColumn = new QVBoxLayout;
  nameColumn->addWidget(name_);
  nameColumn->addWidget(browse_);
  nameColumn->addStretch();
  row->addLayout(nameColumn);
  Controls().addLayout(row);
  browse_->setEnabled(componentChooser != nullptr);
  connect(browse_, &QPushButton::clicked, this, [this] {
    if (componentChooser == nullptr) return;
    const std::string chosen = componentChooser(this, name_->text().toStdString());
    if (chosen.empty()) return;
    name_->setText(QString::fromStdString(chosen));
    // setText does not emit editingFinished, so it is emitted by hand; the chosen name is then
    // stored by the same handler as a typed one.
    emit name_->editingFinished();
  });
  // Uses clicked, which setChecked does not emit, so showing another group's state does not count
  // as a change by the user.
  connect(showBar_, &QCheckBox::clicked, this, [this](bool on) {
    const int group = SelectedGroup();
    // Groups past the last main bar, and no selection at all, have no shown flag to set.
    if (group < 0 || group > kLastBarGroup) return;
    working_.barsShown[static_cast<std::size_t>(group)] = on;
    SetModified(true);
  });
  connect(name_, &QLineEdit::editingFinished, this, [this] {
    const int user = SelectedUserButton();
    if (user < 0) return;
    working_.names[static_cast<std::size_t>(user)] = name_->text().toStdString();
    SetModified(true);
  });
  Attach(MainButtonList(), -1);
}

void CMainToolBarPage::OnInitDialog() {
  for (int i = 0; i < kMainBarCount; ++i) {
    CMainToolBar& bar = bars_.Bar(i);
    // Takes the bar's real state, which may have changed since the flag was last set.
    bar.shownFlag = !bar.isHidden();
    working_.barsShown[static_cast<std::size_t>(i)] = bar.shownFlag;
  }
  working_.names = UserButtons().names;
  working_.glyphs = UserButtons().glyphs;
  // The snapshot for Cancel. It and working_ are complete before the base class starts, because
  // EntryGlyph and OnButtonSelected read working_.
  saved_ = working_;
  CButtonListPage::OnInitDialog();
}

// Gives the user button's index, or -1 when nothing is selected or the entry is not a user button;
// the callers test for a negative value before indexing names or glyphs.
int CMainToolBarPage::SelectedUserButton() const {
  const int entry = SelectedEntry();
  return entry >= 0 ? UserButtonOfEntry(edit_->Working()[static_cast<std::size_t>(entry)]) : -1;
}

// User buttons are drawn from the working glyphs, so the list shows edits before they are applied;
// other entries keep the base class's picture.
QImage CMainToolBarPage::EntryGlyph(const ToolBarButton& entry) const {
  const int user = UserButtonOfEntry(entry);
  return user >= 0 ? UserGlyphImage(working_.glyphs[static_cast<std::size_t>(user)]) : CButtonListPage::EntryGlyph(entry);
}

void CMainToolBarPage::OnButtonSelected() {
  CButtonListPage::OnButtonSelected();
  const int user = SelectedUserButton();
  // The glyph, name and Browse controls make sense for user buttons only and are hidden for the
  // rest.
  for (QWidget* control : {static_cast<QWidget*>(glyphArea_), static_cast<QWidget*>(name_), static_cast<QWidget*>(browse_)})
    control->setVisible(user >= 0);
  if (user >= 0) name_->setText(QString::fromStdString(working_.names[static_cast<std::size_t>(user)]));
  const int group = SelectedGroup();
  showBar_->setChecked(group >= 0 && group <= kLastBarGroup && working_.barsShown[static_cast<std::size_t>(group)]);
  glyphArea_->update();
}

void CMainToolBarPage::EditGlyphAt(QPoint point, bool press) {
  const int user = SelectedUserButton();
  if (user < 0) return;
  const QRect inner = glyphArea_->Inner();
  const GlyphCell cell = GlyphCellAt(point.x(), point.y(), inner.left(), inner.top(), inner.width(), inner.height());
  ButtonGlyph& glyph = working_.glyphs[static_cast<std::size_t>(user)];
  // A press and a drag go to different editor calls; when the editor returns false, nothing is
  // redrawn and the page is not marked as modified.
  if (!(press ? editor_.Press(glyph, cell) : editor_.Move(glyph, cell))) return;
  RefreshButtonImages();
  glyphArea_->update();
  SetModified(true);
}

void CMainToolBarPage::AllOn() {
  edit_->AllOn(&working_.names);
  working_.barsShown.fill(true);
  ListChanged();
}

// Resets the button list and shows all the main bars; the edited glyphs in working_ are left
// alone.
void CMainToolBarPage::SetDefaults() {
  edit_->Defaults(&working_.names);
  working_.barsShown.fill(true);
  ListChanged();
}

// The names and glyphs are stored first because the icon refresh and the resolving of the
// component buttons come after them, and the shown flags are set before UpdateToolBars is called.
// OnOK passes working_ and OnCancel saved_.
void CMainToolBarPage::Apply(const UserButtonState& state) {
  UserButtons().names = state.names;
  UserButtons().glyphs = state.glyphs;
  bars_.Bar(kGroupComponent).RefreshIcons();
  ResolveUserComponentButtons();
  for (int i = 0; i < kMainBarCount; ++i) bars_.Bar(i).shownFlag = state.barsShown[static_cast<std::size_t>(i)];
  bars_.UpdateToolBars();
}

void CMainToolBarPage::OnOK() {
  // A page that was never created has no edits, and its empty working state must not overwrite the
  // live buttons.
  if (!created) return;
  // Checked before anything is applied: a user button whose name FindComponent does not know stops
  // the OK with the live state untouched.
  const int unknown = FirstUnknownUserButton(edit_->Working(), working_, [](std::string_view name) {
    return FindComponent(name, nullptr, false) != nullptr;
  });
  if (unknown >= 0) {
    // OK may have been pressed with another page in front, so this page is brought forward before
    // the message and the selection.
    if (CPropertySheet2* sheet = Sheet()) {
      const auto& pages = sheet->Rules().Pages();
      sheet->SetActivePage(static_cast<int>(std::find(pages.begin(), pages.end(), this) - pages.begin()));
    }
    ReportMessage("E", kNameNotFound);
    SelectGroup(kGroupComponent);
    for (const int entry : EntriesOfGroup(edit_->Working(), kGroupComponent))
      if (UserButtonOfEntry(edit_->Working()[static_cast<std::size_t>(entry)]) == unknown) SelectEntry(entry);
    // Keeps the sheet open so that the name can be corrected.
    owner->keepOpen = true;
    return;
  }
  CButtonListPage::OnOK();
  Apply(working_);
}

void CMainToolBarPage::OnCancel() {
  if (!created) return;
  CButtonListPage::OnCancel();
  // Puts back the state from OnInitDialog, by the same route as OK.
  Apply(saved_);
}

CPalettePage::CPalettePage(MainToolBars& bars)
    : CPropertyPage2(kTemplateId, tr("Component Palettes")), bars_(bars) {
  auto* grid = new QGridLayout(this);
  for (int n = 1; n <= kPaletteCount; ++n) {
    auto* box = new QGroupBox(tr("Palette %1").arg(n));
    auto* inside = new QHBoxLayout(box);
    inside->addWidget(new QLabel(tr("Name")));
    // The palette number is part of the control id, which is how OnInitDialog and OnOK find the
    // fields again without keeping pointers.
    auto* name = WithControlId(new QLineEdit, kFirstNameId + n - 1);
    inside->addWidget(name);
    auto* shown = WithControlId(new QCheckBox(tr("Show")), kFirstShowId + n - 1);
    inside->addWidget(shown);
    // textEdited reports typing only, so filling the field in OnInitDialog does not mark the page
    // as modified.
    connect(name, &QLineEdit::textEdited, this, [this] { SetModified(true); });
    connect(shown, &QCheckBox::clicked, this, [this] { SetModified(true); });
    // Three boxes to a row: palette 5 goes to row 1, column 1, counted from 0.
    grid->addWidget(box, (n - 1) / 3, (n - 1) % 3);
  }
}

void CPalettePage::OnInitDialog() {
  CPropertyPage2::OnInitDialog();
  for (int n = 1; n <= kPaletteCount; ++n) {
    const CComponentPalette& palette = bars_.Palette(n);
    savedNames_[static_cast<std::size_t>(n - 1)] = ComponentPaletteNames()[static_cast<std::size_t>(n - 1)];
    savedShown_[static_cast<std::size_t>(n - 1)] = palette.shownFlag;
    FindControlAs<QLineEdit>(this, kFirstNameId + n - 1)->setText(QString::fromStdString(savedNames_[static_cast<std::size_t>(n - 1)]));
    auto* shown = FindControlAs<QCheckBox>(this, kFirstShowId + n - 1);
    shown->setChecked(palette.shownFlag);
    // A palette without components cannot be switched on, though its stored flag is still shown.
    shown->setEnabled(palette.HasComponents());
  }
}

void CPalettePage::Apply(const std::array<std::string, 9>& names, const std::array<bool, 9>& shown) {
  for (int n = 1; n <= kPaletteCount; ++n) {
    CComponentPalette& palette = bars_.Palette(n);
    ComponentPaletteNames()[static_cast<std::size_t>(n - 1)] = names[static_cast<std::size_t>(n - 1)];
    palette.setWindowTitle(QString::fromStdString(names[static_cast<std::size_t>(n - 1)]));
    // The flag keeps the user's wish even for an empty palette; only the visibility below also
    // requires components.
    palette.shownFlag = shown[static_cast<std::size_t>(n - 1)];
    palette.setVisible(palette.shownFlag && palette.HasComponents());
  }
}

void CPalettePage::OnOK() {
  if (!created) return;
  // Starts from the current names, so a field left empty keeps the old name and cannot erase it.
  std::array<std::string, 9> names = ComponentPaletteNames();
  std::array<bool, 9> shown{};
  for (int n = 1; n <= kPaletteCount; ++n) {
    const QString typed = FindControlAs<QLineEdit>(this, kFirstNameId + n - 1)->text();
    if (!typed.isEmpty()) names[static_cast<std::size_t>(n - 1)] = typed.toStdString();
    shown[static_cast<std::size_t>(n - 1)] = FindControlAs<QCheckBox>(this, kFirstShowId + n - 1)->isChecked();
  }
  Apply(names, shown);
}

void CPalettePage::OnCancel() {
  // The saved arrays are filled in OnInitDialog; applying them on a page that was never created
  // would blank the names and hide the palettes.
  if (created) Apply(savedNames_, savedShown_);
}
