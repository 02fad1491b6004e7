#pragma once
// Group paths: a group named by the chain of its ancestors' names below the
// library's root. Merging libraries and importing component definitions find
// or make the same path in another library.

#include <string>

#include "circuit/component_file.h"

// The names of the group and its ancestors, top-down, without the root (the
// walk stops at a group without parent or at the root of a listed library),
// one a line.
void GroupPathLines(const ComponentGroup& group, std::string& text);
// The same names joined with "\", as a group's path is shown.
void BuildGroupPath(const ComponentGroup& group, std::string& text);

// Follows the path's lines down from the group (case-blind); returns the
// deepest group reached and leaves in path the lines that were not matched.
ComponentGroup* FindGroupPath(ComponentGroup& group, std::string& path);
// The group of the path in the library, the missing part of the path added as
// new groups; the library's root for an empty path. Null when a group would
// lie deeper than the depth limit.
ComponentGroup* FindOrMakeGroupPath(ComponentFile& library, std::string path);

// The id of the group in the target that matches the source group's path,
// made when missing; else the target root's group "Merge Group" (found
// case-blind or made); 0 when even that cannot be had.
int16_t MergeGroupFor(ComponentFile& target, const ComponentGroup* sourceGroup);
