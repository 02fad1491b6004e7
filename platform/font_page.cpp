/*
 * Edits a font record through copies: SetFont turns the record into a working logical font, the
 * control handlers change only that one, and OnFontChanged then tells a derived page, redraws the
 * sample and marks the page modified. The record itself is written in OnOK or put back in
 * OnCancel. A new face rebuilds the size and style lists, because both depend on what the family
 * offers. SetFont may come before the controls are ready; it then just keeps its data, and
 * OnInitDialog calls it again.
 */
#include "platform/font_page.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPalette>
#include <QScreen>
#include <algorithm>
#include <cmath>

#include "core/face_names.h"
#include "platform/control_id.h"
#include "platform/translated_text.h"
#include "platform/qt_font.h"
#include "platform/qt_slot_pens.h"
#include "shell/font_page_rules.h"

namespace {

constexpr int kFaceNameLength = 32;
constexpr int kDefaultCharSet = 1;
constexpr const char* kSampleText = "AaBbYyZz";

// The sample static: the text in the working font and colour, centred; empty
// while no record is edited.
class FontSample : public QFrame {
 public:
  FontSample() {
    setFrameShape(QFrame::Box);
    setMinimumSize(180, 48);
  }
  void Show(const QFont& font, const QColor& colour, bool withText) {
    font_ = font;
    colour_ = colour;
    withText_ = withText;
    update();
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QFrame::paintEvent(event);
    if (!withText_) return;
    QPainter painter(this);
    painter.setFont(font_);
    painter.setPen(colour_);
    // contentsRect leaves out the box frame that the base class has drawn, so the text is centred
    // inside it.
    painter.drawText(contentsRect(), Qt::AlignCenter | Qt::TextSingleLine, kSampleText);
  }

 private:
  QFont font_;
  QColor colour_;
  bool withText_ = false;
};

// Fontconfig's generic names stand for other families; they are no faces of
// their own.
constexpr const char* kGenericFamilies[] = {"Monospace", "Sans Serif", "Serif", "Sans", "Mono", "System-ui",
                                            "Cursive", "Fantasy", "Emoji", "Math"};

bool IsGenericFamily(const QString& family) {
  for (const char* generic : kGenericFamilies)
    if (family.compare(generic, Qt::CaseInsensitive) == 0) return true;
  return false;
}

// The name the face list offers: a family that several foundries make is one
// entry, by the name every machine knows it by.
QString ListedFamilyName(const QString& family) {
  const std::string name = family.toStdString();
  return QString::fromStdString(std::string(FamilyWithoutFoundry(name)));
}

FontFamilyFacts FactsOfFamily(const QString& family) {
  return {QFontDatabase::isFixedPitch(family), QFontDatabase::isScalable(family)};
}

// The styles that the faces of a family offer.
FamilyStylesFound StylesOfFamily(const QString& family) {
  // Each face sets exactly one flag: a family with only a regular and a bold italic face leaves
  // bold and italic false.
  FamilyStylesFound found;
  for (const QString& style : QFontDatabase::styles(family)) {
    const bool bold = QFontDatabase::bold(family, style);
    const bool italic = QFontDatabase::italic(family, style);
    found.regular = found.regular || (!bold && !italic);
    found.bold = found.bold || (bold && !italic);
    found.italic = found.italic || (italic && !bold);
    found.boldItalic = found.boldItalic || (bold && italic);
  }
  return found;
}

// The text is translated here, so callers pass the source text marked with QT_TRANSLATE_NOOP.
QCheckBox* AddEffectBox(QGridLayout& grid, int id, const char* text, int row) {
  auto* box = WithControlId(new QCheckBox(WindowText(text)), id);
  grid.addWidget(box, row, 0, 1, 3);
  return box;
}

}  // namespace

CFontNameCombo::CFontNameCombo() {
  setEditable(true);
  setInsertPolicy(QComboBox::NoInsert);
  lineEdit()->setMaxLength(kFaceNameLength);
}

