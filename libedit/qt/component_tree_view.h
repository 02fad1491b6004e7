#pragma once
// The component editor's tree: a model that inserts the parts of a group only
// once the group is expanded, and a view whose drags are the editor's own
// (into a group over its branch indicator, after it elsewhere; Ctrl, read at
// every move, copies).

#include <QAbstractItemModel>
#include <QTreeView>
#include <functional>
#include <vector>

#include "libedit/component_tree.h"

class ComponentTreeModel : public QAbstractItemModel {
 public:
  // Builds the items again from the libraries: files, groups, and the parts
  // of the groups marked expanded.
  void Refill();
  TreeItemRef Item(const QModelIndex& index) const;
  // The index of a group or a part, its group's parts inserted when needed.
  QModelIndex IndexOf(const TreeItemRef& item);

  QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& = {}) const override { return 1; }
  QVariant data(const QModelIndex& index, int role) const override;
  bool hasChildren(const QModelIndex& parent = {}) const override;
  bool canFetchMore(const QModelIndex& parent) const override;
  void fetchMore(const QModelIndex& parent) override;

 private:
  struct Node {
    TreeItemRef item;
    int parent = -1;
    std::vector<int> children;
    bool partsInserted = false;
    int partCount = 0;  // parts of a group, inserted or not
  };
  void AddGroup(int file, const ComponentGroup& group, int parent);
  int NodeOf(const QModelIndex& index) const;
  const std::vector<int>& ChildrenOf(int node) const;

  std::vector<Node> nodes_;
  std::vector<int> roots_;
  std::vector<GroupEntryCounts> counts_;
  bool resetting_ = false;  // parts inserted meanwhile need no signals
};

class ComponentTreeView : public QTreeView {
 public:
  using DropHandler = std::function<void(const TreeItemRef& source, const TreeItemRef& target, bool copy, bool into)>;
  ComponentTreeView(ComponentTreeModel& model, QWidget* parent);
  DropHandler onDrop;
  std::function<void()> onDeleteKey;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  ComponentTreeModel& model_;
  QModelIndex source_;
  QModelIndex target_;
  QPoint pressedAt_;
  bool dragging_ = false;
  bool into_ = false;
  bool copy_ = false;
};
