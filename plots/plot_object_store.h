#pragma once
// The plot objects a circuit document keeps for its analysis window: the
// "AObject" sections after the "Analysis" section (and, in files that put
// them there, after a kind's plot section). They stay the document's kept
// sections as read until the objects change; then every object is written
// again after "Analysis", where the writer puts them.

#include <vector>

#include "circuit/circuit_document.h"
#include "plots/plot_object.h"

std::vector<PlotObject> ReadDocumentPlotObjects(const CircuitDocument& document);
void StoreDocumentPlotObjects(CircuitDocument& document, const std::vector<PlotObject>& objects);
