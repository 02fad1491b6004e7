#pragma once
// The circuit window's side of the demo player: grid points and node labels
// found on the view, the selection's place, the part being placed turned,
// and the analysis's optimizer settings cleared.

// Installs the hooks (once is enough; again does no harm).
void RegisterCircuitDemoTarget();
