#pragma once
// The binary model library (LBR): a list of named models, each a model type
// with one value per parameter and a short memo. The current version 0x6000b
// stores the parameter names of every type it uses, so that later changes of
// a type's parameter table do not break old files; the older versions 4, 5
// and 0x60001 are read and converted, never written.
//
// Version 0x6000b (little-endian): the 24-byte header (tag "LBR"), 256
// reserved zero bytes, the number of type blocks, each block a 4-byte type,
// a 4-byte parameter count and the counted parameter names, then the number
// of models and per model a 70-byte record (value bytes, 2; name, 24; type,
// 2; memo, 42; texts NUL-terminated) followed by its values as doubles.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "netlist/model_value.h"

inline constexpr std::int32_t kLbrVersion = 0x6000b;
inline constexpr std::int32_t kLbrVersion60001 = 0x60001;
inline constexpr std::int32_t kLbrVersion4 = 4;
inline constexpr std::int32_t kLbrVersion5 = 5;
inline constexpr std::size_t kLbrNameField = 24;  // names of at most 23 characters
inline constexpr std::size_t kLbrMemoField = 42;  // memos of at most 41 characters

struct LbrModel {
  std::string name;  // empty for an unnamed model
  int modelType = 0;
  std::string memo;
  // One value per parameter (the type's stored parameter count); NotGivenValue
  // for a parameter that is not given.
  ModelValueArray values;
};

using LbrModelList = std::vector<LbrModel>;

// True when the file opens and is a library of version 4, 5, 0x60001 or
// 0x6000b.
bool ReadLbrVersion(std::string_view path);

// Appends the file's models to the list; the file is only read. A file of an
// older version is converted: it is moved to a backup name in its folder (the
// extension "A", else "B" ... "Z", never over an existing file) and the
// converted list is written under its own name; when no backup name can be
// made the old file is left as it is. With report, a failure is reported
// (15055). A read error keeps the models read before it.
int ReadLbrFile(LbrModelList& models, std::string_view path, bool report);

// Writes the list in version 0x6000b, replacing the file only when every
// byte was written. A name or memo that its field cannot hold is reported and
// nothing is written. 0 or the failure's status.
int WriteLbrFile(const LbrModelList& models, std::string_view path);

// A model of the type with its value array sized and set to the type's
// defaults, appended; its index.
int NewLbrModel(LbrModelList& models, int modelType);
// The n-th model of the type in list order, or null.
LbrModel* NthLbrModelOfType(LbrModelList& models, int modelType, int n);
int CountLbrModelsOfType(const LbrModelList& models, int modelType);
// Index among the models of the type whose name equals the name without
// regard to case; -1 when none.
int FindLbrModelIndex(const LbrModelList& models, std::string_view name, int modelType);

// Removes every unnamed model, and every later model of a type whose name
// equals an earlier one's without regard to case.
void RemoveDuplicateLbrModels(LbrModelList& models);
// Groups the models by analog type in type order, each type's models in
// numbered-name order (R2 before R10); models of other types are dropped.
void SortLbrModelsByType(LbrModelList& models);
// RemoveDuplicateLbrModels, then SortLbrModelsByType.
void SortLbrModels(LbrModelList& models);

// The .MODEL text of the model: the parameters off their defaults, lines
// broken before the report width and, in text mode, continued with "+ ".
std::string LbrModelText(const LbrModel& model, bool textMode);

// The text trimmed, every character that is not a letter or a digit made "_".
std::string MakeIdentifierName(std::string_view text);
