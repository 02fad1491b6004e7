#pragma once
// The base of the print previews: a dialog over the work area with a row of
// buttons at the top and the page area (control 160) below it, laid out in
// the paper's shape; the derived dialog draws the page into the area's back
// buffer. Nothing is drawn while a print job is printing.

#include <QHBoxLayout>
#include <QImage>
#include <QWidget>
#include <initializer_list>
#include <vector>

#include "platform/dialog_base.h"

class DrawContext;

class CPreviewDialog : public CDialog2 {
 public:
  static constexpr int kPageAreaId = 160;
  static constexpr int kSetupId = 57606;

  CPreviewDialog(int templateId, QWidget* parent);

  // Draws the page again (not while a job prints).
  void RepaintPage();
  // Lays the page area out beside the buttons in the paper's shape.
  void LayOutPage();
  QWidget* PageArea() const { return pageArea_; }
  // What the page area shows.
  const QImage& PageImage() const { return page_; }

 protected:
  void OnInitDialog() override;
  // Draws the page into the area's context, of that size in pixels.
  virtual void PaintPage(DrawContext& context, int width, int height) = 0;
  // The row's buttons, made in their order.
  void AddButtons(std::initializer_list<std::pair<int, QString>> buttons);
  // The controls whose lowest edge bounds the button row.
  std::vector<int> rowBoundIds{kSetupId};
  QHBoxLayout* ButtonRow() const { return row_; }

  void resizeEvent(QResizeEvent* event) override;

 private:
  class PageWidget;
  QHBoxLayout* row_;
  QWidget* pageArea_;
  QImage page_;
};
