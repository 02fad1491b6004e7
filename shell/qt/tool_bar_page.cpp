/*
 * Lets the user choose which buttons a tool bar shows. CButtonListPage edits the working list held
 * by edit_: selecting a group fills the button list with its entries, and selecting a button loads
 * the Show Button box, which writes back to that entry. CToolBarPage adds the Top or Left position
 * and ties the page to a frame's tool bar or to a default set. A list must be attached before
 * OnInitDialog, since the page stays empty without one.
 */
#include "shell/qt/tool_bar_page.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/control_id.h"
#include "platform/status_bar.h"
#include "platform/tool_glyphs.h"
#include "platform/translated_text.h"
#include "shell/qt/document_frame.h"
#include "shell/qt/window_tool_bar.h"

namespace {

constexpr int kItemWidth = 27;
constexpr int kItemHeight = 26;

QListWidget* MakeList(int id) {
  auto* list = WithControlId(new QListWidget, id);
  // Qt sends itemEntered without a pressed mouse button only while tracking is on, and the button
  // list uses that signal for its prompts.
  list->setMouseTracking(true);
  return list;
}

// An entry of list 110: its button picture centred; the selected one framed
// in black one pixel inside its cell, the others in the window colour.
class ButtonItemDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const QRect cell = option.rect;
    painter->fillRect(cell, option.palette.color(QPalette::Base));
    const QPixmap picture = index.data(Qt::DecorationRole).value<QPixmap>();
    // Half the picture's size is taken off the cell's centre, so pictures of different sizes are
    // all centred.
    painter->drawPixmap(cell.center().x() - picture.width() / 2, cell.center().y() - picture.height() / 2, picture);
    const bool selected = (option.state & QStyle::State_Selected) != 0;
    painter->setPen(selected ? Qt::black : option.palette.color(QPalette::Base));
    // In a 27 by 26 cell at 0 the outline covers 1 to 25 across and 1 to 24 down, leaving one free
    // pixel on each side.
    painter->drawRect(cell.adjusted(1, 1, -2, -2));
  }
  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return {kItemWidth, kItemHeight}; }
};

QGroupBox* Framed(const char* title, QWidget* inside) {
  auto* box = new QGroupBox(WindowText(title));
  auto* layout = new QVBoxLayout(box);
  layout->addWidget(inside);
  return box;
}

}  // namespace

CButtonListPage::CButtonListPage(int templateId, const QString& caption)
    : CPropertyPage2(templateId, caption),
      groups_(MakeList(kGroupListId)),
      buttons_(MakeList(kButtonListId)),
      showButton_(WithControlId(new QCheckBox(tr("Show Button")), kShowButtonId)),
      controls_(new QVBoxLayout) {
  buttons_->setViewMode(QListView::IconMode);
  buttons_->setFlow(QListView::TopToBottom);
  buttons_->setWrapping(true);
  buttons_->setGridSize(QSize(kItemWidth, kItemHeight));
  buttons_->setItemDelegate(new ButtonItemDelegate(buttons_));
  buttons_->setMovement(QListView::Static);
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(Framed(QT_TRANSLATE_NOOP("Quarvel", "Bar"), groups_), 1);
  auto* right = new QVBoxLayout;
  right->addWidget(Framed(QT_TRANSLATE_NOOP("Quarvel", "Buttons"), buttons_), 1);
  right->addWidget(showButton_);
  auto* row = new QHBoxLayout;
  const std::pair<int, const char*> commands[] = {
      {kAllOnId, QT_TRANSLATE_NOOP("Quarvel", "All On")},
      {kDefaultId, QT_TRANSLATE_NOOP("Quarvel", "&Default")},
      {kAllOffId, QT_TRANSLATE_NOOP("Quarvel", "All Off")}};
  for (const auto& [id, text] : commands) {
    auto* button = WithControlId(new QPushButton(WindowText(text)), id);
    row->addWidget(button);
    // The init capture gives each button its own copy of its id; capturing a structured binding by
    // plain name is not allowed before C++20.
    connect(button, &QPushButton::clicked, this, [this, id = id] {
      if (!edit_) return;
      if (id == kAllOnId) AllOn();
      if (id == kDefaultId) SetDefaults();
      if (id == kAllOffId) AllOff();
    });
  }
  right->addLayout(row);
  right->addLayout(controls_);
  layout->addLayout(right, 2);
  connect(groups_, &QListWidget::currentRowChanged, this, [this] { OnGroupSelected(); });
  connect(buttons_, &QListWidget::currentRowChanged, this, [this] { OnButtonSelected(); });
  // clicked comes only from the user, not from setChecked. OnButtonSelected can therefore load the
  // box without writing to the list or marking the page modified.
  connect(showButton_, &QCheckBox::clicked, this, [this](bool on) {
    const int entry = SelectedEntry();
    if (entry < 0) return;
    edit_->Working()[static_cast<std::size_t>(entry)].shown = on ? 1 : 0;
    SetModified(true);
  });
  connect(buttons_, &QListWidget::itemEntered, this, [this] { ShowControlPrompt(buttons_); });
}

