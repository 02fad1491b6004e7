/*
 * Holds the program-wide circuit, run and performance service as plain pointers that are not owned
 * here. The circuit and the service may be null; the run falls back to a default object, so its
 * reference stays valid.
 */
#include "expr/expression_circuit.h"

#include "expr/performance_service.h"

namespace {
ExpressionCircuit* gCircuit = nullptr;
ExpressionRun gNoRun;
ExpressionRun* gRun = &gNoRun;
PerformanceService* gPerformance = nullptr;
}  // namespace

ExpressionCircuit* CurrentExpressionCircuit() { return gCircuit; }
void SetExpressionCircuit(ExpressionCircuit* circuit) { gCircuit = circuit; }
ExpressionRun& CurrentExpressionRun() { return *gRun; }
void SetExpressionRun(ExpressionRun* run) { gRun = run != nullptr ? run : &gNoRun; }
PerformanceService* CurrentPerformanceService() { return gPerformance; }
void SetPerformanceService(PerformanceService* service) { gPerformance = service; }
