// A mutation fuzzer for the readers, run by hand under the sanitizer build:
//   reader_fuzz fuzz TARGET [--seconds N] [--timeout S] [--memory MB] [--out DIR] [--random N] SEED...
//   reader_fuzz reduce TARGET FILE [--timeout S] [--out DIR]
//   reader_fuzz run TARGET FILE
//   reader_fuzz replay TARGET FOLDER [--timeout S] [--out DIR]
// TARGET is deck, circuit, library, expression, component, shape, editor, schematic, editing, demo,
// stages, filtersettings, valuefile, gif, jpeg, bmp or wmf. SEEDs are files or folders
// (searched for the target's extensions); an expression seed file holds one
// expression a line. A folder's "seeds.list" names further seed files and
// folders, one a line, relative to the source tree, and its kept inputs
// (*.in) are seeds too: tests/data/fuzz/<target>/ is each target's seed set.
// Every distinct failure (crash, sanitizer report, hang, run-away memory) is
// kept in the out folder as <kind>-<n>.in with its log, reduced beside it as
// <kind>-<n>.min.
//
// Replay runs every kept input of the folder (<name>.in, or the inputs
// <name>.seq-0.in, <name>.seq-1.in, ... in order in one worker) and fails
// when any of them fails: a reduced failure, once mended, is kept there as a
// regression input.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/message_context.h"
#include "core/message_sinks.h"
#include "tools/fuzz/fuzz_supervisor.h"
#include "tools/fuzz/fuzz_targets.h"
#include "tools/fuzz/input_mutator.h"
#include "tools/fuzz/input_reducer.h"

// Leaks are not what the fuzzer looks for, and an abort (sent to a stuck
// worker) prints its stack.
extern "C" const char* __asan_default_options() { return "detect_leaks=0:handle_abort=1:allocator_may_return_null=1"; }
extern "C" const char* __ubsan_default_options() { return "print_stacktrace=1"; }

namespace {

namespace fs = std::filesystem;

constexpr double kReportSeconds = 60;

struct Settings {
  std::string command, target, out = "fuzz-out";
  double seconds = 600;
  std::uint64_t random = 1;
  WatchLimits limits;
  std::vector<std::string> paths;
};

std::string ReadWholeFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

void WriteWholeFile(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

std::string LowerExtension(const fs::path& path) {
  std::string extension = path.extension().string();
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return extension;
}

bool WantedExtension(const FuzzTarget& target, const fs::path& path) {
  const std::string extension = LowerExtension(path);
  for (std::string_view wanted : target.seedExtensions)
    if (extension == wanted) return true;
  return false;
}

void AddSeedFile(const FuzzTarget& target, const fs::path& path, std::vector<std::string>& seeds) {
  const std::string text = ReadWholeFile(path.string());
  if (target.name != "expression") {
    seeds.push_back(text);
    return;
  }
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);)
    if (!line.empty()) seeds.push_back(line);
}

// The paths a folder's "seeds.list" names, in the source tree.
std::vector<std::string> ListedSeedPaths(const fs::path& folder) {
  std::vector<std::string> paths;
  std::ifstream list(folder / "seeds.list");
  for (std::string line; std::getline(list, line);)
    if (!line.empty() && line[0] != '#') paths.push_back(std::string(QUARVEL_SOURCE_DIR) + "/" + line);
  return paths;
}

void CollectSeeds(const FuzzTarget& target, const std::vector<std::string>& paths, std::vector<std::string>& seeds) {
  for (const std::string& name : paths) {
    if (fs::is_regular_file(name)) {
      AddSeedFile(target, name, seeds);
      continue;
    }
    std::error_code error;
    for (const auto& entry : fs::recursive_directory_iterator(name, error))
      if (entry.is_regular_file() && WantedExtension(target, entry.path())) AddSeedFile(target, entry.path(), seeds);
    for (const auto& entry : fs::directory_iterator(name, error))
      if (entry.is_regular_file() && entry.path().extension() == ".in") AddSeedFile(target, entry.path(), seeds);
    CollectSeeds(target, ListedSeedPaths(name), seeds);
  }
}

std::vector<std::string> CollectSeeds(const FuzzTarget& target, const std::vector<std::string>& paths) {
  std::vector<std::string> seeds;
  CollectSeeds(target, paths, seeds);
  return seeds;
}