// Replaces an edit attached earlier.
void CButtonListPage::Attach(std::vector<ToolBarButton>& list, int windowType) { edit_.emplace(list, windowType); }

void CButtonListPage::OnInitDialog() {
  CPropertyPage2::OnInitDialog();
  if (!edit_) return;
  // Clearing, adding and selecting rows would each call OnGroupSelected through the signal. The
  // signals stay blocked to the end of this method, and the one call below fills the button list.
  const QSignalBlocker quiet(groups_);
  groups_->clear();
  for (const int group : GroupsOfList(edit_->Working())) {
    auto* item = new QListWidgetItem(QString::fromUtf8(ButtonGroupName(group).data(), int(ButtonGroupName(group).size())));
    item->setData(Qt::UserRole, group);
    groups_->addItem(item);
  }
  // What is remembered is a row, not a group number. Row 6 kept from a longer list becomes 3 in a
  // list of four groups, and -1 becomes 0. The inner max keeps the upper limit at 0 for an empty
  // list, as std::clamp needs limits in order.
  groups_->setCurrentRow(std::clamp(LastSelectedButtonGroup, 0, std::max(0, groups_->count() - 1)));
  OnGroupSelected();
}

int CButtonListPage::SelectedGroup() const {
  const QListWidgetItem* item = groups_->currentItem();
  return item ? item->data(Qt::UserRole).toInt() : -1;
}

void CButtonListPage::SelectGroup(int group) {
  for (int row = 0; row < groups_->count(); ++row)
    if (groups_->item(row)->data(Qt::UserRole).toInt() == group) groups_->setCurrentRow(row);
}

// Returns an index into the working list, not a row: if a group holds entries 7, 9 and 12, its
// second row gives 9. It is -1 when nothing is selected, and callers must test for that before
// indexing.
int CButtonListPage::SelectedEntry() const {
  const QListWidgetItem* item = buttons_->currentItem();
  return item ? item->data(Qt::UserRole).toInt() : -1;
}

void CButtonListPage::SelectEntry(int entry) {
  for (int row = 0; row < buttons_->count(); ++row)
    if (buttons_->item(row)->data(Qt::UserRole).toInt() == entry) buttons_->setCurrentRow(row);
}

QImage CButtonListPage::EntryGlyph(const ToolBarButton& entry) const { return ButtonGlyphImage(entry.row); }

// Each item finds its entry through the stored index, so the working list must keep its order
// while the items exist.
void CButtonListPage::RefreshButtonImages() {
  for (int row = 0; row < buttons_->count(); ++row) {
    QListWidgetItem* item = buttons_->item(row);
    const ToolBarButton& entry = edit_->Working()[static_cast<std::size_t>(item->data(Qt::UserRole).toInt())];
    item->setData(Qt::DecorationRole, QPixmap::fromImage(ComposeButtonImage(EntryGlyph(entry))));
  }
}

void CButtonListPage::OnGroupSelected() {
  {
    // The inner block ends the blocking before OnButtonSelected runs, so the box is updated once,
    // after the list is complete, and later clicks are heard again.
    const QSignalBlocker quiet(buttons_);
    buttons_->clear();
    for (const int entry : EntriesOfGroup(edit_->Working(), SelectedGroup())) {
      auto* item = new QListWidgetItem;
      item->setData(Qt::UserRole, entry);
      item->setSizeHint(QSize(kItemWidth, kItemHeight));
      buttons_->addItem(item);
    }
    RefreshButtonImages();
    buttons_->setCurrentRow(0);
  }
  OnButtonSelected();
}

// With no button selected, as in an empty group, the box is cleared.
void CButtonListPage::OnButtonSelected() {
  const int entry = SelectedEntry();
  showButton_->setChecked(entry >= 0 && edit_->Working()[static_cast<std::size_t>(entry)].shown != 0);
}

