/*
 * Turns a compile error into a status: with keepMessage set the text stays pending, otherwise it
 * is reported at once, labelled by part or by scope.
 */
#include <vector>

#include "core/message_args.h"
#include "core/message_reporter.h"
#include "core/status_codes.h"
#include "expr/compiler_internal.h"

int ReportCompileErrorArgs(const CompileRequest& request, int number, std::span<const FormatArg> args) {
  if (request.keepMessage) {
    SetPendingMessageText(number, args);
    return status::kPendingMessage;
  }
  std::vector<MessageArg> list;
  // Two extra slots hold the number and the part or scope.
  list.reserve(args.size() + 2);
  list.emplace_back(number);
  if (request.part != nullptr) {
    list.emplace_back(request.part);
  } else {
    list.emplace_back(request.scope);
  }
  for (const FormatArg& arg : args) list.emplace_back(arg);
  ReportMessageArgs(request.part != nullptr ? "EN" : "EL", list);
  return status::kAlreadyReported;
}
