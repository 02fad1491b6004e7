#pragma once
// What the message reporter needs from the layers above it, and where its
// messages go. Every interface has a headless default: no analysis, no batch
// run, no windows, and a dialog that prints the message to stderr.

#include <optional>
#include <string>
#include <string_view>

#include "core/composed_message.h"
#include "core/message_subjects.h"

struct ScopeNameAndFile {
  std::string name;  // the macro or subcircuit instance name
  std::string file;  // the file the scope was read from
};

struct TextLineInfo {
  std::string text;  // the statement text
  std::string file;  // its source path, empty when none
  int scope = -1;
};

// The case a sensitivity run is evaluating, named in the message log.
struct SensitivityCase {
  std::string part;
  std::string parameter;
};

class MessageContext {
 public:
  virtual ~MessageContext() = default;

  virtual bool BatchRunActive() const { return false; }
  // Name and file of entry index of the active analysis circuit's scope table;
  // nothing without an active analysis, a scope table or that entry.
  virtual std::optional<ScopeNameAndFile> ScopeEntry(int /*index*/) const { return std::nullopt; }
  // The value of the part's PART attribute; nothing when it has none.
  virtual std::optional<std::string> PartName(const CircuitObject* /*part*/) const { return std::nullopt; }
  virtual int PartScope(const CircuitObject* /*part*/) const { return -1; }
  virtual TextLineInfo TextLine(const GridText* /*line*/) const { return {}; }
  // The frame title of a circuit, text or model-library view (the document's
  // path), empty for other views.
  virtual std::string ViewDocumentFile(const CDraw* /*view*/) const { return {}; }
  virtual std::string FrameDocumentFile(const CMDIFrame* /*frame*/) const { return {}; }
  virtual MessageParent ActiveWindow() const { return {}; }
  virtual MessageParent MainFrame() const { return {}; }
  // Hands the place of an error to the netlist builder's jump target; both null
  // for none.
  virtual void SetErrorJumpTarget(const CircuitObject* /*part*/, const GridText* /*line*/) {}
  // Plays the system sound of a message type (asked only while the beep option
  // of OptionBits is on).
  virtual void PlayBeep(int /*sound*/) {}
  // The case of the running sensitivity calculation; present while an analysis
  // circuit is active.
  virtual std::optional<SensitivityCase> CurrentSensitivityCase() const { return std::nullopt; }
  // The name of the circuit a batch-log message belongs to.
  virtual std::string BatchCircuitName(const MessageParent& /*parent*/) const { return {}; }
  // Counts one use of a command in the usage statistics (message help: 13401).
  virtual void CountCommandUse(int /*commandId*/) {}
};

// The message dialog: shows a composed message and returns the id of the button
// that closed it.
class MessageDialog {
 public:
  virtual ~MessageDialog() = default;
  virtual int Run(const ComposedMessage& message) = 0;
};

// A text destination: the message log, the limits report or the batch log.
class MessageTextSink {
 public:
  virtual ~MessageTextSink() = default;
  virtual bool IsOpen() const = 0;
  virtual void Write(std::string_view text) = 0;
};

// Registration; null restores the headless default (no sink for the three text
// destinations). Each returns what was registered before.
MessageContext* SetMessageContext(MessageContext* context);
MessageDialog* SetMessageDialog(MessageDialog* dialog);
MessageTextSink* SetMessageLog(MessageTextSink* log);
MessageTextSink* SetLimitsReport(MessageTextSink* report);
MessageTextSink* SetBatchLog(MessageTextSink* log);

MessageContext& CurrentMessageContext();
MessageDialog& CurrentMessageDialog();
// The registered sink when it is open, else null.
MessageTextSink* OpenMessageLog();
MessageTextSink* OpenLimitsReport();
MessageTextSink* OpenBatchLog();