// Common end of the three commands that change the whole list: the box is reloaded because the
// selected entry may have changed with the rest.
void CButtonListPage::ListChanged() {
  OnButtonSelected();
  SetModified(true);
}

void CButtonListPage::AllOn() {
  edit_->AllOn();
  ListChanged();
}

void CButtonListPage::SetDefaults() {
  edit_->Defaults();
  ListChanged();
}

void CButtonListPage::AllOff() {
  edit_->AllOff();
  ListChanged();
}

void CButtonListPage::OnOK() {
  // A page without a list or never created has nothing to commit, and its row would overwrite the
  // remembered one.
  if (!edit_ || !created) return;
  LastSelectedButtonGroup = groups_->currentRow();
  edit_->Ok();
}

void CButtonListPage::OnCancel() {
  if (edit_ && created) edit_->Cancel();
}

void CButtonListPage::ShowControlPrompt(const QWidget* window) {
  CStatusBar2* bar = PromptBar();
  if (bar == nullptr || !bar->IsVisible()) return;
  // Mouse events in a Qt list arrive at its viewport, so both the list and its viewport count as
  // the control.
  if (window == groups_ || window == groups_->viewport()) return bar->SetText(tr("Groups"));
  if (window == buttons_ || window == buttons_->viewport()) {
    const int entry = SelectedEntry();
    bar->ShowPrompt(entry >= 0 ? edit_->Working()[static_cast<std::size_t>(entry)].command : 0);
    return;
  }
  CPropertyPage2::ShowControlPrompt(window);
}

CToolBarPage::CToolBarPage(CMDIFrame& frame)
    : CButtonListPage(kTemplateId, tr("Tool Bar")), frame_(&frame), frameTop_(frame.ToolBar().IsTop() ? 1 : 0) {
  positionTop_ = &frameTop_;
  Attach(frame.ToolBarButtons(), frame.View()->Type());
  BuildSideControls();
}

CToolBarPage::CToolBarPage() : CButtonListPage(kTemplateId, tr("Tool Bar")) { BuildSideControls(); }

void CToolBarPage::AttachDefaultSet(int windowType) {
  DefaultButtonSet* set = GetDefaultButtonSet(windowType);
  // For a window type without a default set nothing is attached, and the page stays empty and
  // ignores OK and Cancel.
  if (set == nullptr) return;
  Attach(set->entries, windowType);
  positionTop_ = &set->positionTop;
}

void CToolBarPage::BuildSideControls() {
  top_ = WithControlId(new QRadioButton(tr("Top")), kTopId);
  left_ = WithControlId(new QRadioButton(tr("Left")), kLeftId);
  auto* row = new QHBoxLayout;
  row->addWidget(top_);
  row->addWidget(left_);
  Controls().addLayout(row);
  // Both buttons end up under the same parent, which makes Qt treat them as exclusive. As clicked
  // is used, setting the opening position does not mark the page modified.
  for (QRadioButton* radio : {top_, left_}) connect(radio, &QRadioButton::clicked, this, [this] { SetModified(true); });
}

void CToolBarPage::OnInitDialog() {
  // Kept for OnCancel, which puts this value back.
  if (positionTop_) openingTop_ = *positionTop_;
  (openingTop_ == 1 ? top_ : left_)->setChecked(true);
  CButtonListPage::OnInitDialog();
}

void CToolBarPage::OnButtonSelected() {
  CButtonListPage::OnButtonSelected();
  CStatusBar2* bar = PromptBar();
  const int entry = SelectedEntry();
  if (bar && bar->IsVisible() && entry >= 0) bar->ShowPrompt(edit_->Working()[static_cast<std::size_t>(entry)].command);
}

void CToolBarPage::OnOK() {
  if (!edit_ || !created) return;
  // The list is committed and the position stored before the rebuild, which reads frameTop_. On a
  // default set frame_ is null, so only the set changes.
  CButtonListPage::OnOK();
  if (positionTop_) *positionTop_ = top_->isChecked() ? 1 : 0;
  if (frame_) frame_->RebuildToolBar(frameTop_ != 0);
}

void CToolBarPage::OnCancel() {
  if (!edit_ || !created) return;
  CButtonListPage::OnCancel();
  // Restored before the rebuild, so the frame gets its tool bar back at the position it had when
  // the page opened.
  if (positionTop_) *positionTop_ = openingTop_;
  if (frame_) frame_->RebuildToolBar(frameTop_ != 0);
}
