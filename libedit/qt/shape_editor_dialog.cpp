/*
 * Runs the Shape Editor window around the shared ShapeEditor, which holds the state while the
 * widgets only mirror it. User actions go to the editor through the command table, OnCommand or a
 * control's signal, and ControlsChanged then refills the controls from the editor. The filling_
 * flag keeps that refill from being taken for user input. In the other direction the editor calls
 * the window to draw on the canvas and to run the smaller dialogs. RunShapeEditor wraps one
 * session, from the permission check to the redraw of the circuits.
 */
#include "libedit/qt/shape_editor_dialog.h"

#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolButton>

#include "circuit/library_helpers.h"
#include "circuit/shape_file.h"
#include "libedit/qt/shape_canvas_widget.h"
#include "libedit/qt/shape_object_dialog.h"
#include "libedit/shape_editor.h"
#include "platform/control_id.h"
#include "platform/list_select_dialog.h"
#include "schematic/qt/circuit_view_widget.h"
#include "schematic/qt/region_copy_dialog.h"
#include "schematic/region_copy_dialog_rules.h"
#include "shell/font_colour_choosers.h"
#include "shell/preferences_file.h"
#include "shell/qt/window_tool_bar.h"
#include "shell/text_entry_request.h"
#include "shell/tool_button_table.h"

namespace {

using namespace shape_cmd;

constexpr int kTemplateId = 17309;
constexpr int kHelpButton = 9;
constexpr int kAutoScrollTimer = 5678;
constexpr int kAutoScrollMilliseconds = 500;
// The combo, the name edit, the list and the two columns of buttons share this width.
constexpr int kColumnWidth = 140;
constexpr int kGap = 4;
constexpr int kButtonHeight = 24;
constexpr int kReadOutWidth = 50;
constexpr int kMostWidth = 1024;
constexpr int kMostHeight = 740;
constexpr int kTextEntryTemplate = 3105;
constexpr int kPointCountTemplate = 12910;

// The 49 entries of the bar (0 separates); the file commands show the
// pictures of New, Open and Save As.
constexpr int kBarCommands[] = {
    kNewFile, kOpenFile, kSaveFileAs, kRemoveFile, 0, kUndo, kCut, kCopy, kPaste, kClear, kSelectAll, 0,
    kSelectMode, kPan, kRectangleMode, kDiamondMode, kEllipseMode, kArcMode, kBlock, kLineMode, kClosedPolygon, kOpenPolygon, kIncludedShape, cmd::kShapeText, kSevenSegment, kLed, kSwitch, kCurrentArrow, 0,
    kTransparent, kSolid, 0, kShowGrid, kGridSnap, 0, kZoomOut, kZoomIn, 0, kBringToFront, kSendToBack, 0,
    kNextObject, 0, kFont, 0, kFlipX, kFlipY, kRotate, kMirror,
};

// Gives the id under which a command's picture is looked up in the tool button table; the button
// itself keeps its own command.
int PictureCommand(int command) {
  switch (command) {
    case kNewFile: return 11400;
    case kOpenFile: return 57601;
    case kSaveFileAs: return 57603;
    default: return command;
  }
}

struct ButtonRow {
  int id;
  const char* text;
};
constexpr ButtonRow kButtons[] = {{kAdd, "&Add"},     {kDelete, "&Delete"},        {kRevertShape, "Revert"},
                                  {kObjectEditor, "Editor"}, {kCloseButton, "&Close"}, {kHelpButton, "&Help..."}};

// Tells which commands get a pressed rule. The range test relies on the mode ids lying together
// from kSelectMode to kCurrentArrow, so a new mode outside that range would not show as pressed.
bool ShowsPressed(int command) {
  return (command >= kSelectMode && command <= kCurrentArrow) || command == kTransparent || command == kSolid ||
         command == kShowGrid || command == kGridSnap;
}

// Circuit views may be drawing shapes that were just edited, so they are found among the
// application's widgets and invalidated.
void RedrawPartsOfOpenCircuits() {
  for (QWidget* widget : QApplication::allWidgets()) {
    if (auto* view = dynamic_cast<CircuitViewWidget*>(widget)) view->InvalidateAll(true);
  }
}

}  // namespace

