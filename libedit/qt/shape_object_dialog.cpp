/*
 * Shows the objects of a shape and the coordinates of the selected one, with a small picture
 * column for the line styles of a block. The widgets hold no state of their own: list choices,
 * scrolling, typing and commands go to model_, and Refresh then rewrites the controls from it. The
 * event filter does the work for which there is no widget class, such as painting the style
 * column, opening its menu and following the focus. Closing stores the model's result, which the
 * caller reads after the dialog has ended.
 */
#include "libedit/qt/shape_object_dialog.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "libedit/shape_editor.h"
#include "platform/control_id.h"
#include "shell/qt/window_tool_bar.h"
#include "shell/tool_button_table.h"

namespace {

using namespace shape_cmd;

constexpr int kTemplateId = 17314;
constexpr int kListId = 12211;
constexpr int kStyleColumnId = 12214;
constexpr int kRowScrollId = 12219;
constexpr int kFirstNumberId = 12242;
constexpr int kStyleSize = 22;
constexpr int kRowPitch = 23;
constexpr int kStyleTop = 3;
constexpr int kLineStyles = 5;

constexpr int kBarCommands[] = {kRectangleMode, kDiamondMode, kEllipseMode, kArcMode, kBlock, kLineMode, kClosedPolygon, kOpenPolygon, kIncludedShape,
                                cmd::kShapeText, kSevenSegment, kLed, kSwitch, kCurrentArrow, 0,     kTransparent, kSolid};

}  // namespace

// Draws one style on a 22 by 22 picture. Style 0 stays blank and 4 is a plain line; 1 adds a wedge
// at the left edge, 2 a circle, and 3 both. With the circle, which spans x = 2 to 8, the line
// starts at 8 instead of 2 so that it does not cross it.
QImage LineStylePicture(int style) {
  QImage picture(kStyleSize, kStyleSize, QImage::Format_RGB32);
  picture.fill(Qt::white);
  QPainter painter(&picture);
  painter.setPen(Qt::black);
  const bool inverted = style == 2 || style == 3, clock = style == 1 || style == 3;
  if (style != 0) painter.drawLine(inverted ? 8 : 2, 11, 21, 11);
  if (inverted) painter.drawEllipse(2, 8, 6, 6);
  if (clock) {
    painter.drawLine(0, 6, 5, 11);
    painter.drawLine(5, 11, 0, 16);
  }
  return picture;
}

CShapeObjectDlg::CShapeObjectDlg(ShapeEditor& editor, ShapeEditorWindow* dialogs, ShapeObject* first, QWidget* parent)
    : CDialog2(kTemplateId, nullptr, parent), model_(editor, dialogs), first_(first) {
  setWindowTitle(tr("Object Editor"));
  auto* layout = new QVBoxLayout(this);
  for (int command : kBarCommands) {
    if (command == 0) continue;
    // Only the two fill commands get a pressed rule, which compares the id with the editor's
    // current fill. The rule refers to the caller's editor, so that editor must outlive the
    // dialog.
    table_.Register(
        command, AlwaysEnabled,
        [this](int id) {
          model_.OnCommand(id);
          Refresh();
        },
        command == kTransparent || command == kSolid ? CommandRule([&editor](int id) { return editor.FillCommand() == id; })
                                                     : CommandRule());
  }
  toolBar_ = new CToolBar2(this);
  toolBar_->UseCommandTable(&table_);
  std::vector<ToolBarButton> bar;
  for (int command : kBarCommands) bar.push_back({command, 1, -1, command != 0 ? FindToolButtonRow(command) : -1});
  toolBar_->CopyButtons(bar);
  // The width follows from the 17 entries of kBarCommands, separator included: 17 * 23 + 20 = 411.
  // A longer bar needs a larger count here.
  toolBar_->LayOut(QSize(17 * 23 + 20, 60));
  layout->addWidget(toolBar_);
  auto* body = new QHBoxLayout;
  list_ = WithControlId(new QListWidget, kListId);
  connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
    // Refresh clears and reselects the list, which emits this signal too; without the test it
    // would call itself again.
    if (filling_) return;
    model_.SelectEntry(row);
    Refresh();
  });
  body->addWidget(list_);
  auto* grid = new QGridLayout;
  styles_ = WithControlId(new QWidget, kStyleColumnId);
  styles_->setFixedWidth(kStyleSize + 3);
  styles_->installEventFilter(this);
  grid->addWidget(styles_, 0, 0, kObjectRowsAtMost, 1);
  for (int r = 0; r < kObjectRowsAtMost; ++r) {
    numbers_[static_cast<std::size_t>(r)] = WithControlId(new QLabel(QString::number(r + 1)), kFirstNumberId + r);
    grid->addWidget(numbers_[static_cast<std::size_t>(r)], r, 1);
    for (int axis = 0; axis < 2; ++axis) {
      // Two ids per row, x then y axis: row 3, axis 1 is kFirstObjectField + 7 and sits in
      // fields_[7]. Refresh relies on the same numbering.
      const int id = kFirstObjectField + 2 * r + axis;
      auto* field = WithControlId(new QLineEdit, id);
      field->installEventFilter(this);
      // textEdited reports typing only, not setText, so Refresh can fill the fields without
      // feeding the model.
      connect(field, &QLineEdit::textEdited, this, [this, id](const QString& text) { model_.TypeIntoField(id, text.toStdString()); });
      fields_[static_cast<std::size_t>(2 * r + axis)] = field;
      grid->addWidget(field, r, 2 + axis);
    }
  }
  rows_ = WithControlId(new QScrollBar(Qt::Vertical), kRowScrollId);
  connect(rows_, &QScrollBar::valueChanged, this, [this](int value) {
    if (filling_) return;
    model_.Scroll(4, value);
    Refresh();
  });
  grid->addWidget(rows_, 0, 4, kObjectRowsAtMost, 1);
  body->addLayout(grid);
  layout->addLayout(body);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(MakeButton(kObjectDeleteButton, tr("&Delete")));
  buttons->addWidget(MakeButton(shape_cmd::kCloseButton, tr("&Close")));
  buttons->addWidget(MakeButton(kIdHelp, tr("&Help...")));
  layout->addLayout(buttons);
  prompt_ = new QLabel;
  layout->addWidget(prompt_);
  // Has to come last: widgets made without a parent become children of the dialog only when their
  // layout is added to it. The search is recursive and so takes in nested widgets too.
  for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
}

