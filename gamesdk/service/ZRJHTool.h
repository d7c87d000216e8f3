#ifndef GAMESDK_SERVICE_ZRJHTOOL_H_
#define GAMESDK_SERVICE_ZRJHTOOL_H_
// The service's scheduler: loads the boot index (which activity menus are
// open and in which window each is listed), starts the timed pop-ups and the
// online report after the first role report of a login, sends the
// lucky-gift claim, the level and questionnaire checks and the crash report,
// and keeps the pop-up queue ("kPopViewMenu" in the user defaults).
//
//   ZRJHTool::sharedInstance().bootIndexWithRoleInfo(role, false, false,
//       [](const ZRJHTool::MenuLists& lists) { ... lists["3"] ... }, [] { ... });
//
// Requests go to the game-operations server through the service's HTTP
// client; GET replies, countdown finishes and every write of the queue run
// on the main queue. The claim's and the crash report's replies arrive on the
// session queue. Main queue only, except zrjh_crashIndexWithDic (any thread).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gamesdk/common/ZRJSuperRoleModel.h"
#include "gamesdk/service/OpenMenuIndex.h"
#include "gamesdk/service/PopQueueStore.h"
#include "gamesdk/service/records/BootIndexRecords.h"
#include "gamesdk/service/records/ZRJHSuperMessageModel.h"
#include "platform/dispatch/Clock.h"
#include "platform/foundation/ObserverHandle.h"
#include "platform/values/Json.h"
#include "platform/values/JsonBox.h"

namespace gamesdk {

class ZRJHLuckyGiftPopup;

class ZRJHTool : public std::enable_shared_from_this<ZRJHTool> {
 public:
  // Window type ("1" gifts, "2" mall, "3" discount) to its menu list.
  using MenuLists = std::map<std::string, std::vector<ZRJHMenuItem>>;
  using BootSuccess = std::function<void(const MenuLists& lists)>;
  using BootFailure = std::function<void()>;
  using LevelShown = std::function<void(const ZRJHTimeLevelModel& model)>;
  // The record for themes "1" and "2"; nothing for theme "3" (its
  // invitation needs no record).
  using QuestionShown = std::function<void(const std::optional<ZRJHQuestionGiftModel>& model)>;

  static constexpr const char* kExtraMenuArrayKey = "kextraMenuArray";
  static constexpr const char* kShowShopTimeKey = "kShowShopTime";
  static constexpr const char* kLuckTimeKey = "luck_time";
  static constexpr const char* kShopTimeKey = "shop_time";
  static constexpr const char* kOnlineTimeReportKey = "online_time_report";
  static constexpr double kOnlineReportSeconds = 60;

  // The application context's tool, made at first use.
  static ZRJHTool& sharedInstance();

  // Loads the boot index for `role`. A transport failure calls `failure`; a
  // reply whose code is not "200" calls neither callback, only `refused`.
  // `isStartTimer`: the timers of this login already run; `isReport`: this
  // is a role report (timers, level check). On "200" the lists reach
  // `success` after the menus, timers, level check and "kextraMenuArray"
  // have been handled.
  void bootIndexWithRoleInfo(std::shared_ptr<const ZRJSuperRoleModel> role, bool isStartTimer,
                             bool isReport, BootSuccess success, BootFailure failure,
                             std::function<void()> refused = {});

  // The timed pop-ups ("luck_time", "shop_time") and the online loop.
  void startAllTimerWithModel(const ZRJHBootIndex& bootIndex,
                              std::shared_ptr<const ZRJSuperRoleModel> role,
                              const MenuLists& lists);
  // Arms "online_time_report": at its end one online report, then again.
  void repeatOnlineTimeWithTime(double seconds, std::shared_ptr<const ZRJSuperRoleModel> role,
                                const ZRJHBootIndex& bootIndex, const MenuLists& lists);
  // One online report: its pop instructions join the queue once the boot
  // index has been reloaded.
  void bootOnlineWith(std::shared_ptr<const ZRJSuperRoleModel> role, const ZRJHBootIndex& bootIndex,
                      const MenuLists& lists);

