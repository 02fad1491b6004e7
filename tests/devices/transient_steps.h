#pragma once
// A transient run with fixed steps for device tests: the operating point at
// time 0, then Newton solves at h, 2h, ... with the sources updated at each
// point and the states shifted after each accepted point.

#include <gtest/gtest.h>

#include <functional>

#include "devices/independent_sources.h"
#include "engine/integration.h"
#include "engine/newton_solve.h"

// atPoint(n, t) runs after the solve of point n (the operating point is n = 0).
inline void RunFixedSteps(double h, int steps, int order, const std::function<void(int, double)>& atPoint) {
  Engine.CurrentAnalysisKind = 0;
  Engine.CurrentTime = 0;
  Engine.LoadMode = LoadDc;
  Engine.DcKind = DcTransientOp;
  Engine.InitState = InitJunction;
  Engine.OperatingPointPass = 1;
  ASSERT_EQ(UpdateSourceValues(), 0);
  ASSERT_EQ(NewtonSolve(nullptr, 100, 0), 0) << "operating point";
  Engine.OperatingPointPass = 0;
  atPoint(0, 0);
  AcceptSolution();
  Engine.LoadMode = LoadTransient;
  Engine.TimeStep = h;
  for (double& step : Engine.PreviousSteps) step = h;
  for (int n = 1; n <= steps; ++n) {
    Engine.CurrentTime = n * h;
    Engine.IntegrationOrder = n == 1 ? 1 : order;
    Engine.InitState = n == 1 ? InitTransient : InitPredict;
    ComputeIntegrationCoefficients();
    ASSERT_EQ(UpdateSourceValues(), 0);
    ASSERT_EQ(NewtonSolve(nullptr, 50, 0), 0) << "step " << n;
    atPoint(n, n * h);
    AcceptSolution();
    ShiftStateHistory();
    if (n == 1) FillStateHistory();
  }
}
