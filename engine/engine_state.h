#pragma once
// The analog engine's state: one program-wide record, `Engine`, read and written
// by the engine and by every device family. One simulation runs at a time, in
// the user-interface thread, so nothing here is locked.
//
// Each concept has one name here. Device code written from the device-family
// descriptions meets some of them under other names:
//   junction-voltage mode 1..6 ("LoadMode" there)  -> InitState (InitFloat..InitPredict)
//   "EnginePhase" 0/1/2/3 (sweep point, operating point, transient point, AC
//       pass without operating point)               -> LoadMode (LoadDc, LoadTransient,
//                                                      LoadAc) with DcKind == DcSweepPoint
//                                                      for phase 0
//   "EngineAnalysis" 1/2/3                          -> DcKind (DcOperatingPoint,
//                                                      DcTransientOp, DcSweepPoint)
//   "OperatingPointActive"                          -> OperatingPointPass
//   "PreviousSolution", "OlderSolution"             -> AcceptedSolution, OlderAcceptedSolution
//   "Rhs"                                           -> RightHandSide
//   "ChargeState", "CurrentState"                   -> ChargeStates, CurrentStates
//   "IntegrationCoefficient0"                       -> Ag0
//   "DevicePowerTotal", "DeviceStoredPowerTotal",
//   "SourcePowerTotal"                              -> DissipatedPower, StoredPower,
//                                                      GeneratedPower
//   "1 + StepRatio"                                 -> StepRatioPlusOne

#include <vector>

#include "engine/matrix_reservation_list.h"
#include "engine/sparse_matrix.h"

// How the loads obtain their junction voltages (the Newton initialisation state).
enum InitStateValue : int {
  InitFloat = 1,        // from the present solution
  InitJunction = 2,     // the families' start values
  InitFix = 3,          // devices marked off held at 0, others from the solution
  InitSmallSignal = 4,  // one load after an operating point: store capacitances
  InitTransient = 5,    // first transient time point
  InitPredict = 6,      // every later time point: predicted voltages
};

enum LoadModeValue : int { LoadDc = 1, LoadTransient = 2, LoadAc = 3 };

enum DcKindValue : int { DcOperatingPoint = 1, DcTransientOp = 2, DcSweepPoint = 3 };

// Values of the METHOD option.
enum IntegrationMethodValue : int { MethodGear = 0, MethodTrapezoidal = 1 };

// The simulator options the engine reads, with their defaults.
struct SimulatorOptions {
  double RELTOL = 1e-3;
  double ABSTOL = 1e-12;
  double VNTOL = 1e-6;
  double CHGTOL = 1e-14;
  double TRTOL = 7;
  double GMIN = 1e-12;
  double RMIN = 1e-6;
  double PIVREL = 1e-3;
  double PIVTOL = 1e-13;
  int ITL1 = 100;
  int ITL2 = 50;
  int ITL4 = 10;
  int METHOD = MethodTrapezoidal;
  // Read by the device models' temperature updates and geometry defaults.
  double TNOM = 27;      // model measurement temperature, Celsius
  double DEFL = 100e-6;  // MOSFET length, width and areas when neither
  double DEFW = 100e-6;  // the device nor its model gives them
  double DEFAD = 0;
  double DEFAS = 0;
};

// One initial-condition (.IC) or node-set (.NODESET) entry.
struct InitialConditionEntry {
  char Kind = 'V';  // 'V' voltage between two nodes, 'I' current, 'D' digital state
  double Value = 0;
  short State = 0;  // digital level of a 'D' entry
  int Node1 = 0;
  int Node2 = 0;  // 0: to ground
  bool FromNodeset = false;  // a .NODESET value: a starting guess, never an initial state
};

// A stored matrix with the reservations made for it.
struct MatrixPair {
  SparseMatrixHandle Matrix;
  ReservationList Reservations;
};

struct EngineState {
  // Vectors indexed by unknown, 0 the ground node; UnknownCount + 3 entries.
  std::vector<double> Solution;               // the present Newton iterate
  std::vector<double> PreviousIterate;        // the iterate before the last solve
  std::vector<double> RightHandSide;          // built by the loads
  std::vector<double> AcceptedSolution;       // at the last accepted point
  std::vector<double> OlderAcceptedSolution;  // at the accepted point before that
  std::vector<double> AcSolution;             // (re, im) pairs per unknown
  int UnknownCount = 0;
  int NodeCount = 0;  // analog nodes 1..NodeCount; branch rows follow

  // Matrices: the operating-point pair, the transient/AC pair and the active one.
  MatrixPair DcPair;
  MatrixPair DynamicPair;
  MatrixPair* ActivePair = nullptr;
  MatrixElementRef* ElementCursor = nullptr;  // the next reservation to stamp
  int SetupDone = 0;                          // 0: the next load pass reserves first
  int GminSteppingActive = 0;

