/*
 * Presents the component libraries as a tree of numbered nodes and turns mouse drags on it into
 * drop calls. Refill builds the nodes for files and groups, while the parts of a group are added
 * by fetchMore, either at once for an expanded group or later when the view or IndexOf needs them.
 * A model index carries its node number, from which parent, row and item are found again. The view
 * writes expansion back to the groups, where the next Refill reads it. Node numbers hold only
 * until that Refill.
 */
#include "libedit/qt/component_tree_view.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

namespace {

constexpr quintptr kNoNode = ~quintptr{0};

}  // namespace

// Nodes are addressed by number, not by reference, because the recursion grows nodes_ and may move
// it. Subgroups are added before the group's own parts, so they come first among its children.
void ComponentTreeModel::AddGroup(int file, const ComponentGroup& group, int parent) {
  int node = static_cast<int>(nodes_.size());
  nodes_.push_back(Node{GroupItem(file, group.id), parent, {}, false, 0});
  auto found = counts_[static_cast<std::size_t>(file)].find(group.id);
  nodes_[static_cast<std::size_t>(node)].partCount = found == counts_[static_cast<std::size_t>(file)].end() ? 0 : found->second;
  if (parent < 0) roots_.push_back(node);
  else nodes_[static_cast<std::size_t>(parent)].children.push_back(node);
  for (const ComponentGroup& child : group.children) AddGroup(file, child, node);
  // The row 0 in this index need not be the real one: fetchMore reads only the node number while
  // the reset keeps the insert signals off.
  if (group.expanded) fetchMore(createIndex(0, 0, static_cast<quintptr>(node)));
}

void ComponentTreeModel::Refill() {
  beginResetModel();
  resetting_ = true;
  nodes_.clear();
  roots_.clear();
  counts_.clear();
  // Every file gets an entry, even one skipped below, so that counts_ and ComponentFiles share the
  // same index.
  for (const ComponentFile& file : ComponentFiles) counts_.push_back(CountGroupEntries(file));
  SetAllGroupDepths();
  // Parts are inserted below without signals: the reset covers them.
  for (std::size_t i = 0; i < ComponentFiles.size(); ++i) {
    const ComponentFile& file = ComponentFiles[i];
    if (file.path.empty() || file.root.name.View().empty()) continue;
    AddGroup(static_cast<int>(i), file.root, -1);
  }
  resetting_ = false;
  endResetModel();
}

TreeItemRef ComponentTreeModel::Item(const QModelIndex& index) const {
  int node = NodeOf(index);
  return node < 0 ? TreeItemRef{} : nodes_[static_cast<std::size_t>(node)].item;
}

// Gives -1 for an invalid index, which Qt uses for the invisible root; ChildrenOf answers -1 with
// the top-level nodes.
int ComponentTreeModel::NodeOf(const QModelIndex& index) const {
  if (!index.isValid() || index.internalId() == kNoNode) return -1;
  return static_cast<int>(index.internalId());
}

const std::vector<int>& ComponentTreeModel::ChildrenOf(int node) const {
  return node < 0 ? roots_ : nodes_[static_cast<std::size_t>(node)].children;
}

QModelIndex ComponentTreeModel::index(int row, int column, const QModelIndex& parent) const {
  const std::vector<int>& children = ChildrenOf(NodeOf(parent));
  if (row < 0 || static_cast<std::size_t>(row) >= children.size() || column != 0) return {};
  return createIndex(row, 0, static_cast<quintptr>(children[static_cast<std::size_t>(row)]));
}

// The index of the parent needs its row, which is its position among its own siblings. For a
// top-level parent those siblings are roots_.
QModelIndex ComponentTreeModel::parent(const QModelIndex& child) const {
  int node = NodeOf(child);
  if (node < 0) return {};
  int parent = nodes_[static_cast<std::size_t>(node)].parent;
  if (parent < 0) return {};
  const std::vector<int>& siblings = ChildrenOf(nodes_[static_cast<std::size_t>(parent)].parent);
  int row = static_cast<int>(std::find(siblings.begin(), siblings.end(), parent) - siblings.begin());
  return createIndex(row, 0, static_cast<quintptr>(parent));
}

// Counts only the children inserted so far, so an unexpanded group reports just its subgroups.
int ComponentTreeModel::rowCount(const QModelIndex& parent) const {
  return static_cast<int>(ChildrenOf(NodeOf(parent)).size());
}

QVariant ComponentTreeModel::data(const QModelIndex& index, int role) const {
  int node = NodeOf(index);
  if (node < 0 || role != Qt::DisplayRole) return {};
  const TreeItemRef& item = nodes_[static_cast<std::size_t>(node)].item;
  // A part doesn't hold its file number, so it is taken from the position of its file in
  // ComponentFiles.
  int file = item.IsPart() ? static_cast<int>(FindComponentFile(item.entry) - ComponentFiles.data()) : item.group.file;
  if (file < 0 || static_cast<std::size_t>(file) >= counts_.size()) return {};
  return QString::fromStdString(TreeItemText(item, counts_[static_cast<std::size_t>(file)]));
}

// Parts not yet inserted count too, or the view would offer no way to expand the group. A group
// with no subgroups and 5 waiting parts has rowCount 0 but still reports children.
bool ComponentTreeModel::hasChildren(const QModelIndex& parent) const {
  int node = NodeOf(parent);
  if (node < 0) return !roots_.empty();
  const Node& n = nodes_[static_cast<std::size_t>(node)];
  return !n.children.empty() || (!n.item.IsPart() && n.partCount > 0);
}

bool ComponentTreeModel::canFetchMore(const QModelIndex& parent) const {
  int node = NodeOf(parent);
  if (node < 0) return false;
  const Node& n = nodes_[static_cast<std::size_t>(node)];
  return !n.item.IsPart() && !n.partsInserted && n.partCount > 0;
}

