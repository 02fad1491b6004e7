#include "schematic/qt/text_edit_widget.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <array>

#include "platform/qt_draw_context.h"
#include "platform/qt_font.h"
#include "schematic/cct_draw.h"
#include "schematic/txt_draw.h"
#include "platform/status_bar.h"
#include "shell/accelerators.h"
#include "shell/qt/main_frame.h"

namespace {

struct KeyMap {
  int qtKey;
  int key;
};
constexpr std::array<KeyMap, 12> kKeys = {{
    {Qt::Key_Backspace, kVkBack},
    {Qt::Key_PageUp, kVkPageUp},
    {Qt::Key_PageDown, kVkPageDown},
    {Qt::Key_End, kVkEnd},
    {Qt::Key_Home, kVkHome},
    {Qt::Key_Left, kVkLeft},
    {Qt::Key_Up, kVkUp},
    {Qt::Key_Right, kVkRight},
    {Qt::Key_Down, kVkDown},
    {Qt::Key_Insert, kVkInsert},
    {Qt::Key_Delete, kVkDelete},
    {Qt::Key_BracketRight, kVkCloseBracket},
}};

struct BarAction {
  int qtAction;
  int action;
};
constexpr std::array<BarAction, 7> kBarActions = {{
    {QAbstractSlider::SliderSingleStepSub, kScrollLineUp},
    {QAbstractSlider::SliderSingleStepAdd, kScrollLineDown},
    {QAbstractSlider::SliderPageStepSub, kScrollPageUp},
    {QAbstractSlider::SliderPageStepAdd, kScrollPageDown},
    {QAbstractSlider::SliderMove, kScrollThumbTrack},
    {QAbstractSlider::SliderToMinimum, kScrollTop},
    {QAbstractSlider::SliderToMaximum, kScrollBottom},
}};

// The editor's key code of a key: letters and digits are their characters.
int EditorKey(int qtKey) {
  if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)) return qtKey;
  for (const KeyMap& row : kKeys) {
    if (row.qtKey == qtKey) return row.key;
  }
  return 0;
}

int EditorModifiers(Qt::KeyboardModifiers modifiers) {
  int bits = 0;
  if (modifiers & Qt::ShiftModifier) bits |= kKeyShift;
  if (modifiers & Qt::ControlModifier) bits |= kKeyCtrl;
  if (modifiers & Qt::AltModifier) bits |= kKeyAlt;
  return bits;
}

Point EditorPoint(const QPoint& point) { return {point.x(), point.y()}; }

}  // namespace

TextEditWidget::TextEditWidget(CCTDraw& view, QWidget* parent) : QAbstractScrollArea(parent), view_(view) {
  setFocusPolicy(Qt::StrongFocus);
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  viewport()->setCursor(Qt::IBeamCursor);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  connect(horizontalScrollBar(), &QScrollBar::actionTriggered, this,
          [this](int action) { OnBarAction(kHorizontalBar, action); });
  connect(verticalScrollBar(), &QScrollBar::actionTriggered, this,
          [this](int action) { OnBarAction(kVerticalBar, action); });
  connect(&timer_, &QTimer::timeout, this, [this] { view_.TextArea().OnTimer(kAutoScrollTimer); });
  view_.TextArea().AttachWindow(this);
}

TextEditWidget::~TextEditWidget() { view_.TextArea().AttachWindow(nullptr); }

void TextEditWidget::OnBarAction(int bar, int qtAction) {
  for (const BarAction& row : kBarActions) {
    if (row.qtAction != qtAction) continue;
    QScrollBar* scrollBar = bar == kVerticalBar ? verticalScrollBar() : horizontalScrollBar();
    const int position = scrollBar->sliderPosition();
    if (bar == kVerticalBar) {
      view_.TextArea().OnVScroll(row.action, position);
    } else {
      view_.TextArea().OnHScroll(row.action, position);
    }
    return;
  }
}

// ---- Painting ----

void TextEditWidget::InvalidateCells(const Rect& cells) {
  if (dirtyFirst_ >= dirtyLast_) {
    dirtyFirst_ = cells.top;
    dirtyLast_ = cells.bottom;
  } else {
    dirtyFirst_ = std::min(dirtyFirst_, cells.top);
    dirtyLast_ = std::max(dirtyLast_, cells.bottom);
  }
  const int lineHeight = view_.TextArea().LineHeight();
  viewport()->update(0, cells.top * lineHeight, viewport()->width(), (cells.bottom - cells.top) * lineHeight);
}

void TextEditWidget::InvalidateAll() {
  dirtyFirst_ = 0;
  dirtyLast_ = view_.TextArea().Rows() + 1;
  viewport()->update();
}

// The rows are painted anew from the screen image, which already moved.
void TextEditWidget::ScrollContent(int, int) { InvalidateAll(); }

void TextEditWidget::UpdateNow() { viewport()->repaint(); }

void TextEditWidget::PaintPending() {
  if (buffer_.isNull() || dirtyFirst_ >= dirtyLast_) return;
  QtDrawContext dc(buffer_);
  view_.TextArea().Paint(dc, dirtyFirst_, dirtyLast_);
  dirtyFirst_ = dirtyLast_ = 0;
}

void TextEditWidget::paintEvent(QPaintEvent* event) {
  PaintPending();
  QPainter painter(viewport());
  painter.drawImage(event->rect(), buffer_, event->rect());
  if (caretVisible_) painter.fillRect(caret_, Qt::black);
}