void CShapeObjectDlg::OnInitDialog() {
  CDialog2::OnInitDialog();
  // The model is opened here, not in the constructor; first_ keeps the object until then.
  model_.Open(first_);
  Refresh();
}

void CShapeObjectDlg::OnCommand(int id) {
  if (id == shape_cmd::kCloseButton) return Finish();
  if (id == kIdHelp) return OnHelp();
  model_.OnCommand(id);
  Refresh();
}

void CShapeObjectDlg::Finish() {
  // The result is taken before the dialog ends, since the caller reads it as soon as DoModal
  // returns.
  result_ = model_.Close();
  EndDialog(kIdOk);
}

void CShapeObjectDlg::Refresh() {
  filling_ = true;
  list_->clear();
  for (const std::string& entry : model_.Entries()) list_->addItem(QString::fromStdString(entry));
  list_->setCurrentRow(model_.Selection());
  // Row numbers are shown for a block only; with no current object this is false and they stay
  // hidden.
  const bool block = model_.Current() != nullptr && model_.Current()->kind == kShapeBlock;
  for (int r = 0; r < kObjectRowsAtMost; ++r) {
    const bool shown = r < model_.RowsShown();
    for (int axis = 0; axis < 2; ++axis) {
      QLineEdit* field = fields_[static_cast<std::size_t>(2 * r + axis)];
      field->setVisible(shown);
      // A field with the focus keeps its text, so a refresh does not overwrite what is being
      // typed.
      if (!field->hasFocus()) field->setText(QString::fromStdString(model_.FieldText(kFirstObjectField + 2 * r + axis)));
    }
    numbers_[static_cast<std::size_t>(r)]->setText(QString::fromStdString(model_.RowNumber(r)));
    numbers_[static_cast<std::size_t>(r)]->setVisible(shown && block);
  }
  // A negative range from the model becomes 0, and the range precedes the value because the scroll
  // bar clamps to it.
  rows_->setRange(0, std::max(0, model_.ScrollRange()));
  rows_->setValue(model_.FirstRow());
  toolBar_->UpdateCommandStates();
  styles_->update();
  filling_ = false;
}

int CShapeObjectDlg::ChooseStyle(int row) {
  // The model is told the row first, as the command returned below carries the style but not the
  // row.
  model_.OpenStyleMenu(row);
  QMenu menu(this);
  for (int style = 0; style < kLineStyles; ++style) {
    QAction* action = menu.addAction(QIcon(QPixmap::fromImage(LineStylePicture(style))), QString());
    action->setData(kFirstLineStyleCommand + style);
  }
  // The menu opens at the column's right edge, level with the row: row 2 gives y = 3 + 23 * 2 =
  // 49. Dismissing it returns 0, which the caller takes as no command.
  const QAction* chosen = menu.exec(styles_->mapToGlobal(QPoint(styles_->width(), kStyleTop + kRowPitch * row)));
  return chosen != nullptr ? chosen->data().toInt() : 0;
}

bool CShapeObjectDlg::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Enter) prompt_->setText(QString::fromStdString(ObjectEditorPrompt(ControlId(watched))));
  // Qt allows painting on a widget only during its paint event, so the column is drawn from here,
  // and returning true keeps the plain widget's own handling out.
  if (watched == styles_ && event->type() == QEvent::Paint) {
    PaintStyleColumn();
    return true;
  }
  if (watched == styles_ && event->type() == QEvent::MouseButtonPress && model_.Current() != nullptr &&
      model_.Current()->kind == kShapeBlock) {
    const int y = static_cast<QMouseEvent*>(event)->position().toPoint().y();
    const int row = (y - kStyleTop) / kRowPitch;
    // The division truncates towards zero, so y = 1 would also give row 0; the first test rules
    // out clicks above the rows. Clicks below the last shown row are swallowed without a menu.
    if (y >= kStyleTop && row < model_.RowsShown()) {
      if (const int command = ChooseStyle(row)) OnCommand(command);
    }
    return true;
  }
  if (event->type() == QEvent::FocusIn && ControlId(watched) >= kFirstObjectField) {
    // The model learns which field has the focus before the refresh, which leaves that field's own
    // text untouched.
    model_.FocusField(ControlId(watched));
    Refresh();
  }
  return CDialog2::eventFilter(watched, event);
}

void CShapeObjectDlg::PaintStyleColumn() {
  QPainter painter(styles_);
  painter.fillRect(styles_->rect(), palette().window());
  for (int r = 0; r < model_.RowsShown(); ++r) {
    const int style = model_.BlockStyle(r);
    // A negative style means the row has no picture. The offsets match the hit test in
    // eventFilter, and a 22 pixel picture in a 23 pixel row leaves one pixel between rows.
    if (style >= 0) painter.drawImage(2, kStyleTop + kRowPitch * r, LineStylePicture(style));
  }
}
