/*
 * Keeps a page's widgets and its PageControls state in step in both directions. A user's action is
 * written to the state, the page's handler runs and may change other controls, and Sync then shows
 * the whole state again. While Sync runs, syncing_ makes the signal handlers return at once, so
 * that its own changes are not taken for user input.
 */
#include "filter/qt/page_binder.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "platform/control_id.h"

namespace {

template <class Widget, class Action>
void ForEachControl(QWidget& page, Action action) {
  // The search also reaches widgets nested in group boxes; those with id 0 are passed over.
  for (Widget* widget : page.findChildren<Widget*>())
    if (const int id = ControlId(widget); id != 0) action(*widget, id);
}

}  // namespace

void PageBinder::Connect(Handlers handlers) {
  handlers_ = std::move(handlers);
  ForEachControl<QLineEdit>(page_, [this](QLineEdit& edit, int id) {
    // An editable combo box has an inner line edit, whose text is handled through the combo box
    // itself.
    if (qobject_cast<QComboBox*>(edit.parentWidget())) return;
    QObject::connect(&edit, &QLineEdit::editingFinished, &page_, [this, &edit, id] {
      if (syncing_) return;
      controls_.Type(id, edit.text().toStdString());
      if (handlers_.editDone) handlers_.editDone(id);
      Sync();
    });
  });
  ForEachControl<QAbstractButton>(page_, [this](QAbstractButton& button, int id) {
    QObject::connect(&button, &QAbstractButton::clicked, &page_, [this, &button, id] {
      if (syncing_) return;
      // Qt has already toggled the button when clicked arrives, so isChecked gives the new value.
      if (button.isCheckable()) controls_.Check(id, button.isChecked());
      if (handlers_.click) handlers_.click(id);
      Sync();
    });
  });
  ForEachControl<QComboBox>(page_, [this](QComboBox& combo, int id) {
    // Qt sends activated only for a choice made by the user, not for setCurrentIndex.
    QObject::connect(&combo, &QComboBox::activated, &page_, [this, &combo, id](int index) {
      if (syncing_) return;
      controls_[id].selected = index;
      controls_.Type(id, combo.currentText().toStdString());
      if (handlers_.selection) handlers_.selection(id);
      Sync();
    });
  });
}

void PageBinder::Sync() {
  syncing_ = true;
  for (const auto& [id, state] : controls_.All()) {
    QWidget* widget = FindControl(&page_, id);
    if (widget == nullptr) continue;
    widget->setEnabled(state.enabled);
    widget->setVisible(state.visible);
    const QString text = QString::fromStdString(state.text);
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
      // Setting an equal text would still move the cursor to the end.
      if (edit->text() != text) edit->setText(text);
    } else if (auto* label = qobject_cast<QLabel*>(widget)) {
      // An empty text in the state leaves the caption given at construction.
      if (!state.text.empty()) label->setText(text);
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
      if (button->isCheckable()) button->setChecked(state.checked);
    } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
      if (combo->count() != static_cast<int>(state.items.size())) {
        combo->clear();
        for (const std::string& item : state.items) combo->addItem(QString::fromStdString(item));
      }
      combo->setCurrentIndex(state.selected);
      // This must follow setCurrentIndex, which puts the chosen item's text into the edit field.
      if (combo->isEditable()) combo->setEditText(text);
    }
  }
  syncing_ = false;
}

void PageBinder::PullEdits() {
  ForEachControl<QLineEdit>(page_, [this](QLineEdit& edit, int id) {
    // No handler runs here; this also catches an edit that still has the focus and has not sent
    // editingFinished.
    if (!qobject_cast<QComboBox*>(edit.parentWidget())) controls_.Type(id, edit.text().toStdString());
  });
  ForEachControl<QComboBox>(page_, [this](QComboBox& combo, int id) {
    if (combo.isEditable()) controls_.Type(id, combo.currentText().toStdString());
  });
}
