#include "core/message_reporter.h"

#include <vector>

#include "core/message_context.h"
#include "core/message_log.h"
#include "core/message_table.h"
#include "core/message_text.h"
#include "core/option_bits.h"
#include "core/status_codes.h"
#include "core/text_search.h"

namespace {

constexpr int kProductNameText = 5356;
constexpr std::size_t kMaxWorkText = 1369;
constexpr std::size_t kMaxDetailValue = 60;
constexpr std::string_view kPartLabel = "Part:";
constexpr std::string_view kTextLabel = "Text:";
constexpr std::string_view kFileLabel = "File:";

// The arguments of a report, taken from the left as the letters ask.
class ArgumentCursor {
 public:
  explicit ArgumentCursor(std::span<const MessageArg> args) : args_(args) {}

  const MessageArg* Next() { return next_ < args_.size() ? &args_[next_++] : nullptr; }

  int Int() {
    const MessageArg* arg = Next();
    return arg ? static_cast<int>(IntegerOf(arg->Value())) : 0;
  }
  std::string Text() {
    std::string text;
    TakeText(text);
    return text;
  }
  // Whether the next argument is a value that is not a null text, and its text.
  bool TakeText(std::string& text) {
    const MessageArg* arg = Next();
    if (!arg || arg->kind() != MessageArg::Kind::kValue || arg->Value().kind() == FormatArg::Kind::kNullText)
      return false;
    text = FormatText("%s", arg->Value());
    return true;
  }
  template <class T>
  const T* Object(MessageArg::Kind kind) {
    const MessageArg* arg = Next();
    return arg && arg->kind() == kind ? static_cast<const T*>(arg->Object()) : nullptr;
  }
  MessageParent Parent() {
    const MessageArg* arg = Next();
    if (!arg || !arg->Object()) return {};
    return {ParentKindOf(arg->kind()), arg->Object()};
  }
  int* Flag() {
    const MessageArg* arg = Next();
    return arg ? arg->Flag() : nullptr;
  }
  // The format values: every argument no letter took.
  std::vector<FormatArg> Rest() const {
    std::vector<FormatArg> values;
    for (std::size_t i = next_; i < args_.size(); ++i) values.push_back(args_[i].Value());
    return values;
  }

 private:
  static long long IntegerOf(const FormatArg& value) {
    switch (value.kind()) {
      case FormatArg::Kind::kSigned:
      case FormatArg::Kind::kChar:
        return value.SignedValue();
      case FormatArg::Kind::kUnsigned:
        return static_cast<long long>(value.UnsignedValue());
      case FormatArg::Kind::kDouble:
        return static_cast<long long>(value.DoubleValue());
      default:
        return 0;
    }
  }
  static MessageParent::Kind ParentKindOf(MessageArg::Kind kind) {
    switch (kind) {
      case MessageArg::Kind::kView: return MessageParent::Kind::kView;
      case MessageArg::Kind::kFrame: return MessageParent::Kind::kFrame;
      case MessageArg::Kind::kHandle: return MessageParent::Kind::kHandle;
      default: return MessageParent::Kind::kWindow;
    }
  }

  std::span<const MessageArg> args_;
  std::size_t next_ = 0;
};

// What the letters set beyond the subject.
struct SpecSettings {
  std::optional<std::string> caption;
  std::optional<int> style;
  std::string format;
  bool clearDetailsInList = false;
};

void AddRow(ComposedMessage& record, std::string_view label, std::string_view value) {
  if (record.rows.size() >= kMaxDetailRows) return;
  record.rows.push_back({std::string(label), std::string(value)});
}

void ReadSpec(std::string_view spec, ArgumentCursor& args, ComposedMessage& record, MessageSubject& subject,
              SpecSettings& settings) {
  MessageContext& context = CurrentMessageContext();
  for (const char letter : spec) {
    switch (letter) {
      case 'A': record.parent = context.ActiveWindow(); break;
      case 'B': settings.caption = args.Text(); break;
      case 'C': record.showAgain = args.Flag(); break;
      case 'D': record.parent = args.Parent(); break;
      case 'E': subject.code = args.Int(); break;
      case 'F':
        settings.format = args.Text();
        subject.textFromFormat = true;
        break;
      case 'L': subject.scope = args.Int(); break;
      case 'M': {
        const std::string label = args.Text();
        AddRow(record, label, args.Text());
        record.detailsInList = true;
        break;
      }
      case 'N':
        subject.part = args.Object<CircuitObject>(MessageArg::Kind::kPart);
        if (subject.part) subject.scope = context.PartScope(subject.part);
        break;
      case 'O':
        record.positionX = args.Int();
        record.positionY = args.Int();
        break;
      case 'P': record.parent = args.Parent(); break;
      case 'S': settings.style = args.Int(); break;
      case 'T':
        subject.textLine = args.Object<GridText>(MessageArg::Kind::kTextLine);
        if (subject.textLine) {
          TextLineInfo line = context.TextLine(subject.textLine);
          subject.hasTextRow = true;
          subject.textRow = std::move(line.text);
          subject.textLineFile = std::move(line.file);
          subject.scope = line.scope;
        }
        break;
      case 'd': {
        const auto* view = args.Object<CDraw>(MessageArg::Kind::kView);
        record.parent = {MessageParent::Kind::kView, view};
        if (view) record.documentFile = context.ViewDocumentFile(view);
        break;
      }
      case 'n': settings.clearDetailsInList = true; break;
      case 'p': {
        const auto* frame = args.Object<CMDIFrame>(MessageArg::Kind::kFrame);
        record.parent = {MessageParent::Kind::kFrame, frame};
        if (frame) record.documentFile = context.FrameDocumentFile(frame);
        break;
      }
      case 's': subject.severityLetter = static_cast<char>(args.Int()); break;
      case 't': subject.hasTextRow = args.TakeText(subject.textRow); break;
      default: break;
    }
  }
  if (settings.clearDetailsInList) record.detailsInList = false;
}

std::string_view SeverityOfLetter(char letter) {
  if (letter == 'E') return kSeverityError;
  if (letter == 'W') return kSeverityWarning;
  return {};
}

void ComposeWorkText(ComposedMessage& record, const MessageSubject& subject, std::span<const FormatArg> values) {
  record.severity = SeverityOfLetter(subject.severityLetter);
  if (subject.textFromFormat) {
    record.workText = record.text;
    return;
  }
  if (subject.code == -1) return;
  int code = subject.code;
  MessageText message = LoadMessageText(code);
  record.code = code;  // a pending message's own code, for the dialog's help
  record.workText = message.literal ? std::move(message.text) : FormatText(message.text, values);
  CutMessageText(record.workText, kMaxWorkText);
  if (!message.severity.empty()) record.severity = message.severity;
}

void ComposeCaptionAndStyle(ComposedMessage& record) {
  if (record.severity.empty()) {
    record.caption.clear();
    record.style = 0;
    return;
  }
  record.caption = FormatText("QV7 %s", record.severity);
  record.style = record.severity.front() == 'E' ? kStyleErrorIcon : kStyleSystemModal | kStyleWarningIcon;
  if (record.style & kStyleErrorIcon) record.beep = kStyleErrorIcon;
  else if (record.style & kStyleQuestionIcon) record.beep = kStyleWarningIcon;
}

bool HasFileRow(const ComposedMessage& record, std::string_view file) {
  for (const DetailRow& row : record.rows)
    if (row.label == kFileLabel && EqualsNoCase(row.value, file)) return true;
  return false;
}

void AppendRowsToText(ComposedMessage& record) {
  for (const DetailRow& row : record.rows) {
    std::string value = row.value;
    CutMessageText(value, kMaxDetailValue);
    record.text += FormatText("\n%s\t%s%s", row.label, value, value.size() < row.value.size() ? "..." : "");
  }
  record.rows.clear();
}

}  // namespace

