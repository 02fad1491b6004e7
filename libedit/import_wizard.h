#pragma once
// The Component Import wizard without its window: the library file, the
// suffix rewrite of its top-level subcircuit names, and the preview and
// import of its top-level subcircuits as components, each a copy of an
// existing subcircuit component with the same pin names (a template) or a
// generic component. The status lists are vectors of lines.

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "libedit/component_list_rows.h"

class ComponentEditor;
struct ComponentEntry;
struct ComponentFile;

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

// The components that can serve as templates (subcircuits with a shape of
// their own and a memo that is not "Should check for right shape"), by pin
// count and pin names, in library and list order.
class ImportTemplates {
 public:
  ImportTemplates();
  // Those with the subcircuit's pin names; only those of the file when given.
  std::vector<ComponentEntry*> Candidates(const ComponentEntry& subckt, const ComponentFile* file) const;

 private:
  struct Candidate {
    ComponentEntry* entry;
    const ComponentFile* file;
  };
  static std::string PinKey(const ComponentEntry& entry);
  std::unordered_map<std::string, std::vector<Candidate>> byPins_;
};

// The template for a subcircuit among the candidates: one already chosen in
// this import, else the only one (one per shape), else the first candidate
// when none fits, else the chooser's choice.
ComponentEntry* ChooseImportTemplate(const ComponentEntry& subckt, ComponentEntry* first,
                                     const std::vector<ComponentEntry*>& candidates, const TemplateChooser& chooser);
// The names (upper case) of the subcircuits the file's X lines call.
void CollectCalledSubckts(const std::string& path, std::vector<std::string>& names);
// The suffix rewrite of a library's text: every physical line kept, only the
// top-level subcircuit names changed (.SUBCKT, its .ENDS and the X calls
// naming one). The status lines are appended.
std::string AppendSuffixToText(std::string_view text, std::string_view suffix, std::string_view fileName,
                               std::vector<std::string>& lines);
