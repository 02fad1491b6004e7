/*
 * Writes the named models of a library as a text file of .MODEL statements, under a starred
 * comment heading and grouped by type in type order, each with its memo as a comment line before
 * it.
 */
#include "netlist/lbr_spice_library.h"

#include "core/file_names.h"
#include "core/status_codes.h"
#include "core/text_edits.h"
#include "core/text_stream.h"
#include "circuit/model_type.h"
#include "netlist/model_type_description.h"

int WriteLbrAsSpiceLibrary(const LbrModelList& models, std::string_view path, std::string_view user,
                           std::string_view company, std::string_view dateStamp) {
  TextStream stream;
  if (const int code = stream.OpenReplace(path); code != status::kOk) return code;
  stream.Printf("*****\n* %s %s %s\n", GetFileNameAndExt(path), user, company);
  if (!dateStamp.empty()) stream.Printf("* %s\n", dateStamp);
  stream.WriteText("*****\n");
  for (int type = 0; type < kModelTypeCount; ++type) {
    if (!IsAnalogModelType(type) || type == model_type::kLpnp) continue;
    for (const LbrModel& model : models) {
      if (model.modelType != type || model.name.empty()) continue;
      std::string text = LbrModelText(model, true);
      // Carriage returns are taken out so that the text's lines end in the same way as those
      // written here with "\n".
      RemoveChar(text, '\r');
      if (!model.memo.empty()) stream.Printf("*** %s\n", model.memo);
      stream.Printf("%s\n", text);
    }
  }
  return stream.Close();
}
