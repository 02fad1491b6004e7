/*
 * Joins the program's one list to core through a static sink, whose address stays valid while the
 * program runs. The demo and batch check sits in the sink, so adding directly through
 * RecentFilesList() bypasses it.
 */
#include "shell/recent_files_list.h"

#include "circuit/demo_playing.h"
#include "core/recent_files.h"
#include "shell/shell_flags.h"

namespace {

RecentList recentFiles(kRecentFileCount, "FILE_");

class RecentFilesSink : public RecentFileList {
 public:
  void Add(std::string_view path) override {
    if (!DemoPlaying && BatchMode == 0) recentFiles.Add(path);
  }
};

RecentFilesSink sink;

}  // namespace

RecentList& RecentFilesList() { return recentFiles; }

void InstallRecentFilesList() { SetRecentFileList(&sink); }

int TransferRecentFilesSection(SectionFile& file) { return recentFiles.Serialize(file); }
