/*
 * Limits status bar updates during long work and puts the bar's text back at the end.
 */
#include "netlist/status_progress.h"

#include <algorithm>

#include "core/status_sink.h"

namespace {

constexpr int kProgressThreshold = 1000;
constexpr std::size_t kProgressTextLimit = 70;

}  // namespace

StatusProgress::StatusProgress(int total, bool keepEarlierText)
    : total_(total), step_(total > kProgressThreshold ? total / 100 : 0) {
  // A step of 0 turns everything but Show off; a total of 2500 gives 25.
  if (step_ && keepEarlierText) kept_ = ShownStatusText();
}

StatusProgress::~StatusProgress() {
  if (step_) ShowStatusText(kept_);
}

void StatusProgress::Show(std::string text) {
  // Cut before the comparison, since last_ holds the cut text.
  text.resize(std::min(text.size(), kProgressTextLimit));
  if (text == last_) return;
  ShowStatusText(text);
  last_ = std::move(text);
}
