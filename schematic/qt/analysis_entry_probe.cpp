#include "schematic/qt/analysis_entry_probe.h"

#include <QCursor>
#include <QMdiArea>
#include <QTimer>
#include <algorithm>

#include "analysis/analysis_view.h"
#include "circuit/device_kind.h"
#include "core/status_sink.h"
#include "netlist/digital_parts.h"
#include "netlist/spice_circuit.h"
#include "platform/list_select_dialog.h"
#include "plots/qt/add_expression_dialog.h"
#include "plots/qt/analysis_window.h"
#include "plots/qt/expression_menu_popup.h"
#include "plots/qt/plot_widget.h"
#include "schematic/cir_draw.h"
#include "schematic/cir_probe.h"
#include "schematic/txt_draw.h"
#include "shell/command_router.h"
#include "shell/frame_geometry.h"
#include "shell/qt/document_frame.h"
#include "shell/qt/main_frame.h"

namespace {

// Parts the analog simulator runs (grounds and other kind-0 parts aside).
bool HasAnalogParts(const CircuitDocument& circuit) {
  for (const CircuitObject& part : circuit.objects) {
    if (!part.IsPart() || part.DeviceKindNumber() == 0) continue;
    const DeviceKind* kind = FindDeviceKind(part.DeviceKindNumber());
    if (kind != nullptr && kind->digitalClass == kAnalogDevice) return true;
  }
  return false;
}

// Pin connections shown or not.
void ShowPins(CCirDraw& schematic, bool shown) {
  constexpr auto kBit = static_cast<std::uint32_t>(kShowPinConnections);
  std::uint32_t& options = schematic.Circuit().viewOptions;
  options = shown ? options | kBit : options & ~kBit;
  for (int pane = 0; pane < kPaneCount; ++pane) {
    if (!schematic.IsTextPane(pane)) schematic.InvalidatePane(pane, true);
  }
}

QRect ToQRect(const Rect& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }

// The session whose probe the probe commands reach.
ProbeSession* activeSession = nullptr;

// The probe commands: 16000-16065 (16066-16070 run, pause, stop, continue
// and limits are the analysis window's) and 16077-16088.
constexpr int kProbeCommandRanges[][2] = {{16000, 16065}, {16077, 16088}};

ProbeCommandState StateOf(int id) {
  if (activeSession == nullptr) return {false, false};
  return activeSession->Probe().CommandState(id);
}

// A list dialog placed with its left edge at the mouse, moved left as far as
// needed to stay inside the area.
class ListAtClickDialog : public CListSelectDialog {
 public:
  ListAtClickDialog(int helpId, QWidget* parent, QRect area) : CListSelectDialog(helpId, parent), area_(area) {}

 protected:
  void OnInitDialog() override {
    CListSelectDialog::OnInitDialog();
    const QPoint at = QCursor::pos();
    const int width = frameGeometry().width();
    move(std::max(area_.left(), std::min(at.x(), area_.right() + 1 - width)), at.y());
  }

 private:
  QRect area_;
};

}  // namespace

ProbeMode* CurrentProbeMode() { return activeSession != nullptr ? &activeSession->Probe() : nullptr; }

void RegisterProbeCommands() {
  for (const auto& range : kProbeCommandRanges)
    Commands().Main().Register(
        range[0], range[1], [](int id) { return StateOf(id).enabled; },
        [](int id) {
          if (activeSession != nullptr) activeSession->Probe().OnProbeCommand(id);
        },
        [](int id) { return StateOf(id).checked; });
}

void ProbeSession::Windows::ShowPrompt(std::string_view text) { ShowStatusText(text); }

void ProbeSession::Windows::Repaint() {
  if (AnalysisPlotView* window = CurrentAnalysisWindow(); window != nullptr && window->Plot() != nullptr)
    window->Plot()->Repaint();
}

// The probe asks for the close from inside its own calls, which the close
// ends: it happens once they have returned.
void ProbeSession::Windows::CloseAnalysisWindow() {
  QTimer::singleShot(0, [] {
    if (AnalysisPlotView* window = CurrentAnalysisWindow(); window != nullptr && window->Frame() != nullptr)
      window->Frame()->close();
  });
}

