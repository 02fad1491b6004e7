#pragma once
// The Component menu: the groups of every component library as pop-ups and
// their components as items, filled when a menu opens. A component's command
// is 32000 plus its place among all components of all libraries in order (the
// numbering the user component buttons use); choosing one makes it the
// component to place and puts a circuit window into component mode.

#include <QObject>

class QMenu;

class ComponentMenu : public QObject {
  Q_OBJECT

 public:
  // Takes over the menu, which ends with "Find Component", and fills it.
  explicit ComponentMenu(QMenu& menu);
  ~ComponentMenu() override;

  // The menu's pop-ups and items again from the libraries.
  void Rebuild();

 private:
  QMenu& menu_;
};

// The library component of a dynamic command becomes the one to place.
void SelectDynamicComponent(int command);
