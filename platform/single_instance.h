#pragma once
// One running copy of the window program per user and root folder. A start
// that finds a copy listening hands its file words to it and ends; otherwise
// it listens for later starts, whose files arrive as dropped files do. The
// channel is a local socket named after the user and the root folder, so a
// start with another "/ROOT:" runs beside the first.

#include <QLocalServer>
#include <QObject>
#include <functional>
#include <string>
#include <vector>

class SingleInstance : public QObject {
  Q_OBJECT

 public:
  using FilesReceiver = std::function<void(const std::vector<std::string>& files)>;

  explicit SingleInstance(const std::string& rootFolder, QObject* parent = nullptr);
  static QString ServerName(const std::string& rootFolder);

  // True when a running copy took the files: this copy is to end.
  bool HandOver(const std::vector<std::string>& files);
  // Listens for later starts; false when the channel cannot be opened (the
  // program then runs without it).
  bool Listen(FilesReceiver receive);

 private:
  void Accept();

  QString name_;
  QLocalServer server_;
  FilesReceiver receive_;
};
