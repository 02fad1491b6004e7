/*
 * Fills a combo box with entries that have no text, only a code as item data, and paints a sample
 * for each code. The popup list reaches DrawSample through the delegate and the closed box through
 * paintEvent, so an entry looks alike in both. The kind given to the constructor decides which
 * codes Fill adds and how DrawSample reads a code.
 */
#include "platform/style_combo.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QStyledItemDelegate>
#include <array>

namespace {

constexpr int kArrowSize = 5;
constexpr int kFilledArrow = 1;
constexpr int kOpenArrow = 2;

constexpr std::array<Qt::PenStyle, 5> kPenStyles = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                                    Qt::DashDotDotLine};
constexpr std::array<Qt::BrushStyle, 6> kHatches = {Qt::HorPattern,   Qt::VerPattern,   Qt::FDiagPattern,
                                                    Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};

void DrawSample(QPainter& painter, StyleComboKind kind, int code, const QRect& area, const QColor& colour) {
  const int middle = area.center().y();
  switch (kind) {
    case StyleComboKind::kLineStyles:
      // The modulo keeps the index inside the table: code 7 gives 7 % 5 = 2, the dotted line. The
      // cast comes first because % on a negative int could give a negative index.
      painter.setPen(QPen(colour, 1, kPenStyles[static_cast<std::size_t>(code) % kPenStyles.size()]));
      painter.drawLine(area.left(), middle, area.right(), middle);
      return;
    case StyleComboKind::kPatterns: {
      const Qt::BrushStyle style =
          code == kSolidPatternCode ? Qt::SolidPattern : kHatches[static_cast<std::size_t>(code) % kHatches.size()];
      painter.fillRect(area, QBrush(colour, style));
      return;
    }
    case StyleComboKind::kLineEnds: {
      painter.setPen(QPen(colour, 1));
      painter.drawLine(area.left(), middle, area.right(), middle);
      if (code != kFilledArrow && code != kOpenArrow) return;
      QPainterPath head;
      // With kArrowSize 5 the head is 10 long and 10 high, its tip on the line's right end. Left
      // open it is two strokes; closeSubpath adds the back edge before the fill.
      head.moveTo(area.right() - 2 * kArrowSize, middle - kArrowSize);
      head.lineTo(area.right(), middle);
      head.lineTo(area.right() - 2 * kArrowSize, middle + kArrowSize);
      if (code == kFilledArrow) {
        head.closeSubpath();
        painter.fillPath(head, colour);
      }
      painter.drawPath(head);
      return;
    }
  }
}

// Draws each entry as its sample, in the highlight text colour when selected.
class StyleSampleDelegate : public QStyledItemDelegate {
 public:
  // The combo is also the parent and deletes the delegate, since setItemDelegate takes no
  // ownership.
  explicit StyleSampleDelegate(CStyleCombo& combo) : QStyledItemDelegate(&combo), combo_(combo) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const bool selected = (option.state & QStyle::State_Selected) != 0;
    // The base paint is not called, so the background and highlight must be filled here before the
    // sample.
    painter->fillRect(option.rect, option.palette.color(selected ? QPalette::Highlight : QPalette::Base));
    const QColor ink = option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
    DrawSample(*painter, combo_.Kind(), index.data(Qt::UserRole).toInt(), option.rect.adjusted(2, 2, -2, -2), ink);
  }
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    // Entries have no text to give them a width, so a minimum leaves room for the sample.
    return QStyledItemDelegate::sizeHint(option, index).expandedTo(QSize(60, 16));
  }

 private:
  CStyleCombo& combo_;
};

}  // namespace

CStyleCombo::CStyleCombo(StyleComboKind kind) : kind_(kind) { setItemDelegate(new StyleSampleDelegate(*this)); }

void CStyleCombo::Fill(int code) {
  // Clearing and refilling moves the current index, so a slot on currentIndexChanged can run
  // before the final selection is made.
  clear();
  for (const int entry : StyleComboCodes(kind_)) addItem(QString(), entry);
  setCurrentIndex(StyleComboEntryOf(kind_, code));
}

void CStyleCombo::FillLineStyles(int selection) { Fill(selection); }
void CStyleCombo::FillPatterns(int code) { Fill(code); }
void CStyleCombo::FillArrowStyles(int selection) { Fill(selection); }

int CStyleCombo::GetSelCode() const { return currentIndex() >= 0 ? currentData().toInt() : -1; }

void CStyleCombo::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionComboBox option;
  initStyleOption(&option);
  painter.drawComplexControl(QStyle::CC_ComboBox, option);
  if (!isEnabled() || currentIndex() < 0) return;
  const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
  DrawSample(painter, kind_, GetSelCode(), field.adjusted(2, 2, -2, -2), palette().color(QPalette::Text));
}
