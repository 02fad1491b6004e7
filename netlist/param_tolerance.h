#pragma once
// LOT and DEV tolerances of a model parameter, as a .MODEL statement gives them
// after the parameter: "BF=100 DEV/GAUSS=5%" or "RS=10 LOT/2/UNIFORM=1".

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Distribution codes of ParamValueSpec.
enum ToleranceDistribution : std::uint8_t {
  kDistributionNone = 0,
  kDistributionGauss = 1,
  kDistributionUniform = 2,
  kDistributionWcase = 3,
};

inline constexpr std::uint8_t kNoToleranceIndex = 255;

struct ParamValueSpec {
  double lot = 0.0;   // 0.0 when none
  double dev = -1.0;  // -1.0 when not set; held as an absolute value
  std::uint8_t lotIndex = kNoToleranceIndex;
  std::uint8_t devIndex = kNoToleranceIndex;
  std::uint8_t lotDistribution = kDistributionNone;
  std::uint8_t devDistribution = kDistributionNone;
};

// "%E<%s #> must be in range of 0 to 9." with "Lot" or "Dev".
inline constexpr int kToleranceIndexRange = 11863;

// A tolerance word: LOT or DEV (any case), then optionally "/" with up to 10
// digits of index, an optional "/" and GAUSS, UNIFORM or WCASE (any case).
struct ToleranceWord {
  bool isLot = false;
  std::string indexText;
  std::uint8_t distribution = kDistributionNone;
  bool extraText = false;  // the word goes on after what a tolerance may hold
};

// Nothing when the word does not begin with LOT or DEV.
std::optional<ToleranceWord> ParseToleranceSpec(std::string_view word);

// Stores one tolerance into the tolerance record. A value ending in "%" is relative to the
// parameter's value (a 0 value gives 0). Returns 0, or kToleranceIndexRange for
// an index outside 0..9 (the tolerance record then keeps its old index).
int ParseParamValue(ParamValueSpec& spec, double paramValue, std::string_view valueText, bool isLot,
                    std::string_view indexText, std::uint8_t distribution);
