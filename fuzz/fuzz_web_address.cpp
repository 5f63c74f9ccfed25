// The web-address check that every outside address passes before it reaches
// the user's browser (status-bar links, links on the banner page, the site
// setting), on arbitrary text: an accepted address is an http or https
// address with a host and no user name or password, and it is still
// accepted once parsed and written out again, as the banner hands it over.
#include <QString>
#include <QUrl>
#include <cstdint>

#include "data/site.h"
#include "fuzz_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  if (!tallivo::data::IsWebAddress(text)) return 0;
  const QUrl url(text, QUrl::StrictMode);
  FUZZ_CHECK(url.isValid());
  FUZZ_CHECK(url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
  FUZZ_CHECK(!url.host().isEmpty());
  FUZZ_CHECK(url.userInfo().isEmpty());
  const QString written = url.toString(QUrl::FullyEncoded);
  FUZZ_CHECK(tallivo::data::IsWebAddress(written));
  FUZZ_CHECK(QUrl(written, QUrl::StrictMode).host() == url.host());
  return 0;
}
