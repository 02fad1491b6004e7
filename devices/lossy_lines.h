#pragma once
// The lossy transmission line (RLC, RC, RG and LC lines of a TRN model with
// a length) by the convolution method: each port's branch equation ties its
// voltage and current to the other port's one delay earlier (attenuated)
// and to convolutions of the stored port histories with the line's impulse
// responses.

#include "engine/coupling_devices.h"

// Line kinds.
enum LtraKind : int { kLtraRlc = 37, kLtraRc = 38, kLtraRg = 39, kLtraLc = 40 };

// Classifies every lossy model. 0, 14181, 14185, or 15055 after 14183 for a
// model without a length.
int PrepareLtraModels();
// The derived values of every lossy model; the histories start empty. 0 or 14181.
int ComputeLtraModelValues();

int SetupLtras();
// 0, 14181, 14182 (no stored point one delay back) or 15002.
int LoadLtras();
// After an accepted point (also the run's first): the time and the port
// values stored, the lines' breakpoints posted; with TRYTOCOMPACT the middle
// one of three points on a straight line in every history is dropped. 0 or a
// failure.
int AcceptLtraStep();
// The index of the newest stored time point; -1 outside a transient run.
int LtraTimeIndex();
// Lowers the proposed next step by the delays, the safe step and the
// truncation estimate. 0 or 14181.
int CheckLtraTimeStep(double& step);
// Frees the coefficient lists, the histories and the time points.
void FreeLtraModelTables();
// Forgets the models with their lines and the time points: the models are
// found by the model block and hold the line records, so they go when the
// device lists are emptied; the next run's preparation makes them afresh.
void ForgetLtraModels();

// The kind of the model the line belongs to (0 before the preparation).
int LtraKindOf(const LossyLineRecord& line);
double LtraDelayOf(const LossyLineRecord& line);

// The AC rows of the lossy lines. 0 or 14181.
int LoadLossyLinesAc();
