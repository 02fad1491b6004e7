/*
 * Holds the current help service without owning it and points both viewer hooks at it, or clears
 * them when the service is null.
 */
#include "shell/help_service.h"

#include "shell/dialog_rules.h"

namespace {

HelpService* service = nullptr;

}  // namespace

void SetHelpService(HelpService* help) {
  service = help;
  if (help == nullptr) {
    SetHelpViewer(nullptr);
    SetHelpKeywordViewer(nullptr);
    return;
  }
  SetHelpViewer([help](int context) { help->Context(context); });
  SetHelpKeywordViewer([help](std::string_view word) { return help->Keyword(word); });
}

HelpService* CurrentHelpService() { return service; }
