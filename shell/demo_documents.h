#pragma once
// The user's documents set aside while a demo plays: every open circuit, text
// and model-library document is written to a copy beside it (its extension
// replaced by the first unused number) and its window closed; afterwards each
// copy is opened again under the document's own name and flags and deleted.

#include <string>
#include <vector>

struct SetAsideDocument {
  int type = 0;  // the window type, which is also the file type
  std::string copy;
  std::string title;
  bool untitled = false;
  bool modified = false;
};

class DemoDocuments {
 public:
  // Stops at the first failure: it is reported, the documents already set
  // aside are open again as they were and the others were not touched. 0, or
  // 15055 after the report.
  int SetAside();
  // Opens every copy again under its document's name and deletes it (a copy
  // that cannot be opened is kept).
  void Restore();
  const std::vector<SetAsideDocument>& Saved() const { return saved_; }

 private:
  std::vector<SetAsideDocument> saved_;
};