  // The lucky-gift claim "/boot/luck" for `roleinfo`: "领取成功" in the HUD
  // on "200"; the queue runs 1 s after any reply.
  void luckyGiftBtnClick();
  // The level check "/boot/level": `shown` gets the record when it lists
  // items; `failed` runs when it shows nothing (no items, another code, no
  // answer, no role).
  void bootLevelWith(std::shared_ptr<const ZRJSuperRoleModel> role, const MenuLists& lists,
                     LevelShown shown, std::function<void()> failed = {});
  // The questionnaire check "/question/index" for themes "1" and "2"; theme
  // "3" answers at once without a request; any other theme asks nothing.
  // `failed` runs when nothing is shown.
  void questionIndexWith(std::shared_ptr<const ZRJSuperRoleModel> role, const std::string& themeId,
                         const MenuLists& lists, QuestionShown shown,
                         std::function<void()> failed = {});
  // Posts the crash form to "/crash/index"; nothing follows from the reply
  // or a failure. Any thread.
  static void zrjh_crashIndexWithDic(const platform::Json& form);

  // Runs the pop-up queue once: when the gate is open ("isopen" and
  // "islogout" both "0") shows the entry of highest priority ("1", "20",
  // "15", "19", "18", "7", "2", "212", the first "21-", "22"); one per run.
  // An entry whose check shows nothing ("7", "21-") is dropped and the
  // queue runs again 1 s later, so it never blocks the entries behind it.
  void popLogic();
  std::uint64_t popLogicRuns() const { return popLogicRuns_; }
  // The lucky-gift pop-up: cancels "luck_time", closes earlier ones; its
  // button claims the gift, then opens the gate.
  void showLuckyGiftView();
  // Closes the activity windows of the current orientation.
  void removePropsView();
  // What the push server announces: a booked game that has opened becomes
  // `messageModel`, a customer-service gift sets `giftItems` (an array);
  // each queues its pop-up ("212", "22") unless queued, and runs the queue
  // 1 s later.
  static constexpr const char* kBookedGamePopEntry = "212";
  static constexpr const char* kCustomerServiceGiftPopEntry = "22";
  void queueBookedGame(std::shared_ptr<ZRJHSuperMessageModel> message);
  void queueCustomerServiceGift(platform::Json items);
  // The queue's observers of the open state and of the logout.
  void isOpenView(const std::optional<std::string>& isopen);
  void isLogoutAction(const std::optional<std::string>& islogout);

  // The menu catalogue "MenuInfo" of the resource bundle; empty lists when
  // it is missing or unreadable.
  static ZRJHMenuInfo menuCatalogue();
  // The window lists of `bootIndex` matched with `catalogue`, the extra
  // sub-entries of menu 9 in `extra`, each catalogue entry at most once (a
  // server that repeats an id adds nothing more), so the stored
  // "kextraMenuArray" never holds more than the catalogue's sub-entries.
  static MenuLists menuListsOf(const ZRJHBootIndex& bootIndex, const ZRJHMenuInfo& catalogue,
                               std::vector<ZRJHMenuItem>& extra);
  // What the online report and the level check may add: PopQueueRoom
  // (PopQueueStore.h) bounds the repeats and the questionnaire themes, never
  // a menu not yet queued; what it refuses is logged. A questionnaire theme
  // longer than kMaxPopThemeBytes is not queued.
  static constexpr std::size_t kMaxPopQueueEntries = gamesdk::kMaxPopQueueEntries;
  static constexpr std::size_t kMaxPopThemeBytes = 64;

  // Appends to `queue` what the pop instructions of an online report ask
  // for, in their order: for an instruction with is_status 1 whose menu is
  // open (listed in `menuIds`) and not queued as a plain id, its menu id
  // once; for menu "21", "21-" and its theme once per listing of "21" (the
  // queue is searched for the plain id, so every report that repeats the
  // instruction queues the questionnaire again). Entries appended count as
  // queued for the instructions after them. Bounded as PopQueueRoom says.
  // Linear in the three lists.
  static void appendPopInstructions(const std::vector<ZRJHPopItem>& instructions,
                                    const OpenMenuIndex& openMenus,
                                    std::vector<std::string>& queue);
  static void appendPopInstructions(const std::vector<ZRJHPopItem>& instructions,
                                    const std::vector<std::string>& menuIds,
                                    std::vector<std::string>& queue);
  // The pop instructions of an online report's "data" (a list; anything
  // else holds none), its non-object elements skipped. Any thread.
  static std::vector<ZRJHPopItem> popInstructionsOf(const platform::Json& data);
  // Whether `roleLevel` lies in one of the "lowest,highest" ranges (bounds
  // included; an entry without exactly two parts is skipped).
  static bool levelListHolds(const std::vector<std::string>& levelList,
                             const std::string& roleLevel);

