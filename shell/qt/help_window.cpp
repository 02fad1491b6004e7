/*
 * Shows the compiled-in help pages in one browser window, made at the first request and then kept.
 * Each request becomes a page name for ShowPage, which falls back to the contents page. Keyword
 * looks the page up first, so an unknown word returns false and opens no window.
 */
#include "shell/qt/help_window.h"

#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

const QString kContentsPage = QStringLiteral("index.html");
constexpr int kWidth = 640;
constexpr int kHeight = 480;

QString PagePath(const QString& page) { return QStringLiteral(":/help/") + page; }

}  // namespace

// The pages are compiled into the library; a static library registers them
// once, outside every namespace.
static void InitHelpPages() { Q_INIT_RESOURCE(help_pages); }

bool HasHelpPage(const QString& page) {
  // Keyword can ask before a HelpWindow exists, so the pages are registered here as well;
  // otherwise none would be found.
  InitHelpPages();
  return QFile::exists(PagePath(page));
}

HelpWindow::HelpWindow() : browser_(new QTextBrowser(this)) {
  InitHelpPages();
  setWindowTitle("Quarvel Help");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(browser_);
  browser_->setSearchPaths({QStringLiteral(":/help")});
  resize(kWidth, kHeight);
  // The first showing stands in the middle of the screen, not over the menus.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    // With a free area of 1920 by 1040 from the origin, the 640 by 480 window starts at 640, 280.
    QRect place(QPoint(), size());
    place.moveCenter(screen->availableGeometry().center());
    move(place.topLeft());
  }
}

void HelpWindow::ShowPage(const QString& page, const QString& note) {
  const bool found = HasHelpPage(page);
  // The browser takes a URL, hence "qrc:/help/" here, while QFile in HasHelpPage needs the
  // ":/help/" form.
  browser_->setSource(QUrl(QStringLiteral("qrc:/help/") + (found ? page : kContentsPage)));
  if (!found && !note.isEmpty()) browser_->insertHtml(QStringLiteral("<p><b>%1</b></p>").arg(note.toHtmlEscaped()));
  show();
  raise();
  activateWindow();
}

HelpWindow& QtHelpService::Window() {
  if (!window_) window_ = std::make_unique<HelpWindow>();
  return *window_;
}

void QtHelpService::Contents() { Window().ShowPage(kContentsPage); }

void QtHelpService::Search(std::string_view key) {
  // The size is passed along because a string_view need not end in a null. "Index" becomes
  // "index.html"; an empty key shows the contents.
  const QString page = QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size())).toLower() + ".html";
  Window().ShowPage(key.empty() ? kContentsPage : page);
}

void QtHelpService::Context(int context) {
  // If 3000.html is missing, context 3000 shows the contents page with "No help topic 3000".
  Window().ShowPage(QStringLiteral("%1.html").arg(context), QStringLiteral("No help topic %1").arg(context));
}

bool QtHelpService::Keyword(std::string_view word) {
  const QString page = QString::fromUtf8(word.data(), static_cast<qsizetype>(word.size())).toLower() + ".html";
  if (word.empty() || !HasHelpPage(page)) return false;
  Window().ShowPage(page);
  return true;
}
