/*
 * Keeps the editor's open flag and the library change count in file-local variables, reached
 * through the functions below.
 */
#include "circuit/component_editor_state.h"

namespace {

bool editorOpen = false;
uint64_t libraryGeneration = 0;

}  // namespace

bool IsComponentEditorOpen() { return editorOpen; }

void SetComponentEditorOpen(bool open) { editorOpen = open; }

uint64_t ComponentLibraryGeneration() { return libraryGeneration; }

void NoteComponentLibraryChange() { ++libraryGeneration; }
