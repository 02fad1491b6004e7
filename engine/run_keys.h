#pragma once
// Reading the keyboard during a run: long loops poll every n-th call, which
// also lets the message loop run. Esc stops the run; 'P' toggles plotting.

class RunFrame;  // the analysis frame of the run

// The shell's side of polling: the first pending key (0 none) after pumping
// the message queue, and the plotting toggle of a frame.
class RunKeySource {
 public:
  virtual ~RunKeySource() = default;
  virtual int ReadPendingKey() = 0;
  virtual void TogglePlotting(RunFrame& frame) = 0;
  // Whether polling is off for now (batch mode, the view paused by the user).
  virtual bool PollingSuspended() { return false; }
  // Whether the attribute dialog is open ('P' then stays unread).
  virtual bool AttributeDialogOpen() { return false; }
};

// Installs the source; null restores the headless default (no keys).
void SetRunKeySource(RunKeySource* source);

struct RunKeyState {
  int PollCounter = 0;
  int LastRunKey = 0;  // upper-cased; 27 is Esc
};
inline RunKeyState RunKeys;

constexpr int kEscapeKey = 27;

// Every n-th call (one counter for all callers) reads a key; returns LastRunKey.
int PollRunKeys(RunFrame* frame, int n);

// A run starts unstopped: an Esc read during an earlier run (the key, the
// engine's stop that it set, a time loop told to stop) does not reach it, or
// every solve of every later run would return at its first poll.
void ClearRunStop();
