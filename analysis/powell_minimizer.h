#pragma once
// Minimising a function of a few variables without derivatives: Powell's
// direction-set method, each direction searched by bracketing the minimum
// (golden-section growth with parabolic extrapolation) and then Brent's
// method (parabolic steps guarded by golden sections). Every evaluation of
// the optimizer's function is a simulation run, so the searches are loose
// (1 % along a line, 1e-4 relative on the function).

#include <functional>
#include <vector>

struct PowellProblem {
  // The function at a point; it may move the point back into its range.
  std::function<double(std::vector<double>& point)> function;
  // Asked after every line minimisation; true ends the search.
  std::function<bool()> stopRequested;
  // Told of the point after a line minimisation that gave the largest
  // decrease of its iteration so far.
  std::function<void(const std::vector<double>& point)> largestDecrease;
};

// Moves the point to the minimum found, starting with the given directions
// (one per variable; each is scaled and replaced as the search goes). 0, or
// 15056 when stopRequested ended it. The function's last evaluation need
// not be at the returned point.
int MinimizePowell(const PowellProblem& problem, std::vector<double>& point,
                   std::vector<std::vector<double>> directions);