// Runs once per group, since the flag is set even when no parts turn up. The item is copied first
// because adding nodes may move nodes_.
void ComponentTreeModel::fetchMore(const QModelIndex& parent) {
  int node = NodeOf(parent);
  if (node < 0 || nodes_[static_cast<std::size_t>(node)].partsInserted) return;
  TreeItemRef group = nodes_[static_cast<std::size_t>(node)].item;
  nodes_[static_cast<std::size_t>(node)].partsInserted = true;
  std::vector<ComponentEntry*> parts =
      GroupEntries(ComponentFiles[static_cast<std::size_t>(group.group.file)], group.group.id);
  if (parts.empty()) return;
  int first = static_cast<int>(nodes_[static_cast<std::size_t>(node)].children.size());
  bool signal = !resetting_;
  // Qt must be told of the rows before they are added. With 2 subgroups and 3 parts, the new rows
  // are 2 to 4.
  if (signal) beginInsertRows(parent, first, first + static_cast<int>(parts.size()) - 1);
  for (ComponentEntry* entry : parts) {
    int made = static_cast<int>(nodes_.size());
    nodes_.push_back(Node{PartItem(entry), node, {}, true, 0});
    nodes_[static_cast<std::size_t>(node)].children.push_back(made);
  }
  if (signal) endInsertRows();
}

// Searches all nodes in order. On meeting the group of a part that is not inserted yet, it inserts
// the parts and searches again. The group is then marked as filled, so the search can't repeat
// endlessly, and a part that still isn't found gives an invalid index.
QModelIndex ComponentTreeModel::IndexOf(const TreeItemRef& item) {
  for (std::size_t node = 0; node < nodes_.size(); ++node) {
    const Node& n = nodes_[node];
    if (!(n.item == item)) {
      // A part whose group has not had its parts inserted yet.
      if (item.IsPart() && !n.item.IsPart() && !n.partsInserted && n.item.group.id == item.entry->group &&
          FindComponentFile(item.entry) == &ComponentFiles[static_cast<std::size_t>(n.item.group.file)]) {
        const std::vector<int>& siblings = ChildrenOf(n.parent);
        int row = static_cast<int>(std::find(siblings.begin(), siblings.end(), static_cast<int>(node)) - siblings.begin());
        // This index needs its true row, as it goes into the insert signal. Afterwards n may refer
        // to moved storage, so the search starts over instead of going on.
        fetchMore(createIndex(row, 0, static_cast<quintptr>(node)));
        return IndexOf(item);
      }
      continue;
    }
    const std::vector<int>& siblings = ChildrenOf(n.parent);
    int row = static_cast<int>(std::find(siblings.begin(), siblings.end(), static_cast<int>(node)) - siblings.begin());
    return createIndex(row, 0, static_cast<quintptr>(node));
  }
  return {};
}

ComponentTreeView::ComponentTreeView(ComponentTreeModel& model, QWidget* parent) : QTreeView(parent), model_(model) {
  setModel(&model);
  setHeaderHidden(true);
  setProperty("qvId", 12309);
  setDragEnabled(false);
  connect(this, &QTreeView::expanded, this, [this](const QModelIndex& index) {
    if (ComponentGroup* group = ItemGroup(model_.Item(index))) group->expanded = true;
  });
  connect(this, &QTreeView::collapsed, this, [this](const QModelIndex& index) {
    if (ComponentGroup* group = ItemGroup(model_.Item(index))) group->expanded = false;
  });
}

void ComponentTreeView::mousePressEvent(QMouseEvent* event) {
  // Any button but the left leaves the source invalid, which keeps the move handler from starting
  // a drag.
  source_ = event->button() == Qt::LeftButton ? indexAt(event->position().toPoint()) : QModelIndex();
  pressedAt_ = event->position().toPoint();
  dragging_ = false;
  QTreeView::mousePressEvent(event);
}

void ComponentTreeView::mouseMoveEvent(QMouseEvent* event) {
  if (!(event->buttons() & Qt::LeftButton) || !source_.isValid()) return QTreeView::mouseMoveEvent(event);
  QPoint at = event->position().toPoint();
  // Small moves are swallowed until the pointer has gone the system's drag distance. Once begun,
  // the drag goes on even if the pointer returns to its start.
  if (!dragging_ && (at - pressedAt_).manhattanLength() < QApplication::startDragDistance()) return;
  dragging_ = true;
  copy_ = (event->modifiers() & Qt::ControlModifier) != 0;
  // Above or below the items the tree scrolls one item.
  if (at.y() < 0) verticalScrollBar()->setValue(verticalScrollBar()->value() - 1);
  if (at.y() > viewport()->height()) verticalScrollBar()->setValue(verticalScrollBar()->value() + 1);
  target_ = indexAt(at);
  // The branch indicator stands left of the item's own rectangle.
  into_ = target_.isValid() && at.x() < visualRect(target_).left();
  viewport()->setCursor(copy_ ? Qt::DragCopyCursor : Qt::DragMoveCursor);
}

void ComponentTreeView::mouseReleaseEvent(QMouseEvent* event) {
  if (!dragging_) return QTreeView::mouseReleaseEvent(event);
  dragging_ = false;
  viewport()->unsetCursor();
  // A release away from any item drops nothing. The copy and into choices are those of the last
  // move.
  if (target_.isValid() && onDrop) onDrop(model_.Item(source_), model_.Item(target_), copy_, into_);
  // Plain model indexes don't survive a rebuild of the model, so none are kept after the drop.
  source_ = target_ = QModelIndex();
}

void ComponentTreeView::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Delete && !dragging_ && onDeleteKey) return onDeleteKey();
  QTreeView::keyPressEvent(event);
}
