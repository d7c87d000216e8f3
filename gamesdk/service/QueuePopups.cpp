#include "gamesdk/service/QueuePopups.h"

#include <algorithm>
#include <utility>

#include "gamesdk/service/ZRJHTool.h"
#include "gamesdk/service/popups/ZRJHAppointmentGamePopView.h"
#include "gamesdk/service/popups/ZRJHLuckyGiftView.h"

namespace gamesdk {
namespace {

QueuePopupMakers& queuePopupMakers() {
  static QueuePopupMakers makers;
  return makers;
}

template <typename Popup>
std::shared_ptr<Popup> makeQueuePopup(const std::function<std::shared_ptr<Popup>()>& maker,
                                      const char* kind) {
  if (maker)
    if (auto made = maker()) return made;
  return std::make_shared<RecordingQueuePopup>(kind);
}

}  // namespace

void installQueuePopups(QueuePopupMakers makers) {
  queuePopupMakers() = std::move(makers);
}

void installKefuCenterPopup(std::function<std::shared_ptr<ZRJHKefuCenterPopup>()> maker) {
  queuePopupMakers().kefuCenter = std::move(maker);
}

void installLimitPopups(std::function<std::shared_ptr<ZRJHLimitBuyPopView>()> limitBuy,
                        std::function<std::shared_ptr<ZRJHLimitTimePopView>()> limitTime) {
  queuePopupMakers().limitBuy = std::move(limitBuy);
  queuePopupMakers().limitTime = std::move(limitTime);
}

std::shared_ptr<ZRJHLimitBuyPopView> makeLimitBuyPopView() {
  return makeQueuePopup(queuePopupMakers().limitBuy, "limitBuy");
}
std::shared_ptr<ZRJHLimitTimePopView> makeLimitTimePopView() {
  return makeQueuePopup(queuePopupMakers().limitTime, "limitTime");
}
void installQuestionPopMaker(std::function<std::shared_ptr<ZRJHQuestionPopup>()> maker) {
  queuePopupMakers().question = std::move(maker);
}

std::shared_ptr<ZRJHQuestionPopup> makeQuestionPopView() {
  return makeQueuePopup(queuePopupMakers().question, "question");
}
std::shared_ptr<ZRJHKefuCenterPopup> makeKefuCenterPopView() {
  return makeQueuePopup(queuePopupMakers().kefuCenter, "kefuCenter");
}
std::shared_ptr<ZRJHLuckyGiftPopup> makeLuckyGiftPopup() {
  if (const auto& maker = queuePopupMakers().luckyGift)
    if (auto made = maker()) return made;
  return ZRJHLuckyGiftView::create();
}
std::shared_ptr<ZRJHAppointmentGamePopup> makeAppointmentGamePopup() {
  if (const auto& maker = queuePopupMakers().appointmentGame)
    if (auto made = maker()) return made;
  return ZRJHAppointmentGamePopView::create();
}

void removeEveryPopEntry(const std::string& entry) {
  ZRJHTool::updatePopQueue([&entry](std::vector<std::string>& queue) {
    queue.erase(std::remove(queue.begin(), queue.end(), entry), queue.end());
  });
}

void removeFirstQuestionPopEntry() {
  ZRJHTool::updatePopQueue([](std::vector<std::string>& queue) {
    const auto first = std::find_if(queue.begin(), queue.end(), [](const std::string& entry) {
      return entry.rfind("21-", 0) == 0;
    });
    if (first == queue.end()) return;
    const std::string text = *first;
    queue.erase(std::remove(queue.begin(), queue.end(), text), queue.end());
  });
}

std::vector<std::shared_ptr<RecordingQueuePopup>>& RecordingQueuePopup::shownPopups() {
  static std::vector<std::shared_ptr<RecordingQueuePopup>> shown;
  return shown;
}

void RecordingQueuePopup::show() {
  shown_ = true;
  auto& shown = shownPopups();
  for (const auto& popup : shown)
    if (popup.get() == this) return;
  // Kept alive while on screen, as the view hierarchy would.
  shown.push_back(shared_from_this());
}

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

}  // namespace gamesdk
