#pragma once
// The list view of the wizards and the template chooser: rows of parts or
// shapes in columns, sorted by their first column; a row's data is its row
// record.

#include <QTreeWidget>
#include <vector>

#include "libedit/component_list_rows.h"

class ComponentListView : public QTreeWidget {
 public:
  ComponentListView(int id, bool partsFirst);
  // Shows the rows; the row marked selected (else the first) is current.
  void Fill(const std::vector<ListViewRow>& rows);
  // The row chosen; null when none.
  const ListViewRow* SelectedRow() const;

 private:
  std::vector<ListViewRow> rows_;
};
