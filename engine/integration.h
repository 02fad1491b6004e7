#pragma once
// Numerical integration of the charge states and the truncation-error step:
// trapezoidal of orders 1 and 2, variable-step Gear of orders 1 to 6.

// Fills IntegrationCoefficients for METHOD, IntegrationOrder, TimeStep and
// PreviousSteps; Ag0 and Ag1 become coefficients 0 and 1. A zero TimeStep must
// not reach it.
void ComputeIntegrationCoefficients();

// The current of state k into CurrentStates[k]; geq := Ag0 x capacitance,
// ceq := CurrentStates[k] - Ag0 x ChargeStates[k]. Nothing for an unknown METHOD.
void IntegrateCharge(double& geq, double& ceq, double capacitance, int k);
void IntegrateState(double& geq, int k, double capacitance);
void IntegrateMosCharge(int k);

// min(best, d^2) with d the step the truncation error of state k allows.
double StateTruncationStep(int k, double best);
// min(sqrt(best over the tested states), MaxTimeStep, 2 x TimeStep).
double TruncationErrorStep();
// The same without the doubling bound.
double TruncationErrorStepUnbounded();

// Keeps the accepted solution: the older buffer takes the accepted one, which
// receives the solution; PreviousIterate := Solution.
void AcceptSolution();
// Every state: slot 3 := 2, 2 := 1, 1 := 0, in both state arrays.
void ShiftStateHistory();
// Every state: slots 2 and 3 := slot 1.
void FillStateHistory();
void ClearStateVectors();
