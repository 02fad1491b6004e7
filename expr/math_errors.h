#pragma once
// The evaluator's error state: floating-point exceptions raised by the
// arithmetic (read from the floating-point status after an evaluation) and
// the failures of maths library calls (reported by the checked wrappers), kept
// as one program-wide pending error until TakeMathError hands it out.

namespace math_error {
constexpr int kFloatingPointException = 15071;
constexpr int kFloatingPointMessage = 15003;  // "%EFloating point '%s'."
constexpr int kUnknownOpcode = 1;
constexpr int kInvalidOperation = 129;
constexpr int kDenormal = 130;
constexpr int kDivisionByZero = 131;
constexpr int kOverflow = 132;
constexpr int kUnderflow = 133;
}  // namespace math_error

// Clears the floating-point status and the pending error.
void ClearMathError();

// When no error is pending: the first exception among division by zero,
// overflow, underflow and invalid operation (inexact does not count) becomes
// the pending floating-point error; returns its sub-code, else 0.
int CaptureFpStatus();

// Hands out the pending error and clears it: a floating-point exception
// becomes the pending message "Floating point '<kind>'." and 15060; any other
// pending code is returned as it is; 0 when there is none. It does not read
// the floating-point status: only what an evaluation captured counts. The
// flags that a device model's or the solver's own arithmetic raises are the
// time loop's business (it reads them after a failed solve and orders the
// matrix anew), not a failure of the pass.
int TakeMathError();

// The end of an evaluation: captures the floating-point status, then hands
// out the pending error as TakeMathError does.
int TakeEvaluationMathError();

// Sets the pending error (a status of a performance function, or 1 for an
// unknown opcode) unless one is pending.
void SetPendingMathError(int code);
// Makes a floating-point error with the sub-code pending.
void SetFloatingPointError(int subCode);
int PendingMathError();
// Clears the pending error and leaves the floating-point status alone.
void ResetPendingMathError();

// Installs the handler that turns a failed maths library call into the
// pending message and 1.0 as the call's value. Done at program start.
void InstallMathErrorHook();
