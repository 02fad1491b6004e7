/*
 * Registers two functions with the circuit file code as callbacks, by address and without calling
 * them.
 */
#include "netlist/circuit_file_services.h"

#include "circuit/circuit_file.h"
#include "circuit/qv4_circuit_file.h"
#include "circuit/model_type.h"
#include "netlist/qv4_conversion.h"

void InstallCircuitFileServices() {
  SetQv4Conversion(&ConvertQv4Circuit);
  SetStepDeviceLookup(&ModelTypeOfLine);
}
