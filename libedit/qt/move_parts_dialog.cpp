/*
 * Moves parts from one group of the current library to a group picked in a tree of the loaded
 * libraries. The left list is filled once from the editor's selection, and the right tree is
 * rebuilt whenever a group is added. Each list row carries its entry pointer and each tree item
 * its file index and group id, so a move needs no lookup by name. The component editor does the
 * real work; the dialog updates its own rows afterwards and remembers whether it changed anything.
 */
#include "libedit/qt/move_parts_dialog.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "circuit/library_helpers.h"
#include "libedit/component_editor.h"
#include "libedit/component_tree.h"
#include "libedit/qt/add_group_dialog.h"
#include "platform/dialog_base.h"

namespace {

constexpr int kTemplate = 206;
constexpr int kList = 1326;
constexpr int kTree = 1325;
constexpr int kMove = 12619;
constexpr int kAddGroup = 12621;
constexpr int kClose = 8;
// The same role holds two kinds of data: an entry pointer in the rows of the list, and a file
// index with a group id in the items of the tree.
constexpr int kGroupRole = Qt::UserRole;

RememberedPosition position;
// The group the last parts went to, kept between uses.
int16_t lastDestination = 0;

class MovePartsDialog : public CDialog2 {
 public:
  MovePartsDialog(QWidget* parent, ComponentEditor& editor) : CDialog2(kTemplate, &position, parent), editor_(editor) {
    setWindowTitle("Move Parts");
    auto* layout = new QHBoxLayout(this);
    auto* from = new QVBoxLayout;
    from->addWidget(new QLabel("From:", this));
    list_ = new QTreeWidget(this);
    list_->setProperty("qvId", kList);
    list_->setColumnCount(2);
    list_->setHeaderLabels({"Name", "Memo"});
    list_->setRootIsDecorated(false);
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    from->addWidget(list_);
    layout->addLayout(from);
    auto* to = new QVBoxLayout;
    to->addWidget(new QLabel("To:", this));
    tree_ = new QTreeWidget(this);
    tree_->setProperty("qvId", kTree);
    tree_->setHeaderHidden(true);
    to->addWidget(tree_);
    layout->addLayout(to);
    auto* buttons = new QVBoxLayout;
    move_ = MakeButton(kMove, "Move");
    buttons->addWidget(move_);
    buttons->addWidget(MakeButton(kAddGroup, "Add Group"));
    buttons->addWidget(MakeButton(kClose, "Close"));
    buttons->addStretch();
    layout->addLayout(buttons);
    FillList();
    FillTree();
    // Connected only after both fills, so that filling does not call UpdateMove for every
    // selection it makes; the call below sets the first state.
    connect(list_, &QTreeWidget::itemSelectionChanged, this, [this] { UpdateMove(); });
    connect(tree_, &QTreeWidget::itemSelectionChanged, this, [this] { UpdateMove(); });
    UpdateMove();
  }
  bool Moved() const { return moved_; }

 protected:
  void OnCommand(int id) override {
    if (id == kMove) return Move();
    if (id == kAddGroup) return AddGroup();
    if (id == kClose) return EndDialog(1);
    CDialog2::OnCommand(id);
  }

