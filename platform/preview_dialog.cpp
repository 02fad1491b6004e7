/*
 * Shows a page preview from an image that is drawn once and then copied at each paint event.
 * Opening or resizing the dialog runs LayOutPage, which fits the page area below the buttons and
 * calls RepaintPage; that has the derived dialog's PaintPage fill a new image.
 */
#include "platform/preview_dialog.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/control_id.h"
#include "platform/qt_draw_context.h"
#include "shell/print_geometry.h"
#include "shell/print_job.h"

// Copies the dialog's page image.
class CPreviewDialog::PageWidget : public QWidget {
 public:
  // Only binds the reference: pageArea_ is declared before page_, so the image isn't constructed
  // yet at this point and must not be read here.
  PageWidget(const QImage& page, QWidget* parent) : QWidget(parent), page_(page) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.drawImage(0, 0, page_);
  }

 private:
  const QImage& page_;
};

CPreviewDialog::CPreviewDialog(int templateId, QWidget* parent)
    : CDialog2(templateId, nullptr, parent), row_(new QHBoxLayout),
      pageArea_(WithControlId(new PageWidget(page_, this), kPageAreaId)) {
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(row_);
  layout->addStretch(1);
}

void CPreviewDialog::AddButtons(std::initializer_list<std::pair<int, QString>> buttons) {
  for (const auto& [id, text] : buttons) row_->addWidget(MakeButton(id, text));
}

void CPreviewDialog::OnInitDialog() {
  CDialog2::OnInitDialog();
  const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
  setGeometry(screen->availableGeometry());
  LayOutPage();
}

void CPreviewDialog::resizeEvent(QResizeEvent* event) {
  CDialog2::resizeEvent(event);
  LayOutPage();
}

void CPreviewDialog::LayOutPage() {
  // Brings the buttons to their final places first, as their edges are read next.
  if (layout()) layout()->activate();
  int bottom = 0;
  // QRect::bottom() is top + height - 1, hence the + 1: a button at 9 with height 24 gives 33, the
  // first free row.
  for (const int id : rowBoundIds) {
    if (const QWidget* control = FindControl(this, id)) bottom = std::max(bottom, control->geometry().bottom() + 1);
  }
  const PrinterContext printer = MeasuringPrinter();
  const PageGeometry page = printer ? printer.device->Geometry() : PageGeometry{};
  const Rect area = LayOutPreviewControl(bottom, width(), height(), printer ? &page : nullptr);
  // At least one pixel each way, so that RepaintPage never makes a null image.
  pageArea_->setGeometry(area.left, area.top, std::max(area.right - area.left, 1), std::max(area.bottom - area.top, 1));
  RepaintPage();
}

void CPreviewDialog::RepaintPage() {
  // Leaves before page_ is replaced, so the last image stays on show during the job.
  if (CurrentPrintJob().printingNow) return;
  page_ = QImage(pageArea_->size(), QImage::Format_RGB32);
  page_.fill(Qt::white);
  {
    QtDrawContext context(page_);
    PaintPage(context, page_.width(), page_.height());
  }
  pageArea_->update();
}