CShapeEditDlg::CShapeEditDlg(QWidget* parent) : CDialog2(kTemplateId, nullptr, parent), editor_(TheShapeEditor()) {
  setWindowTitle(tr("Shape Editor"));
  BuildControls();
  QRect area = screen() != nullptr ? screen()->availableGeometry() : QRect(0, 0, kMostWidth, kMostHeight);
  area.setRight(std::min(area.right(), kMostWidth - 1));
  area.setBottom(std::min(area.bottom(), kMostHeight - 1));
  resize(area.size());
}

// Covers a dialog that goes away without passing through CloseEditor. The child widgets still
// exist here, since QWidget deletes them later, so calls from the editor back into this window
// still find them.
CShapeEditDlg::~CShapeEditDlg() {
  if (editor_.IsOpen()) editor_.Close();
}

void CShapeEditDlg::BuildControls() {
  RegisterCommands();
  toolBar_ = new CToolBar2(this);
  // The bar gets a pointer to the member table, which RegisterCommands has already filled.
  toolBar_->UseCommandTable(&table_);
  std::vector<ToolBarButton> bar;
  for (int command : kBarCommands) bar.push_back({command, 1, -1, command != 0 ? FindToolButtonRow(PictureCommand(command)) : -1});
  toolBar_->CopyButtons(bar);
  // A bar button (its id is its command) shows its prompt on the editor's status bar.
  for (int command : kBarCommands) {
    // The filter loop over children() further down reaches direct children only, so the bar's
    // buttons are given the filter here. Separators have no button to look up.
    if (QWidget* button = command != 0 ? toolBar_->Button(command) : nullptr) button->installEventFilter(this);
  }
  files_ = WithControlId(new QComboBox(this), kFileCombo);
  // QComboBox emits activated only for a user's choice, so refilling the combo does not come back
  // here and no filling_ test is needed.
  connect(files_, &QComboBox::activated, this, [this](int index) {
    editor_.SwitchFile(index);
    ControlsChanged();
  });
  name_ = WithControlId(new QLineEdit(this), kName);
  name_->setMaxLength(49);
  // The name applies on Enter and when the edit loses the focus.
  connect(name_, &QLineEdit::editingFinished, this, [this] {
    // Disabling the edit during a refill can take its focus and end the editing; the flag keeps
    // that from being applied as a new name.
    if (filling_) return;
    editor_.SetNameText(name_->text().toStdString());
    editor_.OnCommand(kName);
    ControlsChanged();
  });
  shapes_ = WithControlId(new QListWidget(this), kShapeList);
  connect(shapes_, &QListWidget::currentRowChanged, this, [this](int row) {
    // Clearing the list reports row -1, and a refill selects a row by itself; neither is a choice
    // by the user.
    if (filling_ || row < 0) return;
    editor_.SelectListEntry(row);
    ControlsChanged();
  });
  // An auto-default button in a Qt dialog is pressed by Enter, which here belongs to the name
  // edit.
  for (const ButtonRow& row : kButtons) MakeButton(row.id, tr(row.text))->setAutoDefault(false);
  canvas_ = new ShapeCanvasWidget(editor_, this);
  canvas_->onStateChanged = [this] { ControlsChanged(); };
  canvas_->onPointer = [this](QPoint p) { ShowReadOut(p); };
  horizontal_ = WithControlId(new QScrollBar(Qt::Horizontal, this), 12106);
  vertical_ = WithControlId(new QScrollBar(Qt::Vertical, this), 12105);
  for (QScrollBar* bar : {horizontal_, vertical_}) {
    connect(bar, &QScrollBar::valueChanged, this, [this, bar](int value) {
      // UpdateScrollBars moves the bars itself; without this test each refresh would scroll the
      // view again. Scroll returning false means there is nothing to repaint.
      if (filling_) return;
      ShapeCanvasView& view = editor_.View();
      if (!view.Scroll(bar == horizontal_ ? kAxisX : kAxisY, kScrollThumb, value)) return;
      editor_.Paint(editor_.FullRepaintFlags());
    });
  }
  status_ = new QStatusBar(this);
  prompt_ = new QLabel(status_);
  readOutX_ = new QLabel(status_);
  readOutY_ = new QLabel(status_);
  status_->addWidget(prompt_, 1);
  for (QLabel* pane : {readOutX_, readOutY_}) {
    pane->setFixedWidth(kReadOutWidth);
    status_->addPermanentWidget(pane);
  }
  status_->setSizeGripEnabled(false);
  for (QObject* child : children()) child->installEventFilter(this);
  autoScroll_.setInterval(kAutoScrollMilliseconds);
  autoScroll_.setProperty(kControlIdProperty, kAutoScrollTimer);
  connect(&autoScroll_, &QTimer::timeout, this, [this] {
    // The tick reads the cursor itself because no move events arrive while the mouse rests. The
    // point is in window client coordinates, as in the canvas's mouse calls.
    const QPoint p = mapFromGlobal(QCursor::pos());
    editor_.AutoScrollTick({p.x(), p.y()});
  });
}

