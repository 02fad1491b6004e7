/*
 * Builds a modal dialog from a TextEntryRequest and writes the user's answers back into the same
 * request. The template number picks the buttons through kForms and the type radios through
 * kRadioLabels; numbered control ids tie the building code to the code that later shows, hides and
 * reads the controls. Radios and pickers change the request at once, while the texts, the choice
 * and the hidden flag are stored in OnOK. The number DoModal returns tells the caller how the
 * dialog ended.
 */
#include "platform/text_entry_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <optional>

#include "platform/control_id.h"
#include "platform/translated_text.h"
#include "platform/qt_font.h"
#include "platform/qt_slot_pens.h"
#include "shell/font_colour_choosers.h"

namespace {

struct EntryForm {
  int firstTemplate;
  int lastTemplate;
  bool multiLine;
  bool fontButton;
  bool colourButton;
  bool helpButton;
  bool deleteButton;  // the pin dialogs: result 25
};
constexpr EntryForm kForms[] = {
    {3100, 3100, true, true, true, true, false},
    {3103, 3103, true, false, false, false, false},
    {3105, 3105, true, true, false, false, false},
    {3109, 3114, false, false, false, true, true},
};
constexpr EntryForm kPlainForm{0, 0, false, false, false, false, false};

// Both ends of a range count, so 3109 and 3114 are pin forms. A number in no range gets the plain
// form: a one-line edit with OK and Cancel.
const EntryForm& FormOf(int templateId) {
  for (const EntryForm& form : kForms) {
    if (templateId >= form.firstTemplate && templateId <= form.lastTemplate) return form;
  }
  return kPlainForm;
}

struct RadioLabel {
  int templateId;
  int radio;
  const char* text;
};
// The texts stay untranslated here and go through WindowText when the radios are built, because a
// constant table is set up before a translation can be loaded.
constexpr RadioLabel kRadioLabels[] = {
    {3109, 5900, QT_TRANSLATE_NOOP("Quarvel", "Analog")},    {3109, 5901, QT_TRANSLATE_NOOP("Quarvel", "Digital")},
    {3111, 5900, QT_TRANSLATE_NOOP("Quarvel", "Input")},     {3111, 5901, QT_TRANSLATE_NOOP("Quarvel", "Output")},
    {3112, 5900, QT_TRANSLATE_NOOP("Quarvel", "Enable")},    {3112, 5901, QT_TRANSLATE_NOOP("Quarvel", "Reference")},
    {3113, 5900, QT_TRANSLATE_NOOP("Quarvel", "Path")},      {3113, 5901, QT_TRANSLATE_NOOP("Quarvel", "Enable")},
    {3113, 5902, QT_TRANSLATE_NOOP("Quarvel", "Reference")}, {3114, 5900, QT_TRANSLATE_NOOP("Quarvel", "Path")},
    {3114, 5901, QT_TRANSLATE_NOOP("Quarvel", "Enable")},    {3114, 5902, QT_TRANSLATE_NOOP("Quarvel", "Reference")},
};

constexpr int kHiddenPinTemplate = 3109;
constexpr int kDeleteId = kEntryDeleted;

}  // namespace

// The order of the calls matters: the Build methods cast and fill the layout made first, and
// ShowSecondField looks up controls that BuildEdits and BuildPinControls have created. multiLine_
// is fixed here from the starting template, since a radio may change the template later but the
// edit is not rebuilt.
CTextEntryDialog::CTextEntryDialog(TextEntryRequest& request)
    : CDialog2(request.HelpContext(), request.options & kEntryPosition ? request.position : nullptr,
               QApplication::activeWindow()),
      request_(request),
      multiLine_(FormOf(request.templateId).multiLine) {
  if (request.options & kEntryCaption) setWindowTitle(WindowText(request.caption.c_str()));
  new QVBoxLayout(this);
  BuildEdits();
  BuildPinControls();
  BuildButtons();
  ShowSecondField();
}

