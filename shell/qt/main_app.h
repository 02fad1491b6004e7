#pragma once
// The window program's application object: it makes the main window, places
// and shows it, opens the command line's files (or a first empty circuit),
// installs the key chain, the idle work, the run's key poll and the
// printers, shows the Tip of the Day when the user keeps it on, and listens
// for later starts that hand their files over.

#include <memory>

#include "platform/idle_hook.h"
#include "platform/qt_print_services.h"
#include "platform/single_instance.h"
#include "shell/command_line.h"
#include "shell/idle_work.h"
#include "shell/key_poll.h"
#include "shell/qt/accelerator_filter.h"
#include "shell/qt/help_window.h"
#include "shell/qt/main_frame.h"

class CMainApp {
 public:
  // clock: the auto-save's clock (tests give a fake one).
  explicit CMainApp(SecondsClock clock = MonotonicSeconds());
  ~CMainApp();
  CMainApp(const CMainApp&) = delete;
  CMainApp& operator=(const CMainApp&) = delete;

  // The start-up after the program's data were read; false ends the program.
  bool InitInstance(const StartupCommand& command);
  // Takes files handed over by later starts (after InitInstance).
  void ListenForLaterStarts(std::unique_ptr<SingleInstance> instance);
  // One pass of the idle work.
  void OnIdle();

  CMainFrame& Frame() { return *frame_; }
  KeyPoll& Keys() { return keyPoll_; }
  QtPrintServices& PrintServices() { return printServices_; }
  QtHelpService& Help() { return help_; }

 private:
  KeyPoll keyPoll_;
  QtPrintServices printServices_;
  QtHelpService help_;
  AutoSaveTimer autoSave_;
  std::unique_ptr<CMainFrame> frame_;
  std::unique_ptr<AcceleratorFilter> accelerators_;
  std::unique_ptr<IdleHook> idle_;
  std::unique_ptr<SingleInstance> instance_;
};
