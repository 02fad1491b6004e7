/*
 * Sets the swept-temperature flag directly in the holder's own run record.
 */
#include "dc_run_marks.h"

#include "analysis/dc_run_holder.h"
#include "engine/sweep_variables.h"

void MarkDcRunSweepingTemperature(DcRunHolder& holder) { holder.Record().tempSwept = 1; }
