/*
 * Decides by scheme whether an address can be opened and records each attempt. openURL gets the
 * scheme from schemeOf, looks it up in the installed set, appends a record and, for http and
 * https, calls the hand-off hook. Schemes are lower-cased both on entering the set and in
 * schemeOf, so lookups compare exactly. One mutex guards the set, the records and the hook.
 */
#include "platform/foundation/URLOpener.h"

#include "platform/foundation/ApplicationContext.h"

#include <algorithm>
#include <cctype>

namespace platform {
namespace {

std::string lower(std::string text) {
  // tolower is undefined for negative values, so each character goes through unsigned char first.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

const std::set<std::string>& defaultSchemes() {
  static const std::set<std::string> schemes{"http", "https"};
  return schemes;
}

}  // namespace

URLOpener::URLOpener() : schemes_(defaultSchemes()) {}

URLOpener& URLOpener::shared() {
  return ApplicationContext::current().service<URLOpener>();
}

std::string URLOpener::schemeOf(const std::string& url) {
  // scheme = ALPHA *( ALPHA / DIGIT / "+" / "-" / "." ) ":"
  auto colon = url.find(':');
  if (colon == std::string::npos || colon == 0) return {};
  if (!std::isalpha(static_cast<unsigned char>(url[0]))) return {};
  for (size_t i = 1; i < colon; ++i) {
    unsigned char c = static_cast<unsigned char>(url[i]);
    if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return {};
  }
  return lower(url.substr(0, colon));
}

bool URLOpener::canOpenURL(const std::string& url) const {
  const std::string scheme = schemeOf(url);
  if (scheme.empty()) return false;
  std::lock_guard lock(mutex_);
  return schemes_.count(scheme) != 0;
}

bool URLOpener::openURL(const std::string& url) {
  const std::string scheme = schemeOf(url);
  HandOff handOff;
  bool opened = false;
  {
    // The lookup and its record share one lock, so records keep the order in which calls were
    // decided. The hook is copied here so that setHandOff can replace it while the copy runs.
    std::lock_guard lock(mutex_);
    opened = !scheme.empty() && schemes_.count(scheme) != 0;
    records_.push_back({url, opened});
    if (opened && (scheme == "http" || scheme == "https")) handOff = handOff_;
  }
  // Called without the lock: the hook may take its time or open again.
  if (handOff) handOff(url);
  // The answer rests on the scheme lookup alone, as the hook returns nothing.
  return opened;
}

void URLOpener::setInstalledSchemes(std::set<std::string> schemes) {
  std::set<std::string> lowered;
  for (const auto& scheme : schemes) lowered.insert(lower(scheme));
  std::lock_guard lock(mutex_);
  schemes_ = std::move(lowered);
}

void URLOpener::addInstalledScheme(const std::string& scheme) {
  std::lock_guard lock(mutex_);
  schemes_.insert(lower(scheme));
}

void URLOpener::removeInstalledScheme(const std::string& scheme) {
  std::lock_guard lock(mutex_);
  schemes_.erase(lower(scheme));
}

void URLOpener::setHandOff(HandOff handOff) {
  std::lock_guard lock(mutex_);
  handOff_ = std::move(handOff);
}

std::vector<URLOpener::Record> URLOpener::records() const {
  std::lock_guard lock(mutex_);
  return records_;
}

std::vector<std::string> URLOpener::openedURLs() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> urls;
  for (const auto& record : records_) {
    if (record.opened) urls.push_back(record.url);
  }
  return urls;
}

}  // namespace platform
