#include "core/message_context.h"

#include <type_traits>

#include "core/message_sinks.h"

namespace {

MessageContext defaultContext;
HeadlessMessageDialog defaultDialog;

MessageContext* context = &defaultContext;
MessageDialog* dialog = &defaultDialog;
MessageTextSink* messageLog = nullptr;
MessageTextSink* limitsReport = nullptr;
MessageTextSink* batchLog = nullptr;

template <class T>
T* Exchange(T*& slot, T* value, std::type_identity_t<T*> fallback) {
  T* previous = slot;
  slot = value ? value : fallback;
  return previous;
}

MessageTextSink* IfOpen(MessageTextSink* sink) { return sink && sink->IsOpen() ? sink : nullptr; }

}  // namespace

MessageContext* SetMessageContext(MessageContext* value) { return Exchange(context, value, &defaultContext); }
MessageDialog* SetMessageDialog(MessageDialog* value) {
  return Exchange(dialog, value, &defaultDialog);
}
MessageTextSink* SetMessageLog(MessageTextSink* log) { return Exchange(messageLog, log, nullptr); }
MessageTextSink* SetLimitsReport(MessageTextSink* report) { return Exchange(limitsReport, report, nullptr); }
MessageTextSink* SetBatchLog(MessageTextSink* log) { return Exchange(batchLog, log, nullptr); }

MessageContext& CurrentMessageContext() { return *context; }
MessageDialog& CurrentMessageDialog() { return *dialog; }
MessageTextSink* OpenMessageLog() { return IfOpen(messageLog); }
MessageTextSink* OpenLimitsReport() { return IfOpen(limitsReport); }
MessageTextSink* OpenBatchLog() { return IfOpen(batchLog); }
