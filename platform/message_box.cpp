/*
 * Builds a message dialog from a composed message and runs it modally. The constructor lays out
 * icon, text, detail rows, check box, buttons and a hidden help pane, and OnInitDialog places the
 * finished window. OnCommand then handles the buttons: Help and Syntax leave the dialog open,
 * while the others store the check box and close with their id.
 */
#include "platform/message_box.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

#include "core/message_help.h"
#include "platform/control_id.h"
#include "platform/translated_text.h"
#include "shell/help_statements.h"

namespace {

constexpr int kMessageHelpUse = 13401;
constexpr int kIconSize = 40;
constexpr int kIconGap = 8;
constexpr int kTextMargin = 20;  // on each side of the text: 40 in all
constexpr int kHelpPaneMargin = 20;
constexpr int kMaxRowText = 99;
constexpr int kButtonWidthUnits = 42;
constexpr int kButtonHeightUnits = 14;
constexpr int kHelpWidthUnits = 240;
const char* const kShowAgainText = QT_TRANSLATE_NOOP("Quarvel", "Don't warn me again.");

// Dialog units of the dialog's font: a quarter of the average character
// width across, an eighth of the line height down.
int HorizontalUnits(const QFontMetrics& metrics, int units) { return units * metrics.averageCharWidth() / 4; }
// Multiplying first loses less to rounding: 14 units at a line height of 15 are 210 / 8 = 26
// pixels, while 15 / 8 first would leave 14.
int VerticalUnits(const QFontMetrics& metrics, int units) { return units * metrics.height() / 8; }

// The constructor asks only when some icon bit is set, so the default covers the icon styles not
// named here.
QStyle::StandardPixmap IconOfStyle(int style) {
  switch (style & kStyleIconMask) {
    case kStyleErrorIcon: return QStyle::SP_MessageBoxCritical;
    case kStyleQuestionIcon: return QStyle::SP_MessageBoxQuestion;
    case kStyleWarningIcon: return QStyle::SP_MessageBoxWarning;
    default: return QStyle::SP_MessageBoxInformation;
  }
}

QRect ScreenRect(const QWidget& widget) {
  const QScreen* screen = widget.screen() ? widget.screen() : QGuiApplication::primaryScreen();
  return screen->geometry();
}

QString DetailLine(const DetailRow& row) {
  // The limit counts the label, the tab and the value together.
  return QString::fromStdString(row.label + "\t" + row.value).left(kMaxRowText);
}

// The message text, word-wrapped at two thirds of the screen width; a text
// taller than two thirds of the screen scrolls.
QWidget* MakeTextArea(QWidget* dialog, const QString& text) {
  auto* label = WithControlId(new QLabel(text), CMessageDlg::kTextId);
  // Without this the label would guess the format and could take a text with tags for rich text.
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  const QRect screen = ScreenRect(*dialog);
  const QFontMetrics metrics(label->font());
  // The height is only ample room for measuring; the width does the wrapping, at most 1280 pixels
  // on a screen of 1920.
  const QRect measured = metrics.boundingRect(QRect(0, 0, screen.width() * 2 / 3, 1 << 20),
                                              Qt::TextWordWrap | Qt::TextExpandTabs, text);
  label->setFixedSize(measured.width() + 1, measured.height());
  auto* area = new QScrollArea;
  area->setFrameShape(QFrame::NoFrame);
  area->setWidget(label);
  area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // On a screen 1080 high the area stops at 720 pixels, and a taller label scrolls inside it.
  area->setFixedSize(label->width(), std::min(label->height(), screen.height() * 2 / 3));
  return area;
}

QPlainTextEdit* MakeDetailList(const std::vector<DetailRow>& rows) {
  auto* list = WithControlId(new QPlainTextEdit, CMessageDlg::kDetailListId);
  list->setReadOnly(true);
  list->setLineWrapMode(QPlainTextEdit::NoWrap);
  list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  const QFontMetrics metrics(list->font());
  int widestLabel = 0, widestValue = 0;
  QStringList lines;
  for (const DetailRow& row : rows) {
    widestLabel = std::max(widestLabel, metrics.horizontalAdvance(QString::fromStdString(row.label)));
    widestValue = std::max(widestValue, metrics.horizontalAdvance(QString::fromStdString(row.value)));
    lines << DetailLine(row);
  }
  // The tab stop lies one character past the widest label, so the values line up in a column.
  list->setTabStopDistance(widestLabel + metrics.averageCharWidth());
  list->setPlainText(lines.join('\n'));
  // Frame and document margin count on both sides. Three rows at a line spacing of 16 take 7 * 16
  // / 2 = 56 pixels, three and a half lines, plus this frame.
  const int frame = 2 * list->frameWidth() + 2 * static_cast<int>(list->document()->documentMargin());
  // One character more across and half a line more down, so that no row is cut.
  list->setFixedSize(widestLabel + 2 * metrics.averageCharWidth() + widestValue + frame,
                     (2 * static_cast<int>(rows.size()) + 1) * metrics.lineSpacing() / 2 + frame);
  return list;
}

}  // namespace

