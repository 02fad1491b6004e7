#pragma once
// The Component menu: the groups of every component library as pop-ups and
// their components as items, each pop-up filled when it first opens and kept
// until the libraries change. A component's command
// is 32000 plus its place among all components of all libraries in order (the
// numbering the user component buttons use); choosing one makes it the
// component to place and puts a circuit window into component mode.

#include <QObject>
#include <string>
#include <vector>

class QMenu;

class ComponentMenu : public QObject {
  Q_OBJECT

 public:
  // Takes over the menu, which ends with "Find Component", and fills it.
  explicit ComponentMenu(QMenu& menu);
  ~ComponentMenu() override;

  // The menu's pop-ups and items again from the libraries.
  void Rebuild();
  // On opening: made again when the libraries changed since, else only the
  // items' states are updated.
  void RebuildWhenChanged();

 private:
  QMenu& menu_;
  std::vector<std::string> signature_;
};

// The library component of a dynamic command becomes the one to place.
void SelectDynamicComponent(int command);
