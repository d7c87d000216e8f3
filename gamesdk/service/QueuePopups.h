#pragma once
// The pop-ups the queue shows (ZRJHTool::popLogic), as the queue calls them:
// the level-limited purchase, the time-limited gift, the questionnaire
// invitation, the customer-service gift, the lucky gift and the booked game.
// Each is made anew for every showing by an installed maker. Without one the
// lucky gift is ZRJHLuckyGiftView and the booked game
// ZRJHAppointmentGamePopView; any other kind whose maker is not
// installed (as in the service's own tests) gets RecordingQueuePopup, which keeps what it was given
// and, when its buttons are pressed (tapPop, tapClose), removes its own queue entry exactly as the
// real pop-up does before it runs the callback.
//
// Main queue only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gamesdk/common/ZRJSuperRoleModel.h"
#include "gamesdk/service/records/BootIndexRecords.h"
#include "gamesdk/service/records/ZRJHSuperMessageModel.h"
#include "platform/values/Json.h"

namespace gamesdk {

class QueuePopup {
 public:
  using Block = std::function<void()>;
  virtual ~QueuePopup() = default;
  void setCloseBlock(Block block) { closeBlock_ = std::move(block); }
  void setPopBlock(Block block) { popBlock_ = std::move(block); }
  virtual void show() = 0;

 protected:
  Block closeBlock_;
  Block popBlock_;
};

// Level-limited purchase; its buttons remove every "7".
class ZRJHLimitBuyPopView : public virtual QueuePopup {
 public:
  virtual void binData(std::vector<ZRJHTLFitems> items) = 0;
};
// Time-limited gift; its buttons and its automatic close remove every "2".
class ZRJHLimitTimePopView : public virtual QueuePopup {
 public:
  void setViewBlock(Block block) { setPopBlock(std::move(block)); }
};
// Questionnaire invitation (ZRJHQuestionPopView); its buttons remove the
// first entry beginning with "21-" (every copy of that text).
class ZRJHQuestionPopup : public virtual QueuePopup {
 public:
  virtual void binData(const ZRJHQuestionGiftModel& record) = 0;
  virtual void binData3() = 0;
};
// Customer-service gift; its buttons remove every "22" (an empty list is
// left unwritten).
class ZRJHKefuCenterPopup : public virtual QueuePopup {
 public:
  virtual void binData(const platform::Json& giftItems) = 0;
};
// Lucky gift; its one button runs the close callback, then closes. The queue
// removed its entry before showing it.
class ZRJHLuckyGiftPopup : public virtual QueuePopup {
 public:
  virtual void dissmiss() = 0;
};
// Booked game; its close button closes, then runs the close callback. The
// queue removed its entry before showing it.
class ZRJHAppointmentGamePopup : public virtual QueuePopup {
 public:
  virtual void binData(std::shared_ptr<ZRJHSuperMessageModel> message) = 0;
  virtual void setUserInfo(std::shared_ptr<const ZRJSuperRoleModel> role) = 0;
};

struct QueuePopupMakers {
  std::function<std::shared_ptr<ZRJHLimitBuyPopView>()> limitBuy;
  std::function<std::shared_ptr<ZRJHLimitTimePopView>()> limitTime;
  std::function<std::shared_ptr<ZRJHQuestionPopup>()> question;
  std::function<std::shared_ptr<ZRJHKefuCenterPopup>()> kefuCenter;
  std::function<std::shared_ptr<ZRJHLuckyGiftPopup>()> luckyGift;
  std::function<std::shared_ptr<ZRJHAppointmentGamePopup>()> appointmentGame;
};

// Installs the makers; an empty member (or a default QueuePopupMakers)
// restores the recording stand-in for that kind.
void installQueuePopups(QueuePopupMakers makers);
// Installs the questionnaire invitation's maker alone, keeping the others.
void installQuestionPopMaker(std::function<std::shared_ptr<ZRJHQuestionPopup>()> maker);
// Installs the customer-service gift's maker alone, keeping the others.
void installKefuCenterPopup(std::function<std::shared_ptr<ZRJHKefuCenterPopup>()> maker);
// Installs the level-limited purchase and time-limited gift makers alone,
// keeping the others.
void installLimitPopups(std::function<std::shared_ptr<ZRJHLimitBuyPopView>()> limitBuy,
                        std::function<std::shared_ptr<ZRJHLimitTimePopView>()> limitTime);
std::shared_ptr<ZRJHLimitBuyPopView> makeLimitBuyPopView();
std::shared_ptr<ZRJHLimitTimePopView> makeLimitTimePopView();
std::shared_ptr<ZRJHQuestionPopup> makeQuestionPopView();
std::shared_ptr<ZRJHKefuCenterPopup> makeKefuCenterPopView();
std::shared_ptr<ZRJHLuckyGiftPopup> makeLuckyGiftPopup();
std::shared_ptr<ZRJHAppointmentGamePopup> makeAppointmentGamePopup();

// The removals the pop-ups make before running a callback, synchronised:
// every copy of `entry`; the first entry beginning with "21-" with every
// copy of that text.
void removeEveryPopEntry(const std::string& entry);
void removeFirstQuestionPopEntry();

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
  void binData(const platform::Json& giftItems) override { giftItems_ = giftItems; }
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
  const platform::Json& giftItems() const { return giftItems_; }
  const std::shared_ptr<ZRJHSuperMessageModel>& message() const { return message_; }
  const std::shared_ptr<const ZRJSuperRoleModel>& role() const { return role_; }

  // Every stand-in shown so far in this process, oldest first.
  static std::vector<std::shared_ptr<RecordingQueuePopup>>& shownPopups();

 private:
  void removeOwnEntry();

  std::string kind_;
  bool shown_ = false;
  std::vector<ZRJHTLFitems> levelItems_;
  std::string form_;
  ZRJHQuestionGiftModel question_;
  platform::Json giftItems_;
  std::shared_ptr<ZRJHSuperMessageModel> message_;
  std::shared_ptr<const ZRJSuperRoleModel> role_;
};

}  // namespace gamesdk
