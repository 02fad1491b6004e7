/*
 * Hands a text entry request to the installed runner, or answers Cancel when there is none, and
 * converts between choice letters and radio buttons through one table that serves both directions.
 */
#include "shell/text_entry_request.h"

#include <array>

namespace {

constexpr int kCancel = 2;

// Not owned: only the pointer is kept, so the runner must live until it is replaced or set to
// null.
TextEntryRunner* installedRunner = nullptr;

struct ChoiceRow {
  int templateId;
  char choice;
  int radio;
  bool fallback;  // the radio checked for any other choice
};
constexpr std::array<ChoiceRow, 8> kChoiceRows = {{
    {3109, 'a', 5900, true},
    {3109, 'd', 5901, false},
    {3111, 'i', 5900, true},
    {3111, 'o', 5901, false},
    {3112, 'e', 5900, false},
    {3112, 'r', 5901, true},
    {3114, 'e', 5901, false},
    {3114, 'r', 5902, true},
}};

}  // namespace

int TextEntryRequest::Run() { return installedRunner ? installedRunner->Run(*this) : kCancel; }

void TextEntryRequest::FreeTexts() {
  text.clear();
  secondText.clear();
}

void SetTextEntryRunner(TextEntryRunner* runner) { installedRunner = runner; }

int RadioOfChoice(int templateId, char choice) {
  int fallback = 0;
  for (const ChoiceRow& row : kChoiceRows) {
    if (row.templateId != templateId) continue;
    if (row.choice == choice) return row.radio;
    // The search goes on after a fallback row because the exact letter may follow: for 3109, 'd'
    // passes the 'a' row and gives 5901, while 'x' ends with 5900.
    if (row.fallback) fallback = row.radio;
  }
  return fallback;
}

char ChoiceOfRadio(int templateId, int checkedRadio, char choice) {
  for (const ChoiceRow& row : kChoiceRows) {
    if (row.templateId == templateId && row.radio == checkedRadio) return row.choice;
  }
  return choice;
}

int TemplateAfterRadio(int templateId, int radio) {
  if (templateId == kPinFormTemplate && radio == kEntryRadioFirst) return kPinPairTemplate;
  if (templateId == kPinPairTemplate && radio != kEntryRadioFirst) return kPinFormTemplate;
  return templateId;
}