void CFontNameCombo::Fill() {
  // The text must be read first: clearing the list empties the edit, and adding to an empty combo
  // selects its first entry.
  const QString kept = currentText();
  blockSignals(true);
  clear();
  QStringList names;
  for (const QString& family : QFontDatabase::families()) {
    if (family.startsWith('@') || IsGenericFamily(family) || !FamilyPassesFilter(FactsOfFamily(family), filter_)) continue;
    const QString name = ListedFamilyName(family);
    // Families that differ only in foundry or in letter case end up as one entry.
    if (!names.contains(name, Qt::CaseInsensitive)) names.push_back(name);
  }
  names.sort(Qt::CaseInsensitive);
  addItems(names);
  SelectName(kept, false);
  blockSignals(false);
}

// A selected entry wins over text typed since, which is why OnFaceTyped calls SelectName before it
// asks for the name.
QString CFontNameCombo::GetCurrentName() const { return currentIndex() >= 0 ? itemText(currentIndex()) : currentText(); }

void CFontNameCombo::SelectName(const QString& text, bool exact) {
  // Both searches ignore case. With "cour" and no entry of that name, the first entry beginning
  // with it is taken. An empty text skips the second search, since every entry begins with it.
  int found = findText(text, Qt::MatchFixedString);
  if (found < 0 && !exact && !text.isEmpty()) found = findText(text, Qt::MatchStartsWith);
  setCurrentIndex(found);
  // Selecting index -1 empties the edit, so the text has to be put in afterwards.
  if (found < 0) setEditText(text);
}

bool CFontNameCombo::IsListed(const QString& name) const { return findText(name, Qt::MatchFixedString) >= 0; }

CFontSizeCombo::CFontSizeCombo() {
  setEditable(true);
  setInsertPolicy(QComboBox::NoInsert);
}

int CFontSizeCombo::GetSize() const { return FontSizeOfText(currentText().toStdString(), pixelsPerInch); }

void CFontSizeCombo::SetSize(int height) {
  // A text that already means this height stays as it was typed. The height is remembered in
  // either case, for when the text later gives no size.
  if (height != GetSize()) {
    const QString text = QString::fromStdString(FontSizeText(height, pixelsPerInch));
    const int found = findText(text, Qt::MatchExactly);
    setCurrentIndex(found);
    if (found < 0) setEditText(text);
  }
  height_ = height;
}

// Keeps the entries in ascending order of pixel height, ignoring the sign, and skips a size whose
// text is listed already. With 12, 16 and 24 present, a height of 19 passes the first two and goes
// in at index 2.
void CFontSizeCombo::AddSize(int height) {
  const QString text = QString::fromStdString(FontSizeText(height, pixelsPerInch));
  if (findText(text, Qt::MatchExactly) >= 0) return;
  int before = 0;
  while (before < count() && itemData(before).toInt() <= std::abs(height)) ++before;
  insertItem(before, text, std::abs(height));
}

CFontPage::CFontPage(int templateId, const QString& caption, bool effects)
    : CPropertyPage2(templateId, caption),
      sampleColour_(QApplication::palette().color(QPalette::WindowText)),
      styleChoice_(kStyleRegular),
      effects_(effects),
      face_(WithControlId(new CFontNameCombo, kFaceId)),
      size_(WithControlId(new CFontSizeCombo, kSizeId)),
      style_(WithControlId(new QComboBox, kStyleId)),
      sample_(WithControlId(new FontSample, kSampleId)) {
  // The widgets were made without a parent; adding them to this layout makes them children of the
  // page, which then deletes them.
  auto* grid = new QGridLayout(this);
  grid->addWidget(new QLabel(tr("Font:")), 0, 0);
  grid->addWidget(new QLabel(tr("Font style:")), 0, 1);
  grid->addWidget(new QLabel(tr("Size:")), 0, 2);
  grid->addWidget(face_, 1, 0);
  grid->addWidget(style_, 1, 1);
  grid->addWidget(size_, 1, 2);
  strikeOut_ = AddEffectBox(*grid, kStrikeOutId, QT_TRANSLATE_NOOP("Quarvel", "Stri&keout"), 2);
  underline_ = AddEffectBox(*grid, kUnderlineId, QT_TRANSLATE_NOOP("Quarvel", "&Underline"), 3);
  grid->addWidget(sample_, 4, 0, 1, 3);
  grid->setRowStretch(5, 1);
  // The signals activated and clicked come from the user only, so the values that SetFont puts
  // into the lists and boxes do not come back as changes. The signal editingFinished also comes
  // when an edit merely loses the focus, so its handlers compare with the working font first.
  connect(face_, &QComboBox::activated, this, [this] { OnFaceSelected(); });
  connect(face_->lineEdit(), &QLineEdit::editingFinished, this, [this] { OnFaceTyped(); });
  connect(size_, &QComboBox::activated, this, [this] { OnSizeChanged(); });
  connect(size_->lineEdit(), &QLineEdit::editingFinished, this, [this] { OnSizeChanged(); });
  connect(style_, &QComboBox::activated, this, [this] { OnStyleSelected(); });
  connect(strikeOut_, &QCheckBox::clicked, this, [this] { OnEffectClicked(); });
  connect(underline_, &QCheckBox::clicked, this, [this] { OnEffectClicked(); });
}

