#include "shell/qt/stand_in_circuit_view.h"

#include <QKeyEvent>
#include <QPainter>

#include "circuit/circuit_file.h"
#include "platform/qt_draw_context.h"
#include "shell/accelerators.h"
#include "shell/command_router.h"
#include "shell/document_kinds.h"
#include "shell/file_types.h"
#include "shell/qt/main_frame.h"
#include "shell/stand_in_circuit_painter.h"

namespace {

constexpr int kCircuitKeyTables[] = {kViewKeys, kEditKeys};

// Paints from a back buffer that is drawn again only when the size changes or
// the view asks.
class CircuitWidget : public QWidget {
 public:
  explicit CircuitWidget(StandInCircuitView& view) : view_(view) {
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    if (buffer_.size() != size()) {
      buffer_ = QImage(size(), QImage::Format_RGB32);
      QtDrawContext context(buffer_);
      PaintStandInCircuit(context, view_.Circuit(), {0, 0, width(), height()});
    }
    QPainter painter(this);
    painter.drawImage(0, 0, buffer_);
  }

  // Esc returns to Select; Space toggles back to the last mode.
  void keyPressEvent(QKeyEvent* event) override {
    if (event->key() == Qt::Key_Escape) {
      view_.OnEscapeKey(kVkEscape);
    } else if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier) {
      Commands().Dispatch(kToggleSelectMode, CommandSource::kKey);
    } else {
      QWidget::keyPressEvent(event);
    }
  }

 private:
  StandInCircuitView& view_;
  QImage buffer_;
};

}  // namespace

StandInCircuitView::StandInCircuitView() : FileDocument(true) {
  StartView(kCircuitView);
}

int StandInCircuitView::Open(const std::string& path) {
  if (path.empty()) {
    SetTitle(MakeUntitledName(kFileTypeCircuit));
    return 0;
  }
  const int status = ReadCircuitFile(circuit_, view_, path, 0);
  if (status != 0) return status;
  SetOpenedPath(path);
  return 0;
}

QWidget* StandInCircuitView::CreateWidget() {
  widget = new CircuitWidget(*this);
  return widget;
}

std::span<const int> StandInCircuitView::KeyTables() const { return kCircuitKeyTables; }

int StandInCircuitView::SaveToFile(const std::string& path) {
  const int status = SaveCircuitFile(circuit_, view_, path);
  if (status == 0) SetModified(false);
  return status;
}

// The Save As dialog comes with the file dialogs; until then an untitled
// circuit keeps its changes in the window.
bool StandInCircuitView::QuerySaveAsPath(std::string& path) { return RunSaveAsDialog(kCircuitView, path); }

void RegisterStandInCircuitView() {
  RegisterDocumentKind(kFileTypeCircuit, [](const std::string& path) -> DocumentView* {
    return OpenDocumentWindow<StandInCircuitView>(path, kFileTypeCircuit);
  });
}
