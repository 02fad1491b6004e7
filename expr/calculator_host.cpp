/*
 * Keeps a non-owning pointer to the calculator's host, with a default instance replacing null.
 */
#include "expr/calculator_host.h"

namespace {
CalculatorHost gNoHost;
CalculatorHost* gHost = &gNoHost;
}  // namespace

CalculatorHost& CurrentCalculatorHost() { return *gHost; }
void SetCalculatorHost(CalculatorHost* host) { gHost = host != nullptr ? host : &gNoHost; }