void CTextEntryDialog::BuildEdits() {
  auto* layout = static_cast<QVBoxLayout*>(this->layout());
  QWidget* first = nullptr;
  if (multiLine_) {
    auto* edit = new QPlainTextEdit(QString::fromStdString(request_.text));
    edit->setReadOnly(request_.options & kEntryReadOnly);
    first = edit;
  } else {
    auto* edit = new QLineEdit(QString::fromStdString(request_.text));
    // The limit is one below maxLength, so 32 allows 31 characters, and a longer starting text is
    // cut to that. A maxLength of 0 leaves Qt's own limit.
    if (request_.maxLength > 0) edit->setMaxLength(request_.maxLength - 1);
    edit->setReadOnly(request_.options & kEntryReadOnly);
    first = edit;
  }
  ShowRequestFont(*first);
  auto* firstRow = new QHBoxLayout;
  firstRow->addWidget(WithControlId(new QLabel(tr("Input:")), kInputLabelId));
  firstRow->addWidget(WithControlId(first, kEditId));
  layout->addLayout(firstRow);
  auto* second = WithControlId(new QLineEdit(QString::fromStdString(request_.secondText)), kSecondEditId);
  if (request_.secondMaxLength > 0) second->setMaxLength(request_.secondMaxLength - 1);
  auto* secondRow = new QHBoxLayout;
  secondRow->addWidget(WithControlId(new QLabel(tr("Output:")), kOutputLabelId));
  secondRow->addWidget(WithControlId(new QLabel(tr("Node:")), kNodeLabelId));
  secondRow->addWidget(second);
  layout->addLayout(secondRow);
}

void CTextEntryDialog::ShowRequestFont(QWidget& edit) const {
  if (request_.options & kEntryFont) {
    FontSpec spec = request_.font;
    // The edit shows its text upright; only this copy loses the rotation, the request's font keeps
    // it.
    spec.style &= ~(kFontRotate90 | kFontRotate180 | kFontRotate270);
    QFont font;
    CreateFontFromSpec(font, spec, 0);
    edit.setFont(font);
  }
  if (request_.options & kEntryColour) {
    QPalette palette = edit.palette();
    palette.setColor(QPalette::Text, QtSlotPen(request_.font.colour).color());
    edit.setPalette(palette);
  }
}

void CTextEntryDialog::BuildPinControls() {
  auto* layout = static_cast<QVBoxLayout*>(this->layout());
  const int templateId = request_.templateId;
  // The pair form starts on its first radio whatever the stored choice is.
  const int checked = templateId == kPinPairTemplate ? kEntryRadioFirst : RadioOfChoice(templateId, request_.choice);
  for (const RadioLabel& label : kRadioLabels) {
    if (label.templateId != templateId) continue;
    auto* radio = WithControlId(new QRadioButton(WindowText(label.text)), label.radio);
    radio->setChecked(label.radio == checked);
    // The clicked signal comes from the user and not from setChecked, so checking a radio in code
    // never changes the template. The id is captured by value because the lambda outlives the
    // loop.
    connect(radio, &QRadioButton::clicked, this, [this, id = label.radio] { ChooseRadio(id); });
    layout->addWidget(radio);
  }
  if (templateId != kHiddenPinTemplate) return;
  auto* hidden = WithControlId(new QCheckBox(tr("Hidden")), kHiddenId);
  hidden->setChecked(request_.hidden != 0);
  // Connected after setChecked, so the starting state does not trigger it; the constructor calls
  // ShowSecondField itself once all is built.
  connect(hidden, &QCheckBox::toggled, this, [this] { ShowSecondField(); });
  layout->addWidget(hidden);
}

void CTextEntryDialog::BuildButtons() {
  const EntryForm& form = FormOf(request_.templateId);
  auto* row = new QHBoxLayout;
  row->addStretch();
  // Return in the edit presses OK.
  QPushButton* ok = MakeButton(kIdOk, tr("OK"));
  ok->setDefault(true);
  row->addWidget(ok);
  row->addWidget(MakeButton(kIdCancel, tr("Cancel")));
  // The font and colour pickers work once the font sheet has installed its choosers.
  const auto addPicker = [&](int id, const QString& text, bool installed) {
    QPushButton* button = MakeButton(id, text);
    button->setEnabled(installed);
    row->addWidget(button);
  };
  if (form.fontButton) addPicker(kFontId, tr("&Font..."), HasFontChooser());
  if (form.colourButton) addPicker(kColourId, tr("&Color..."), HasColourChooser());
  if (form.deleteButton) row->addWidget(MakeButton(kDeleteId, tr("&Delete")));
  if (form.helpButton) row->addWidget(MakeButton(kIdHelp, tr("Help")));
  static_cast<QVBoxLayout*>(layout())->addLayout(row);
}

