#pragma once
// What the package editor asks of the windows around it: the component to
// package, the file to merge, the text to find and the label among several,
// the component information window, and whether a demo plays.

#include <optional>
#include <string>
#include <vector>

struct ComponentEntry;

class PackageEditorHost {
 public:
  virtual ~PackageEditorHost() = default;
  // Find Component starting from the text; null when cancelled.
  virtual ComponentEntry* ChooseComponent(const std::string& text) = 0;
  // The package file to merge; none when cancelled.
  virtual std::optional<std::string> ChooseMergeFile() = 0;
  // The search text of Find (at most 50 characters); none when cancelled.
  virtual std::optional<std::string> AskFindText(const std::string& last) = 0;
  // One of the labels (sorted); none when cancelled.
  virtual std::optional<std::string> ChooseLabel(const std::vector<std::string>& labels) = 0;
  // The component information window shows the component; with open false
  // only when the window is open already.
  virtual void ShowComponentInfo(const ComponentEntry* entry, bool open) {
    (void)entry;
    (void)open;
  }
  virtual bool DemoPlaying() const { return false; }
};
