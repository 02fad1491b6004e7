#pragma once
// What may be stepped: the candidate rows that the stepping, optimizer and
// sensitivity dialogs offer, the model names of the circuit, and the model
// parameters offered for a model or for a part's model (every plain-number
// parameter; a part leaves out its model's temperature keys).

#include <string>
#include <string_view>
#include <vector>

class ModelCircuit;
struct Model;

// Candidate flags: component 0x08, model 0x04, symbolic 0x20; every row
// added carries 0x11 as well.
struct StepCandidate {
  std::string ownerName;
  std::string fieldName;
  int flags = 0;
};

// Appends a row unless one of the same owner and field exists; the count.
int AddStepCandidate(std::vector<StepCandidate>& list, std::string_view fieldName, std::string_view ownerName,
                     int flags);

// Every model of the circuit as "type name", in the order of the types.
std::vector<std::string> StepModelNames(const ModelCircuit& circuit);

// The parameters of a model that can be stepped, in table order. A
// transmission-line model whose ZO is given offers ZO, TD, F and NL only,
// any other one R, L, G, C and LEN.
std::vector<std::string> StepModelParameters(const Model& model, bool forComponent);
