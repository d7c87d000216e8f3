#ifndef GAMESDK_SERVICE_TESTING_RECORDINGQUEUEPOPUP_H_
#define GAMESDK_SERVICE_TESTING_RECORDINGQUEUEPOPUP_H_
// The queue's pop-up of every kind without a view, for tests: keeps what it
// was given and, when its buttons are pressed (tapPop, tapClose), removes its
// own queue entry exactly as the real pop-up does before it runs the
// callback. recordingQueuePopups() makes the level-limited purchase, the
// time-limited gift, the questionnaire invitation and the customer-service
// gift so (the lucky gift and the booked game keep their views). Main queue
// only.
#include <memory>
#include <string>
#include <vector>

#include "gamesdk/common/ZRJSuperRoleModel.h"
#include "gamesdk/service/QueuePopups.h"
#include "gamesdk/service/records/BootIndexRecords.h"
#include "gamesdk/service/records/ZRJHSuperMessageModel.h"
#include "platform/values/Json.h"
#include "platform/values/JsonBox.h"

namespace gamesdk {

// The stand-in of every kind. `kind()` is "limitBuy", "limitTime",
// "question", "kefuCenter", "luckyGift" or "appointmentGame".
class RecordingQueuePopup : public ZRJHLimitBuyPopView,
                            public ZRJHLimitTimePopView,
                            public ZRJHQuestionPopup,
                            public ZRJHKefuCenterPopup,
                            public ZRJHLuckyGiftPopup,
                            public ZRJHAppointmentGamePopup,
                            public std::enable_shared_from_this<RecordingQueuePopup> {
 public:
  explicit RecordingQueuePopup(std::string kind) : kind_(std::move(kind)) {}

  void show() override;
  void binData(std::vector<ZRJHTLFitems> items) override { levelItems_ = std::move(items); }
  void binData(const ZRJHQuestionGiftModel& record) override {
    question_ = record;
    form_ = "record";
  }
  void binData3() override { form_ = "third"; }
  void binData(const platform::Json& giftItems) override;
  void binData(std::shared_ptr<ZRJHSuperMessageModel> message) override {
    message_ = std::move(message);
  }
  void setUserInfo(std::shared_ptr<const ZRJSuperRoleModel> role) override {
    role_ = std::move(role);
  }
  void dissmiss() override { shown_ = false; }

  // The pop-up's leading button ("前往" and the like) and its close button
  // (for the lucky gift both are its one button).
  void tapPop();
  void tapClose();

  const std::string& kind() const { return kind_; }
  bool shown() const { return shown_; }
  bool hasPopBlock() const { return static_cast<bool>(popBlock_); }
  const std::vector<ZRJHTLFitems>& levelItems() const { return levelItems_; }
  // "record" or "third" for the questionnaire.
  const std::string& form() const { return form_; }
  const ZRJHQuestionGiftModel& question() const { return question_; }
  const platform::Json& giftItems() const { return *giftItems_; }
  const std::shared_ptr<ZRJHSuperMessageModel>& message() const { return message_; }
  const std::shared_ptr<const ZRJSuperRoleModel>& role() const { return role_; }

  // Every stand-in shown so far in this context, oldest first.
  static std::vector<std::shared_ptr<RecordingQueuePopup>>& shownPopups();

 private:
  void removeOwnEntry();

  std::string kind_;
  bool shown_ = false;
  std::vector<ZRJHTLFitems> levelItems_;
  std::string form_;
  ZRJHQuestionGiftModel question_;
  platform::JsonBox giftItems_;
  std::shared_ptr<ZRJHSuperMessageModel> message_;
  std::shared_ptr<const ZRJSuperRoleModel> role_;
};

// Makers of RecordingQueuePopup for its four kinds, for installQueuePopups.
QueuePopupMakers recordingQueuePopups();

}  // namespace gamesdk

#endif  // GAMESDK_SERVICE_TESTING_RECORDINGQUEUEPOPUP_H_
