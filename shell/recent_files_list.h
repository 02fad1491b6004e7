#pragma once
// The program-wide list of the last loaded files: 8 names, most recent first,
// kept in the preferences section "Last Loaded Files" as "Max" and "FILE_1"
// on. Files opened or saved while a demo plays or a batch runs are not added.

#include "core/recent_list.h"

constexpr int kRecentFileCount = 8;

RecentList& RecentFilesList();

// Registers the list with core, so that documents opened and saved enter it.
void InstallRecentFilesList();

int TransferRecentFilesSection(SectionFile& file);
