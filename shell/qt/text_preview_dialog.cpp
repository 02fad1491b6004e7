/*
 * Previews a text by running the text printing code on a screen area. Painting also does the
 * counting: TextPrint returns the number of pages, and only then can PaintPage correct the page
 * number and set the label and buttons. Commands therefore just change the page, the font or the
 * header and ask for a repaint. The dialog works on the caller's text by reference, so the text
 * must outlive it.
 */
#include "shell/qt/text_preview_dialog.h"

#include <QApplication>
#include <QLabel>

#include "platform/control_id.h"
#include "shell/draw_context.h"
#include "shell/print_all_preview.h"
#include "shell/print_job.h"
#include "shell/window_list.h"

namespace {

constexpr int kPageAreaSlot = 15;

}  // namespace

CTextPreviewDlg::CTextPreviewDlg(PrintableText& text, QWidget* parent)
    : CPreviewDialog(kTemplateId, parent), text_(text) {
  setWindowTitle(tr("Print Preview"));
  AddButtons({{kNextId, tr("&Next Page")},
              {kPreviousId, tr("Pre&vious Page")},
              {kPrintId, tr("&Print...")},
              {kSetupId, tr("&Setup...")},
              {kFontId, tr("&Font...")},
              {kHeaderId, tr("H&eader...")},
              {kCloseId, tr("&Close")},
              {kIdHelp, tr("&Help...")}});
  ButtonRow()->addWidget(WithControlId(new QLabel(this), kPageTextId), 1);
}

void CTextPreviewDlg::PaintPage(DrawContext& context, int width, int height) {
  context.FillRect({0, 0, width - 1, height - 1}, SlotBrush(kPageAreaSlot));
  const TextPreview area{context, width, height};
  count_ = TextPrint(text_, &area, page_, false);
  // With the seventh page showing (page_ 6) and a count that drops to 4, page_ becomes 3. The area
  // is filled again before the second run, or that page would be drawn over whatever the first run
  // left.
  if (page_ >= count_ && page_ > 0) {
    // A larger font left fewer pages: the last one is shown.
    page_ = std::max(count_ - 1, 0);
    context.FillRect({0, 0, width - 1, height - 1}, SlotBrush(kPageAreaSlot));
    count_ = TextPrint(text_, &area, page_, false);
  }
  ShowPageState();
}

void CTextPreviewDlg::ShowPageState() {
  // page_ counts from 0, the label from 1. With 3 pages, Next is enabled at page_ 0 and 1 and
  // disabled at 2.
  SetItemText(kPageTextId, tr("Page %1 of %2").arg(page_ + 1).arg(count_));
  FindControl(this, kNextId)->setEnabled(page_ + 1 < count_);
  FindControl(this, kPreviousId)->setEnabled(page_ > 0);
}

void CTextPreviewDlg::OnCommand(int id) {
  switch (id) {
    // No upper check is needed: Next is disabled on the last page, and PaintPage pulls a page
    // number that is too high back to the last page.
    case kNextId: ++page_; break;
    case kPreviousId: page_ = std::max(page_ - 1, 0); break;
    case kPrintId: TextPrint(text_, nullptr, 0, true); break;
    // Another printer setup calls for the page area itself to be laid out again, not just
    // repainted.
    case kSetupId: RunPrinterSetup(); LayOutPage(); return;
    case kFontId:
      // When the edit reports false the page stays as it is, without a repaint.
      if (!text_.EditFont()) return;
      break;
    case kHeaderId:
      if (!EditHeaderAndFooter()) return;
      break;
    case kCloseId: EndDialog(kCloseId); return;
    default: CPreviewDialog::OnCommand(id); return;
  }
  RepaintPage();
}

void RunTextPreview(PrintableText& text) {
  if (RunPrintAllPreviewDuringAnalysis()) return;
  CTextPreviewDlg dialog(text, QApplication::activeWindow());
  dialog.DoModal();
  ForEachWindow(nullptr, kWalkInvalidate);
}