  // States: four slots per state variable (0 present, 1..3 accepted points).
  std::vector<double> ChargeStates;
  std::vector<double> CurrentStates;
  int StateGroupCount = 0;
  int SimpleStateSlots = 0;  // first slot of the BJT block
  int IntegrationOrder = 1;
  double IntegrationCoefficients[7] = {};
  double Ag0 = 0;
  double Ag1 = 0;

  // Time.
  double CurrentTime = 0;
  double LastAcceptedTime = 0;
  double TimeStep = 0;
  double PreviousSteps[7] = {};  // 0 the present step, 1..6 older ones
  double StepRatio = 1.0;
  double StepRatioPlusOne = 2.0;
  double MaxTimeStep = 1e30;

  // Modes.
  int LoadMode = LoadDc;
  int DcKind = DcOperatingPoint;
  int InitState = InitJunction;
  int UseInitialConditions = 0;
  int OperatingPointPass = 0;
  int DigitalOnly = 0;
  int DigitalInitPending = 0;
  int AcOperatingPoint = 0;
  // The operating point in the device records is the last AC run's, and the
  // next AC run may use it again; cleared by every engine initialisation.
  int AcOperatingPointValid = 0;
  int CurrentAnalysisKind = -1;  // -1 none, 0 transient, 1 AC, 2 DC

  // Flags the load pass derives before every pass.
  int UseNodeVoltages = 0;
  int TransientOrAc = 0;
  int TransientOpWithUic = 0;
  int TransientOpOrSmallSignal = 0;
  int InitTransientWithUic = 0;
  int InitTransientOrPredict = 0;
  int ComputeCharges = 0;
  int BypassAllowed = 0;
  // Set for the one load at a found operating point, which evaluates every
  // device at the reported solution: no family bypasses while it is set.
  int BypassBarred = 0;

  // Convergence and counters.
  int NonConvergenceCount = 0;
  int IterationCount = 0;
  int TotalIterations = 0;
  int IterationLimitReached = 0;
  double SourceFactor = 1.0;
  int SourceSteppingActive = 0;
  int NonConvergenceRecordCount = 0;
  int StopRequested = 0;
  int OperatingPointDone = 0;
  int LoadErrorFlag = 0;

  // Power sums, zeroed at the start of every load pass.
  double GeneratedPower = 0;
  double DissipatedPower = 0;
  double StoredPower = 0;
  // Multipliers of TimeStep that bound the next step; 1e30: no bound.
  double CoreStepFactor = 1e30;
  double DigitalStepFactor = 1e30;

  // Tolerance copies taken at engine initialisation.
  double AbsTolCopy = 0;
  double RelTolCopy = 0;
  double VnTolCopy = 0;
  double RelTolMilli = 0;
  double CoreTolerance = 0;

  // Digital coupling (the digital simulator sets these).
  int DigitalPhase = 0;
  int AdcConvertPending = 0;
  int DacInputChanged = 0;
  int AtodCrossing = 0;
  int DtoaStateChanged = 0;
  int AtodStepCut = 0;
  long long CurrentTick = 0;
  double TickLength = 0;
  double Tmax = 0;
  double FftTimeStep = 0;

  // AC small-signal loads: the angular frequency, the frequency in hertz, 1
  // while the first AC load reserves its elements, and 1 when the AC matrix is
  // built transposed for noise.
  double AcOmega = 1000.0;
  double AcFrequency = 0;
  int AcReservationPass = 0;
  int NoiseRequested = 0;
  int NoiseOutputNode = 0;  // the unit current of a noise pass enters here
  int NoiseReferenceNode = 0;
  // Set by an AC load whose stamps depend on the AC solution (a function
  // source's AC expression): the frequency is solved again until it holds.
  int AcIterationRequested = 0;

  double RunTemperature = 27.0;
  int RunNumber = 0;

  // Initial conditions and node sets of the circuit.
  std::vector<InitialConditionEntry> InitialConditionTable;
  int HasNodesets = 0;
  int HasInitialConditions = 0;
};

inline EngineState Engine;
inline SimulatorOptions Options;

// Back to a fresh state (matrices and reservations freed); the options stay.
void ResetEngineState();

// The matrix that loads stamp and the solve factors; null when none.
SparseMatrix* ActiveMatrix();

// What a reset asks of the layers that own the circuit's run data: empty the
// circuit's model lists, and keep the final node values (the solution, or
// none) in the node table before it is renumbered. Either may be null.
struct SimulationResetHooks {
  void (*ClearModelLists)() = nullptr;
  void (*KeepFinalNodeValues)(const std::vector<double>* solution) = nullptr;
};
void SetSimulationResetHooks(const SimulationResetHooks& hooks);

// Releases everything a run built: the circuit's model lists, the device
// lists, both stored matrices with their reservations, the vectors and states,
// and the digital simulation (its nodes, devices, interfaces, stimuli and
// events).
void ResetSimulationData();

// Sizes every vector for the unknowns (UnknownCount + 3 entries, zeroed) and
// both state arrays for StateGroupCount states.
void AllocateEngineVectors(int unknownCount);
