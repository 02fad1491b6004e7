/*
 * Builds a small modal window from two radio pairs and two check boxes and seeds it with the
 * caller's settings. AskSortSettings reads the buttons back only after OK, so the caller's struct
 * is replaced in one assignment or left alone. The window holds no copy of the settings: the state
 * of its buttons is the answer.
 */
#include "libedit/qt/sort_dialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "libedit/component_editor.h"
#include "platform/dialog_base.h"

namespace {

constexpr int kTemplate = 127;
// Handed to each dialog by address, so it must outlive the dialog; being static, it also carries
// the position to the next use.
RememberedPosition position;

template <class Widget>
Widget* Choice(QWidget* parent, int id, const char* text, bool on) {
  auto* widget = new Widget(text, parent);
  widget->setProperty("qvId", id);
  widget->setChecked(on);
  return widget;
}

class SortDialog : public CDialog2 {
 public:
  SortDialog(QWidget* parent, const ComponentSortSettings& settings) : CDialog2(kTemplate, &position, parent) {
    setWindowTitle("Sort");
    auto* layout = new QVBoxLayout(this);
    // A false withSubgroups checks 13062, a true one 13063.
    QGroupBox* scope = Pair("Sort as", {13062, "Local group only"}, {13063, "Group and subgroups"},
                            settings.withSubgroups, subgroups_);
    QGroupBox* order = Pair("Sort by", {13060, "Alphanumeric"}, {13061, "Alphanumeric+"}, settings.numbered, numbered_);
    parts_ = Choice<QCheckBox>(this, 13064, "Part names", settings.partNames);
    groups_ = Choice<QCheckBox>(this, 13065, "Group names", settings.groupNames);
    // The casts give the braced list a single element type; without them the loop would not
    // compile.
    for (QWidget* widget : {static_cast<QWidget*>(scope), static_cast<QWidget*>(order), static_cast<QWidget*>(parts_),
                            static_cast<QWidget*>(groups_)})
      layout->addWidget(widget);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(MakeButton(kIdOk, "OK"));
    row->addWidget(MakeButton(kIdCancel, "Cancel"));
    layout->addLayout(row);
  }
  struct Option {
    int id;
    const char* text;
  };
  // Two radio buttons in a box; second is the button that means "on".
  QGroupBox* Pair(const char* title, Option off, Option on, bool isOn, QRadioButton*& second) {
    auto* box = new QGroupBox(title, this);
    auto* rows = new QVBoxLayout(box);
    rows->addWidget(Choice<QRadioButton>(box, off.id, off.text, !isOn));
    // Only the second button is kept: buttons of one box exclude each other, so its state alone
    // answers for the pair.
    second = Choice<QRadioButton>(box, on.id, on.text, isOn);
    rows->addWidget(second);
    return box;
  }
  ComponentSortSettings Settings() const {
    // Matched to the members by position; as the values are all bool, a swapped pair would still
    // compile.
    return {subgroups_->isChecked(), numbered_->isChecked(), parts_->isChecked(), groups_->isChecked()};
  }

 private:
  QRadioButton* subgroups_ = nullptr;
  QRadioButton* numbered_ = nullptr;
  QCheckBox* parts_;
  QCheckBox* groups_;
};

}  // namespace

bool AskSortSettings(QWidget* parent, ComponentSortSettings& settings) {
  SortDialog dialog(parent, settings);
  if (dialog.DoModal() != kIdOk) return false;
  settings = dialog.Settings();
  return true;
}
