/*
 * Ties a view's font command to the font chooser, calling changed only when EditFontSpec returns
 * true.
 */
#include "plots/qt/plot_font_command.h"

#include "core/font_record.h"
#include "platform/font_prop.h"
#include "shell/command_ids.h"
#include "shell/font_page_rules.h"
#include "shell/qt/document_frame.h"
#include "shell/qt/framed_view.h"

// The handlers keep references to window and font, so both must outlive the command.
void RegisterPlotFontCommand(FramedView& window, FontSpec& font, std::function<bool()> ready,
                             std::function<void()> changed) {
  window.ViewCommands().Register(
      cmd::kFont, [ready](int) { return ready(); },
      [&window, &font, changed](int) {
        if (EditFontSpec(window.Frame(), font, kTrueTypeFacesOnly)) changed();
      });
}
