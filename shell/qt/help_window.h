#pragma once
// The help of the windows: the program's own HTML pages in a browser window.
// The contents page, the index for a search, the page of a context (the
// contents with "No help topic <id>" when it has none) and keyword pages.

#include <QString>
#include <QWidget>

#include "shell/help_service.h"

class QTextBrowser;

class HelpWindow : public QWidget {
 public:
  HelpWindow();
  // Shows the page; a missing page shows the contents with the note.
  void ShowPage(const QString& page, const QString& note = {});
  QTextBrowser& Browser() const { return *browser_; }

 private:
  QTextBrowser* browser_;
};

class QtHelpService : public HelpService {
 public:
  void Contents() override;
  void Search(std::string_view key) override;
  void Context(int context) override;
  bool Keyword(std::string_view word) override;
  // The window, made when help is first asked for.
  HelpWindow& Window();

 private:
  std::unique_ptr<HelpWindow> window_;
};

// True when the program has a page of that name ("3.html").
bool HasHelpPage(const QString& page);
