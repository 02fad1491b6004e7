#pragma once
// The DC run record of an analysis view. It lives in its own file because
// the engine's sweep method names and the circuit file's sweep type names
// are spelled alike and cannot meet in one translation unit.

#include <memory>
#include <optional>
#include <utility>
#include <string>
#include <string_view>
#include <vector>

struct CDcRun;
class RunHost;

class DcRunHolder {
 public:
  DcRunHolder();
  ~DcRunHolder();
  DcRunHolder(const DcRunHolder&) = delete;
  DcRunHolder& operator=(const DcRunHolder&) = delete;

  CDcRun& Record() { return *run_; }
  const CDcRun& Record() const { return *run_; }
  // The DC sweep with the host: the limit texts of the DC analysis and the
  // sweep methods of its two variables (the 0x3000 bits).
  int Run(RunHost& host, const std::vector<std::string>& limitTexts, int firstMethod, int secondMethod);

 private:
  std::unique_ptr<CDcRun> run_;
};

// A model parameter a DC run sweeps: the model type, the model's name, the
// parameter's index in the type's table and the present value.
struct DcSweptModelParam {
  int modelType = -1;
  std::string_view modelName;
  int paramIndex = -1;
  double value = 0;
};

// The model parameters the run sweeps.
std::vector<DcSweptModelParam> DcSweptModelParams(const CDcRun& run);
// One of the run's swept variables is the temperature (known from the run's
// start on).
bool DcSweepsTemperature(const CDcRun& run);
// The run sweeps a .define/.param value.
bool DcSweepsDefine(const CDcRun& run);
// The value text ("%g" of the present value) of the .define/.param value of
// that name when the run sweeps it.
std::optional<std::string> DcSweptDefineValue(const CDcRun& run, std::string_view name);
// The low and high ends of the run's first swept variable.
std::pair<double, double> DcFirstSweepRange(const CDcRun& run);
