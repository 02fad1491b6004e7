#pragma once
// The files the analyses write (numeric output, saved runs, Monte Carlo
// statistics, state variables), noted as they are opened, so that a batch
// can name in its log where each run's results went.

#include <string>
#include <string_view>
#include <vector>

// Notes the path of a file an analysis opened for writing.
void NoteWrittenFile(std::string_view path);

// The files noted since the last call that exist now (an empty numeric output
// is removed when its analysis ends), each once, in the order first noted;
// the notes are cleared.
std::vector<std::string> TakeWrittenFiles();
