/*
 * Plays the queue's pop-ups in tests: show adds the pop-up to a list held by the current
 * application context, and a tap removes its queue entry, marks it hidden and then runs the
 * matching callback. Because the entry goes first, a callback that asks the queue for its next
 * pop-up no longer finds this one.
 */
#include "gamesdk/service/testing/RecordingQueuePopup.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "gamesdk/service/ZRJHTool.h"
#include "platform/foundation/ApplicationContext.h"

namespace gamesdk {
namespace {

struct ShownRecordingPopups {
  std::vector<std::shared_ptr<RecordingQueuePopup>> popups;
};

template <typename Popup>
std::function<std::shared_ptr<Popup>()> recordingMaker(const char* kind) {
  // Only the pointer is captured, so `kind` must outlive the maker; the string literals passed
  // below do.
  return [kind]() -> std::shared_ptr<Popup> { return std::make_shared<RecordingQueuePopup>(kind); };
}

}  // namespace

std::vector<std::shared_ptr<RecordingQueuePopup>>& RecordingQueuePopup::shownPopups() {
  return platform::ApplicationContext::current().service<ShownRecordingPopups>().popups;
}

void RecordingQueuePopup::binData(const platform::Json& giftItems) {
  giftItems_ = giftItems;
}

void RecordingQueuePopup::show() {
  shown_ = true;
  auto& shown = shownPopups();
  // Showing the same pop-up twice keeps one entry at its first position. Hiding it does not take
  // it off the list.
  for (const auto& popup : shown)
    if (popup.get() == this) return;
  // Kept alive while on screen, as the view hierarchy would.
  shown.push_back(shared_from_this());
}

// Lucky gift and booked game match no branch, so a tap on them leaves the queue untouched.
void RecordingQueuePopup::removeOwnEntry() {
  if (kind_ == "limitBuy") {
    removeEveryPopEntry("7");
  } else if (kind_ == "limitTime") {
    removeEveryPopEntry("2");
  } else if (kind_ == "question") {
    removeFirstQuestionPopEntry();
  } else if (kind_ == "kefuCenter") {
    removeEveryPopEntry(ZRJHTool::kCustomerServiceGiftPopEntry);
  }
}

void RecordingQueuePopup::tapPop() {
  if (kind_ == "luckyGift") return tapClose();
  removeOwnEntry();
  shown_ = false;
  if (popBlock_) popBlock_();
}

void RecordingQueuePopup::tapClose() {
  removeOwnEntry();
  shown_ = false;
  if (closeBlock_) closeBlock_();
}

QueuePopupMakers recordingQueuePopups() {
  return {.limitBuy = recordingMaker<ZRJHLimitBuyPopView>("limitBuy"),
          .limitTime = recordingMaker<ZRJHLimitTimePopView>("limitTime"),
          .question = recordingMaker<ZRJHQuestionPopup>("question"),
          .kefuCenter = recordingMaker<ZRJHKefuCenterPopup>("kefuCenter")};
}

}  // namespace gamesdk
