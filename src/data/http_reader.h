#pragma once
// The update run's HTTP/1.1: the GET it sends for a file, the reading of the
// answer as its bytes come off the connection, and the redirects it follows.
// Only what the run needs, with every part of an answer bounded.
//
// The reader takes the bytes of one answer in pieces of any size and comes
// to the same result however they are cut. What it reads:
//   - the status line (HTTP/1.x) and the header fields, at most kMaxHeadBytes
//     together, line ends included; interim answers (1xx but 101) are read
//     past, within the same bound; a line that folds onto the next, a field
//     without a name, or a second Content-Length or Transfer-Encoding field
//     is a broken answer;
//   - for a success other than 204, the body: as many bytes as the
//     Content-Length field says (a length over the limit is refused before a
//     byte of the body is read), or in chunks (Transfer-Encoding: chunked,
//     alone: the reader decodes no other coding, and an answer with both
//     fields is refused). Chunk extensions and trailer fields are passed
//     over; a chunk-size line is at most kMaxChunkLineBytes, and a chunk that
//     would take the body past the limit is refused as soon as its size is
//     read. The body ends at the zero-length last chunk and the end of the
//     trailer fields (at most kMaxHeadBytes), both read here: a connection
//     that closes before, or at any other point, leaves the answer
//     unfinished;
//   - nothing more: the body of any other answer (an error, a redirect, 204)
//     and one without a length or chunks (whose end would be where the
//     connection happened to close) are not read; the answer is done once
//     its header fields are.
// The reader never waits or reads on its own; the caller feeds it.
#include <QByteArray>
#include <QUrl>
#include <optional>

#include "data/ini_file.h"

namespace tallivo::data {

inline constexpr qsizetype kMaxHeadBytes = 16 * 1024;
inline constexpr qsizetype kMaxChunkLineBytes = 1024;

class HttpAnswerReader {
 public:
  enum class State {
    kReading,  // more is needed
    kDone,     // the answer is read as far as the run needs it
    kRefused,  // see Refusal
  };
  enum class Refusal {
    kNone,
    kStatusLine,   // not HTTP/1.x, no status, or 101
    kHeadTooLong,  // status lines and header fields, or the trailer, past kMaxHeadBytes
    kBadField,     // a folded line or a field without a name
    kFraming,      // a length that is not a number, a second one, another coding, both, a chunk
                   // not followed by its line end
    kTooLarge,     // a length or a chunk that takes the body past the limit
    kChunkLine,    // a chunk-size line without a size, or past kMaxChunkLineBytes
    kEndedEarly,   // the connection ended before the answer did
  };

  explicit HttpAnswerReader(qint64 max_body = kMaxFileBytes) : max_body_(max_body) {}

  // Takes the next bytes of the connection. Once the answer is done or
  // refused, further bytes are ignored.
  State Take(const char* data, qint64 size);
  // The connection ended: an answer not done by now is refused.
  State End();

  State state() const { return state_; }
  Refusal refusal() const { return refusal_; }
  int status() const { return status_; }
  // The Content-Length field, when the answer had one.
  std::optional<qint64> contentLength() const { return content_length_; }
  // True when the body came in chunks and its last chunk and the end of its
  // trailer fields were read.
  bool chunkedToTheEnd() const { return chunked_ && state_ == State::kDone; }
  // The Location field (the first one), as sent.
  const QByteArray& location() const { return location_; }
  // The body read: the whole one when done after a body, else what came.
  QByteArray TakeBody() { return std::move(body_); }

 private:
  enum class Part { kStatusLine, kHeader, kBody, kChunkSize, kChunkDataEnd, kTrailer };

  State Refuse(Refusal why);
  qsizetype LineRoom() const;
  void TakeLine();
  void TakeStatusLine();
  void TakeHeaderLine();
  void EndOfHeader();
  void TakeChunkSizeLine();
  void Finish() { state_ = State::kDone; }

  qint64 max_body_;
  State state_ = State::kReading;
  Refusal refusal_ = Refusal::kNone;
  Part part_ = Part::kStatusLine;
  QByteArray line_;          // the line being read, without its line feed
  qsizetype head_used_ = 0;  // bytes of the status lines and header fields, or of the trailer
  int status_ = 0;
  std::optional<qint64> content_length_;
  bool chunked_ = false;
  QByteArray location_;
  bool has_location_ = false;
  qint64 remaining_ = 0;  // of the body, or of the current chunk
  QByteArray body_;
};

// The request for `url`: GET of its path and query, with the host, the agent
// the run has always named, the body asked for as it is sent (so that its
// size can be held against the length), no cache's copy, and the connection
// closed after the answer.
QByteArray GetRequest(const QUrl& url);

// Statuses whose Location the run follows: 301, 302, 303, 305, 307, 308.
bool IsRedirect(int status);
// Where a redirect from `from` leads: the Location resolved against `from`,
// without its fragment, when it is an http or https address with a host and
// does not go from https to http; else none (the download fails).
std::optional<QUrl> RedirectTarget(const QUrl& from, const QByteArray& location);

}  // namespace tallivo::data
