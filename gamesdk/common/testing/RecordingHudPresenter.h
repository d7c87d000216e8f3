#ifndef GAMESDK_COMMON_TESTING_RECORDINGHUDPRESENTER_H_
#define GAMESDK_COMMON_TESTING_RECORDINGHUDPRESENTER_H_
// A HUD without a view: keeps what it was asked to show, in order, and logs
// it. For tests: installed to see what the player would have been shown.
#include <mutex>
#include <string>
#include <vector>

#include "gamesdk/common/HudPresenter.h"

namespace gamesdk {

class RecordingHudPresenter final : public HudPresenter {
 public:
  struct Event {
    enum class Kind { Error, Status, Dismiss };
    Kind kind;
    std::string text;
    bool onMainThread;  // whether the call came from the main queue

    friend bool operator==(const Event&, const Event&) = default;
  };

  void showErrorWithStatus(const std::string& text) override;
  void showWithStatus(const std::string& text) override;
  void dismiss() override;

  std::vector<Event> events() const;
  // The texts shown in the error style, in order.
  std::vector<std::string> errorTexts() const;
  void clear();

 private:
  void record(Event::Kind kind, const std::string& text);

  mutable std::mutex mutex_;
  std::vector<Event> events_;
};

}  // namespace gamesdk

#endif  // GAMESDK_COMMON_TESTING_RECORDINGHUDPRESENTER_H_