std::optional<std::string> ProbeSession::Windows::EditExpression(std::string_view text) {
  return RunAddExpressionDialog(std::string(text), RunExpressionMenuSources(session_.view_, session_.view_.analysisKind),
                                MainFrame());
}

std::vector<int> ProbeSession::Windows::ChooseLines(int dialog, std::string_view caption,
                                                    const std::vector<std::string>& lines) {
  std::unique_ptr<CListSelectDialog> list;
  if (dialog == kPowerEnergyDialog && !session_.documentFrame_.isNull()) {
    const QRect area(session_.documentFrame_->mapToGlobal(QPoint(0, 0)), session_.documentFrame_->size());
    list = std::make_unique<ListAtClickDialog>(dialog, MainFrame(), area);
  } else {
    list = std::make_unique<CListSelectDialog>(dialog, MainFrame());
  }
  list->caption = QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size()));
  list->items = lines;
  list->multipleChoice = true;
  if (list->DoModal() != kIdOk) return {};
  return list->Results();
}

ProbeSession::ProbeSession(AnalysisView& view, SpiceCircuit& circuit, CCTDraw& document, CMDIFrame* documentFrame)
    : view_(view), probe_(view, windows_), circuit_(circuit), document_(document), documentFrame_(documentFrame) {
  activeSession = this;
  if (documentFrame_.isNull()) return;
  documentMaximized_ = documentFrame_->isMaximized();
  documentGeometry_ = documentFrame_->normalGeometry();
}

ProbeSession::~ProbeSession() {
  if (activeSession == this) activeSession = nullptr;
  // The program's closing may have taken the circuit's window first.
  if (documentFrame_.isNull()) return;
  if (auto* schematic = dynamic_cast<CCirDraw*>(&document_)) {
    InstallCircuitProbe(*schematic, nullptr);
    ShowPins(*schematic, pinsWereShown_);
  }
  if (auto* text = dynamic_cast<CTxtDraw*>(&document_)) InstallTextProbe(*text, nullptr, nullptr);
  // Once the analysis window has gone from the client area, which arranges
  // its other windows as it takes one away.
  QTimer::singleShot(0, documentFrame_.data(),
                     [frame = documentFrame_.data(), maximized = documentMaximized_, geometry = documentGeometry_] {
                       if (maximized) {
                         frame->showMaximized();
                       } else {
                         frame->setGeometry(geometry);
                       }
                     });
}

// The circuit's window on the left half of the client area, the analysis
// window on the right.
void ProbeSession::PlaceSideBySide(CMDIFrame* analysisFrame) {
  CMainFrame* main = MainFrame();
  if (main == nullptr || documentFrame_.isNull() || analysisFrame == nullptr) return;
  const QRect area = main->Client()->viewport()->rect();
  const std::vector<Rect> places =
      TileVertical({area.left(), area.top(), area.right() + 1, area.bottom() + 1}, 2);
  CMDIFrame* frames[] = {documentFrame_.data(), analysisFrame};
  for (std::size_t i = 0; i < places.size() && i < std::size(frames); ++i) {
    frames[i]->showNormal();
    frames[i]->setGeometry(ToQRect(places[i]));
  }
}

void ProbeSession::Start(CMDIFrame* analysisFrame) {
  PlaceSideBySide(analysisFrame);
  if (auto* schematic = dynamic_cast<CCirDraw*>(&document_)) {
    // The pins show where a click finds a pin's node.
    pinsWereShown_ = schematic->Shows(kShowPinConnections);
    ShowPins(*schematic, true);
    InstallCircuitProbe(*schematic, &probe_);
  }
  if (auto* text = dynamic_cast<CTxtDraw*>(&document_)) {
    textParts_ = std::make_unique<CircuitProbeParts>(circuit_.document);
    InstallTextProbe(*text, &probe_, textParts_.get());
  }
  probe_.circuitHasAnalogParts = HasAnalogParts(circuit_.document);
  probe_.circuitHasDigitalParts = HasDigitalParts(circuit_);
  probe_.StartProbeMode();
}
