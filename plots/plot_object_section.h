#pragma once
// The "AObject" sections of a circuit file: one section per graphic object of
// an analysis view, in list order. The circuit file keeps them as kept
// sections after each analysis kind's plot section; the plot windows read
// their objects from there and write the sections again only after a change,
// so an untouched circuit saves as it was read.

#include <vector>

#include "circuit/kept_block.h"
#include "plots/plot_object.h"

// What the text form depends on besides the object.
struct PlotObjectFileContext {
  int version = 0;             // file version (circuit/circuit_document.h)
  int windowType = 5;          // of the view: 5 writes "Analysis", 6 and 8 no curve
  int analysisKind = 0;        // the kind read for: an object without "Analysis" belongs to it
  int defaultLineColour = 0;   // the view's default line colour
  int backgroundColour = 15;   // a text filled in files up to 5.20 takes it
};

// The section of one object. Files of version 5.20 carry no plot objects.
KeptSection WritePlotObjectSection(const PlotObject& object, const PlotObjectFileContext& context);
// An object from a section's key lines (keys compared without regard to case).
PlotObject ReadPlotObjectSection(const KeptSection& section, const PlotObjectFileContext& context);

// Whether a kept section is an "AObject" section.
bool IsPlotObjectSection(const KeptSection& section);
// The objects of a block's "AObject" sections, in order.
std::vector<PlotObject> ReadPlotObjects(const KeptBlock& block, const PlotObjectFileContext& context);
// Replaces the block's "AObject" sections with the objects' (where the first
// one stood, else at the end), keeping its other sections in place.
void StorePlotObjects(KeptBlock& block, const std::vector<PlotObject>& objects, const PlotObjectFileContext& context);
