#pragma once
// File stimuli of FSTIM parts: a header of signal names (single bits, HEX
// and OCT groups) and a time scale, a blank line, then one timed value per
// line; read into the StimulusRecord that the stimulus interpreter plays.

#include <string>
#include <string_view>
#include <vector>

class CircuitObject;

inline constexpr int kMaxStimulusFileSignals = 256;

// The check of every signal name of a file header by the netlist's naming
// rules, in the part's scope: true refuses the name (the check reported why).
// Without a check every name passes.
using StimulusNameCheck = bool (*)(const CircuitObject* part, const std::string& name);
void SetStimulusNameCheck(StimulusNameCheck check);

// `pinNodes`: the node of every output pin (their names map pins without a
// signal name). 0, or 15055 after a reported error; the record is counted in
// every case.
int ReadStimulusFile(const CircuitObject* part, int device, const std::string& fileName,
                     std::string_view signalNames, const std::vector<int>& pinNodes);
// The same from the file's lines.
int ParseStimulusFileText(const CircuitObject* part, int device, const std::vector<std::string>& lines,
                          const std::string& path, std::string_view signalNames, const std::vector<int>& pinNodes);

// A word: '(' , ')' and '=' alone, else up to a blank, comma, parenthesis
// or '='; blanks and commas before it skipped. Returns the rest.
std::string_view NextStimulusFileToken(std::string_view text, std::string& word);
std::string_view SkipStimulusBlanks(std::string_view text);
