/*
 * Passes file names between two starts of the program over a local socket. A start calls HandOver
 * first and Listen only when that fails, because Listen may remove the socket name it finds. The
 * sender closes the connection after its list, and the receiver takes that as the end of the data.
 */
#include "platform/single_instance.h"

#include <QCryptographicHash>
#include <QLocalSocket>
#include <unistd.h>

namespace {

constexpr int kConnectTimeoutMs = 500;
constexpr int kTransferTimeoutMs = 1500;

// The files travel as UTF-8 lines.
QByteArray Encode(const std::vector<std::string>& files) {
  QByteArray bytes;
  // The line break is the separator, so a file name must not contain one.
  for (const std::string& file : files) bytes += QByteArray::fromStdString(file) + '\n';
  return bytes;
}

std::vector<std::string> Decode(const QByteArray& bytes) {
  std::vector<std::string> files;
  for (const QByteArray& line : bytes.split('\n')) {
    // The break after the last name leaves an empty piece: "a\nb\n" splits into three, of which
    // two are names.
    if (!line.isEmpty()) files.push_back(line.toStdString());
  }
  return files;
}

QString UserName() {
  const QByteArray user = qgetenv("USER");
  return user.isEmpty() ? QString::number(getuid()) : QString::fromLocal8Bit(user);
}

}  // namespace

SingleInstance::SingleInstance(const std::string& rootFolder, QObject* parent)
    : QObject(parent), name_(ServerName(rootFolder)) {
  connect(&server_, &QLocalServer::newConnection, this, &SingleInstance::Accept);
}

QString SingleInstance::ServerName(const std::string& rootFolder) {
  const QByteArray root = QCryptographicHash::hash(QByteArray::fromStdString(rootFolder), QCryptographicHash::Sha1);
  // Sixteen hex digits are the first 8 bytes of the hash, which keeps the name short and free of
  // the folder's path separators.
  return QStringLiteral("quarvel-%1-%2").arg(UserName(), QString::fromLatin1(root.toHex().left(16)));
}

bool SingleInstance::HandOver(const std::vector<std::string>& files) {
  QLocalSocket socket;
  socket.connectToServer(name_);
  if (!socket.waitForConnected(kConnectTimeoutMs)) return false;
  socket.write(Encode(files));
  socket.flush();
  socket.waitForBytesWritten(kTransferTimeoutMs);
  socket.disconnectFromServer();
  if (socket.state() != QLocalSocket::UnconnectedState) socket.waitForDisconnected(kTransferTimeoutMs);
  return true;
}

bool SingleInstance::Listen(FilesReceiver receive) {
  receive_ = std::move(receive);
  // The option takes effect only when set before listen.
  server_.setSocketOptions(QLocalServer::UserAccessOption);
  if (server_.listen(name_)) return true;
  // No copy answered, so a socket file left by a copy that crashed is stale.
  QLocalServer::removeServer(name_);
  return server_.listen(name_);
}

void SingleInstance::Accept() {
  // One signal can stand for several waiting connections, so the queue is emptied.
  while (QLocalSocket* socket = server_.nextPendingConnection()) {
    const auto finish = [this, socket] {
      const std::vector<std::string> files = Decode(socket->readAll());
      // This can run inside the socket's own disconnected signal, where deleting it at once would
      // not be allowed. An empty list still reaches the receiver.
      socket->deleteLater();
      if (receive_) receive_(files);
    };
    // The other copy may have written and gone before this connection was
    // taken.
    if (socket->state() == QLocalSocket::UnconnectedState) {
      finish();
    } else {
      connect(socket, &QLocalSocket::disconnected, this, finish);
    }
  }
}