 private:
  // A selected part decides the group, and the selected group counts only when no part is
  // selected. Without a file or a group the list stays empty, which also keeps Move disabled.
  void FillList() {
    ComponentEntry* selected = editor_.SelectedEntry();
    ComponentFile* file = editor_.CurrentFile();
    ComponentGroup* group = selected != nullptr ? GetEntryGroup(selected) : editor_.SelectedGroup();
    if (file == nullptr || group == nullptr) return;
    for (ComponentEntry* entry : GroupEntries(*file, group->id)) {
      auto* row = new QTreeWidgetItem(list_, {QString::fromStdString(std::string(entry->name.View())),
                                              QString::fromStdString(std::string(entry->memo.View()))});
      // Stored as void*, so Move has to read it back as void* before casting to ComponentEntry*.
      row->setData(0, kGroupRole, QVariant::fromValue<void*>(entry));
      // With a group selected every row starts selected, with a part selected only that part's
      // row. The row must already be in the list for this to take effect, which its constructor
      // has seen to.
      row->setSelected(selected == nullptr || selected == entry);
    }
  }
  // Adds the children of a group depth first, so nesting in the tree follows nesting in the
  // library. The group itself is not added; the caller has already made its item.
  void AddGroups(QTreeWidgetItem* parent, int file, const ComponentGroup& group) {
    for (const ComponentGroup& child : group.children) {
      auto* item = new QTreeWidgetItem(parent, {QString::fromStdString(std::string(child.name.View()))});
      item->setData(0, kGroupRole, QVariantList{file, child.id});
      if (child.id == lastDestination) tree_->setCurrentItem(item);
      AddGroups(item, file, child);
    }
  }
  void FillTree() {
    tree_->clear();
    for (std::size_t i = 0; i < ComponentFiles.size(); ++i) {
      const ComponentFile& file = ComponentFiles[i];
      // Slots without a path are skipped, but i still counts them. If slot 1 is empty, the library
      // in slot 2 becomes the second root and carries index 2, so the stored index and not the
      // position in the tree identifies the file.
      if (file.path.empty()) continue;
      auto* root = new QTreeWidgetItem(tree_, {QString::fromStdString(std::string(file.root.name.View()))});
      root->setData(0, kGroupRole, QVariantList{static_cast<int>(i), kRootGroupId});
      AddGroups(root, static_cast<int>(i), file.root);
    }
    tree_->expandAll();
    if (tree_->currentItem() != nullptr) tree_->scrollToItem(tree_->currentItem());
  }
  // Without a current item this returns a default GroupRef; the callers test its id or file for a
  // negative value before they use it.
  GroupRef Destination() const {
    QTreeWidgetItem* item = tree_->currentItem();
    if (item == nullptr) return {};
    QVariantList data = item->data(0, kGroupRole).toList();
    return GroupRef{data.value(0).toInt(), static_cast<int16_t>(data.value(1).toInt())};
  }
  void UpdateMove() { move_->setEnabled(!list_->selectedItems().isEmpty() && Destination().id >= 0); }
  // The rows are deleted only after the editor has accepted the move. If it declines, the list,
  // the selection and the remembered destination stay as they were.
  void Move() {
    std::vector<ComponentEntry*> parts;
    for (QTreeWidgetItem* row : list_->selectedItems())
      parts.push_back(static_cast<ComponentEntry*>(row->data(0, kGroupRole).value<void*>()));
    GroupRef destination = Destination();
    if (!editor_.MoveParts(parts, destination)) return;
    moved_ = true;
    lastDestination = destination.id;
    // selectedItems returns a list of its own, so deleting the rows does not disturb the loop over
    // them.
    qDeleteAll(list_->selectedItems());
    UpdateMove();
  }
  // The editor adds a group at its own selection, so that selection is moved to the chosen place
  // for the call and put back afterwards.
  void AddGroup() {
    GroupRef at = Destination();
    if (at.file < 0) return;
    std::string name = AskGroupName(this);
    if (name.empty()) return;
    GroupRef kept = editor_.SelectedGroupRef();
    ComponentEntry* keptEntry = editor_.SelectedEntry();
    editor_.SelectGroupQuietly(at);
    editor_.AddGroup(name);
    // Read before the old selection is restored, while the editor still stands on the group it has
    // just added. FillTree then makes that group the current item, ready as the destination.
    lastDestination = editor_.SelectedGroupRef().id;
    // A selected part is restored through its entry, and the group reference is used only when no
    // part was selected.
    if (keptEntry != nullptr) editor_.SelectEntryQuietly(keptEntry);
    else editor_.SelectGroupQuietly(kept);
    // A new group counts as a change as well, so the dialog answers true even when no part was
    // moved.
    moved_ = true;
    FillTree();
  }

  ComponentEditor& editor_;
  QTreeWidget* list_;
  QTreeWidget* tree_;
  QPushButton* move_;
  bool moved_ = false;
};

}  // namespace

bool RunMovePartsDialog(QWidget* parent, ComponentEditor& editor) {
  MovePartsDialog dialog(parent, editor);
  dialog.DoModal();
  return dialog.Moved();
}
