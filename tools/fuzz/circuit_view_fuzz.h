#pragma once
// The circuit view fed mouse, key and Edit-menu sequences: every input byte
// run drives the view's handlers on a fixture circuit, after which every
// coordinate must lie within the drawing and every undo step must apply.
// The editing target builds on the same view and events.

#include <cstddef>
#include <string>
#include <string_view>

#include "schematic/cir_draw.h"
#include "schematic/text_edit_host.h"
#include "shell/recording_draw_context.h"
#include "tests/schematic/recording_cir_view_host.h"
#include "tests/schematic/recording_text_edit_host.h"

// Each event is five bytes: what, key flags, x and y (one byte each, scaled
// onto the client with a margin outside it), and a spare byte for the mode.
inline constexpr std::size_t kEventBytes = 5;
inline constexpr std::size_t kMaxEvents = 400;
// The kinds of event DriveViewEvent knows, two of them by name.
inline constexpr int kViewEventKinds = 11;
inline constexpr int kLeftUpEvent = 1;
inline constexpr int kDoubleClickEvent = 6;

// A circuit view on recording windows of 640 x 480 pixels.
class FuzzedCircuitView {
 public:
  FuzzedCircuitView();
  FuzzedCircuitView(const FuzzedCircuitView&) = delete;
  FuzzedCircuitView& operator=(const FuzzedCircuitView&) = delete;
  // Forgets what the windows were asked, so that a long input does not pile
  // up their logs.
  void ClearCalls();

  RecordingCirViewHost host;
  RecordingDrawContext measure;
  RecordingTextEditHost textHost;
  CCirDraw view;
};

// One event of the kind (0 .. kViewEventKinds - 1): a mouse button, a move,
// a key, the auto-scroll timer, an Edit-menu command or a mode.
void DriveViewEvent(CCirDraw& view, int kind, const unsigned char* event);

// The first object or text outside the drawing, described; empty when none.
std::string OutsideDrawing(const CircuitDocument& circuit);

// Aborts with the target's name and what is wrong, which the supervisor takes
// as the failure's signature, and the details on the next line; the
// supervisor keeps the input.
[[noreturn]] void FailFuzzInput(std::string_view target, const std::string& what, const std::string& details = {});

void RunCircuitView(const std::string& input, const std::string& folder);
