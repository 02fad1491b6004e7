#include "schematic/qt/analysis_entry_probe.h"

#include <QMdiArea>
#include <QTimer>

#include "circuit/device_kind.h"
#include "core/status_sink.h"
#include "netlist/digital_parts.h"
#include "netlist/spice_circuit.h"
#include "plots/qt/analysis_window.h"
#include "plots/qt/plot_widget.h"
#include "schematic/cir_draw.h"
#include "schematic/cir_probe.h"
#include "schematic/txt_draw.h"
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

}  // namespace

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

ProbeSession::ProbeSession(AnalysisView& view, SpiceCircuit& circuit, CCTDraw& document, CMDIFrame* documentFrame)
    : probe_(view, windows_), circuit_(circuit), document_(document), documentFrame_(documentFrame) {
  if (documentFrame_.isNull()) return;
  documentMaximized_ = documentFrame_->isMaximized();
  documentGeometry_ = documentFrame_->normalGeometry();
}

ProbeSession::~ProbeSession() {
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