// The edits lose the focus while the page's widgets go: their finished
// edits must not reach the page that is half gone.
CFontPage::~CFontPage() {
  for (QLineEdit* line : findChildren<QLineEdit*>()) line->disconnect(this);
}

void CFontPage::OnInitDialog() {
  CPropertyPage2::OnInitDialog();
  // The resolution has to be known before SetFont converts heights to point sizes; without a
  // screen the default of 96 stays.
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    size_->pixelsPerInch = static_cast<int>(std::lround(screen->logicalDotsPerInchY()));
  SetFont(target_, filter_);
}

void CFontPage::SetFont(FontSpec* target, int filter) {
  target_ = target;
  filter_ = filter;
  if (target_) {
    // working_ stays as opened for OnCancel, while the controls change logFont_.
    working_ = WorkingFontOf(*target_);
    FontSpecToLogFont(working_, logFont_);
  }
  if (!created) return;
  EnableControls();
  // The order matters: the filter decides what Fill lists, the selected face and styleChoice_ are
  // read by FillSizesAndStyles, and the record's height comes last because that call puts the
  // previous size back.
  face_->SetFilter(filter_);
  face_->Fill();
  if (target_) {
    face_->SelectName(QString::fromStdString(std::string(InstalledFaceName(logFont_.faceName))), false);
    styleChoice_ = StyleChoiceOfBits(working_.style);
    FillSizesAndStyles();
    size_->SetSize(logFont_.height);
  } else {
    size_->setEditText({});
    style_->setEditText({});
  }
  strikeOut_->setChecked(target_ && logFont_.strikeOut);
  underline_->setChecked(target_ && logFont_.underline);
  UpdateSample();
}

void CFontPage::EnableControls() {
  const bool on = target_ != nullptr;
  // The casts give the list one element type; the three pointer types differ.
  for (QWidget* control : {static_cast<QWidget*>(face_), static_cast<QWidget*>(size_), static_cast<QWidget*>(style_)})
    control->setEnabled(on);
  strikeOut_->setEnabled(on && effects_);
  underline_->setEnabled(on && effects_);
  strikeOut_->setVisible(effects_);
  underline_->setVisible(effects_);
}

void CFontPage::SetColorSlot(int slot) {
  // The colour is looked up once, so a later change of the table shows only after another call.
  sampleColour_ = ToQColor(ColorTable::Slot(slot).rgb);
  UpdateSample();
}

void CFontPage::FillSizesAndStyles() {
  const QString family = face_->GetCurrentName();
  // Read before the list is cleared, which empties the text. A text that is no size gives 0, and
  // the height last set is used instead.
  const int kept = size_->GetSize() != 0 ? size_->GetSize() : size_->RememberedSize();
  size_->clear();
  style_->clear();
  const bool listed = face_->IsListed(family);
  if (listed && QFontDatabase::isScalable(family)) {
    // The item data is cut to whole pixels: 10 points at 96 pixels per inch are 960 / 72 = 13.
    for (int points : kStandardFontSizes) size_->addItem(QString::number(points), points * size_->pixelsPerInch / 72);
  } else if (listed) {
    for (int points : QFontDatabase::pointSizes(family)) size_->AddSize(PointsToFontHeight(points));
  }
  const std::vector<StyleEntry> entries = StyleEntriesOf(listed ? StylesOfFamily(family) : FamilyStylesFound{});
  for (const StyleEntry& entry : entries) style_->addItem(WindowText(entry.text.data()), entry.choice);
  const int selected = style_->findData(styleChoice_);
  style_->setCurrentIndex(selected >= 0 ? selected : 0);
  if (selected < 0) styleChoice_ = kStyleRegular;
  // Filling the emptied list has selected its first entry, so the kept size is set once the list
  // is complete.
  size_->SetSize(kept);
  UpdateSample();
}