CMessageDlg::CMessageDlg(const ComposedMessage& message, QWidget* parent)
    : CDialog2(kTemplateId, nullptr, parent),
      code_(message.code),
      offsetX_(message.positionX),
      offsetY_(message.positionY),
      showAgain_(message.showAgain) {
  setWindowTitle(QString::fromStdString(message.caption));
  // The help text must be loaded before BuildButtons, which adds the Help button only when there
  // is one.
  if (auto help = LoadMessageHelp(message.code)) helpText_ = QString::fromStdString(*help);

  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  if (message.style & kStyleIconMask) {
    auto* icon = new QLabel;
    icon->setPixmap(style()->standardIcon(IconOfStyle(message.style)).pixmap(kIconSize, kIconSize));
    icon->setFixedSize(kIconSize + kIconGap, kIconSize);
    top->addWidget(icon, 0, Qt::AlignTop);
  }
  auto* texts = new QVBoxLayout;
  texts->setContentsMargins(kTextMargin, 0, kTextMargin, 0);
  texts->addWidget(MakeTextArea(this, QString::fromStdString(message.text)));
  if (message.detailsInList && !message.rows.empty()) texts->addWidget(MakeDetailList(message.rows));
  top->addLayout(texts);
  layout->addLayout(top);
  // A null pointer means no check box; otherwise the int it points to must outlive the dialog,
  // because OnCommand writes to it.
  if (showAgain_) {
    showAgainBox_ = WithControlId(new QCheckBox(WindowText(kShowAgainText)), kShowAgainId);
    layout->addWidget(showAgainBox_);
  }
  auto* row = new QHBoxLayout;
  BuildButtons(*row, message);
  layout->addLayout(row);
  // The pane exists even without a help text, but then no Help button is there to show it.
  helpPane_ = WithControlId(new QPlainTextEdit(helpText_), kHelpPaneId);
  helpPane_->setReadOnly(true);
  helpPane_->hide();
  auto* helpRow = new QHBoxLayout;
  helpRow->setContentsMargins(kHelpPaneMargin, 0, kHelpPaneMargin, kHelpPaneMargin);
  helpRow->addWidget(helpPane_);
  layout->addLayout(helpRow);
  // Makes the window follow its layout's size, so it grows and shrinks as the help pane is shown
  // and hidden.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  if (!helpText_.isEmpty()) setMinimumWidth(HorizontalUnits(fontMetrics(), kHelpWidthUnits));
}

void CMessageDlg::BuildButtons(QHBoxLayout& row, const ComposedMessage& message) {
  std::vector<ButtonSpec> specs(ButtonsOfStyle(message.style).begin(), ButtonsOfStyle(message.style).end());
  if (!helpText_.isEmpty()) specs.push_back(HelpButton());
  if (LookupHelpContext(message.code) != 0) specs.push_back(SyntaxButton());
  const QFontMetrics metrics = fontMetrics();
  const QSize size(HorizontalUnits(metrics, kButtonWidthUnits), VerticalUnits(metrics, kButtonHeightUnits));
  bool defaultGiven = false;
  row.addStretch();
  for (const ButtonSpec& spec : specs) {
    QPushButton* button = MakeButton(spec.id, QString::fromUtf8(spec.label.data(), spec.label.size()));
    button->setMinimumSize(size);
    // With this, Enter presses the button that has the focus, not just the default one.
    button->setAutoDefault(true);
    // If several specs are marked as default, the first one gets it.
    if (spec.isDefault && !defaultGiven) button->setDefault(true);
    defaultGiven = defaultGiven || spec.isDefault;
    if (buttons_.empty()) button->setFocus();
    // The ids are kept in row order: OnInitDialog focuses the first, and OnCancel searches them
    // for Cancel.
    buttons_.push_back(spec.id);
    row.addWidget(button);
    row.addStretch();
  }
}

void CMessageDlg::OnInitDialog() {
  CDialog2::OnInitDialog();
  const QRect screen = ScreenRect(*this);
  // The frame counts towards the size, so the window is centred with its title bar.
  const QSize size = frameGeometry().size();
  const ScreenPoint point =
      OffsetCentredPosition(screen.width(), screen.height(), size.width(), size.height(), offsetX_, offsetY_);
  // The point is relative to the screen: an x of 600 on a screen that starts at 1920 becomes 2520.
  move(screen.left() + point.x, screen.top() + point.y);
  if (!buttons_.empty()) FindControl(this, buttons_.front())->setFocus();
}

void CMessageDlg::OnCommand(int id) {
  if (id == kButtonHelp) return ToggleHelp();
  if (id == kButtonSyntax) return ShowHelpTopic(LookupHelpContext(code_));
  // A ticked box stores 0, an empty one 1, whichever closing button was pressed, Cancel included.
  if (showAgain_) *showAgain_ = showAgainBox_->isChecked() ? 0 : 1;
  EndDialog(id);
}

// Esc and the close box answer Cancel where the box has one, OK where OK is
// its only button, and nothing otherwise: a question without Cancel needs an
// answer.
void CMessageDlg::OnCancel() {
  // Going through OnCommand stores the check box here as well.
  if (std::ranges::find(buttons_, kButtonCancel) != buttons_.end()) return OnCommand(kButtonCancel);
  if (buttons_.size() == 1 && buttons_.front() == kButtonOk) OnCommand(kButtonOk);
}

void CMessageDlg::ToggleHelp() {
  if (helpPane_->isVisible()) {
    helpPane_->hide();
    return;
  }
  // The use is counted once for each dialog, however often the pane is opened.
  if (!helpCounted_) CurrentMessageContext().CountCommandUse(kMessageHelpUse);
  helpCounted_ = true;
  helpPane_->show();
}

int QtMessageDialog::Run(const ComposedMessage& message) {
  // Without an active window the parent is null and the dialog stands alone.
  CMessageDlg dialog(message, QApplication::activeWindow());
  return dialog.DoModal();
}
