#pragma once
// The maker's web site: its base address (a per-user setting), the fixed
// paths below it, and the one way the program hands an outside address to the
// desktop's browser.
//
// The base address comes from, in this order:
//   1. the environment variable TALLIVO_SITE, when set and not empty;
//   2. the key `base` in section `[site]` of the INI file `tallivo.conf` in the
//      user's configuration directory (~/.config/tallivo.conf on Linux,
//      where XDG_CONFIG_HOME is honoured);
//   3. the built-in default kDefaultSiteBase.
// The first source that holds a value decides: a value that is not an
// acceptable base address (see IsWebAddress; no query or fragment either)
// gives the built-in default, never the next source.
#include <QString>
#include <QUrl>

#include "data/stand_in.h"

namespace tallivo::data {

inline constexpr const char* kDefaultSiteBase = "http://www.tallivo.example";
inline constexpr const char* kSiteEnvironmentVariable = "TALLIVO_SITE";
inline constexpr const char* kSiteSettingsFileName = "tallivo.conf";
inline constexpr const char* kSiteSettingsKey = "site/base";

// Paths below the base address.
inline constexpr const char* kCheckPath = "/chk.rar";     // the update check file
inline constexpr const char* kDataPath = "/tlv/set.rar";  // the data file
inline constexpr const char* kBannerPath = "/gg.asp";     // the live banner page

// The settings file that may hold the base address.
QString SiteSettingsFile();

// The base address, without a trailing slash. It is also the maker's home
// page.
QUrl SiteBase();

// The default address of a status-bar link: the host of the base address,
// with ":port" when the base names a port.
QString SiteHost();

// True for an absolute http or https address with a host that a browser can
// be sent to, and no user name or password in it. A doubled scheme such as "http://http://x" is not one: Qt reads
// it as host "http" with an empty port and the path "//x".
bool IsWebAddress(const QString& text);

// True for a text SiteBase takes as the base address: a web address without
// a query or fragment.
bool IsSiteBase(const QString& text);

// Where outside addresses go: the desktop's browser, unless a test installed
// an opener of its own for as long as its Scope lives.
class UrlOpener : public StandInFor<UrlOpener> {
 public:
  virtual ~UrlOpener() = default;
  virtual void Open(const QUrl& url) = 0;
};

}  // namespace tallivo::data
