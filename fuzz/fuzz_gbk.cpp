// GBK decoding of downloaded texts (link names and tooltips of the data
// file) on arbitrary bytes: the text is well formed (no lone surrogate, so
// it reaches a label and UTF-8 unchanged), ASCII stays itself, and bytes the
// decoder took without complaint encode back to themselves.
#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>
#include <cstdint>
#include <string_view>

#include "data/paths.h"
#include "fuzz_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const QString text = tallivo::data::DecodeGbk(bytes);
  FUZZ_CHECK(QString::fromUtf8(text.toUtf8()) == text);
  FUZZ_CHECK(text.size() <= static_cast<qsizetype>(size));

  bool ascii = true;
  for (const char c : bytes) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
  if (ascii) FUZZ_CHECK(text == QString::fromLatin1(bytes.data(), static_cast<qsizetype>(size)));

  // Taken whole (a cut-off last character is an error here), without
  // complaint: the same text, and back to the same bytes.
  QStringDecoder decoder("GBK", QStringConverter::Flag::Stateless);
  const QString whole = decoder(QByteArrayView(bytes.data(), static_cast<qsizetype>(size)));
  if (!decoder.hasError()) {
    FUZZ_CHECK(whole == text);
    QStringEncoder encoder("GBK");
    const QByteArray back = encoder(text);
    FUZZ_CHECK(!encoder.hasError());
    FUZZ_CHECK(back == QByteArray(bytes.data(), static_cast<qsizetype>(size)));
  }
  return 0;
}