// Each rule and handler receives the command id, so the same lambdas serve the whole bar. After a
// command the controls are refreshed and the canvas takes the keyboard, so its keys work at once.
// Commands without a pressed state get an empty rule.
void CShapeEditDlg::RegisterCommands() {
  for (int command : kBarCommands) {
    if (command == 0) continue;
    table_.Register(
        command, [this](int id) { return editor_.CommandEnabled(id); },
        [this](int id) {
          editor_.OnCommand(id);
          ControlsChanged();
          canvas_->setFocus();
        },
        ShowsPressed(command) ? CommandRule([this](int id) { return editor_.CommandPressed(id); }) : CommandRule());
  }
}

// The layout comes first so that the canvas has its place before the editor opens on this window.
// The timer starts only once the editor is open, and CloseEditor stops it before the dialog ends.
void CShapeEditDlg::OnInitDialog() {
  CDialog2::OnInitDialog();
  LayOut();
  editor_.Open(this);
  ControlsChanged();
  autoScroll_.start();
  canvas_->setFocus();
}

void CShapeEditDlg::resizeEvent(QResizeEvent* event) {
  CDialog2::resizeEvent(event);
  LayOut();
}

// Places the controls by hand from the current size: the bar on top, the status bar at the bottom,
// the column on the left and the canvas with its scroll bars in the rest.
void CShapeEditDlg::LayOut() {
  // The bar arranges its buttons for the new width before its height is read. A hidden bar takes
  // no height.
  toolBar_->LayOut(size());
  const int barHeight = toolBar_->isVisible() ? toolBar_->minimumHeight() : 0;
  toolBar_->setGeometry(0, 0, width(), barHeight);
  const int statusHeight = status_->sizeHint().height();
  const int bottom = height() - statusHeight;
  status_->setGeometry(0, bottom, width(), statusHeight);
  const int top = barHeight + kGap;
  const int comboHeight = files_->sizeHint().height();
  files_->setGeometry(kGap, top, kColumnWidth, comboHeight);
  name_->setGeometry(kGap, top + comboHeight + kGap, kColumnWidth, name_->sizeHint().height());
  const int listTop = name_->geometry().bottom() + kGap;
  // Six buttons in two columns make three rows of 24 + 4 pixels, so they start 84 above the status
  // bar and end 4 above it.
  const int rowsTop = bottom - 3 * (kButtonHeight + kGap);
  // In a very low window the list keeps 20 pixels, even if it then runs into the buttons.
  shapes_->setGeometry(kGap, listTop, kColumnWidth, std::max(20, rowsTop - listTop - kGap));
  // Half is (140 - 4) / 2 = 68, which puts the columns at x = 4 and x = 76; the second ends at
  // 144, flush with the list.
  const int half = (kColumnWidth - kGap) / 2;
  for (std::size_t i = 0; i < std::size(kButtons); ++i) {
    // The result is used without a null test because BuildControls makes one button for each entry
    // of kButtons.
    QWidget* button = FindControl(this, kButtons[i].id);
    const int row = static_cast<int>(i / 2), column = static_cast<int>(i % 2);
    button->setGeometry(kGap + column * (half + kGap), rowsTop + row * (kButtonHeight + kGap), half, kButtonHeight);
  }
  const int barWidth = vertical_->sizeHint().width(), barHeightH = horizontal_->sizeHint().height();
  const int left = kGap + kColumnWidth + kGap;
  const int canvasWidth = std::max(10, width() - left - barWidth);
  const int canvasHeight = std::max(10, bottom - top - barHeightH);
  canvas_->setGeometry(left, top, canvasWidth, canvasHeight);
  horizontal_->setGeometry(left, top + canvasHeight, canvasWidth, barHeightH);
  vertical_->setGeometry(left + canvasWidth, top, barWidth, canvasHeight);
}

