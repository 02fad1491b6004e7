#include "shell/printer_settings.h"

#include <cstdlib>

#include "core/format_text.h"
#include "core/key_values.h"
#include "core/section_file.h"
#include "core/status_codes.h"
#include "core/text_search.h"
#include "core/text_to_number.h"
#include "shell/key_number.h"

namespace {

PrintSettings settings;

}  // namespace

PrintSettings& PrinterSettings() { return settings; }

void SetTitleBlockDefaults(TitleBlock& block) {
  block.fields = {"$name", "$user $company", "", "$date", "Page $page of $maxpage"};
  block.oneTitle = 1;
  block.border = 0;
  block.shown = 0;
}

void ResetPrintSettings() {
  settings.orientation = kLandscape;
  settings.header = "$<$user\\n$company";
  settings.footer = "$|Page $Page";
  SetTitleBlockDefaults(settings.titleBlock);
}

int ServePrinterSection(SectionFile& file) {
  TitleBlock& block = settings.titleBlock;
  if (file.IsWriting()) {
    for (int i = 0; i < 5; ++i) file.WriteKeyText(FormatText("Field_%d", i + 1), block.fields[static_cast<std::size_t>(i)]);
    file.WriteKeyYesNo("One Title", block.oneTitle);
    file.WriteKeyYesNo("Title_Block_Border", block.border);
    file.WriteKeyYesNo("Title_Block", block.shown);
    file.WriteKeyInt("Orientation", settings.orientation);
    file.WriteKeyText("Header", settings.header);
    file.WriteKeyText("Footer", settings.footer);
    return file.Error();
  }
  std::string key, value;
  while (file.ReadKeyValue(key, value) == status::kOk) {
    const int field = NumberAfterPrefix(key, "FIELD_");
    if (field >= 0) {
      if (field >= 1 && field <= 5) block.fields[static_cast<std::size_t>(field - 1)] = value;
    } else if (EqualsNoCase(key, "One Title")) {
      block.oneTitle = ParseYes(value);
    } else if (EqualsNoCase(key, "Title_Block_Border")) {
      block.border = ParseYes(value);
    } else if (EqualsNoCase(key, "Title_Block")) {
      block.shown = ParseYes(value);
    } else if (EqualsNoCase(key, "Orientation")) {
      settings.orientation = TextToInt(value);
    } else if (EqualsNoCase(key, "Header")) {
      settings.header = value;
    } else if (EqualsNoCase(key, "Footer")) {
      settings.footer = value;
    }
  }
  return file.Error();
}
