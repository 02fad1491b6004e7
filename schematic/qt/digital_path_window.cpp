/*
 * Runs the modeless window that lists traced digital paths. OpenDigitalPathWindow builds a
 * DigitalPathView and hands it to a new dialog, whose OnInitDialog traces the paths, fills the
 * list and selects a line, which marks that path through OnPathSelected. The file-level
 * openPathWindow holds the one open dialog. It is set in the constructor and cleared in Release,
 * which also drops the paths and enables the menus again. Release must therefore run on every way
 * out, so both OnCancel and the destructor call it.
 */
#include "schematic/qt/digital_path_window.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QVBoxLayout>

#include "core/face_names.h"
#include "core/status_codes.h"
#include "core/status_sink.h"
#include "engine/run_keys.h"
#include "platform/control_id.h"
#include "platform/font_prop.h"
#include "platform/qt_font.h"
#include "platform/qt_text_measurer.h"
#include "platform/window_handle.h"
#include "schematic/cir_draw.h"
#include "shell/preference_values.h"
#include "shell/qt/main_frame.h"

namespace {

RememberedPosition pathWindowPosition;
CDigitalPathDialog* openPathWindow = nullptr;

// Tracing reads a key about every 30 ms (the key poll is time-gated).
constexpr int kKeyPollEvery = 64;

void LockMenus(bool locked) {
  if (MainFrame() == nullptr) return;
  const QList<QAction*> menus = MainFrame()->menuBar()->actions();
  // Stops at the shorter of the two counts, so a menu bar with fewer than nine menus is handled
  // and menus from the tenth on keep their state.
  for (int i = 0; i < menus.size() && i < CDigitalPathDialog::kLockedMenus; ++i) menus[i]->setEnabled(!locked);
}

QString Text(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<int>(text.size())); }

}  // namespace

CDigitalPathDialog::CDigitalPathDialog(std::unique_ptr<DigitalPathView> paths)
    : CDialog2(kTemplate, &pathWindowPosition, MainFrame()), paths_(std::move(paths)) {
  setWindowTitle(tr("Path"));
  setProperty(kControlIdProperty, kTemplate);
  setModal(false);
  list_ = WithControlId(new QListWidget(this), kList);
  list_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  list_->setMinimumSize(460, 130);
  connect(list_, &QListWidget::currentRowChanged, this, [this] { OnPathSelected(); });
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(MakeButton(kClose, tr("&Close")));
  buttons->addWidget(MakeButton(kColor, tr("Color...")));
  buttons->addWidget(MakeButton(kPrint, tr("Print")));
  buttons->addWidget(MakeButton(kIdHelp, tr("&Help...")));
  buttons->addStretch(1);
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(list_, 1);
  layout->addLayout(buttons);
  fontSpec_.face = static_cast<std::uint16_t>(FindOrAddFaceName("Courier New"));
  // The font is made here, before OnInitDialog measures text with it, so that the measured widths
  // belong to the face the list shows.
  CreateFontFromSpec(font_, fontSpec_, kFixedPitch | kFamilyModern);
  list_->setFont(font_);
  openPathWindow = this;
}

CDigitalPathDialog::~CDigitalPathDialog() { Release(); }

// The simulator's tables go, the circuit can be edited again and the menus
// come back; the marks of the last path stay until the next deselection.
void CDigitalPathDialog::Release() {
  // On closing, this runs from OnCancel and again from the destructor; the second call ends here
  // and leaves the menus alone.
  if (openPathWindow != this) return;
  openPathWindow = nullptr;
  if (ModelessToolDialog == this) ModelessToolDialog = nullptr;
  paths_.reset();
  LockMenus(false);
}

PathListLayout CDigitalPathDialog::Layout() const {
  PathListLayout layout;
  const QRect client = list_->contentsRect();
  // QRect::right() is the last column inside, so one is added for the edge past it: left 0 and
  // width 460 give right() 459 and clientRight 460.
  layout.clientLeft = client.left();
  layout.clientRight = client.right() + 1;
  layout.scrollBarWidth = list_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list_);
  layout.delayFormat = Prefs().pathDelayFormat;
  return layout;
}

void CDigitalPathDialog::FillList() {
  // Clearing the list can change its current row; with signals blocked no half-filled list reaches
  // OnPathSelected.
  const QSignalBlocker blocker(list_);
  list_->clear();
  for (const PathListLine& line : paths_->Lines()) list_->addItem(Text(line.text));
}

void CDigitalPathDialog::OnInitDialog() {
  CDialog2::OnInitDialog();
  ModelessToolDialog = this;
  const QtTextMeasurer measurer(font_);
  ClearRunStop();
  const int status = paths_->Trace(measurer, Layout(), [] { return PollRunKeys(nullptr, kKeyPollEvery) == kEscapeKey; });
  ClearRunStop();
  if (status == status::kStoppedByUser) ShowStatusText(tr("Tracing stopped: the paths traced so far are listed.").toStdString());
  FillList();
  // FillList has lifted its signal block by now, so this change of row calls OnPathSelected and
  // marks the path. With no line or just one, nothing is selected.
  if (list_->count() > 1) list_->setCurrentRow(1);
  LockMenus(true);
}

void CDigitalPathDialog::OnPathSelected() {
  // After Release the paths are gone while the list still exists, hence the test.
  if (paths_) paths_->SelectLine(list_->currentRow());
}

void CDigitalPathDialog::OnColor() {
  // A new colour does not change the row, so no signal comes; the current line is selected again
  // by hand to follow the colour.
  if (ChooseColorSlotFor(this, paths_->View().Circuit().appearance.digitalPathColour)) OnPathSelected();
}

void CDigitalPathDialog::OnPrint() {
  PathListPrint print;
  print.owner = HandleOf(this);
  print.caption = windowTitle().toStdString();
  print.documentPath = paths_->View().Title();
  print.font = fontSpec_;
  paths_->PrintList(print);
}

void CDigitalPathDialog::OnCommand(int id) {
  switch (id) {
    case kClose: OnCancel(); return;
    case kColor: OnColor(); return;
    case kPrint: OnPrint(); return;
    default: CDialog2::OnCommand(id);
  }
}

void CDigitalPathDialog::OnCancel() {
  Release();
  DestroyModeless();
}

CDigitalPathDialog* OpenDigitalPathDialog() { return openPathWindow; }

void OpenDigitalPathWindow(CCirDraw& view, const CircuitObject* from, const CircuitObject* to) {
  if (openPathWindow) {
    openPathWindow->raise();
    openPathWindow->activateWindow();
    return;
  }
  // Without a view there is nothing to list: no window is made and the menus stay as they are.
  std::unique_ptr<DigitalPathView> paths = DigitalPathView::Open(view, from, to);
  if (!paths) return;
  // The window owns itself: closing it deletes it.
  auto* dialog = new CDigitalPathDialog(std::move(paths));
  dialog->show();
}
