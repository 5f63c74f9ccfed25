/*
 * Carries the bytes of one request, either over a TCP or TLS socket or by replaying an answer held
 * in memory. The socket variant forwards Qt's signals as connected(), received() and ended(), and
 * its reader pulls the data with Receive. Until Open has made a socket, Send and Receive do
 * nothing. The flag ended_ keeps the end from being told twice or after Close.
 */
#include "data/site_connection.h"

#include <QMetaObject>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTcpSocket>
#include <algorithm>
#include <cstring>
#include <utility>

namespace tallivo::data {

SocketConnection::SocketConnection(QObject* parent, QList<QSslCertificate> extra_authorities)
    : SiteConnection(parent), extra_authorities_(std::move(extra_authorities)) {}

void SocketConnection::Open(const QUrl& url) {
  const bool tls = url.scheme() == QLatin1String("https");
  const QString host = url.host(QUrl::FullyEncoded);
  const auto port = static_cast<quint16>(url.port(tls ? 443 : 80));
  QSslSocket* tls_socket = nullptr;
  if (tls) {
    if (!QSslSocket::supportsSsl()) {
      // No TLS on this system: the connection fails as one refused would.
      QMetaObject::invokeMethod(this, &SocketConnection::End, Qt::QueuedConnection);
      // socket_ stays null on this path, so the other methods must test it.
      return;
    }
    tls_socket = new QSslSocket(this);
    tls_socket->setPeerVerifyMode(QSslSocket::VerifyPeer);
    if (!extra_authorities_.isEmpty()) {
      // This is a copy: the added authorities count once it is set back, which must precede the
      // handshake.
      QSslConfiguration configuration = tls_socket->sslConfiguration();
      configuration.addCaCertificates(extra_authorities_);
      tls_socket->setSslConfiguration(configuration);
    }
    // Connected once the certificate has been checked; a certificate that
    // does not pass ends the handshake with an error.
    connect(tls_socket, &QSslSocket::encrypted, this, &SiteConnection::connected);
    socket_ = tls_socket;
  } else {
    socket_ = new QTcpSocket(this);
    connect(socket_, &QAbstractSocket::connected, this, &SiteConnection::connected);
  }
  socket_->setReadBufferSize(kReadBufferBytes);
  connect(socket_, &QIODevice::readyRead, this, &SiteConnection::received);
  connect(socket_, &QAbstractSocket::disconnected, this, &SocketConnection::End);
  // A close by the other side raises both errorOccurred and disconnected, so End may run twice for
  // one ending.
  connect(socket_, &QAbstractSocket::errorOccurred, this, &SocketConnection::End);
  if (tls_socket != nullptr) {
    tls_socket->connectToHostEncrypted(host, port);
  } else {
    socket_->connectToHost(host, port);
  }
}

void SocketConnection::Send(const QByteArray& bytes) {
  if (socket_ != nullptr) socket_->write(bytes);
}

qint64 SocketConnection::Receive(char* to, qint64 max) {
  if (socket_ == nullptr) return 0;
  // A failed read gives -1, which the caller sees as 0, the same as nothing waiting.
  return std::max<qint64>(socket_->read(to, max), 0);
}

void SocketConnection::Close() {
  // Set first so that an End still queued by Open stays silent too.
  ended_ = true;
  if (socket_ == nullptr) return;
  // Must come before abort(), which can emit disconnected at once.
  socket_->disconnect(this);
  socket_->abort();
}

void SocketConnection::End() {
  if (ended_) return;
  ended_ = true;
  emit ended();
}

PlayedConnection::PlayedConnection(QByteArray answer, std::vector<qsizetype> pieces)
    : answer_(std::move(answer)), pieces_(std::move(pieces)) {
  if (pieces_.empty()) pieces_.push_back(answer_.size());
}

qint64 PlayedConnection::Receive(char* to, qint64 max) {
  const qint64 n = std::min(max, given_ - read_);
  if (n <= 0) return 0;
  std::memcpy(to, answer_.constData() + read_, static_cast<std::size_t>(n));
  read_ += n;
  return n;
}

void PlayedConnection::Play() {
  emit connected();
  for (const qsizetype piece : pieces_) {
    if (closed_) return;  // the run had enough
    // With 10 bytes and pieces 4 and 8, given_ becomes 4, then 10 rather than 12.
    given_ = std::min<qint64>(given_ + piece, answer_.size());
    emit received();
  }
  if (closed_) return;
  played_to_the_end_ = true;
  emit ended();
}

}  // namespace tallivo::data
