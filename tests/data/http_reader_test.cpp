// The update run's HTTP reader on answers given byte for byte: the same
// result however the bytes are cut, the end of a chunked body only at its
// last chunk and trailer, and every bound, each refused for its own reason.
#include "data/http_reader.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace tallivo::data {

// Readable in a failure.
void PrintTo(HttpAnswerReader::State state, std::ostream* out) {
  // The enumerator's number is the index, so the names have to stand in the order in which State
  // declares its values; a value without a name here would index past the end.
  static const char* const kNames[] = {"reading", "done", "refused"};
  *out << kNames[static_cast<int>(state)];
}
// Both PrintTo overloads stand outside the unnamed namespace because GoogleTest finds them by
// argument-dependent lookup in the namespace of HttpAnswerReader, and that lookup does not search
// an unnamed namespace inside it.
void PrintTo(HttpAnswerReader::Refusal refusal, std::ostream* out) {
  // Indexed like the names of the states: the order is that of Refusal's declaration, with the
  // value for no refusal first.
  static const char* const kNames[] = {"none",     "status line", "head too long", "bad field",
                                       "framing",  "too large",   "chunk line",    "ended early"};
  *out << kNames[static_cast<int>(refusal)];
}

namespace {

using State = HttpAnswerReader::State;
using Refusal = HttpAnswerReader::Refusal;

// What one reading leaves behind, gathered so that a single comparison covers it. The defaulted
// equality compares each member, so a case that expects no body has to say so with an empty one.
struct Result {
  State state;
  Refusal refusal;
  int status;
  QByteArray body;
  bool chunked_to_the_end;
  bool operator==(const Result&) const = default;
};

// Gives the size of the body instead of its bytes, since a body here can be as long as the limit
// on a file.
std::ostream& operator<<(std::ostream& out, const Result& r) {
  return out << "state " << ::testing::PrintToString(r.state) << ", refusal "
             << ::testing::PrintToString(r.refusal) << ", status " << r.status << ", body of "
             << r.body.size() << " bytes" << (r.chunked_to_the_end ? ", chunked to the end" : "");
}

// Reads `pieces` one after the other, then the end of the connection when
// `end` says so.
Result Read(const std::vector<QByteArray>& pieces, bool end = true, qint64 max_body = kMaxFileBytes) {
  // A new reader for each call, so nothing carries over from one way of cutting the bytes to the
  // next.
  HttpAnswerReader reader(max_body);
  // The loop does not stop when the reader is done or has refused: pieces that come later are
  // still handed over and must not change the result, as with the bytes after the body in the
  // first test.
  for (const QByteArray& piece : pieces) reader.Take(piece.constData(), piece.size());
  if (end) reader.End();
  // Read before TakeBody is called. The braced list below is evaluated from left to right, so
  // state, refusal and status are also taken first, and the result does not depend on what taking
  // the body does to the reader.
  const bool chunked = reader.chunkedToTheEnd();
  return {reader.state(), reader.refusal(), reader.status(), reader.TakeBody(), chunked};
}

Result ReadWhole(const QByteArray& bytes, bool end = true, qint64 max_body = kMaxFileBytes) {
  // Empty bytes still make one piece, so the reader then gets a Take of size 0 before the end.
  return Read({bytes}, end, max_body);
}

// Frames the body as chunks of at most `size` bytes, with the size in hexadecimal and the
// extension behind it. The closing chunk of size 0 is left to the caller, who can then add a
// trailer or leave the body open. The size has to be above zero, or the loop would not advance.
QByteArray Chunks(const QByteArray& body, qsizetype size, const QByteArray& extension = {}) {
  QByteArray chunks;
  for (qsizetype at = 0; at < body.size(); at += size) {
    // The last piece may be shorter, as mid() stops at the end: 22 bytes cut by 5 give chunks of
    // 5, 5, 5, 5 and 2.
    const QByteArray piece = body.mid(at, size);
    chunks += QByteArray::number(piece.size(), 16) + extension + "\r\n" + piece + "\r\n";
  }
  return chunks;
}

// 22 bytes long; the Content-Length fields written out in the cases below depend on that number.
const QByteArray kBody = "[ad]\r\nnum=6\r\ntotal=1\r\n";
// Ends with the blank line, so whatever a case appends is already the chunked body.
const QByteArray kChunkedHead = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n";

TEST(HttpAnswerReaderTest, ReadsTheSameHoweverTheBytesAreCut) {
  const struct {
    const char* what;
    QByteArray bytes;
    // One expected result for each way of cutting: whole, byte by byte, and in two at each place.
    Result read;
  } cases[] = {
      {"a length", "HTTP/1.1 200 OK\r\nContent-Length: 22\r\n\r\n" + kBody,
       {State::kDone, Refusal::kNone, 200, kBody, false}},
      {"a length, bare line feeds, bytes after the body",
       "HTTP/1.0 203 Fine\ncontent-length:\t22 \n\n" + kBody + "more",
       {State::kDone, Refusal::kNone, 203, kBody, false}},
      {"chunks with extensions and a trailer",
       kChunkedHead + Chunks(kBody, 5, ";name=\"v\";x") + "0;last\r\nTrailer-Field: 1\r\nOther: 2\r\n\r\n",
       {State::kDone, Refusal::kNone, 200, kBody, true}},
      {"interim answers first",
       "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 103 Early Hints\r\nLink: </a>\r\n\r\n"
       "HTTP/1.1 200 OK\r\nContent-Length: 22\r\n\r\n" + kBody,
       {State::kDone, Refusal::kNone, 200, kBody, false}},
      // Not read past the header: nothing in them can be the file.
      {"a redirect", "HTTP/1.1 302 Found\r\nLocation: /b\r\nContent-Length: 5\r\n\r\nabcde",
       {State::kDone, Refusal::kNone, 302, {}, false}},
      {"no length, no chunks", "HTTP/1.1 200 OK\r\n\r\n" + kBody, {State::kDone, Refusal::kNone, 200, {}, false}},
      {"204", "HTTP/1.1 204 No Content\r\nContent-Length: 22\r\n\r\n" + kBody,
       {State::kDone, Refusal::kNone, 204, {}, false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ReadWhole(c.bytes), c.read);
    std::vector<QByteArray> bytes;
    // Builds an array of one byte, the count first and then the byte.
    for (const char b : c.bytes) bytes.emplace_back(1, b);
    EXPECT_EQ(Read(bytes), c.read) << "byte by byte";
    // Starts at 1 and stops before the full size so that both pieces hold something. The cuts also
    // fall between a CR and its LF, inside a chunk size and inside a field name, where a reader
    // that looks at one piece at a time would go wrong.
    for (qsizetype cut = 1; cut < c.bytes.size(); ++cut) {
      EXPECT_EQ(Read({c.bytes.left(cut), c.bytes.mid(cut)}), c.read) << "cut at " << cut;
    }
  }
}

// Whether the connection ends before the last chunk, between the last
// chunk and the end of the trailer, or after it, the reader decides by what
// it read: the same bytes give the same answer at any time.
TEST(HttpAnswerReaderTest, AChunkedBodyEndsOnlyAtItsLastChunkAndTheEndOfItsTrailer) {
  // Without a trailer field the blank line follows the last chunk directly; with one, the reader
  // has to get past the field first.
  for (const QByteArray& trailer : {QByteArray(), QByteArray("Checksum: 1\r\n")}) {
    const QByteArray answer = kChunkedHead + Chunks(kBody, 7) + "0\r\n" + trailer + "\r\n";
    // Runs from nothing received up to and including the complete answer, the one length that may
    // succeed.
    for (qsizetype cut = 0; cut <= answer.size(); ++cut) {
      SCOPED_TRACE("ended after " + std::to_string(cut) + " of " + std::to_string(answer.size()) + " bytes");
      const Result read = ReadWhole(answer.left(cut));
      if (cut == answer.size()) {
        EXPECT_EQ(read, (Result{State::kDone, Refusal::kNone, 200, kBody, true}));
      } else {
        // This holds even when the 22 bytes of the body are there and just the final line end is
        // missing: a body that merely looks complete must not be taken.
        EXPECT_EQ(read.state, State::kRefused);
        EXPECT_EQ(read.refusal, Refusal::kEndedEarly);
        EXPECT_FALSE(read.chunked_to_the_end);
      }
      // Without the end of the connection, a body not yet complete is not
      // taken either: the reader waits.
      if (cut < answer.size()) {
        EXPECT_EQ(ReadWhole(answer.left(cut), false).state, State::kReading);
      }
    }
  }
}

TEST(HttpAnswerReaderTest, EveryBoundIsHeldAndEachBrokenAnswerRefusedForItsReason) {
  const qint64 max = kMaxFileBytes;
  const QByteArray ok = "HTTP/1.1 200 OK\r\n";
  // Status line and header fields of exactly kMaxHeadBytes.
  const QByteArray filler_name = "X-Filler: ";
  // The two twos are the line end of the filler field and the blank line after it. With 17 bytes
  // of status line and 10 of field name, the filler is kMaxHeadBytes less 31.
  const qsizetype filler = kMaxHeadBytes - ok.size() - filler_name.size() - 2 - 2;
  const QByteArray full_head = ok + filler_name + QByteArray(filler, 'x') + "\r\n\r\n";
  // Guards the sum above: were it off by one, the cases at the bound and a byte past it would no
  // longer sit on either side of it.
  ASSERT_EQ(full_head.size(), kMaxHeadBytes);
  const QByteArray largest(max, ';');
  // The repeat counts are worked out to pass the bound: an interim answer is 25 bytes and a
  // trailer field 6, so the bound divided by that length, plus one, is always too much. The header
  // at the bound names no length, which is why it ends as done with an empty body.
  const struct {
    const char* what;
    QByteArray bytes;
    bool end;  // the connection ends after the bytes
    State state;
    Refusal refusal;
  } cases[] = {
      {"header at the bound", full_head, true, State::kDone, Refusal::kNone},
      {"header a byte past it", ok + filler_name + QByteArray(filler + 1, 'x') + "\r\n\r\n", true,
       State::kRefused, Refusal::kHeadTooLong},
      // Refused as the bytes come, not at a line end that never comes.
      {"one endless header line", ok + "X: " + QByteArray(kMaxHeadBytes, 'x'), false, State::kRefused,
       Refusal::kHeadTooLong},
      {"interim answers count towards the bound",
       QByteArray("HTTP/1.1 100 Continue\r\n\r\n").repeated(kMaxHeadBytes / 25 + 1), false, State::kRefused,
       Refusal::kHeadTooLong},
      {"trailer past the bound",
       kChunkedHead + "1\r\nx\r\n0\r\n" + QByteArray("T: 1\r\n").repeated(kMaxHeadBytes / 6 + 1), false,
       State::kRefused, Refusal::kHeadTooLong},
      // The body at the limit is taken; a length past it is refused before a
      // byte of the body has come, a chunk as soon as its size is read.
      {"length at the limit", ok + "Content-Length: " + QByteArray::number(max) + "\r\n\r\n" + largest, true,
       State::kDone, Refusal::kNone},
      {"length past the limit", ok + "Content-Length: " + QByteArray::number(max + 1) + "\r\n\r\n", false,
       State::kRefused, Refusal::kTooLarge},
      {"length past any number", ok + "Content-Length: 99999999999999999999999999\r\n\r\n", false,
       State::kRefused, Refusal::kTooLarge},
      {"chunks to the limit", kChunkedHead + Chunks(largest, 60000) + "0\r\n\r\n", true, State::kDone,
       Refusal::kNone},
      {"a chunk past the limit", kChunkedHead + Chunks(largest, 60000) + "1\r\n", false, State::kRefused,
       Refusal::kTooLarge},
      {"a chunk size past any number", kChunkedHead + "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF\r\n", false,
       State::kRefused, Refusal::kTooLarge},
      {"a chunk size of many leading zeros", kChunkedHead + QByteArray(1000, '0') + "1\r\nx\r\n0\r\n\r\n", true,
       State::kDone, Refusal::kNone},
      {"a chunk-size line past its bound", kChunkedHead + "1;" + QByteArray(kMaxChunkLineBytes, 'e'), false,
       State::kRefused, Refusal::kChunkLine},
      {"a chunk size that is none", kChunkedHead + "0x10\r\n", false, State::kRefused, Refusal::kChunkLine},
      {"an empty chunk-size line", kChunkedHead + "\r\n", false, State::kRefused, Refusal::kChunkLine},
      {"chunk data longer than its size", kChunkedHead + "1\r\nxy\r\n0\r\n\r\n", true, State::kRefused,
       Refusal::kFraming},
      {"length and chunks", ok + "Content-Length: 1\r\nTransfer-Encoding: chunked\r\n\r\n1\r\nx\r\n0\r\n\r\n",
       true, State::kRefused, Refusal::kFraming},
      {"a coding other than chunks", ok + "Transfer-Encoding: gzip, chunked\r\n\r\n", false, State::kRefused,
       Refusal::kFraming},
      {"two lengths", ok + "Content-Length: 1\r\nContent-Length: 1\r\n\r\nx", true, State::kRefused,
       Refusal::kFraming},
      {"a length that is not a number", ok + "Content-Length: 2x\r\n\r\nxx", true, State::kRefused,
       Refusal::kFraming},
      {"a negative length", ok + "Content-Length: -1\r\n\r\n", true, State::kRefused, Refusal::kFraming},
      {"a folded field", ok + "X: a\r\n b\r\nContent-Length: 1\r\n\r\nx", true, State::kRefused,
       Refusal::kBadField},
      {"a field without a name", ok + ": x\r\n\r\n", true, State::kRefused, Refusal::kBadField},
      {"a blank before the colon", ok + "Content-Length : 1\r\n\r\nx", true, State::kRefused,
       Refusal::kBadField},
      {"HTTP/2", "HTTP/2 200\r\n\r\n", true, State::kRefused, Refusal::kStatusLine},
      {"a status of two digits", "HTTP/1.1 20 OK\r\n\r\n", true, State::kRefused, Refusal::kStatusLine},
      {"a status below 100", "HTTP/1.1 099 Low\r\n\r\n", true, State::kRefused, Refusal::kStatusLine},
      {"switching protocols", "HTTP/1.1 101 Switching\r\n\r\n", true, State::kRefused, Refusal::kStatusLine},
      {"no answer at all", "", true, State::kRefused, Refusal::kEndedEarly},
      {"cut off in the body", ok + "Content-Length: 5\r\n\r\nabc", true, State::kRefused, Refusal::kEndedEarly},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Where the connection stays open, the refusal has to come from the bytes alone; a reader that
    // waited for more would still be reading and fail the case.
    const Result read = ReadWhole(c.bytes, c.end);
    EXPECT_EQ(read.state, c.state);
    EXPECT_EQ(read.refusal, c.refusal);
    // A refused answer never holds more than the limit.
    EXPECT_LE(read.body.size(), max);
  }
}

TEST(HttpRequestTest, GetAsksForThePathOfTheHostAndClosesTheConnection) {
  // The rows cover a port that is kept (8080) and one left out as the default of its scheme (443
  // for https), a blank turned into %20, a fragment that is not sent, an empty path asked for as
  // "/", and a host name outside ASCII sent in its xn-- form.
  const struct {
    const char* url;
    const char* request_line;
    const char* host;
  } cases[] = {
      {"http://www.tallivo.example/tlv/set.rar", "GET /tlv/set.rar HTTP/1.1", "www.tallivo.example"},
      {"http://127.0.0.1:8080/chk.rar", "GET /chk.rar HTTP/1.1", "127.0.0.1:8080"},
      {"https://mirror.example:443/a b/chk.rar?x=1#top", "GET /a%20b/chk.rar?x=1 HTTP/1.1", "mirror.example"},
      {"http://[::1]:81", "GET / HTTP/1.1", "[::1]:81"},
      {"http://法院.example/chk.rar", "GET /chk.rar HTTP/1.1", "xn--nww899f.example"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    // Compares the whole request, so the order of the fields and the closing blank line are held
    // as well.
    EXPECT_EQ(GetRequest(QUrl(QString::fromUtf8(c.url))),
              QByteArray(c.request_line) + "\r\nHost: " + c.host +
                  "\r\nUser-Agent: Mozilla/5.0\r\nAccept-Encoding: identity\r\nCache-Control: no-cache\r\n"
                  "Pragma: no-cache\r\nConnection: close\r\n\r\n");
  }
}

TEST(HttpRedirectTest, TheRunFollowsWhereItAlwaysHas) {
  for (int status = 100; status < 600; ++status) {
    // 300, 304 and 306 lie among these codes but are not followed.
    const bool followed = status == 301 || status == 302 || status == 303 || status == 305 || status == 307 ||
                          status == 308;
    EXPECT_EQ(IsRedirect(status), followed) << status;
  }
  const QUrl from("http://www.tallivo.example/tlv/set.rar");
  const QUrl secure("https://www.tallivo.example/tlv/set.rar");
  // A relative location is resolved against the address it came from: "b" replaces set.rar and
  // stays under /tlv/, while "/b" starts at the root. Going from http to https is allowed, the way
  // back is not, and neither is another scheme or an address without a host.
  const struct {
    QUrl from;
    const char* location;
    const char* target;  // null: not followed
  } cases[] = {
      {from, "/b", "http://www.tallivo.example/b"},
      {from, "b", "http://www.tallivo.example/tlv/b"},
      {from, "//mirror.example/c?x=1#f", "http://mirror.example/c?x=1"},
      {from, "https://mirror.example/c", "https://mirror.example/c"},
      {secure, "/b", "https://www.tallivo.example/b"},
      {secure, "http://www.tallivo.example/b", nullptr},
      {from, "ftp://mirror.example/c", nullptr},
      {from, "file:///etc/passwd", nullptr},
      {from, "", nullptr},
      {from, "http://", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.location);
    const std::optional<QUrl> target = RedirectTarget(c.from, c.location);
    if (c.target == nullptr) {
      // The message is evaluated only if the expectation fails, that is when there is a target, so
      // an empty optional is not dereferenced.
      EXPECT_FALSE(target) << target->toString().toStdString();
    } else {
      // Has to be an ASSERT: the next line dereferences the target.
      ASSERT_TRUE(target);
      EXPECT_EQ(target->toString(), QString::fromLatin1(c.target));
    }
  }
}

}  // namespace
}  // namespace tallivo::data
