#pragma once

#include <string>

// A progress text in the status bar for work over many items: due every 1% of
// a total of more than 1000 items, shown only when it changes, at most 70
// characters. When it ends the bar shows the text it showed before (when
// `keepEarlierText`) or nothing.
class StatusProgress {
 public:
  StatusProgress(int total, bool keepEarlierText);
  ~StatusProgress();
  StatusProgress(const StatusProgress&) = delete;
  StatusProgress& operator=(const StatusProgress&) = delete;

  bool Due(int position) const { return step_ != 0 && position % step_ == 0; }
  int Total() const { return total_; }
  void Show(std::string text);

 private:
  int total_;
  int step_;
  std::string kept_;
  std::string last_;
};
