#ifndef PLATFORM_FOUNDATION_PASTEBOARD_H_
#define PLATFORM_FOUNDATION_PASTEBOARD_H_
// The general pasteboard: one text, plus a record of every text put on it so
// tests can see a copy.
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class Pasteboard {
 public:
  static Pasteboard& generalPasteboard();

  void setString(const std::string& text);
  // Nothing until a text is set.
  std::optional<std::string> string() const;
  // Every text set, in order.
  std::vector<std::string> history() const;
  // Empties the pasteboard and its record.
  void clear();

 private:
  mutable std::mutex mutex_;
  std::optional<std::string> text_;
  std::vector<std::string> history_;
};

}  // namespace platform

#endif  // PLATFORM_FOUNDATION_PASTEBOARD_H_