void ComposeMessage(ComposedMessage& record, const MessageSubject& subject, std::span<const FormatArg> values) {
  MessageContext& context = CurrentMessageContext();
  if (context.BatchRunActive() || OpenMessageLog() || OpenLimitsReport()) record.detailsInList = false;
  std::optional<ScopeNameAndFile> scope;
  if (subject.scope >= 0) scope = context.ScopeEntry(subject.scope);
  if (record.parent.IsNone()) record.parent = context.ActiveWindow();
  if (record.parent.IsNone()) record.parent = context.MainFrame();
  record.code = subject.code;

  ComposeWorkText(record, subject, values);
  ComposeCaptionAndStyle(record);

  const std::optional<std::string> partName = subject.part ? context.PartName(subject.part) : std::nullopt;
  record.text = record.workText;
  if (partName) {
    const bool scoped = scope && !scope->name.empty();
    AddRow(record, kPartLabel, scoped ? scope->name + "." + *partName : *partName);
  } else if (subject.hasTextRow) {
    AddRow(record, kTextLabel, subject.textRow);
  } else {
    record.text += '\n';
  }

  std::string file = subject.textLineFile;
  if (file.empty() && scope) file = scope->file;
  if (file.empty()) file = record.documentFile;
  if (!file.empty() && !HasFileRow(record, file)) AddRow(record, kFileLabel, file);

  if (!record.detailsInList) AppendRowsToText(record);
  CutMessageText(record.text, kMaxMessageText);
}

int ReportMessageArgs(std::string_view spec, std::span<const MessageArg> args) {
  ComposedMessage record;
  MessageSubject subject;
  SpecSettings settings;
  ArgumentCursor cursor(args);
  ReadSpec(spec, cursor, record, subject, settings);
  if (status::IsSilent(subject.code)) return 0;

  const std::vector<FormatArg> values = cursor.Rest();
  if (subject.textFromFormat) {
    record.text = FormatText(settings.format, std::span<const FormatArg>(values));
    CutMessageText(record.text, kMaxMessageText);
  }
  ComposeMessage(record, subject, values);
  if (settings.style) record.style = *settings.style;
  if (record.caption.empty()) record.caption = LoadTextRaw(kProductNameText);
  if (settings.caption) {
    record.caption = std::move(*settings.caption);
    CutMessageText(record.caption, kMaxCaption);
  }

  const int button = ShowComposedMessage(record);
  if (record.caption.find(kSeverityWarning) == std::string::npos)
    CurrentMessageContext().SetErrorJumpTarget(subject.part, subject.part ? nullptr : subject.textLine);
  return button;
}

int ShowComposedMessage(ComposedMessage& record) {
  MessageContext& context = CurrentMessageContext();
  if (OpenMessageLog()) LogMessageToFile(record.caption, record.text);
  if (PendingErrorLocation().kind != ErrorLocationKind::kNone && !PendingErrorLocation().shown) {
    record.errorLocation = PendingErrorLocation();
    MarkErrorLocationShown();
  }
  if (OpenLimitsReport()) {
    LogMessageLines(record.text);
    return 0;
  }
  if (context.BatchRunActive()) {
    LogMessageToBatchFile(record.parent, record.caption, record.text);
    return 0;
  }
  if (record.beep != 0 && (OptionBits & kOptionBeepWithMessages)) context.PlayBeep(record.beep);
  return RunMessageDialog(record);
}

int RunMessageDialog(const ComposedMessage& record) { return CurrentMessageDialog().Run(record); }
