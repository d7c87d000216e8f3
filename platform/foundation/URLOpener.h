#ifndef PLATFORM_FOUNDATION_URLOPENER_H_
#define PLATFORM_FOUNDATION_URLOPENER_H_
// The application's URL opening. canOpenURL answers from a set of installed
// schemes (http and https by default; tests and the shell add "weixin",
// "alipay"...). openURL records every call so tests can see a hand-off, and
// passes http(s) addresses that it opens to the hand-off hook, if one is
// installed (the desktop shell installs SystemBrowser::open). Nothing else
// is ever executed.
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace platform {

class URLOpener {
 public:
  struct Record {
    std::string url;
    bool opened = false;  // false when no installed app takes the scheme
  };
  using HandOff = std::function<void(const std::string& url)>;

  URLOpener();

  // The application context's opener (a test's fresh context starts with
  // the default schemes, no records and no hook).
  static URLOpener& shared();

  bool canOpenURL(const std::string& url) const;
  // Opens when the scheme is installed; answers whether it was opened.
  bool openURL(const std::string& url);

  // Schemes are compared without regard to case.
  void setInstalledSchemes(std::set<std::string> schemes);
  void addInstalledScheme(const std::string& scheme);
  void removeInstalledScheme(const std::string& scheme);

  void setHandOff(HandOff handOff);

  // Every openURL call, in order.
  std::vector<Record> records() const;
  // The addresses that were opened.
  std::vector<std::string> openedURLs() const;

  // The lower-case scheme of `url`, or empty when it has none.
  static std::string schemeOf(const std::string& url);

 private:
  mutable std::mutex mutex_;
  std::set<std::string> schemes_;
  std::vector<Record> records_;
  HandOff handOff_;
};

}  // namespace platform

#endif  // PLATFORM_FOUNDATION_URLOPENER_H_