bool ParseArguments(int argc, char** argv, Settings& settings) {
  if (argc < 3) return false;
  settings.command = argv[1];
  settings.target = argv[2];
  for (int i = 3; i < argc; ++i) {
    const std::string word = argv[i];
    const bool hasValue = i + 1 < argc;
    if (word == "--seconds" && hasValue) settings.seconds = std::atof(argv[++i]);
    else if (word == "--timeout" && hasValue) settings.limits.secondsPerInput = std::atof(argv[++i]);
    else if (word == "--memory" && hasValue) settings.limits.memoryMegabytes = std::strtoul(argv[++i], nullptr, 10);
    else if (word == "--out" && hasValue) settings.out = argv[++i];
    else if (word == "--random" && hasValue) settings.random = std::strtoull(argv[++i], nullptr, 10);
    else settings.paths.push_back(word);
  }
  return !settings.paths.empty();
}

// The inputs from..to-1 of a worker whose mutator had that seed.
std::vector<std::string> WorkerInputs(const std::vector<std::string>& seeds, std::uint64_t seed,
                                      const std::string& includeName, std::uint64_t from, std::uint64_t to) {
  InputMutator mutator(seeds, seed);
  std::vector<std::string> inputs;
  for (std::uint64_t i = 0; i < to; ++i) {
    std::string text = mutator.Next(includeName);
    if (i >= from) inputs.push_back(std::move(text));
  }
  return inputs;
}

WorkerOutcome RunInputs(const FuzzTarget& target, const std::string& work, const std::vector<std::string>& inputs,
                        const WatchLimits& limits) {
  std::size_t next = 0;
  return RunWorker(
      target, work,
      [&](std::string& text) {
        if (next == inputs.size()) return false;
        text = inputs[next++];
        return true;
      },
      limits);
}

// A failure that needs the inputs run before it in the same worker: the
// shortest run of them that still ends in it is kept as <stem>.seq-<i>.in,
// to be read in order.
void KeepSequence(const Settings& settings, const FuzzTarget& target, const std::string& work,
                  const std::vector<std::string>& seeds, std::uint64_t seed, const WorkerOutcome& failure,
                  const std::string& stem) {
  const std::string includeName = work + "/" + std::string(target.inputFileName);
  const std::uint64_t count = failure.inputs;
  auto failsFrom = [&](std::uint64_t from) {
    return SameFailure(RunInputs(target, work, WorkerInputs(seeds, seed, includeName, from, count), settings.limits),
                       failure);
  };
  if (!failsFrom(0)) {
    std::printf("%s: not repeated by the worker's inputs\n", stem.c_str());
    return;
  }
  std::uint64_t failing = 0, passing = count - 1;  // inputs failing..count-1 fail, passing..count-1 do not
  while (passing - failing > 1) {
    const std::uint64_t middle = failing + (passing - failing) / 2;
    (failsFrom(middle) ? failing : passing) = middle;
  }
  const std::vector<std::string> inputs = WorkerInputs(seeds, seed, includeName, failing, count);
  for (std::size_t i = 0; i < inputs.size(); ++i)
    WriteWholeFile(stem + ".seq-" + std::to_string(i) + ".in", inputs[i]);
  std::printf("%s: repeated by the last %zu inputs of its worker\n", stem.c_str(), inputs.size());
}

// Keeps a new failure with its log and its reduced input, or the inputs
// before it that it needs; the name stem back.
std::string KeepFailure(const Settings& settings, const FuzzTarget& target, const std::string& work,
                        const std::vector<std::string>& seeds, std::uint64_t seed, const WorkerOutcome& failure,
                        int number) {
  const std::string stem = settings.out + "/" + OutcomeName(failure.kind) + "-" + std::string(target.name) + "-" +
                           std::to_string(number);
  WriteWholeFile(stem + ".in", failure.input);
  WriteWholeFile(stem + ".log", failure.log);
  if (SameFailure(RunSingleInput(target, work, failure.input, settings.limits), failure))
    WriteWholeFile(stem + ".min", ReduceInput(target, work, failure.input, failure, settings.limits));
  else
    KeepSequence(settings, target, work, seeds, seed, failure, stem);
  return stem;
}