  std::shared_ptr<const ZRJSuperRoleModel> roleinfo() const { return roleinfo_; }
  void setRoleinfo(std::shared_ptr<const ZRJSuperRoleModel> role) { roleinfo_ = std::move(role); }
  const std::vector<std::string>& kmemuArray() const { return kmemuArray_; }
  void setKmemuArray(std::vector<std::string> ids);
  const MenuLists& mDict() const { return mDict_; }
  void setMDict(MenuLists lists) { mDict_ = std::move(lists); }

  // Queue fields: "1" while a window or a queued pop-up shows, "0"
  // otherwise, nothing before the first start of the timers; "1" after a
  // logout, "0" from a start of the timers.
  const std::optional<std::string>& isopen() const { return isopen_; }
  const std::optional<std::string>& islogout() const { return islogout_; }
  std::shared_ptr<ZRJHSuperMessageModel> messageModel;
  // The gift items of the pending customer-service pop-up (an array).
  platform::JsonBox giftItems = platform::JsonBox::array();

 private:
  // A "200" boot reply read off the main queue with all that is derived
  // from it (ZRJHTool.cpp): the main queue only takes it over.
  struct BootReply;
  // bootIndexWithRoleInfo; with an online report's `instructions`, which
  // are matched with the open menus as the reply is read and join the
  // queue once it is handled.
  void loadBootIndex(std::shared_ptr<const ZRJSuperRoleModel> role, bool isStartTimer,
                     bool isReport, BootSuccess success, BootFailure failure,
                     std::function<void()> refused,
                     std::shared_ptr<const std::vector<ZRJHPopItem>> instructions);
  void handleBootReply(BootReply& reply, std::shared_ptr<const ZRJSuperRoleModel> role,
                       bool isStartTimer, bool isReport, const BootSuccess& success);
  void handleOnlineInstructions(const BootReply& reply);
  void observeQueueNotices();
  // Runs the queue 1 s from now. One run is pending at a time: a request
  // while one is pending runs the queue once more, 1 s after the latest
  // such request.
  void popLogicLater();
  void schedulePopLogic(platform::TimePoint due);
  void showLimitBuy(const ZRJHTimeLevelModel& model);
  void showQuestion(const std::optional<ZRJHQuestionGiftModel>& record);
  void showBookedGame();
  void showCustomerServiceGift();
  // A pop-up's "go" button: the window of `menuId`; when it cannot open,
  // the gate opens again and the queue runs 1 s later.
  void openMenuFromPopup(std::int64_t menuId);
  // A pop-up's close button: the gate opens, the queue runs 1 s later.
  void closedPopup();
  void dropCheckedEntry(const std::string& entry);

  std::shared_ptr<const ZRJSuperRoleModel> roleinfo_;
  std::vector<std::string> kmemuArray_;
  // kmemuArray_ indexed for the online report.
  std::shared_ptr<const OpenMenuIndex> kmemuIndex_;
  MenuLists mDict_;
  std::optional<std::string> isopen_;
  std::optional<std::string> islogout_;
  std::uint64_t popLogicRuns_ = 0;
  std::optional<platform::TimePoint> popLogicDue_;
  std::optional<platform::TimePoint> popLogicAgain_;
  bool levelCheckPending_ = false;
  bool questionCheckPending_ = false;
  std::vector<std::weak_ptr<ZRJHLuckyGiftPopup>> luckyGiftPopups_;
  platform::ObserverHandle openObserver_;
  platform::ObserverHandle logoutObserver_;
};

}  // namespace gamesdk

#endif  // GAMESDK_SERVICE_ZRJHTOOL_H_