// Runs at the end of construction and again after a radio click or a change of the hidden box. The
// pair form always shows the second edit, and other templates follow the kEntrySecondEdit option
// except kPinFormTemplate. For 3109 the hidden box alone decides; the null test covers a dialog
// that was opened with another template and so has no such box.
void CTextEntryDialog::ShowSecondField() {
  const int templateId = request_.templateId;
  const bool pair = templateId == kPinPairTemplate;
  const auto* hidden = FindControlAs<QCheckBox>(this, kHiddenId);
  bool second = pair || (request_.options & kEntrySecondEdit && templateId != kPinFormTemplate);
  if (templateId == kHiddenPinTemplate) second = hidden && hidden->isChecked();
  FindControl(this, kSecondEditId)->setVisible(second);
  FindControl(this, kNodeLabelId)->setVisible(templateId == kHiddenPinTemplate && second);
  FindControl(this, kInputLabelId)->setVisible(pair);
  FindControl(this, kOutputLabelId)->setVisible(pair);
}

void CTextEntryDialog::ChooseRadio(int radio) {
  // The new template must be stored before ShowSecondField, which reads it from the request. The
  // radios themselves stay those of the starting template.
  request_.templateId = TemplateAfterRadio(request_.templateId, radio);
  ShowSecondField();
}

void CTextEntryDialog::OnInitDialog() {
  CDialog2::OnInitDialog();
  // A read-only text has nothing to type, so OK gets the focus unless the request asks for the
  // edit.
  const bool okFirst = request_.options & kEntryReadOnly && !(request_.options & kEntryFocusEdit);
  FindControl(this, okFirst ? kIdOk : kEditId)->setFocus();
}

// QPlainTextEdit has no length limit of its own, so a multi-line text is cut here: with maxLength
// 80 the first 79 characters are kept.
QString CTextEntryDialog::FirstText() const {
  const QString text = ItemText(kEditId);
  return multiLine_ && request_.maxLength > 0 ? text.left(request_.maxLength - 1) : text;
}

int CTextEntryDialog::CheckedRadio() const {
  for (int radio = kEntryRadioFirst; radio <= kEntryRadioLast; ++radio) {
    const auto* button = FindControlAs<QRadioButton>(this, radio);
    if (button && button->isChecked()) return radio;
  }
  // No radio is checked, as in a form without any.
  return 0;
}

void CTextEntryDialog::OnOK() {
  if (!(request_.options & kEntryReadOnly)) request_.text = FirstText().toStdString();
  if (request_.options & kEntrySecondEdit) request_.secondText = ItemText(kSecondEditId).toStdString();
  // Reads the template as the radio clicks have left it, so the choice is worked out for the
  // current form and not for the one the dialog opened with.
  request_.choice = ChoiceOfRadio(request_.templateId, CheckedRadio(), request_.choice);
  if (const auto* hidden = FindControlAs<QCheckBox>(this, kHiddenId)) request_.hidden = hidden->isChecked() ? 1 : 0;
  EndDialog(kIdOk);
}

void CTextEntryDialog::OnCommand(int id) {
  if (id == kDeleteId) return EndDialog(kDeleteId);
  // The edit shows the font or colour chosen; OK hands it back with the text.
  const bool chosen = id == kFontId     ? ChooseFont(request_.font)
                      : id == kColourId ? ChooseColour(request_.font.colour)
                                        : false;
  // Only a completed choice redraws the edit. A picker that was cancelled does nothing, and its id
  // is kept from the base class, which gets the remaining ids.
  if (chosen) return ShowRequestFont(*FindControl(this, kEditId));
  if (id != kFontId && id != kColourId) CDialog2::OnCommand(id);
}

// The dialog holds a reference to the request and lives only for this call; the answers are in the
// request when it returns.
int QtTextEntryRunner::Run(TextEntryRequest& request) {
  CTextEntryDialog dialog(request);
  return dialog.DoModal();
}
