#pragma once
// Binds the widgets of a designer page to the page's controls by their ids:
// Sync shows the state the page's rules hold (texts, enabled, shown, checked,
// combo items and selection); what the user types or clicks goes into that
// state first and then to the page's handlers.

#include <QWidget>
#include <functional>

#include "filter/page_controls.h"

class PageBinder {
 public:
  struct Handlers {
    std::function<void(int id)> click;      // a button, check box or radio button
    std::function<void(int id)> editDone;   // an edit left or Enter pressed
    std::function<void(int id)> selection;  // a combo box's choice
  };

  PageBinder(QWidget& page, PageControls& controls) : page_(page), controls_(controls) {}

  // Connects every control of the page that carries an id.
  void Connect(Handlers handlers);
  // The state onto the widgets.
  void Sync();
  // Every edit's text into the state, as the user left it.
  void PullEdits();

 private:
  QWidget& page_;
  PageControls& controls_;
  Handlers handlers_;
  bool syncing_ = false;
};
