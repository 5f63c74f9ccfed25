#include "data/site.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <QtGlobal>

namespace tallivo::data {
namespace {

// The host-and-port part as written in the text, between "://" and the
// first "/", "?" or "#".
QString AuthorityText(const QString& text) {
  const qsizetype marker = text.indexOf(QLatin1String("://"));
  if (marker < 0) return {};
  const qsizetype start = marker + 3;
  qsizetype end = start;
  while (end < text.size() && text[end] != '/' && text[end] != '?' && text[end] != '#') ++end;
  return text.mid(start, end - start);
}

}  // namespace

bool IsWebAddress(const QString& text) {
  const QUrl url(text, QUrl::StrictMode);
  if (!url.isValid() || url.isRelative()) return false;
  if (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")) return false;
  if (url.host().isEmpty()) return false;
  // A user name or password in an address is a way to dress one host up as
  // another ("http://www.court.example@elsewhere/").
  if (!url.userInfo().isEmpty() || AuthorityText(text).contains('@')) return false;
  // Qt accepts "host:" with an empty port and a path that starts with "//";
  // both only come from an address with a second scheme inside it.
  if (AuthorityText(text).endsWith(':')) return false;
  if (url.path().startsWith(QLatin1String("//"))) return false;
  return true;
}

bool IsSiteBase(const QString& text) {
  const QUrl url(text, QUrl::StrictMode);
  return IsWebAddress(text) && !url.hasQuery() && !url.hasFragment();
}

QString SiteSettingsFile() {
  return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
      .filePath(QString::fromLatin1(kSiteSettingsFileName));
}

QUrl SiteBase() {
  QString value = qEnvironmentVariable(kSiteEnvironmentVariable).trimmed();
  if (value.isEmpty()) {
    const QSettings settings(SiteSettingsFile(), QSettings::IniFormat);
    value = settings.value(QString::fromLatin1(kSiteSettingsKey)).toString().trimmed();
  }
  QUrl url(value, QUrl::StrictMode);
  if (value.isEmpty() || !IsSiteBase(value)) {
    if (!value.isEmpty()) {
      qWarning("Tallivo: site address \"%s\" is not an http or https address; using %s",
               qUtf8Printable(value), kDefaultSiteBase);
    }
    url = QUrl(QString::fromLatin1(kDefaultSiteBase));
  }
  QString path = url.path();
  while (path.endsWith('/')) path.chop(1);
  url.setPath(path);
  return url;
}

QString SiteHost() {
  // The base carries no user name or password (SiteBase refuses them), so its
  // authority is host[:port], with an IPv6 host in brackets.
  return SiteBase().authority();
}

}  // namespace tallivo::data
