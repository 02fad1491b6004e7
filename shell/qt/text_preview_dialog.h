#pragma once
// The print preview of a text (template 12515): one page at a time with its
// number, the next and previous page, Print, Printer Setup, the window's
// font, and the page header and footer.

#include "platform/preview_dialog.h"
#include "shell/text_print.h"

class CTextPreviewDlg : public CPreviewDialog {
 public:
  static constexpr int kTemplateId = 12515;
  static constexpr int kNextId = 152;
  static constexpr int kPreviousId = 153;
  static constexpr int kPrintId = 57607;
  static constexpr int kFontId = 18022;
  static constexpr int kHeaderId = 159;
  static constexpr int kCloseId = 23;
  static constexpr int kPageTextId = 101;

  CTextPreviewDlg(PrintableText& text, QWidget* parent);

  int CurrentPage() const { return page_; }
  int PageCount() const { return count_; }

 protected:
  void PaintPage(DrawContext& context, int width, int height) override;
  void OnCommand(int id) override;

 private:
  void ShowPageState();

  PrintableText& text_;
  int page_ = 0;
  int count_ = 0;
};

// Print Preview of a text: the dialog, and every window redrawn afterwards;
// while an analysis is active the print-all preview instead.
void RunTextPreview(PrintableText& text);
