#pragma once
// The noise current sources of an AC noise run: per noisy element the node
// pair it sits between and its density in A/sqrt(Hz), rebuilt at every
// frequency. The solution of a noise run is the transfer from a current
// injected at a node pair to the noise output, so the output noise is the
// root of the summed squares of density times transfer.

#include <vector>

#include "core/physical_constants.h"

struct NoiseSourceTable {
  std::vector<double> densities;
  std::vector<int> node1, node2;
  int Count() const { return static_cast<int>(densities.size()); }
};
inline NoiseSourceTable NoiseSources;


// Nothing when the nodes are equal.
void AddNoiseSource(int node1, int node2, double density);
// density sqrt(white + coefficient x value / f^exponent) at the present frequency.
void AddShotFlickerNoise(int node1, int node2, double white, double coefficient, double value, double exponent);

// The engine's resistors and switches (thermal noise), then the device
// families through the host. 0 or 15055.
class RunHost;
int BuildNoiseSources(RunHost& host);

// The output noise density (V/sqrt(Hz)) from the table and AcSolution.
double OutputNoise();

// The sum over the unknowns of |excitation x AcSolution| (complex entries,
// ground left out): the sources' transfer to the noise output.
double NoiseTransferSum(const std::vector<double>& excitation);
