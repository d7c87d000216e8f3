/*
 * Hands out the queue's pop-ups and edits the stored queue. A set of makers is kept in one slot;
 * installing merges into it, and each request reads the slot again, so a new maker counts from the
 * next pop-up on. The two removal functions work on the stored queue through updatePopQueue and do
 * not touch the makers.
 */
#include "gamesdk/service/QueuePopups.h"

#include <algorithm>
#include <utility>

#include "gamesdk/common/UnfilledSeam.h"
#include "gamesdk/service/PopQueueStore.h"
#include "gamesdk/service/popups/ZRJHAppointmentGamePopView.h"
#include "gamesdk/service/popups/ZRJHLuckyGiftView.h"
#include "platform/foundation/ContextSlot.h"

namespace gamesdk {
namespace {

struct QueuePopupMakersTag;
using InstalledQueuePopups = platform::ContextSlot<QueuePopupMakers, QueuePopupMakersTag>;

// What a kind without a maker gets once the fault is reported: a pop-up that
// shows nothing and drops its callbacks.
class UnfilledQueuePopup final : public ZRJHLimitBuyPopView,
                                 public ZRJHLimitTimePopView,
                                 public ZRJHQuestionPopup,
                                 public ZRJHKefuCenterPopup {
 public:
  void show() override {}
  void binData(std::vector<ZRJHTLFitems>) override {}
  void binData(const ZRJHQuestionGiftModel&) override {}
  void binData3() override {}
  void binData(const platform::Json&) override {}
};

// Compiles only for the four kinds UnfilledQueuePopup derives from; the lucky gift and the booked
// game are not among them.
template <typename Popup>
std::shared_ptr<Popup> makeQueuePopup(const std::function<std::shared_ptr<Popup>()>& maker,
                                      const char* call) {
  // Calling an empty std::function throws, hence the test; a maker that returns null falls through
  // to the same report.
  if (maker)
    if (auto made = maker()) return made;
  reportUnfilledSeam("queue pop-ups", call);
  return std::make_shared<UnfilledQueuePopup>();
}

template <typename Maker>
void keepOrReplace(Maker& installed, Maker given) {
  // An empty `given` changes nothing, so a maker can be replaced but not cleared.
  if (given) installed = std::move(given);
}

}  // namespace

void installQueuePopups(QueuePopupMakers makers) {
  // This is a copy: the merge takes effect only with the set() at the end.
  auto installed = InstalledQueuePopups::get();
  keepOrReplace(installed.limitBuy, std::move(makers.limitBuy));
  keepOrReplace(installed.limitTime, std::move(makers.limitTime));
  keepOrReplace(installed.question, std::move(makers.question));
  keepOrReplace(installed.kefuCenter, std::move(makers.kefuCenter));
  keepOrReplace(installed.luckyGift, std::move(makers.luckyGift));
  keepOrReplace(installed.appointmentGame, std::move(makers.appointmentGame));
  InstalledQueuePopups::set(std::move(installed));
}

std::shared_ptr<ZRJHLimitBuyPopView> makeLimitBuyPopView() {
  return makeQueuePopup(InstalledQueuePopups::get().limitBuy, "makeLimitBuyPopView()");
}
std::shared_ptr<ZRJHLimitTimePopView> makeLimitTimePopView() {
  return makeQueuePopup(InstalledQueuePopups::get().limitTime, "makeLimitTimePopView()");
}
std::shared_ptr<ZRJHQuestionPopup> makeQuestionPopView() {
  return makeQueuePopup(InstalledQueuePopups::get().question, "makeQuestionPopView()");
}
std::shared_ptr<ZRJHKefuCenterPopup> makeKefuCenterPopView() {
  return makeQueuePopup(InstalledQueuePopups::get().kefuCenter, "makeKefuCenterPopView()");
}
std::shared_ptr<ZRJHLuckyGiftPopup> makeLuckyGiftPopup() {
  // Copied out of the slot, so the running maker stays alive even if it installs another.
  if (const auto maker = InstalledQueuePopups::get().luckyGift)
    if (auto made = maker()) return made;
  return ZRJHLuckyGiftView::create();
}
std::shared_ptr<ZRJHAppointmentGamePopup> makeAppointmentGamePopup() {
  if (const auto maker = InstalledQueuePopups::get().appointmentGame)
    if (auto made = maker()) return made;
  return ZRJHAppointmentGamePopView::create();
}

void removeEveryPopEntry(const std::string& entry) {
  updatePopQueue([&entry](std::vector<std::string>& queue) {
    // Keeps the order of the rest: removing "7" from {"7", "2", "7"} leaves {"2"}.
    queue.erase(std::remove(queue.begin(), queue.end(), entry), queue.end());
  });
}

void removeFirstQuestionPopEntry() {
  updatePopQueue([](std::vector<std::string>& queue) {
    const auto first = std::find_if(queue.begin(), queue.end(), [](const std::string& entry) {
      // Matches at position 0 only: "21-3" passes, "121-3" and plain "21" do not.
      return entry.rfind("21-", 0) == 0;
    });
    if (first == queue.end()) return;
    // A copy, because std::remove moves entries over the one `first` points to while still
    // comparing. {"21-1", "7", "21-2", "21-1"} becomes {"7", "21-2"}.
    const std::string text = *first;
    queue.erase(std::remove(queue.begin(), queue.end(), text), queue.end());
  });
}

}  // namespace gamesdk
