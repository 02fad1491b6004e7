#pragma once
// The opamp models the Implementation page offers: the names of every OPA
// model in the default libraries, read through a scratch circuit.

#include <string>
#include <vector>

namespace filter {

std::vector<std::string> LibraryOpampModelNames();

}  // namespace filter
