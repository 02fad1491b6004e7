/*
 * Lets the user pick the kind of a new document and creates it. One table ties each radio button
 * to its picture and text, and its index links the buttons, the pictures and the clicks on them.
 * The choice passes from the checked button through OnOK into LastNewFileChoice, which preselects
 * the button next time, and RunNewFileCommand hands its type key to CreateDocument.
 */
#include "shell/qt/new_file_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/control_id.h"
#include "platform/translated_text.h"
#include "shell/document_kinds.h"
#include "shell/file_dialog_rules.h"

namespace {

struct NewChoice {
  int buttonId;
  int pictureId;
  const char* text;
};
// The row index is also the index into buttons_ and the number ChoicePicture takes, so a new kind
// needs a change in all three.
constexpr NewChoice kChoices[] = {
    {11401, 701, QT_TRANSLATE_NOOP("Quarvel", "&Schematic")},
    {11402, 704, QT_TRANSLATE_NOOP("Quarvel", "SPICE / &Text")},
    {11403, 706, QT_TRANSLATE_NOOP("Quarvel", "&Library")},
};
constexpr int kPictureSize = 32;

// Static, so the position outlives each dialog and the next one can use it.
RememberedPosition& Position() {
  static RememberedPosition position;
  return position;
}

// Our own small pictures: a resistor between two wires, lines of text, and
// a stack of books.
QPixmap ChoicePicture(int choice) {
  QPixmap picture(kPictureSize, kPictureSize);
  picture.fill(Qt::white);
  QPainter painter(&picture);
  painter.setPen(QPen(Qt::darkBlue, 2));
  if (choice == 0) {
    const QPoint zigzag[] = {{2, 16}, {8, 16}, {10, 10}, {14, 22}, {18, 10}, {22, 22}, {24, 16}, {30, 16}};
    painter.drawPolyline(zigzag, 8);
  } else if (choice == 1) {
    // Five lines at y = 6, 11, 16, 21 and 26; the even ones run to 28 and the odd ones to 22,
    // which gives the ragged edge of text.
    for (int y = 6; y <= 26; y += 5) painter.drawLine(4, y, y % 2 ? 22 : 28, y);
  } else {
    for (int x = 5; x <= 23; x += 6) painter.drawRect(x, 6, 4, 22);
  }
  return picture;
}

class ChoicePictureLabel : public QLabel {
 public:
  ChoicePictureLabel(CNewFileDialog& dialog, int choice) : dialog_(dialog), choice_(choice) {
    setPixmap(ChoicePicture(choice));
  }

 protected:
  void mousePressEvent(QMouseEvent*) override { dialog_.PictureClicked(choice_); }

 private:
  CNewFileDialog& dialog_;
  int choice_;
};

}  // namespace

CNewFileDialog::CNewFileDialog(QWidget* parent) : CDialog2(kTemplateId, &Position(), parent) {
  setWindowTitle(tr("New"));
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    const NewChoice& choice = kChoices[i];
    auto* picture = WithControlId(new ChoicePictureLabel(*this, static_cast<int>(i)), choice.pictureId);
    buttons_[i] = WithControlId(new QRadioButton(WindowText(choice.text)), choice.buttonId);
    // The remembered choice may be checked and yet disabled below; OnOK therefore tests both.
    buttons_[i]->setChecked(choice.buttonId == LastNewFileChoice);
    // A kind whose windows are not there cannot be made.
    buttons_[i]->setEnabled(HasDocumentKind(NewFileChoiceType(choice.buttonId)));
    grid->addWidget(picture, static_cast<int>(i), 0);
    grid->addWidget(buttons_[i], static_cast<int>(i), 1, Qt::AlignLeft);
  }
  // Each picture stands just left of its button.
  grid->setColumnStretch(1, 1);
  layout->addLayout(grid);
  auto* row = new QHBoxLayout;
  row->addStretch();
  AddOkCancelHelp(*row);
  layout->addLayout(row);
}

// Also checks the button of a disabled kind, which OnOK then does not accept.
void CNewFileDialog::PictureClicked(int choice) {
  QRadioButton* button = buttons_[static_cast<std::size_t>(choice)];
  button->setChecked(true);
  button->setFocus();
}

void CNewFileDialog::OnOK() {
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    if (buttons_[i]->isChecked() && buttons_[i]->isEnabled()) choice_ = kChoices[i].buttonId;
  }
  // With no enabled button checked, the dialog stays open and the remembered choice is unchanged.
  if (choice_ == 0) return;
  LastNewFileChoice = choice_;
  CDialog2::OnOK();
}

void RunNewFileCommand(QWidget* parent) {
  CNewFileDialog dialog(parent);
  if (dialog.DoModal() != kIdOk) return;
  CreateDocument(dialog.Choice(), {});
}
