#pragma once
// Transformers, K parts and the couplings between inductors they make, and
// transmission lines (lossless by Z0 with TD or F and NL, else lossy).

#include <string_view>

struct InductorRecord;

// Build the current part of the build state.
int BuildTransformer();
int BuildCouplingPart();
int BuildTline();

// After all parts are built: the K parts find their inductors by name and
// couple them pairwise. 0 or 15055.
int ProcessCouplings();

// The inductor record of the inductor part of that name in the scope; null
// after 10802 (none) or 10801 (two records) with `error` 15055.
InductorRecord* FindInductorByName(std::string_view name, int scope, int& error);

// Lossless lines: the given values into the model, TD from NL / F when TD
// is not given. 0 or 15055 after 10859 or 10867.
struct TlineRecord;
int UpdateLosslessTline(TlineRecord& line);

// Lossy lines: the values given on the part into the model.
struct LossyLineRecord;
void UpdateLossyTline(LossyLineRecord& line);
