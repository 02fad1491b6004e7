#pragma once
// The help the program shows: its contents, a search for a key (empty: the
// whole index), the topic of a help context (a command or dialog template id)
// and the topic of a keyword. The windows give the service; without one the
// requests do nothing.

#include <string_view>

class HelpService {
 public:
  virtual ~HelpService() = default;
  virtual void Contents() = 0;
  virtual void Search(std::string_view key) = 0;
  virtual void Context(int context) = 0;
  // True when the keyword has a topic, which is shown.
  virtual bool Keyword(std::string_view word) = 0;
};

// Also routes the dialogs' Help buttons and the keyword lookups to it.
void SetHelpService(HelpService* service);
HelpService* CurrentHelpService();

// The main window's help commands.
inline constexpr int kHelpContentsCommand = 17800;
inline constexpr int kHelpSearchCommand = 17801;
inline constexpr int kHelpSupportCommand = 17802;
inline constexpr int kSupportHelpContext = 3;