void CShapeEditDlg::OnCommand(int id) {
  if (id == kCloseButton) return CloseEditor();
  if (id == kHelpButton) return OnHelp();
  editor_.OnCommand(id);
  ControlsChanged();
  // The name, the list and the combo keep the keyboard; the buttons hand it to the canvas.
  if (id != kName && id != kShapeList && id != kFileCombo) canvas_->setFocus();
}

// OK, Cancel and the Close button all come here, so each of them ends the dialog with kIdOk.
void CShapeEditDlg::CloseEditor() {
  // Moving the focus makes the name edit finish, which applies a name still being typed before the
  // editor closes.
  canvas_->setFocus();
  // The editor can refuse to close; the window then stays open with its timer running and its
  // controls refreshed.
  if (!editor_.Close()) {
    ControlsChanged();
    return;
  }
  autoScroll_.stop();
  EndDialog(kIdOk);
}

void CShapeEditDlg::DrawOnCanvas(const std::function<void(DrawContext&)>& draw) { canvas_->DrawOnBuffer(draw); }

void CShapeEditDlg::FillCombo() {
  files_->clear();
  for (const std::string& title : editor_.FileTitles()) files_->addItem(QString::fromStdString(title));
  files_->setCurrentIndex(ShapeEditorFileIndex);
}

// To be called with filling_ set: clear and setCurrentRow both emit currentRowChanged, which would
// otherwise select an entry and start another refresh.
void CShapeEditDlg::FillList() {
  shapes_->clear();
  for (const ShapeListEntry& entry : editor_.List()) shapes_->addItem(QString::fromStdString(entry.text));
  shapes_->setCurrentRow(editor_.ListSelection());
}

void CShapeEditDlg::UpdateScrollBars() {
  const ShapeCanvasView& view = editor_.View();
  // One step is 8 units at the current zoom: zoom 2 gives a step of 16 and a page of 160. Where
  // the product truncates to 0, the lower bounds below keep both at 1.
  const int line = static_cast<int>(8 * view.zoom);
  for (auto [bar, axis] : {std::pair{horizontal_, kAxisX}, std::pair{vertical_, kAxisY}}) {
    // The range is set before the value because QScrollBar clamps a value to the range it has at
    // that moment.
    bar->setRange(0, view.ScrollRange(axis));
    bar->setSingleStep(std::max(1, line));
    bar->setPageStep(std::max(1, 10 * line));
    bar->setValue(axis == kAxisX ? view.scroll.x : view.scroll.y);
    bar->setEnabled(view.BarEnabled(axis));
  }
}

void CShapeEditDlg::ControlsChanged() {
  // The flag stops a refresh from starting inside another one, and the null canvas covers calls
  // made before BuildControls has got that far.
  if (filling_ || canvas_ == nullptr) return;
  filling_ = true;
  FillCombo();
  // Text the user is typing is left alone; the edit shows the editor's name again at a refresh
  // after it has lost the focus.
  if (!name_->hasFocus()) name_->setText(QString::fromStdString(editor_.NameText()));
  FillList();
  for (int id : {kName, kShapeList, kDelete, kRevertShape, kObjectEditor})
    FindControl(this, id)->setEnabled(editor_.CommandEnabled(id));
  UpdateScrollBars();
  toolBar_->UpdateCommandStates();
  filling_ = false;
}

bool CShapeEditDlg::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Enter) ShowPrompt(ControlId(watched));
  return CDialog2::eventFilter(watched, event);
}

void CShapeEditDlg::focusInEvent(QFocusEvent*) { canvas_->setFocus(); }

void CShapeEditDlg::ShowPrompt(int controlId) { prompt_->setText(QString::fromStdString(editor_.Prompt(controlId))); }

