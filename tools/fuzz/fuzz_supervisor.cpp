/*
 * Forks a worker that runs the inputs while the parent polls it every 20 milliseconds for its end,
 * a stall or too much memory. The worker copies each input into a shared mapping before running
 * it, so the parent can still recover the bytes after the worker has died. Its standard error goes
 * to worker.log in the work folder, from which Signature makes one line that names the failure.
 */
#include "tools/fuzz/fuzz_supervisor.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

namespace {

constexpr std::size_t kMaxInput = 8u << 20;

// The page the worker and the supervisor share: counts of inputs begun and
// ended, and the bytes of the input in hand.
struct SharedInput {
  // The two counts are equal between inputs; while an input runs, `begun` is one ahead.
  std::atomic<std::uint64_t> begun{0};
  std::atomic<std::uint64_t> ended{0};
  // The length and bytes are not atomic: the parent reads them only after the worker has ended.
  std::size_t length = 0;
  char bytes[kMaxInput];
};

// The second number in statm is the resident size in pages: 25600 pages of 4096 bytes give 100. If
// the file cannot be read the result is 0, which exceeds no limit.
std::size_t ResidentMegabytes(pid_t pid) {
  std::ifstream statm("/proc/" + std::to_string(pid) + "/statm");
  std::size_t size = 0, resident = 0;
  statm >> size >> resident;
  return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE)) >> 20;
}

std::string ReadWholeFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// The failure's place: the sanitizer's summary line or the first frames
// that lie in the project's own sources.
std::string Signature(const std::string& log) {
  std::istringstream lines(log);
  std::string line, summary, frames;
  int frameCount = 0;
  while (std::getline(lines, line)) {
    // An undefined-behaviour report names its place itself: "a.cpp:12:5: runtime error: ..." gives
    // "a.cpp:12:5", and no frames are needed.
    if (summary.empty() && line.find("runtime error:") != std::string::npos) return line.substr(0, line.find(": runtime"));
    if (summary.empty() && line.find("ERROR: AddressSanitizer") != std::string::npos) summary = line.substr(line.find("ERROR:"));
    if (summary.empty() && line.find("reader_fuzz:") == 0) summary = line;
    const std::size_t in = line.find(" in ");
    if (frameCount < 3 && line.find("    #") == 0 && in != std::string::npos && line.find("../../") != std::string::npos &&
        line.find("/tools/fuzz/") == std::string::npos) {
      // Starts after " in ", which leaves out the frame number and the code address.
      frames += " | " + line.substr(in + 4);
      ++frameCount;
    }
  }
  // The address of a signal (an abort) is the process id: not part of it.
  for (const std::string_view at : {" on address", " on unknown address"})
    if (const std::size_t cut = summary.find(at); cut != std::string::npos) summary.resize(cut);
  if (const std::size_t cut = summary.find(" (pc "); cut != std::string::npos) summary.resize(cut);
  return summary + frames;
}

[[noreturn]] void WorkerMain(const FuzzTarget& target, const std::string& folder, const NextInput& next,
                             SharedInput& shared, const std::string& logPath) {
  const int log = open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (log >= 0) dup2(log, STDERR_FILENO);
  // Preparation does not count against the time limit, as both counts are still 0, but the memory
  // limit already applies.
  target.prepare(folder);
  std::string text;
  while (next(text)) {
    if (text.size() > kMaxInput) text.resize(kMaxInput);
    std::memcpy(shared.bytes, text.data(), text.size());
    shared.length = text.size();
    // Raised only after the bytes and length are in place, so that a counted input is one the
    // parent can recover.
    shared.begun.fetch_add(1);
    target.run(text, folder);
    shared.ended.fetch_add(1);
  }
  // _exit flushes no stdio buffers, and it skips the exit handlers and static destructors
  // inherited from the parent.
  std::fflush(nullptr);
  _exit(0);
}

// Ends a stuck worker with SIGABRT first, so that the sanitizer prints where it was.
void EndWorker(pid_t pid) {
  // The worker gets 50 waits of 100 milliseconds, about 5 seconds, to write its report. Both ways
  // out reap it, so no zombie remains.
  kill(pid, SIGABRT);
  for (int i = 0; i < 50; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    if (waitpid(pid, nullptr, WNOHANG) == pid) return;
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
}

}  // namespace

const char* OutcomeName(WorkerOutcome::Kind kind) {
  switch (kind) {
    case WorkerOutcome::kFinished: return "finished";
    case WorkerOutcome::kCrash: return "crash";
    case WorkerOutcome::kHang: return "hang";
    case WorkerOutcome::kMemory: return "memory";
  }
  return "?";
}

WorkerOutcome RunWorker(const FuzzTarget& target, const std::string& folder, const NextInput& next,
                        const WatchLimits& limits) {
  // Must be mapped shared and before the fork; with a private mapping the parent would not see the
  // worker's writes.
  void* page = mmap(nullptr, sizeof(SharedInput), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (page == MAP_FAILED) return {WorkerOutcome::kCrash, "mmap failed", {}, {}};
  auto* shared = new (page) SharedInput;
  const std::string logPath = folder + "/worker.log";
  // Output still buffered at the fork would be written twice, once by each process.
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) WorkerMain(target, folder, next, *shared, logPath);

  WorkerOutcome outcome;
  std::uint64_t lastBegun = 0;
  auto lastChange = std::chrono::steady_clock::now();
  while (true) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) {
      const bool clean = WIFEXITED(status) && WEXITSTATUS(status) == 0;
      outcome.kind = clean ? WorkerOutcome::kFinished : WorkerOutcome::kCrash;
      break;
    }
    const std::uint64_t begun = shared->begun.load();
    const auto now = std::chrono::steady_clock::now();
    // The clock restarts when a new input has begun and while none is running, so the limit covers
    // a single input and not the time spent in `next`.
    if (begun != lastBegun || shared->ended.load() == begun) {
      lastBegun = begun;
      lastChange = now;
    }
    if (std::chrono::duration<double>(now - lastChange).count() > limits.secondsPerInput) {
      outcome.kind = WorkerOutcome::kHang;
    } else if (ResidentMegabytes(pid) > limits.memoryMegabytes) {
      outcome.kind = WorkerOutcome::kMemory;
    }
    // kFinished doubles as "nothing wrong yet" while the worker lives.
    if (outcome.kind != WorkerOutcome::kFinished) {
      EndWorker(pid);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  outcome.inputs = shared->begun.load();
  if (outcome.kind != WorkerOutcome::kFinished) {
    // If the worker failed before its first input, the length is still 0 and the input stays
    // empty.
    outcome.input.assign(shared->bytes, shared->length);
    outcome.log = ReadWholeFile(logPath);
    outcome.signature = std::string(OutcomeName(outcome.kind)) + ": " + Signature(outcome.log);
  }
  shared->~SharedInput();
  munmap(page, sizeof(SharedInput));
  return outcome;
}