void CFontPage::OnFaceSelected() {
  const QString name = face_->GetCurrentName();
  logFont_.faceName = name.left(kFaceNameLength).toStdString();
  // Character set and pitch belonged to the previous face and are not carried over.
  logFont_.charSet = kDefaultCharSet;
  logFont_.pitchAndFamily = QFontDatabase::isFixedPitch(name) ? kFixedPitch : kVariablePitch;
  FillSizesAndStyles();
  OnFontChanged();
}

void CFontPage::OnFaceTyped() {
  if (!target_) return;
  // The foundry is dropped as in the list, so that a full family name finds its entry.
  QString text = ListedFamilyName(face_->currentText().trimmed());
  const QString current = QString::fromStdString(std::string(InstalledFaceName(logFont_.faceName)));
  if (text.isEmpty()) text = current;
  face_->SelectName(text, false);
  const QString name = face_->GetCurrentName();
  // Leaving the edit without a change ends here and does not mark the page modified. The name may
  // equal either the installed face or the one stored in the record, which can differ.
  if (name.compare(current, Qt::CaseInsensitive) == 0 ||
      name.compare(QString::fromStdString(logFont_.faceName), Qt::CaseInsensitive) == 0)
    return;
  const bool listed = face_->IsListed(name);
  logFont_.faceName = name.left(kFaceNameLength).toStdString();
  logFont_.charSet = kDefaultCharSet;
  // For a face that is not listed nothing is known about the pitch, so it is 0.
  logFont_.pitchAndFamily = listed ? (QFontDatabase::isFixedPitch(name) ? kFixedPitch : kVariablePitch) : 0;
  FillSizesAndStyles();
  OnFontChanged();
}

void CFontPage::OnSizeChanged() {
  if (!target_) return;
  const int height = size_->GetSize();
  // An unreadable size keeps the old height. When one choice sends both signals, the second finds
  // the height equal and stops.
  if (height == 0 || height == logFont_.height) return;
  logFont_.height = height;
  OnFontChanged();
}

void CFontPage::OnStyleSelected() {
  if (style_->currentIndex() < 0) return;
  styleChoice_ = style_->currentData().toInt();
  ApplyStyleChoice(logFont_, styleChoice_);
  OnFontChanged();
}

void CFontPage::OnEffectClicked() {
  // Both boxes are read, whichever was clicked.
  logFont_.underline = underline_->isChecked();
  logFont_.strikeOut = strikeOut_->isChecked();
  OnFontChanged();
}

void CFontPage::OnFontChanged() {
  // A derived page takes over the new font first, so its own UpdateSample can already use it.
  WorkingFontChanged();
  UpdateSample();
  SetModified(true);
}

void CFontPage::UpdateSample() {
  // EnableControls enables the face list only while there is a record, so its state tells whether
  // to draw the text.
  const bool editing = face_->isEnabled();
  // The header knows the sample only as a QWidget, but the constructor makes it a FontSample, so
  // the cast holds.
  static_cast<FontSample*>(sample_)->Show(editing ? FontFromLogFont(logFont_) : font(), sampleColour_, editing);
}

void CFontPage::StoreFont(FontSpec& record) const { StoreFontIntoRecord(record, logFont_, effects_); }

void CFontPage::OnOK() {
  // A page that was never created has nothing to store and leaves the record alone.
  if (target_ && created) StoreFont(*target_);
}

void CFontPage::OnCancel() {
  // Unlike OnOK this needs no created page, because SetFont alone fills working_.
  if (!target_) return;
  target_->height = working_.height;
  target_->face = working_.face;
  target_->style = working_.style;
  target_->colour = working_.colour;
}
