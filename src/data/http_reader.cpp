/*
 * Reads an HTTP answer as a state machine, and builds the request and the redirect address that go
 * with it. Take splits the incoming bytes: body bytes go straight to body_, while all others
 * gather in line_ until a line feed, when TakeLine hands the line to the code for the current
 * part_. That code moves part_ on, sets remaining_ before entering kBody, and ends in Finish or
 * Refuse, either of which stops Take's loop. The caller feeds Take and calls End when the
 * connection closes.
 */
#include "data/http_reader.h"

#include <algorithm>
#include <cstring>

namespace tallivo::data {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexValue(char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

QByteArray TrimmedBlanks(QByteArrayView text) {
  qsizetype from = 0;
  qsizetype to = text.size();
  while (from < to && IsBlank(text[from])) ++from;
  while (to > from && IsBlank(text[to - 1])) --to;
  return text.sliced(from, to - from).toByteArray();
}

}  // namespace

HttpAnswerReader::State HttpAnswerReader::Refuse(Refusal why) {
  state_ = State::kRefused;
  refusal_ = why;
  return state_;
}

// The most bytes the current line may have, its line feed included. In the head the room shrinks
// with each line read, so many short lines meet the same bound as one long line.
qsizetype HttpAnswerReader::LineRoom() const {
  switch (part_) {
    case Part::kChunkSize:
      return kMaxChunkLineBytes;
    case Part::kChunkDataEnd:
      return 2;  // CR LF
    default:
      return kMaxHeadBytes - head_used_;
  }
}

HttpAnswerReader::State HttpAnswerReader::Take(const char* data, qint64 size) {
  qint64 at = 0;
  while (at < size && state_ == State::kReading) {
    if (part_ == Part::kBody) {
      // Takes no more than the body or chunk still lacks; what follows in the same piece, such as
      // a chunk's line end, is left for the line code below.
      const qint64 n = std::min(remaining_, size - at);
      body_.append(data + at, static_cast<qsizetype>(n));
      at += n;
      remaining_ -= n;
      if (remaining_ == 0) {
        if (chunked_) {
          part_ = Part::kChunkDataEnd;
        } else {
          Finish();
        }
      }
      continue;
    }
    // A line: up to its line feed, which may be in a later piece.
    const char* start = data + at;
    const auto* feed = static_cast<const char*>(std::memchr(start, '\n', static_cast<std::size_t>(size - at)));
    const qint64 piece = feed != nullptr ? feed - start : size - at;
    const qint64 with_feed = piece + (feed != nullptr ? 1 : 0);
    // Checked before the bytes are stored, so a line that never ends cannot grow line_ past its
    // bound.
    if (line_.size() + with_feed > LineRoom()) {
      return Refuse(part_ == Part::kChunkSize      ? Refusal::kChunkLine
                    : part_ == Part::kChunkDataEnd ? Refusal::kFraming
                                                   : Refusal::kHeadTooLong);
    }
    line_.append(start, static_cast<qsizetype>(piece));
    at += with_feed;
    if (feed != nullptr) TakeLine();
  }
  return state_;
}

HttpAnswerReader::State HttpAnswerReader::End() {
  // An answer already done stays done, and an earlier refusal keeps its own reason.
  if (state_ == State::kReading) Refuse(Refusal::kEndedEarly);
  return state_;
}

void HttpAnswerReader::TakeLine() {
  if (part_ == Part::kStatusLine || part_ == Part::kHeader || part_ == Part::kTrailer) {
    // Counted before the carriage return is cut off; the 1 is the line feed, which line_ does not
    // hold.
    head_used_ += line_.size() + 1;
  }
  // The carriage return is optional: a line that ends in a bare line feed is read the same way.
  if (line_.endsWith('\r')) line_.chop(1);
  switch (part_) {
    case Part::kStatusLine:
      TakeStatusLine();
      break;
    case Part::kHeader:
      TakeHeaderLine();
      break;
    case Part::kChunkSize:
      TakeChunkSizeLine();
      break;
    case Part::kChunkDataEnd:
      if (!line_.isEmpty()) {
        Refuse(Refusal::kFraming);
      } else {
        part_ = Part::kChunkSize;
      }
      break;
    case Part::kTrailer:
      // Trailer fields are passed over; an empty line ends them, and the body.
      if (line_.isEmpty()) Finish();
      break;
    case Part::kBody:
      break;
  }
  line_.clear();
}

void HttpAnswerReader::TakeStatusLine() {
  // HTTP/1.x SP 3DIGIT [SP reason]
  const QByteArray& l = line_;
  // The length test comes first because the indexes up to 11 rely on it. In "HTTP/1.1 200 OK" the
  // digits at 9 to 11 give 200; a leading 0 is refused, so status_ is at least 100.
  if (l.size() < 12 || !l.startsWith("HTTP/1.") || !IsDigit(l[7]) || l[8] != ' ' || !IsDigit(l[9]) ||
      !IsDigit(l[10]) || !IsDigit(l[11]) || (l.size() > 12 && l[12] != ' ') || l[9] == '0') {
    Refuse(Refusal::kStatusLine);
    return;
  }
  status_ = (l[9] - '0') * 100 + (l[10] - '0') * 10 + (l[11] - '0');
  part_ = Part::kHeader;
}

void HttpAnswerReader::TakeHeaderLine() {
  if (line_.isEmpty()) {
    EndOfHeader();
    return;
  }
  const qsizetype colon = line_.indexOf(':');
  // A line that folds onto the one before starts with a blank; a name has
  // none.
  if (colon <= 0 || IsBlank(line_[0]) || std::any_of(line_.cbegin(), line_.cbegin() + colon, IsBlank)) {
    Refuse(Refusal::kBadField);
    return;
  }
  const QByteArrayView name = QByteArrayView(line_).first(colon);
  const QByteArray value = TrimmedBlanks(QByteArrayView(line_).sliced(colon + 1));
  if (name.compare("Content-Length", Qt::CaseInsensitive) == 0) {
    if (content_length_ || value.isEmpty() || !std::all_of(value.cbegin(), value.cend(), IsDigit)) {
      Refuse(Refusal::kFraming);
      return;
    }
    // Past the limit the figure no longer matters: it stays one over.
    qint64 length = 0;
    // With a limit of 100, "9990" runs 9, 99, 101, 101. Capping at each digit also keeps a long
    // row of digits from overflowing.
    for (const char c : value) length = std::min(length * 10 + (c - '0'), max_body_ + 1);
    content_length_ = length;
  } else if (name.compare("Transfer-Encoding", Qt::CaseInsensitive) == 0) {
    // The whole value is compared, so a list such as "gzip, chunked" is refused too.
    if (chunked_ || value.compare("chunked", Qt::CaseInsensitive) != 0) {
      Refuse(Refusal::kFraming);
      return;
    }
    chunked_ = true;
  } else if (name.compare("Location", Qt::CaseInsensitive) == 0) {
    // The flag, not an empty location_, marks the first field, so an empty first one is not
    // replaced by a later one.
    if (!has_location_) location_ = value;
    has_location_ = true;
  }
}

void HttpAnswerReader::EndOfHeader() {
  if (status_ < 200) {
    if (status_ == 101) {
      Refuse(Refusal::kStatusLine);
      return;
    }
    // An interim answer: the real one follows.
    content_length_.reset();
    // Framing fields left over from the interim answer would make the real answer's own look like
    // second ones. head_used_ is kept, so all the heads share one bound.
    chunked_ = false;
    location_.clear();
    has_location_ = false;
    part_ = Part::kStatusLine;
    return;
  }
  if (status_ > 299 || status_ == 204) {
    Finish();
    return;
  }
  if (chunked_ && content_length_) {
    Refuse(Refusal::kFraming);
    return;
  }
  if (chunked_) {
    part_ = Part::kChunkSize;
    return;
  }
  // A zero length must finish here: kBody ends only while Take handles a further byte, and none
  // need come before the connection closes.
  if (!content_length_ || *content_length_ == 0) {
    Finish();
    return;
  }
  if (*content_length_ > max_body_) {
    Refuse(Refusal::kTooLarge);
    return;
  }
  // Reserved only after the limit check, so the length sent cannot ask for more than max_body_.
  body_.reserve(static_cast<qsizetype>(*content_length_));
  remaining_ = *content_length_;
  part_ = Part::kBody;
}

void HttpAnswerReader::TakeChunkSizeLine() {
  // 1*HEXDIG [BWS ";" extensions]
  const qint64 room = max_body_ - body_.size();
  qint64 size = 0;
  qsizetype i = 0;
  for (; i < line_.size() && HexValue(line_[i]) >= 0; ++i) {
    size = size * 16 + HexValue(line_[i]);
    // Tested after each digit, so size cannot overflow. With room for 100 bytes, "64" gives 6,
    // then 100, and passes; "65" gives 101 and is refused.
    if (size > room) {
      Refuse(Refusal::kTooLarge);
      return;
    }
  }
  const qsizetype digits = i;
  while (i < line_.size() && IsBlank(line_[i])) ++i;
  // After the digits and any blanks only the line's end or ";" may come: "1a;x" is a chunk of 26
  // bytes, "1a x" is refused.
  if (digits == 0 || (i < line_.size() && line_[i] != ';')) {
    Refuse(Refusal::kChunkLine);
    return;
  }
  if (size == 0) {
    part_ = Part::kTrailer;
    // The trailer gets the full kMaxHeadBytes for itself, whatever the header used.
    head_used_ = 0;
    return;
  }
  remaining_ = size;
  part_ = Part::kBody;
}

QByteArray GetRequest(const QUrl& url) {
  QByteArray target = url.path(QUrl::FullyEncoded).toLatin1();
  if (target.isEmpty()) target = "/";
  if (url.hasQuery()) target += '?' + url.query(QUrl::FullyEncoded).toLatin1();
  QByteArray host = url.host(QUrl::FullyEncoded).toLatin1();
  // A host with a colon is an IPv6 address; the brackets keep its colons apart from the one before
  // the port.
  if (host.contains(':')) host = '[' + host + ']';
  const int default_port = url.scheme() == QLatin1String("https") ? 443 : 80;
  // port() is -1 when the address names none. Port 8080 is added to the host, while 443 is left
  // out for https but kept for http.
  if (url.port() != -1 && url.port() != default_port) host += ':' + QByteArray::number(url.port());
  return "GET " + target + " HTTP/1.1\r\nHost: " + host +
         "\r\nUser-Agent: Mozilla/5.0\r\nAccept-Encoding: identity\r\nCache-Control: no-cache\r\n"
         "Pragma: no-cache\r\nConnection: close\r\n\r\n";
}

bool IsRedirect(int status) {
  return status == 301 || status == 302 || status == 303 || status == 305 || status == 307 || status == 308;
}

std::optional<QUrl> RedirectTarget(const QUrl& from, const QByteArray& location) {
  QUrl to = QUrl::fromEncoded(location);
  if (to.isEmpty() || !to.isValid()) return std::nullopt;
  // Resolved before the checks below, since a relative address has no scheme of its own to test.
  if (to.isRelative()) to = from.resolved(to);
  const QString scheme = to.scheme();
  if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) return std::nullopt;
  if (from.scheme() == QLatin1String("https") && scheme == QLatin1String("http")) return std::nullopt;
  if (to.host().isEmpty()) return std::nullopt;
  to.setFragment(QString());
  return to;
}

}  // namespace tallivo::data
