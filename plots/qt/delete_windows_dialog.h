#pragma once
// The dialog of Delete 3D Windows: the kind's windows by title, several of
// which may be chosen.

#include <string>
#include <vector>

// The chosen indices; none when the user cancels.
std::vector<int> ChooseWindowsToDelete(const std::vector<std::string>& titles);
