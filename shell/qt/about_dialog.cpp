#include "shell/qt/about_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/control_id.h"
#include "shell/qt/program_picture.h"

namespace {

RememberedPosition& Position() {
  static RememberedPosition position;
  return position;
}

}  // namespace

CAboutDialog::CAboutDialog(QWidget* parent) : CDialog2(kTemplateId, &Position(), parent) {
  setWindowTitle("About Quarvel");
  auto* layout = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  auto* picture = new QLabel;
  picture->setPixmap(ProgramPicture());
  row->addWidget(picture);
  auto* lines = new QVBoxLayout;
  lines->addWidget(WithControlId(new QLabel, kVersionId));
  lines->addWidget(new QLabel("Circuit drawing, simulation and analysis"));
  lines->addWidget(new QLabel("Analog and digital, with models and libraries"));
  row->addLayout(lines);
  layout->addLayout(row);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  QPushButton* ok = MakeButton(kIdOk, "OK");
  ok->setDefault(true);
  buttons->addWidget(ok);
  layout->addLayout(buttons);
}

void CAboutDialog::OnInitDialog() {
  CDialog2::OnInitDialog();
  SetItemText(kVersionId, "Quarvel 7.0.0.0");
}
