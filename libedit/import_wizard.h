#pragma once
// The Component Import wizard without its window: the library file, the
// suffix rewrite of its top-level subcircuit names, and the preview and
// import of its top-level subcircuits as components, each a copy of an
// existing subcircuit component with the same pin names (a template) or a
// generic component. The status lists are vectors of lines.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "libedit/component_list_rows.h"

class ComponentEditor;
struct ComponentEntry;

// Chooses among several templates: the rows (the "Unknown" row first); the
// row chosen, or null for Cancel.
using TemplateChooser = std::function<ComponentEntry*(const std::vector<ListViewRow>& rows, const ComponentEntry& subckt)>;

class ImportWizard {
 public:
  static constexpr int kStay = -1;
  // The remembered library file and suffix, kept between runs.
  static std::string& LibraryName();
  static std::string& Suffix();
  static std::string CopyCheckText();

  // The File page's Next: 0, or kStay after the message.
  int FileNext(std::string_view name);
  // The Suffix page's button: rewrites the library; the status lines.
  std::vector<std::string> AppendSuffixToLibrary(std::string_view suffix);
  // The Readin page: the preview's status lines (asking the chooser where
  // several templates fit), then the import of what the preview listed.
  std::vector<std::string> Preview(ComponentEditor& editor, const TemplateChooser& chooser);
  // The number of components added; the library registered.
  int Import(ComponentEditor& editor, bool copyFile);
  bool Imported() const { return imported_; }

 private:
  struct Scan;
  int ImportSubckts(ComponentEditor& editor, bool doImport, const TemplateChooser* chooser, std::vector<std::string>& lines);

  std::vector<std::string> preview_;
  bool faulty_ = false;  // the preview found a fault: nothing is imported
  bool imported_ = false;
};

// The template for a subcircuit: the marked or only qualifying component, the
// first candidate when none qualifies, else the chooser's choice.
ComponentEntry* ChooseImportTemplate(const ComponentEntry& subckt, ComponentEntry* first, const TemplateChooser& chooser);
// The names (upper case) of the subcircuits the file's X lines call.
void CollectCalledSubckts(const std::string& path, std::vector<std::string>& names);
// The suffix rewrite of a library's text: every physical line kept, only the
// top-level subcircuit names changed (.SUBCKT, its .ENDS and the X calls
// naming one). The status lines are appended.
std::string AppendSuffixToText(std::string_view text, std::string_view suffix, std::string_view fileName,
                               std::vector<std::string>& lines);
