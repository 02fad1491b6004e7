#pragma once
// Convert to Library (18502): the .MODEL statements of a text window's text
// become the models of a binary model library.

class CTxtDraw;
class LbrDocument;

// Reads the view's text as logical lines; every .MODEL statement outside
// .SUBCKT ... .ENDS blocks that parses is copied, with its name and every
// parameter value of its type, into a new model of the library, which is
// then marked modified. A statement that does not parse is skipped (its
// error reported). 0, or 15055 once a failure was reported: the models
// converted before it stay in the library.
int ConvertTextToLibrary(CTxtDraw& view, LbrDocument& library);