void CShapeEditDlg::ShowReadOut(QPoint clientPoint) {
  const ShapeCanvasView& view = editor_.View();
  // Turns the window point into a canvas point: with the canvas starting at x = 148, a pointer at
  // x = 248 reads as 100.
  const ShapePoint p{clientPoint.x() - view.canvasOrigin.x, clientPoint.y() - view.canvasOrigin.y};
  readOutX_->setText(QString::fromStdString(view.ReadOutX(p)));
  readOutY_->setText(QString::fromStdString(view.ReadOutY(p)));
}

bool CShapeEditDlg::AskName(int templateId, std::string& name, int maxLength) {
  TextEntryRequest request;
  request.templateId = templateId;
  request.options = kEntryCaption;
  // Template 17312 asks for a new file; any other template gets the caption for renaming a shape.
  request.caption = templateId == 17312 ? "New component shape file:" : "New name of the component shape:";
  request.maxLength = maxLength + 1;
  request.text = name;
  if (request.Run() != kIdOk) return false;
  name = request.text;
  return true;
}

// Returns a pointer into the current file's own shapes, not a copy, or null when there is no file,
// no choice or a cancel. With a single shape the dialog still runs, but its list is empty.
Shape* CShapeEditDlg::ChooseIncludedShape() {
  ShapeFile* file = ShapeEditorFile();
  if (file == nullptr) return nullptr;
  CListSelectDialog dialog(17310, this);
  dialog.caption = tr("Choose the shape to include");
  dialog.multipleChoice = false;
  // Filled in step with dialog.items, so the chosen index is valid for both.
  std::vector<Shape*> shapes;
  // Only a file of more than one shape offers any.
  if (file->shapes.size() > 1) {
    for (Shape& shape : file->shapes) {
      shapes.push_back(&shape);
      dialog.items.emplace_back(shape.name.View());
    }
  }
  if (dialog.DoModal() != kIdOk || dialog.Results().empty()) return nullptr;
  const int chosen = dialog.Results().front();
  return chosen >= 0 && chosen < static_cast<int>(shapes.size()) ? shapes[static_cast<std::size_t>(chosen)] : nullptr;
}

int CShapeEditDlg::RunObjectEditor(ShapeObject* first) {
  CShapeObjectDlg dialog(editor_, this, first);
  return dialog.DoModal() == kIdOk && dialog.Result() != 0 ? 1 : 0;
}

bool CShapeEditDlg::EditFont(FontSpec& font) { return ChooseFont(font); }

// The text and the font are written back together, and only on OK; a cancel leaves both as they
// were.
bool CShapeEditDlg::EditText(std::string& text, FontSpec& font) {
  TextEntryRequest request;
  request.templateId = kTextEntryTemplate;
  request.options = kEntryFont;
  request.text = text;
  request.font = font;
  if (request.Run() != kIdOk) return false;
  text = request.text;
  font = request.font;
  return true;
}

bool CShapeEditDlg::AskPointCount(int& count) {
  TextEntryRequest request;
  request.templateId = kPointCountTemplate;
  request.options = kEntryCaption;
  request.caption = "Number of points:";
  if (request.Run() != kIdOk) return false;
  // atoi reads the leading digits, so "12 points" gives 12 and text without a number gives 0,
  // still with a true return.
  count = std::atoi(request.text.c_str());
  return true;
}

// Returns 0 on cancel; otherwise the direction is read from the mirror settings once the dialog
// has ended.
int CShapeEditDlg::RunMirror() {
  QtRegionDialogRunner runner(this);
  if (RunMirrorDialog(runner) != kRegionDialogOk) return 0;
  return MirrorSettings().direction;
}

void RunShapeEditor() {
  if (!ShapeEditorMayOpen()) return;
  {
    CShapeEditDlg dialog(QApplication::activeWindow());
    dialog.DoModal();
  }
  SavePreferences();
  RedrawPartsOfOpenCircuits();
}

void RegisterShapeEditorCommand() {
  // The component editor names the shape the editor shows when it opens next.
  SetShapeEditorSelectHook(SelectShapeForEditor);
  // The command is enabled by the same test that RunShapeEditor makes, so a direct call is held to
  // it as well.
  Commands().Main().Register(
      cmd::kShapeEditor, [](int) { return ShapeEditorMayOpen(); }, [](int) { RunShapeEditor(); });
}