void TextEditWidget::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  const QSize size = viewport()->size();
  buffer_ = QImage(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
  buffer_.fill(Qt::white);
  view_.TextArea().OnSize(size.width(), size.height());
  InvalidateAll();
}

// ---- Scroll bars ----

void TextEditWidget::SetScrollBar(int bar, int maximum, int page, int position) {
  QScrollBar* scrollBar = bar == kVerticalBar ? verticalScrollBar() : horizontalScrollBar();
  const QSignalBlocker block(scrollBar);
  scrollBar->setRange(0, std::max(0, maximum - page + 1));
  scrollBar->setPageStep(std::max(page, 1));
  scrollBar->setValue(position);
}

void TextEditWidget::SetScrollPosition(int bar, int position) {
  QScrollBar* scrollBar = bar == kVerticalBar ? verticalScrollBar() : horizontalScrollBar();
  const QSignalBlocker block(scrollBar);
  scrollBar->setValue(position);
}

// ---- The rest of the host ----

void TextEditWidget::SetTimer(int, int milliseconds) {
  if (milliseconds > 0) {
    timer_.start(milliseconds);
  } else {
    timer_.stop();
  }
}

std::optional<std::string> TextEditWidget::ClipboardText() {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  if (!data || !data->hasText()) return std::nullopt;
  return data->text().toStdString();
}

void TextEditWidget::SetClipboardText(std::string_view text) {
  QGuiApplication::clipboard()->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

void TextEditWidget::Beep() { QApplication::beep(); }

void TextEditWidget::TakeFocus() { setFocus(Qt::OtherFocusReason); }

bool TextEditWidget::HasFocus() const { return hasFocus(); }

void TextEditWidget::ShowCaret(int x, int y, int height) {
  viewport()->update(caret_);
  caret_ = QRect(x, y, 2, height);
  caretVisible_ = true;
  viewport()->update(caret_);
}

void TextEditWidget::HideCaret() {
  caretVisible_ = false;
  viewport()->update(caret_);
}

void TextEditWidget::HideMouseCursor() { viewport()->setCursor(Qt::BlankCursor); }

void TextEditWidget::SetWaitCursor(bool on) {
  if (on) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
  } else {
    QApplication::restoreOverrideCursor();
  }
}

Point TextEditWidget::CursorPosition() const { return EditorPoint(viewport()->mapFromGlobal(QCursor::pos())); }

TextMetrics MeasureEditorFont(const FontSpec& font) {
  QFont qfont;
  CreateFontFromSpec(qfont, font, kFixedPitch | kFamilyModern);
  const QFontMetrics metrics(qfont);
  return {metrics.height(), metrics.ascent(), metrics.descent(), metrics.leading(), metrics.horizontalAdvance('0')};
}

TextMetrics TextEditWidget::MeasureFont(const FontSpec& font) { return MeasureEditorFont(font); }

// ---- Input ----

void TextEditWidget::keyPressEvent(QKeyEvent* event) {
  CTxtEdit& edit = view_.TextArea();
  const int key = EditorKey(event->key());
  const int modifiers = EditorModifiers(event->modifiers());
  if (key != 0 && edit.KeyDown(key, modifiers)) return;
  const QString text = event->text();
  if (text.isEmpty() || (modifiers & kKeyAlt) != 0) {
    QAbstractScrollArea::keyPressEvent(event);
    return;
  }
  for (const char32_t code : text.toUcs4()) edit.Char(code);
}

void TextEditWidget::mousePressEvent(QMouseEvent* event) {
  viewport()->setCursor(Qt::IBeamCursor);
  if (event->button() == Qt::LeftButton) view_.TextArea().LButtonDown(EditorPoint(event->position().toPoint()), EditorModifiers(event->modifiers()));
  if (event->button() == Qt::RightButton) view_.TextArea().RButtonDown();
}

void TextEditWidget::mouseMoveEvent(QMouseEvent* event) {
  viewport()->setCursor(Qt::IBeamCursor);
  view_.TextArea().MouseMove(EditorPoint(event->position().toPoint()), (event->buttons() & Qt::LeftButton) != 0);
}

void TextEditWidget::enterEvent(QEnterEvent* event) {
  CMainFrame* frame = MainFrame();
  const std::string prompt = view_.CursorPrompt();
  if (frame != nullptr && frame->StatusBar().IsVisible() && !prompt.empty()) {
    frame->StatusBar().ShowStatusText(prompt);
    promptShown_ = true;
  }
  QAbstractScrollArea::enterEvent(event);
}

void TextEditWidget::leaveEvent(QEvent* event) {
  if (CMainFrame* frame = MainFrame(); frame != nullptr && promptShown_) frame->StatusBar().ShowPrompt(0);
  promptShown_ = false;
  QAbstractScrollArea::leaveEvent(event);
}

void TextEditWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) view_.TextArea().LButtonUp();
}

void TextEditWidget::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) view_.TextArea().LButtonDblClk();
}

void TextEditWidget::wheelEvent(QWheelEvent* event) {
  view_.OnMouseWheel(event->angleDelta().y(), (event->modifiers() & Qt::ControlModifier) != 0);
}

void TextEditWidget::focusInEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusInEvent(event);
  view_.TextArea().OnSetFocus();
}

void TextEditWidget::focusOutEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusOutEvent(event);
  view_.TextArea().OnKillFocus();
}
