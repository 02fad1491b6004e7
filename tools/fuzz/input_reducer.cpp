/*
 * Cuts a failing input down to a smaller one that still fails in the same way. ReduceInput drops
 * whole lines first, which removes much per trial, then single characters from what is left. Each
 * candidate is run in a worker of its own and kept when SameFailure accepts the outcome.
 */
#include "tools/fuzz/input_reducer.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "tools/fuzz/text_pieces.h"

namespace {

// Both passes count against this one limit; if the lines use it up, the character pass returns its
// text unchanged.
constexpr int kMaxTrials = 800;
// A hang shows within a shorter limit while it is reduced.
constexpr double kReducingHangSeconds = 2;


std::vector<std::string> Pieces(const std::string& text, bool byLines) {
  if (byLines) return SplitKeepingEnds(text, "\n\r");
  std::vector<std::string> pieces;
  for (char c : text) pieces.emplace_back(1, c);
  return pieces;
}

std::string Join(const std::vector<std::string>& pieces, std::size_t skipBegin, std::size_t skipEnd) {
  std::string text;
  for (std::size_t i = 0; i < pieces.size(); ++i)
    if (i < skipBegin || i >= skipEnd) text += pieces[i];
  return text;
}

// Drops ever smaller runs of pieces while the input still fails alike.
std::string Shrink(const FuzzTarget& target, const std::string& folder, std::string text, bool byLines,
                   const WorkerOutcome& failure, const WatchLimits& limits, int& trials) {
  std::vector<std::string> pieces = Pieces(text, byLines);
  // Halves the run length down to 1: ten pieces are tried in runs of 5, 2 and 1.
  for (std::size_t chunk = std::max<std::size_t>(1, pieces.size() / 2); chunk >= 1; chunk /= 2) {
    for (std::size_t begin = 0; begin < pieces.size() && trials < kMaxTrials;) {
      const std::string candidate = Join(pieces, begin, begin + chunk);
      ++trials;
      if (SameFailure(RunSingleInput(target, folder, candidate, limits), failure)) {
        // begin stays, since the pieces after the dropped run have moved up to it.
        pieces = Pieces(candidate, byLines);
      } else {
        begin += chunk;
      }
    }
    if (chunk == 1) break;
  }
  return Join(pieces, 0, 0);
}

}  // namespace

bool SameFailure(const WorkerOutcome& outcome, const WorkerOutcome& failure) {
  if (outcome.kind != failure.kind) return false;
  // Crashes must also share the signature, or the reduction could drift to a different crash.
  return failure.kind != WorkerOutcome::kCrash || outcome.signature == failure.signature;
}

WorkerOutcome RunSingleInput(const FuzzTarget& target, const std::string& folder, const std::string& input,
                             const WatchLimits& limits) {
  bool given = false;
  return RunWorker(
      target, folder,
      [&](std::string& text) {
        // The worker's second request gets false, which ends the inputs after this one.
        if (given) return false;
        text = input;
        return given = true;
      },
      limits);
}

std::string ReduceInput(const FuzzTarget& target, const std::string& folder, const std::string& input,
                        const WorkerOutcome& failure, const WatchLimits& limits) {
  WatchLimits reducing = limits;
  // Takes the smaller limit: 10 seconds become 2, but 1 stays 1.
  if (failure.kind == WorkerOutcome::kHang)
    reducing.secondsPerInput = std::min(limits.secondsPerInput, kReducingHangSeconds);
  int trials = 0;
  std::string text = Shrink(target, folder, input, true, failure, reducing, trials);
  return Shrink(target, folder, text, false, failure, reducing, trials);
}
