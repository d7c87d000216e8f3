/*
 * Sorts the layout findings of a snapshot into known and new ones. parseKnownLayoutFaults reads
 * the list, setKnownFaults stores it, and check() drops the findings the list covers and describes
 * the rest. While doing so it marks the entries it met, which unseenKnownFaults() later uses to
 * tell which ones never matched.
 */
#include "shell/lib/SnapshotLayoutCheck.h"

#include <sstream>

namespace shell {

using platform::testing::LayoutFinding;

namespace {

std::string trimmed(const std::string& s) {
  const auto first = s.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  const auto last = s.find_last_not_of(" \t\r");
  return s.substr(first, last - first + 1);
}

bool matches(const KnownLayoutFault& known, const std::string& picture, const LayoutFinding& f) {
  return known.picture == picture && known.kind == f.kind &&
         (known.subject == "*" ||
          platform::testing::oneLine(f.subject).find(known.subject) != std::string::npos);
}

}  // namespace

platform::Expected<std::vector<KnownLayoutFault>> parseKnownLayoutFaults(const std::string& text) {
  std::vector<KnownLayoutFault> faults;
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    // Without a "#", find gives npos and substr keeps the whole line.
    line = trimmed(line.substr(0, line.find('#')));
    if (line.empty()) continue;
    std::istringstream words(line);
    KnownLayoutFault fault;
    std::string kind;
    words >> fault.picture >> kind;
    // Takes the rest of the line, so a subject may hold spaces.
    std::getline(words, fault.subject);
    fault.subject = trimmed(fault.subject);
    if (fault.subject.empty() || !platform::testing::parseKind(kind, fault.kind))
      return platform::unexpected(
          2, "known layout faults, line " + std::to_string(number) +
                 ": wanted \"<picture> <offScreen|clipped|covered|lowContrast> <subject>\"");
    faults.push_back(std::move(fault));
  }
  return faults;
}

std::string SnapshotLayoutCheck::check(const platform::RenderedImage& picture,
                                       const std::filesystem::path& file) {
  auto found = platform::testing::checkScreenLayout(picture);
  const std::string name = file.stem().string();
  // The search goes on after a match so that each entry covering the finding is marked as seen,
  // for example both "*" and a named subject.
  std::erase_if(found, [&](const LayoutFinding& f) {
    bool known = false;
    for (size_t i = 0; i < known_.size(); ++i) {
      if (!matches(known_[i], name, f)) continue;
      seen_[i] = true;
      known = true;
    }
    return known;
  });
  return platform::testing::describeFindings(found);
}

// The answer grows shorter as check() runs, so ask after the last snapshot.
std::string SnapshotLayoutCheck::unseenKnownFaults() const {
  std::string out;
  for (size_t i = 0; i < known_.size(); ++i) {
    if (seen_[i]) continue;
    out += known_[i].picture + " " + platform::testing::kindName(known_[i].kind) + " " +
           known_[i].subject + "\n";
  }
  return out;
}

}  // namespace shell