int Fuzz(const Settings& settings, const FuzzTarget& target) {
  std::vector<std::string> seeds = CollectSeeds(target, settings.paths);
  std::printf("%s: %zu seeds\n", std::string(target.name).c_str(), seeds.size());
  const std::string work = settings.out + "/work-" + std::string(target.name);
  fs::create_directories(work);
  const std::string includeName = work + "/" + std::string(target.inputFileName);
  const auto start = std::chrono::steady_clock::now();
  auto elapsed = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
  std::set<std::string> signatures;
  std::uint64_t inputs = 0;
  double nextReport = kReportSeconds;
  for (std::uint64_t worker = 0; elapsed() < settings.seconds; ++worker) {
    // A worker takes a share of inputs and is then renewed, so state that
    // one input leaves behind reaches a bounded number of others.
    const std::uint64_t seed = settings.random * 1000003u + worker;
    InputMutator mutator(seeds, seed);
    int share = 500;
    const WorkerOutcome outcome = RunWorker(
        target, work,
        [&](std::string& text) {
          if (share-- == 0 || elapsed() >= settings.seconds) return false;
          text = mutator.Next(includeName);
          return true;
        },
        settings.limits);
    inputs += outcome.inputs;
    if (elapsed() >= nextReport) {
      std::printf("%.0f s: %llu inputs, %zu distinct failures\n", elapsed(), static_cast<unsigned long long>(inputs),
                  signatures.size());
      std::fflush(stdout);
      nextReport += kReportSeconds;
    }
    if (outcome.kind == WorkerOutcome::kFinished || !signatures.insert(outcome.signature).second) continue;
    const std::string stem = KeepFailure(settings, target, work, seeds, seed, outcome, static_cast<int>(signatures.size()));
    std::printf("%s  %s\n", stem.c_str(), outcome.signature.c_str());
    std::fflush(stdout);
  }
  std::printf("%s: about %llu inputs in %.0f s, %zu distinct failures\n", std::string(target.name).c_str(),
              static_cast<unsigned long long>(inputs), elapsed(), signatures.size());
  return signatures.empty() ? 0 : 1;
}

int Reduce(const Settings& settings, const FuzzTarget& target) {
  const std::string work = settings.out + "/work-" + std::string(target.name);
  fs::create_directories(work);
  const std::string input = ReadWholeFile(settings.paths[0]);
  const WorkerOutcome failure = RunSingleInput(target, work, input, settings.limits);
  if (failure.kind == WorkerOutcome::kFinished) {
    std::printf("the input does not fail\n");
    return 0;
  }
  std::printf("%s\n", failure.signature.c_str());
  WriteWholeFile(settings.paths[0] + ".min", ReduceInput(target, work, input, failure, settings.limits));
  return 1;
}

// The kept inputs of a folder by name, a sequence's inputs in their order.
std::map<std::string, std::vector<fs::path>> KeptInputs(const std::string& folder) {
  std::map<std::string, std::vector<fs::path>> kept;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".in") continue;
    std::string name = entry.path().stem().string();
    if (const std::size_t seq = name.rfind(".seq-"); seq != std::string::npos) name.resize(seq);
    kept[name].push_back(entry.path());
  }
  for (auto& [name, files] : kept)
    std::sort(files.begin(), files.end(), [](const fs::path& a, const fs::path& b) {
      return std::make_pair(a.string().size(), a.string()) < std::make_pair(b.string().size(), b.string());
    });
  return kept;
}

int Replay(const Settings& settings, const FuzzTarget& target) {
  const std::string work = settings.out + "/work-" + std::string(target.name);
  fs::create_directories(work);
  int failed = 0, count = 0;
  for (const auto& [name, files] : KeptInputs(settings.paths[0])) {
    std::vector<std::string> inputs;
    for (const fs::path& file : files) inputs.push_back(ReadWholeFile(file.string()));
    const WorkerOutcome outcome = RunInputs(target, work, inputs, settings.limits);
    ++count;
    if (outcome.kind == WorkerOutcome::kFinished) continue;
    ++failed;
    std::printf("%s: %s\n%s\n", name.c_str(), outcome.signature.c_str(), outcome.log.c_str());
  }
  std::printf("%s: %d kept inputs replayed, %d failed\n", std::string(target.name).c_str(), count, failed);
  return failed == 0 ? 0 : 1;
}

int RunOnce(const Settings& settings, const FuzzTarget& target) {
  const std::string work = settings.out + "/work-" + std::string(target.name);
  fs::create_directories(work);
  target.prepare(work);
  // The messages the input raises are shown on standard error.
  HeadlessMessageDialog dialog;
  SetMessageDialog(&dialog);
  target.run(ReadWholeFile(settings.paths[0]), work);
  SetMessageDialog(nullptr);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Settings settings;
  if (!ParseArguments(argc, argv, settings)) {
    std::fprintf(stderr, "usage: reader_fuzz fuzz|reduce|run|replay TARGET [options] PATH...\n");
    return 2;
  }
  const FuzzTarget* target = FindFuzzTarget(settings.target);
  if (target == nullptr) {
    std::fprintf(stderr, "reader_fuzz: no target %s\n", settings.target.c_str());
    return 2;
  }
  fs::create_directories(settings.out);
  if (settings.command == "fuzz") return Fuzz(settings, *target);
  if (settings.command == "reduce") return Reduce(settings, *target);
  if (settings.command == "run") return RunOnce(settings, *target);
  if (settings.command == "replay") return Replay(settings, *target);
  std::fprintf(stderr, "reader_fuzz: no command %s\n", settings.command.c_str());
  return 2;
}
