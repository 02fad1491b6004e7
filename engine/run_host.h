#pragma once
// What the run loops ask of analysis control and of the plot view: the limit
// texts of the analysis, the circuit's sources (whose records live with the
// device families), the curves evaluated at every accepted point, questions
// to the user and progress. Analysis control implements it for a window.

#include <string>
#include <string_view>
#include <vector>

struct CDcRun;
struct NoiseInputSource;

// The options a run relaxed to converge and the values it used: ITL4 after a
// too small step; by the operating point's retries ITL1 (mode 1), or ITL1,
// PIVREL and GMIN (mode 2); gminStepped when the operating point took the
// adaptive GMIN stepping.
struct RelaxedOptions {
  bool itl4Raised = false;
  int mode = 0;
  int itl1 = 0, itl4 = 0;
  double pivrel = 0, gmin = 0;
  bool gminStepped = false;
};

// The note of the relaxed options: "Relaxed options:" and each relaxed
// option with its value ("Relaxed options: ITL1=500"), and "GMIN stepping"
// for the adaptive GMIN stepping of the operating point.
std::string RelaxedOptionsText(const RelaxedOptions& relaxed);

// Answers of a question.
inline constexpr int kAnswerYes = 6;
inline constexpr int kAnswerNo = 7;

class RunHost {
 public:
  virtual ~RunHost() = default;

  // The limit text of the present analysis (transient: 0 time range, 1 maximum
  // step, 2 number of points, 3 temperature; AC and DC as their runs number
  // them). Empty when the analysis has no such text.
  virtual std::string LimitText(int index) const = 0;
  // The option word of the present analysis (0x40 operating point, 0x80 only
  // the operating point).
  virtual int OptionWord() const { return 0; }
  virtual bool HasDigitalParts() const { return false; }

  // Every source's value at Engine.CurrentTime (or the swept value). 0 or a
  // reported failure (15055).
  virtual int UpdateSourceValues() { return 0; }
  // Readies the tables the sources read their values from (the PWL points up
  // to the run's end) before a run's first value pass. 0 or a failure.
  virtual int PrepareSources() { return 0; }
  // The bound the sources put on the time step; 1e30 for none.
  virtual double MaxStepFromSources() { return 1e30; }
  // Schedules the breakpoints of every source (the helpers of breakpoints.h);
  // 0, 15002 or 15056.
  virtual int ScheduleSourceBreakpoints() { return 0; }
  // The variable-class bits of every plotted axis expression of the AC
  // analysis (the expression engine's classes; 0x8000 noise).
  virtual std::vector<unsigned> CurveVariableClasses() const { return {}; }
  // The noise input source of that name: a SPICE current or voltage source, a
  // pulse, user or sine source. False when there is none.
  virtual bool FindNoiseInputSource(std::string_view /*name*/, NoiseInputSource& /*source*/) { return false; }
  // The node number of a node name of the noise output; -1 when there is no
  // such node. Without a node table the name is the number itself.
  virtual int NoiseNodeNumber(std::string_view name) const;
  // The noise entries of the device families (AddNoiseSource); 0 or 15055.
  virtual int AddDeviceNoiseSources() { return 0; }
  // Stepping or Monte Carlo makes more than one run of the present pass, so
  // no run may take the operating point of the one before.
  virtual bool MultipleRuns() const { return false; }
  // One small-signal load of every device at Engine.AcOmega into the active
  // complex matrix and the right-hand side. 0 or a failure.
  virtual int LoadAllDevicesAc() { return 0; }
  // The AC currents of the devices from the present AC solution, into their
  // records. 0 or a failure.
  virtual int ComputeAcDeviceCurrents() { return 0; }

  // The address of the present value of the independent source of that name
  // (upper case), null when there is none or the part is no such source.
  virtual double* FindSweepSource(std::string_view /*name*/) { return nullptr; }
  // A .define/.param value without arguments of that name exists.
  virtual bool HasDefine(std::string_view /*name*/) const { return false; }
  // The working value of a model parameter: typeKnown / modelKnown / the
  // address (null when the type has no such parameter), with the model type
  // and the parameter's index in the type's table.
  struct ModelParamLookup {
    bool typeKnown = false;
    bool modelKnown = false;
    double* target = nullptr;
    int modelType = -1;
    int paramIndex = -1;
  };
  virtual ModelParamLookup FindModelParam(std::string_view /*type*/, std::string_view /*model*/,
                                          std::string_view /*param*/) {
    return {};
  }
  // At every point of a sweep of a PARAM, TEMP or model parameter, after the
  // other values were written (DcSweepValue holds the present ones): a swept
  // model parameter goes into every model of its name, the netlist is
  // prepared again when a PARAM value or such a change needs it (a PARAM
  // value is built as its present value), and models and devices come to the
  // run temperature. 0 or a failure.
  virtual int PrepareAgain(const CDcRun& /*run*/) { return 0; }

  // The curves at an accepted point: x is the time, frequency or swept value;
  // the solution is in the engine. 0 or a failure, which ends the run.
  virtual int AcceptPoint(int analysisKind, double x) = 0;
  // A transient case restarted after a too small time step: the last count
  // points it handed over leave the curves, which go on from the case's
  // first point.
  virtual void DropCasePoints(int /*count*/) {}
  // A run that replays the points of the simulation save file instead of
  // solving them (the Retrieve run option).
  virtual bool RetrievesPoints() const { return false; }
  // The next saved point spread into the engine and the devices: its X in x.
  // `ended` when the file holds no further point. 0 or the read's failure.
  virtual int RetrievePoint(double& /*x*/, bool& ended) {
    ended = true;
    return 0;
  }
  // A DC sweep with a second variable starts the first variable's sweep at
  // the second's next value (index 0, 1, ...): each such sweep is a run of
  // its own. 0 or a failure, which ends the run.
  virtual int StartSecondSweepValue(int /*index*/, double /*value*/) { return 0; }
  // The first plot group's present Y value and its Y span (the Auto steps).
  virtual double FirstGroupY() const { return 0; }
  virtual double FirstGroupYSpan() const { return 1; }
  // The numeric output's part of the run so far: header and legend, and with
  // withOperatingPoint the operating point tables. Called after the operating
  // point of a transient or AC run and at the end of each DC run.
  virtual void WriteNumericOutput(bool /*withOperatingPoint*/) {}
  // A Yes/No question; kAnswerYes or kAnswerNo.
  virtual int Ask(int message, std::string_view text) = 0;
  // A transient run asked to start from the saved state variables reads them
  // after its reset, and so does an operating point that starts from a saved
  // one; 0 or a reported failure.
  virtual int ReadStateVariables() { return 0; }
  // The circuit holds a .LOADOP statement: its operating points start from
  // the saved state variables.
  virtual bool LoadsOperatingPoint() const { return false; }
  // How far the present run has come, 0 to 1 (the time, the frequency or the
  // first variable's value within its range); the host turns it, with the
  // case number and count, into the status bar's percentage.
  virtual void ShowProgress(double /*fraction*/) {}
  // The run needed relaxed options to converge (they are put back after it):
  // the numeric output notes them, and a text circuit takes them into its
  // .OPTIONS statement as one undoable edit.
  virtual void NoteRelaxedOptions(const RelaxedOptions& /*relaxed*/) {}
};

// The progress of a value that has come `done` of its range `span`; 1 for a
// range without extent.
inline double ProgressFraction(double done, double span) { return span != 0 ? done / span : 1.0; }

// Reports the message on limit text row (the detail is the text) and marks
// the run as failed, also in batch mode and without an analysis view.
void ReportLimitError(int row, std::string_view text, int message);
