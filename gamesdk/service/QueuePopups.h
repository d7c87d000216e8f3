#ifndef GAMESDK_SERVICE_QUEUEPOPUPS_H_
#define GAMESDK_SERVICE_QUEUEPOPUPS_H_
// The pop-ups the queue shows (ZRJHTool::popLogic), as the queue calls them:
// the level-limited purchase, the time-limited gift, the questionnaire
// invitation, the customer-service gift, the lucky gift and the booked game.
// Each is made anew for every showing by an installed maker (one slot in the
// application context, filled by installQueuePopups). Without one the lucky
// gift is ZRJHLuckyGiftView and the booked game ZRJHAppointmentGamePopView;
// any other kind without a maker is a fault of startup (UnfilledSeam.h) and
// gets a pop-up that shows nothing. Tests install the recording pop-ups of
// gamesdk/service/testing/RecordingQueuePopup.h.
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

// Installs the makers `makers` sets; the kinds it leaves empty keep the maker
// installed before (each activity installs its own kinds).
void installQueuePopups(QueuePopupMakers makers);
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

}  // namespace gamesdk

#endif  // GAMESDK_SERVICE_QUEUEPOPUPS_H_
