#pragma once
// What the filter circuit generation needs of the circuit windows: the
// active circuit, new circuits, the preview circuit kept between designs,
// text measurement in a circuit's drawing context, the wait cursor and the
// finished circuit shown to the user. The program's circuit windows implement
// it (filter/qt/); a recording one serves the tests.

#include <string>
#include <string_view>

#include "core/font_record.h"

class CircuitDocument;

namespace filter {

// A text's size in pixels: its widest line and all its lines.
struct TextExtent {
  int width = 0;
  int height = 0;
};

class FilterWindows {
 public:
  virtual ~FilterWindows() = default;

  // The circuit of the active window when it is a circuit window, else null.
  virtual CircuitDocument* ActiveCircuit() = 0;
  // A new empty circuit window; null when none can be made.
  virtual CircuitDocument* NewCircuit() = 0;
  // A new circuit window that will be written to the path. When the file
  // exists or a window shows it, the user is asked 13655 whether to
  // overwrite; any answer but Yes (6) is returned with no circuit.
  virtual int NewCircuitForFile(const std::string& path, CircuitDocument*& circuit) = 0;
  // The open circuit whose file is the path, else null.
  virtual CircuitDocument* CircuitForPath(const std::string& path) = 0;
  // Closes the circuit's window without asking, whatever it holds. Only
  // circuits this interface made are closed.
  virtual void Close(CircuitDocument& circuit) = 0;
  // Writes the circuit to the path; 0 or the reported failure's status.
  virtual int Save(CircuitDocument& circuit, const std::string& path) = 0;
  // The circuit is finished: modified, repainted, its frame shown maximised
  // in Select mode.
  virtual void Show(CircuitDocument& circuit) = 0;

  // The bottom (grid units) of what the circuit's current page shows.
  virtual int PageContentBottom(CircuitDocument& circuit) = 0;
  // The text measured in the circuit's drawing context with the font.
  virtual TextExtent MeasureText(CircuitDocument& circuit, const FontSpec& font, std::string_view text) = 0;

  virtual void BeginWait() = 0;
  virtual void EndWait() = 0;

  // The preview circuit rebuilt by every design while the circuit view is
  // on: null when there is none or its window has gone.
  virtual CircuitDocument* Preview() = 0;
  virtual void KeepPreview(CircuitDocument* circuit) = 0;
};

}  // namespace filter
