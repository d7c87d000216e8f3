#include "gamesdk/service/ZRJHTool.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <chrono>
#include <ctime>
#include <memory>
#include <nlohmann/json.hpp>
#include <string_view>
#include <utility>

#include "gamesdk/common/HostWindow.h"
#include "gamesdk/common/SdkHttpClient.h"
#include "gamesdk/common/ServerAddress.h"
#include "gamesdk/common/SignedForm.h"
#include "gamesdk/common/ZRPropsSDKImplementation.h"
#include "gamesdk/service/ActivityWindows.h"
#include "gamesdk/service/MenuWindowType.h"
#include "gamesdk/service/OperationsService.h"
#include "gamesdk/service/PopQueueStore.h"
#include "gamesdk/service/PropsNotifications.h"
#include "gamesdk/service/QueuePopups.h"
#include "gamesdk/service/api/ActivityForm.h"
#include "gamesdk/service/api/ActivityReply.h"
#include "gamesdk/service/countdown/ZRJHCountdown.h"
#include "gamesdk/service/helpers/ZRJHDataFormat.h"
#include "gamesdk/service/net/ZRJHNetworkManager.h"
#include "platform/dispatch/Clock.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/dispatch/Queue.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/foundation/ApplicationContext.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/TimeZone.h"
#include "platform/foundation/TypedNotification.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/log/Log.h"
#include "platform/ui/PopupLayout.h"
#include "platform/values/RecordMapper.h"
#include "platform/values/TextNumbers.h"
#include "platform/values/TextOf.h"

namespace gamesdk {
namespace {

using platform::Json;
using namespace std::chrono_literals;

constexpr std::string_view kToolResourceBundle = "ZRDAXSDK.bundle";
constexpr std::string_view kToolCatalogueName = "MenuInfo";

bool toolHolds(const std::vector<std::string>& list, const std::string& value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// The signed GET form: `fields` in order, then "random" and "sign" over the
// named fields; nothing (and a log line) without a signing key.
std::optional<Json> toolSignedQuery(Json fields, std::initializer_list<std::string_view> order,
                                    std::string_view path) {
  const std::vector<std::string_view> signOrder(order);
  auto form = signedForm(std::move(fields), signOrder, SigningServer::Operations);
  if (!form.has_value()) {
    platform::log::error("{} not sent: {}", path, form.error().message);
    return std::nullopt;
  }
  return std::move(*form);
}

// Today's stamp for "kShowShopTime": year, month and day without leading
// zeros, then the super user id.
std::string toolShopDayStamp(const std::string& superUserId) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(platform::wallNow());
  const auto day = platform::TimeZone::calendarDate(static_cast<std::int64_t>(seconds));
  return std::to_string(day.year) + std::to_string(day.month) + std::to_string(day.day) +
         superUserId;
}

}  // namespace

ZRJHTool& ZRJHTool::sharedInstance() {
  return platform::ApplicationContext::current().service<ZRJHTool>();
}

// ---- the queue

namespace {

// The entries popLogic looks for, by priority, the questionnaire's ("21-"
// and a theme) aside.
constexpr std::array<std::string_view, 9> kToolKnownPops{"1", "20", "15",  "19", "18",
                                                         "7", "2",  "212", "22"};

// What the stored queue holds of them, read in place: a check of the queue
// copies nothing.
struct QueuedPops {
  bool empty = true;
  std::bitset<kToolKnownPops.size()> known;
  std::optional<std::string> firstQuestion;

  bool holds(std::string_view entry) const {
    for (std::size_t i = 0; i < kToolKnownPops.size(); ++i)
      if (kToolKnownPops[i] == entry) return known.test(i);
    return false;
  }
};

QueuedPops queuedPops() {
  QueuedPops found;
  platform::UserDefaults::standardUserDefaults().readObject(
      kPopViewMenuKey, [&found](const Json& stored) {
        if (!stored.is_array()) return;
        for (const auto& entry : stored) {
          if (!entry.is_string()) continue;
          found.empty = false;
          const auto& text = entry.get_ref<const std::string&>();
          for (std::size_t i = 0; i < kToolKnownPops.size(); ++i)
            if (text == kToolKnownPops[i]) found.known.set(i);
          if (!found.firstQuestion && text.rfind("21-", 0) == 0) found.firstQuestion = text;
        }
      });
  return found;
}

}  // namespace

void ZRJHTool::popLogic() {
  ++popLogicRuns_;
  const auto queued = queuedPops();
  if (queued.empty) return;
  if (isopen_ != "0" || islogout_ != "0") return;

  if (queued.holds("1")) {
    removeEveryPopEntry("1");
    showLuckyGiftView();
    return;
  }
  for (const char* menu : {"20", "15", "19", "18"}) {
    if (!queued.holds(menu)) continue;
    removeEveryPopEntry(menu);
    removePropsView();
    if (auto service = operationsService("openMenuid"))
      service->openMenuid(platform::integerValue(std::string_view(menu)));
    return;
  }
  if (queued.holds("7")) {
    // One check at a time: `isopen` is set only when it answers.
    if (levelCheckPending_) return;
    levelCheckPending_ = true;
    bootLevelWith(
        roleinfo_, mDict_,
        platform::bindWeak(this, [](ZRJHTool& self,
                                    const ZRJHTimeLevelModel& model) { self.showLimitBuy(model); }),
        platform::bindWeak(this, [](ZRJHTool& self) {
          self.levelCheckPending_ = false;
          self.dropCheckedEntry("7");
        }));
    return;
  }
  if (queued.holds("2")) {
    isopen_ = "1";
    auto popup = makeLimitTimePopView();
    popup->setViewBlock(
        platform::bindWeak(this, [](ZRJHTool& self) { self.openMenuFromPopup(2); }));
    popup->setCloseBlock(platform::bindWeak(this, [](ZRJHTool& self) { self.closedPopup(); }));
    popup->show();
    return;
  }
  if (queued.holds(kBookedGamePopEntry)) {
    removeEveryPopEntry(kBookedGamePopEntry);
    showBookedGame();
    return;
  }
  if (queued.firstQuestion) {
    if (questionCheckPending_) return;
    questionCheckPending_ = true;
    const std::string entry = *queued.firstQuestion;
    questionIndexWith(
        roleinfo_, entry.substr(3), mDict_,
        platform::bindWeak(this,
                           [](ZRJHTool& self, const std::optional<ZRJHQuestionGiftModel>& record) {
                             self.showQuestion(record);
                           }),
        platform::bindWeak(this, [entry](ZRJHTool& self) {
          self.questionCheckPending_ = false;
          self.dropCheckedEntry(entry);
        }));
    return;
  }
  if (queued.holds(kCustomerServiceGiftPopEntry)) showCustomerServiceGift();
}

void ZRJHTool::dropCheckedEntry(const std::string& entry) {
  removeEveryPopEntry(entry);
  popLogicLater();
}

void ZRJHTool::closedPopup() {
  isopen_ = "0";
  popLogicLater();
}

void ZRJHTool::openMenuFromPopup(std::int64_t menuId) {
  removePropsView();
  auto service = operationsService("getShowMenuDatasWithType");
  if (!service) return;
  service->getShowMenuDatasWithType(windowTypeForMenu(menuId), menuId,
                                    platform::bindWeak(this, [](ZRJHTool& self, bool opened) {
                                      if (!opened) self.closedPopup();
                                    }));
}

void ZRJHTool::showLimitBuy(const ZRJHTimeLevelModel& model) {
  levelCheckPending_ = false;
  if (islogout_ != "0") return;
  isopen_ = "1";
  auto popup = makeLimitBuyPopView();
  popup->binData(model.items);
  popup->setCloseBlock(platform::bindWeak(this, [](ZRJHTool& self) { self.closedPopup(); }));
  popup->setPopBlock(platform::bindWeak(this, [](ZRJHTool& self) { self.openMenuFromPopup(7); }));
  popup->show();
}

void ZRJHTool::showQuestion(const std::optional<ZRJHQuestionGiftModel>& record) {
  questionCheckPending_ = false;
  if (islogout_ != "0") return;
  isopen_ = "1";
  auto popup = makeQuestionPopView();
  if (record)
    popup->binData(*record);
  else
    popup->binData3();
  popup->setCloseBlock(platform::bindWeak(this, [](ZRJHTool& self) { self.closedPopup(); }));
  popup->setPopBlock(platform::bindWeak(this, [](ZRJHTool& self) { self.openMenuFromPopup(21); }));
  popup->show();
}

void ZRJHTool::showBookedGame() {
  isopen_ = "1";
  auto popup = makeAppointmentGamePopup();
  popup->binData(messageModel);
  popup->setUserInfo(roleinfo_);
  popup->setCloseBlock(platform::bindWeak(this, [](ZRJHTool& self) { self.closedPopup(); }));
  popup->show();
  if (auto service = operationsService("sendWebSocketDataWithCommandId"))
    service->sendWebSocketDataWithCommandId(
        "10004", messageModel ? std::optional<std::string>(messageModel->messageId) : std::nullopt);
}

void ZRJHTool::showCustomerServiceGift() {
  isopen_ = "1";
  auto popup = makeKefuCenterPopView();
  popup->binData(*giftItems);
  popup->setCloseBlock(platform::bindWeak(this, [](ZRJHTool& self) { self.closedPopup(); }));
  popup->setPopBlock(platform::bindWeak(this, [](ZRJHTool& self) { self.openMenuFromPopup(22); }));
  popup->show();
  if (auto service = operationsService("sendWebSocketDataWithCommandId"))
    service->sendWebSocketDataWithCommandId("10007", std::nullopt);
}

void ZRJHTool::showLuckyGiftView() {
  auto& countdown = ZRJHCountdown::shareInstance();
  const auto keys = countdown.timerDictionary();
  if (toolHolds(keys, kLuckTimeKey)) countdown.cancelTimer(kLuckTimeKey);
  isopen_ = "1";
  for (const auto& earlier : luckyGiftPopups_)
    if (auto popup = earlier.lock()) popup->dissmiss();
  luckyGiftPopups_.clear();
  auto popup = makeLuckyGiftPopup();
  popup->setCloseBlock(platform::bindWeak(this, [](ZRJHTool& self) {
    self.luckyGiftBtnClick();
    self.isopen_ = "0";
  }));
  luckyGiftPopups_.push_back(popup);
  popup->show();
}

void ZRJHTool::removePropsView() {
  auto window = hostWindow();
  if (!window) return;
  const bool landscape = platform::popup::isLandscape();
  std::vector<ActivityWindowClass> classes;
  for (const auto windowClass : kAllActivityWindowClasses)
    if (isLandscapeWindowClass(windowClass) == landscape) classes.push_back(windowClass);
  for (const auto& activityWindow : openActivityWindows(*window, classes))
    activityWindow->dissmiss();
}

namespace {

void queuePopEntryOnce(const std::string& entry) {
  updatePopQueue([&entry](std::vector<std::string>& queue) {
    if (std::find(queue.begin(), queue.end(), entry) == queue.end()) queue.push_back(entry);
  });
}

}  // namespace

void ZRJHTool::queueBookedGame(std::shared_ptr<ZRJHSuperMessageModel> message) {
  messageModel = std::move(message);
  queuePopEntryOnce(kBookedGamePopEntry);
  popLogicLater();
}

void ZRJHTool::queueCustomerServiceGift(Json items) {
  queuePopEntryOnce(kCustomerServiceGiftPopEntry);
  giftItems = std::move(items);
  popLogicLater();
}

void ZRJHTool::popLogicLater() {
  const auto due = platform::now() + 1s;
  if (popLogicDue_) {
    // One run pending at a time: a later request runs the queue once more
    // after that one, at its own time.
    if (due > *popLogicDue_ && (!popLogicAgain_ || due > *popLogicAgain_)) popLogicAgain_ = due;
    return;
  }
  schedulePopLogic(due);
}

void ZRJHTool::schedulePopLogic(platform::TimePoint due) {
  popLogicDue_ = due;
  const auto wait = std::max(platform::Duration::zero(), due - platform::now());
  platform::mainQueue()->after(wait, platform::bindWeak(this, [](ZRJHTool& self) {
                                 self.popLogicDue_.reset();
                                 if (auto again = std::exchange(self.popLogicAgain_, std::nullopt))
                                   self.schedulePopLogic(*again);
                                 self.popLogic();
                               }));
}

void ZRJHTool::isOpenView(const std::optional<std::string>& isopen) {
  isopen_ = isopen;
}

void ZRJHTool::isLogoutAction(const std::optional<std::string>& islogout) {
  islogout_ = islogout;
}

void ZRJHTool::observeQueueNotices() {
  auto& center = platform::NotificationCenter::defaultCenter();
  if (!openObserver_.active())
    openObserver_ = platform::observeNotice<PropsOpenStateNotice>(
        center, platform::bindWeak(this, [](ZRJHTool& self, const PropsOpenStateNotice& notice) {
          self.isOpenView(notice.isOpen ? "1" : "0");
        }));
  if (!logoutObserver_.active())
    logoutObserver_ = platform::observeNotice<PropsLogoutNotice>(
        center, platform::bindWeak(this, [](ZRJHTool& self, const PropsLogoutNotice& notice) {
          self.isLogoutAction(notice.isLogout ? "1" : "0");
        }));
}

// ---- the boot index

namespace {

// menuCatalogue in `mainBundle`: reads no state of the application
// context, so any thread may (the boot reply's reader does).
ZRJHMenuInfo toolMenuCatalogueIn(const platform::Bundle& mainBundle) {
  auto bundle = mainBundle.subBundle(std::string(kToolResourceBundle));
  if (!bundle) {
    platform::log::error("menu catalogue: no {} in the main bundle", kToolResourceBundle);
    return {};
  }
  auto plist = bundle->propertyListResource(std::string(kToolCatalogueName));
  if (!plist.has_value()) {
    platform::log::error("menu catalogue: {}", plist.error().message);
    return {};
  }
  return platform::recordFrom<ZRJHMenuInfo>(*plist);
}

}  // namespace

ZRJHMenuInfo ZRJHTool::menuCatalogue() {
  return toolMenuCatalogueIn(platform::Bundle::mainBundle());
}

ZRJHTool::MenuLists ZRJHTool::menuListsOf(const ZRJHBootIndex& bootIndex,
                                          const ZRJHMenuInfo& catalogue,
                                          std::vector<ZRJHMenuItem>& extra) {
  std::vector<ZRJHMenuItem> gifts, hall, discount;
  const auto& menus = bootIndex.menu_list;
  if (!menus.empty()) {
    const bool holdsCabinet = std::any_of(menus.begin(), menus.end(),
                                          [](const ZRJHMenu_list& m) { return m.menu_id == "11"; });
    for (const auto& menu : menus) {
      for (const auto& item : catalogue.discountInfo)
        if (item.menu_id == menu.menu_id) discount.push_back(item);
      for (const auto& item : catalogue.menuGiftInfo)
        if (item.menu_id == menu.menu_id) gifts.push_back(item);
      for (const auto& item : catalogue.menuHallInfo) {
        if (item.menu_id != menu.menu_id) continue;
        if (menu.menu_id == "15") {
          // The bug turntable comes first, or right after the resource
          // cabinet; when the cabinet is listed later, at the end so far.
          const size_t wanted = holdsCabinet ? 1 : 0;
          hall.insert(hall.begin() + static_cast<std::ptrdiff_t>(std::min(wanted, hall.size())),
                      item);
        } else {
          hall.push_back(item);
        }
      }
    }
    const bool coinShopListed = std::any_of(
        gifts.begin(), gifts.end(), [](const ZRJHMenuItem& item) { return item.menu_id == "9"; });
    // Each sub-entry of the catalogue once, in the order it first comes:
    // its readers ask whether an entry is there, and a server may repeat
    // an id any number of times (the list is stored whole).
    const auto& entries = catalogue.extraSubmenuInfo;
    std::vector<char> taken(entries.size(), 0);
    std::size_t repeats = 0;
    const auto takeEntry = [&](std::size_t index) {
      if (taken[index]) {
        ++repeats;
        return;
      }
      taken[index] = 1;
      extra.push_back(entries[index]);
    };
    if (coinShopListed && !entries.empty()) takeEntry(0);
    for (const auto& menu : menus) {
      for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].ID == menu.menu_id) takeEntry(i);
      if (menu.menu_id == "21" && !coinShopListed)
        for (const auto& item : catalogue.menuGiftInfo)
          if (item.menu_id == "9") gifts.push_back(item);
    }
    if (repeats > 0)
      platform::log::info("boot index: {} repeated extra sub-entries left out", repeats);
  }
  return {{"1", std::move(gifts)}, {"2", std::move(hall)}, {"3", std::move(discount)}};
}

bool ZRJHTool::levelListHolds(const std::vector<std::string>& levelList,
                              const std::string& roleLevel) {
  const auto level = platform::integerValue(roleLevel);
  for (const std::string& text : levelList) {
    const auto comma = text.find(',');
    if (comma == std::string::npos || text.find(',', comma + 1) != std::string::npos) continue;
    const auto lowest = platform::integerValue(std::string_view(text).substr(0, comma));
    const auto highest = platform::integerValue(std::string_view(text).substr(comma + 1));
    if (level >= lowest && level <= highest) return true;
  }
  return false;
}

namespace {

// An instruction of an online report that may queue something (is_status
// 1, its menu open), its menus looked up: matched off the main queue.
struct ResolvedPop {
  std::size_t slot = 0;  // of its menu; nothing joins once that is queued
  // What joins the queue, and how often; nothing: a theme too long.
  std::optional<std::string> entry;
  std::size_t copies = 1;
  // The slot that counts as queued once it joined.
  std::optional<std::size_t> marks;
};

// appendPopInstructions's matching: the menu of each instruction in
// `openMenus`. Only the first instruction of a menu other than "21" can
// queue it (that menu counts as queued from then on), so later ones are
// left out.
std::vector<ResolvedPop> resolvePopInstructions(const std::vector<ZRJHPopItem>& instructions,
                                                const OpenMenuIndex& openMenus) {
  std::vector<ResolvedPop> resolved;
  std::vector<char> seen(openMenus.size(), 0);
  for (const auto& pop : instructions) {
    if (pop.is_status != 1) continue;
    const auto* menu = openMenus.find(pop.menu_id);
    if (!menu) continue;
    if (pop.menu_id != "21") {
      if (seen[menu->slot]) continue;
      seen[menu->slot] = 1;
      resolved.push_back({menu->slot, pop.menu_id, 1, menu->slot});
      continue;
    }
    if (pop.theme_id.size() > ZRJHTool::kMaxPopThemeBytes) {
      resolved.push_back({menu->slot, std::nullopt, 0, std::nullopt});
      continue;
    }
    // "21-..." never reads "21": every listing appends it.
    std::string entry = "21-" + pop.theme_id;
    const auto* listed = openMenus.find(entry);
    resolved.push_back({menu->slot, std::move(entry), menu->listings,
                        listed ? std::optional<std::size_t>(listed->slot) : std::nullopt});
  }
  return resolved;
}

}  // namespace

struct ZRJHTool::BootReply {
  ZRJHBootIndex bootIndex;
  // The menu ids in order and their index (both empty / nothing when it
  // lists no menus).
  std::vector<std::string> menuIds;
  std::shared_ptr<const OpenMenuIndex> openMenus;
  // The window lists matched with the catalogue, and the extra sub-entries
  // of menu 9 as "kextraMenuArray" stores them.
  MenuLists lists;
  Json storedExtraMenus = Json::array();
  bool levelLimitedOpen = false;  // menu "7" listed
  // An online report's instructions, and what they ask matched with
  // `resolvedIn` (the open menus they meet unless another reply came first).
  std::shared_ptr<const std::vector<ZRJHPopItem>> instructions;
  std::shared_ptr<const OpenMenuIndex> resolvedIn;
  std::vector<ResolvedPop> resolvedPops;

  // Any thread: the lists of 100,000 menus are built here, not on the main
  // queue. `mainBundle`, `openBefore`: the main bundle and the open menus
  // when the request went out. The reply ends off the main queue too, with
  // the lists it replaced.
  static std::shared_ptr<BootReply> read(
      const Json& data, const platform::Bundle& mainBundle,
      std::shared_ptr<const std::vector<ZRJHPopItem>> instructions,
      std::shared_ptr<const OpenMenuIndex> openBefore) {
    auto reply = std::shared_ptr<BootReply>(new BootReply, [](const BootReply* ended) {
      platform::globalQueue(platform::QueuePriority::Background)->async([ended] { delete ended; });
    });
    reply->bootIndex = platform::recordFrom<ZRJHBootIndex>(data);
    const auto& menus = reply->bootIndex.menu_list;
    std::vector<ZRJHMenuItem> extra;
    reply->lists = menuListsOf(reply->bootIndex, toolMenuCatalogueIn(mainBundle), extra);
    for (const auto& item : extra) {
      Json entry = Json::object();
      platform::writeRecord(item, entry);
      reply->storedExtraMenus.push_back(std::move(entry));
    }
    if (!menus.empty()) {
      reply->menuIds.reserve(menus.size());
      for (const auto& menu : menus) reply->menuIds.push_back(menu.menu_id);
      reply->levelLimitedOpen = toolHolds(reply->menuIds, "7");
      reply->openMenus = std::make_shared<const OpenMenuIndex>(reply->menuIds);
    }
    if (instructions) {
      reply->resolvedIn = reply->openMenus ? reply->openMenus : std::move(openBefore);
      if (reply->resolvedIn)
        reply->resolvedPops = resolvePopInstructions(*instructions, *reply->resolvedIn);
      reply->instructions = std::move(instructions);
    }
    return reply;
  }
};

void ZRJHTool::bootIndexWithRoleInfo(std::shared_ptr<const ZRJSuperRoleModel> role,
                                     bool isStartTimer, bool isReport, BootSuccess success,
                                     BootFailure failure, std::function<void()> refused) {
  loadBootIndex(std::move(role), isStartTimer, isReport, std::move(success), std::move(failure),
                std::move(refused), nullptr);
}

void ZRJHTool::loadBootIndex(std::shared_ptr<const ZRJSuperRoleModel> role, bool isStartTimer,
                             bool isReport, BootSuccess success, BootFailure failure,
                             std::function<void()> refused,
                             std::shared_ptr<const std::vector<ZRJHPopItem>> instructions) {
  if (!role) {
    platform::log::error("boot index: no role");
    if (failure) failure();
    return;
  }
  roleinfo_ = role;
  Json params = Json::object();
  params["super_user_id"] = role->super_user_id;
  params["game_id"] = ZRJHDataFormat::ZRJHGetGameID();
  params["role_id"] = role->superrole_id;
  params["server_id"] = role->service_id;
  params["player_id"] = role->role_id;
  // A reply that lists no menus leaves the open menus as they are.
  auto openBefore = instructions ? kmemuIndex_ : nullptr;
  auto mainBundle = platform::Bundle::mainBundle();
  // The reply is read into its record, lists and index on the session
  // queue; the main queue takes them over (and nothing once the tool is
  // gone).
  auto handle =
      platform::bindWeak(this, [role, isStartTimer, isReport, success = std::move(success)](
                                   ZRJHTool& self, const std::shared_ptr<BootReply>& reply) {
        self.handleBootReply(*reply, role, isStartTimer, isReport, success);
      });
  ZRJHNetworkManager::getReadingWithURL(
      operationsServerUrl("/report/boot"), params,
      [handle = std::move(handle), refused = std::move(refused), mainBundle = std::move(mainBundle),
       instructions = std::move(instructions),
       openBefore = std::move(openBefore)](const Json& reply) -> SdkHttpClient::MainStep {
        if (!isActivitySuccess(reply))
          return [refused] {
            if (refused) refused();
          };
        // The reply's "data" read where it is: a copy of a long menu list
        // would double what the reply costs.
        const Json noData = Json::object();
        const Json* data = &noData;
        if (reply.is_object()) {
          const auto found = reply.find("data");
          if (found != reply.end() && found->is_object()) data = &*found;
        }
        auto read = BootReply::read(*data, mainBundle, instructions, openBefore);
        return [handle, read] { handle(read); };
      },
      [failure = std::move(failure)](const std::optional<std::string>&) {
        if (failure) failure();
      });
}

void ZRJHTool::handleBootReply(BootReply& reply, std::shared_ptr<const ZRJSuperRoleModel> role,
                               bool isStartTimer, bool isReport, const BootSuccess& success) {
  const ZRJHBootIndex& bootIndex = reply.bootIndex;
  if (!bootIndex.menu_list.empty()) {
    // The lists this reply replaces go with it.
    std::swap(kmemuArray_, reply.menuIds);
    std::swap(kmemuIndex_, reply.openMenus);
  }
  for (auto& [type, list] : reply.lists)
    if (!list.empty()) std::swap(mDict_[type], list);

  if (isReport) {
    // The timers start once per login: a start sets "islogout" to "0" until
    // the next logout, so a reply that overtook another starts nothing more.
    if (!isStartTimer && islogout_ != "0") {
      startAllTimerWithModel(bootIndex, role, mDict_);
      isopen_ = "0";
      islogout_ = "0";
      observeQueueNotices();
    }
    if (!bootIndex.level_list.empty() && reply.levelLimitedOpen &&
        levelListHolds(bootIndex.level_list, role->role_level)) {
      updatePopQueue([](std::vector<std::string>& queue) {
        if (!appendPopEntry(queue, "7"))
          platform::log::warn("level check: \"7\" not queued again ({} entries queued)",
                              queue.size());
      });
      popLogic();
    }
  }

  // Readers see it at once; the file is written off the main queue (and
  // at the latest when the defaults end, at exit).
  auto& defaults = platform::UserDefaults::standardUserDefaults();
  defaults.stageObject(reply.storedExtraMenus, kExtraMenuArrayKey);
  defaults.synchronizeInBackground();

  if (success) success(mDict_);
  if (reply.instructions) handleOnlineInstructions(reply);
}

// ---- timers and the online report

void ZRJHTool::startAllTimerWithModel(const ZRJHBootIndex& bootIndex,
                                      std::shared_ptr<const ZRJSuperRoleModel> role,
                                      const MenuLists& lists) {
  bool luckListed = false, shopListed = false;
  std::int64_t luckSeconds = 0, shopSeconds = 0;
  for (const auto& menu : bootIndex.menu_list) {
    if (menu.menu_id == "1") {
      luckListed = true;
      luckSeconds = menu.first_times;
    } else if (menu.menu_id == "2") {
      shopListed = true;
      shopSeconds = menu.first_times;
    }
  }
  auto& countdown = ZRJHCountdown::shareInstance();
  auto queueing = [this](const char* entry) {
    return platform::bindWeak(this, [entry](ZRJHTool& self, const std::string&) {
      updatePopQueue([entry](std::vector<std::string>& queue) { queue.push_back(entry); });
      self.popLogic();
    });
  };
  if (luckListed && luckSeconds > 0)
    countdown.time(static_cast<double>(luckSeconds), {}, queueing("1"), kLuckTimeKey);

  repeatOnlineTimeWithTime(kOnlineReportSeconds, role, bootIndex, lists);

  const auto discount = lists.find("3");
  const bool discountOpen = discount != lists.end() && !discount->second.empty();
  const auto shownToday =
      platform::UserDefaults::standardUserDefaults().stringForKey(kShowShopTimeKey);
  const bool seenToday = role && shownToday && *shownToday == toolShopDayStamp(role->super_user_id);
  if (shopListed && shopSeconds > 0 && discountOpen && !seenToday)
    countdown.time(static_cast<double>(shopSeconds), {}, queueing("2"), kShopTimeKey);
}

void ZRJHTool::repeatOnlineTimeWithTime(double seconds,
                                        std::shared_ptr<const ZRJSuperRoleModel> role,
                                        const ZRJHBootIndex& /*bootIndex*/,
                                        const MenuLists& /*lists*/) {
  // The report reads neither the boot index nor its lists (it reloads the
  // boot index): the loop keeps only the role, not a copy of either.
  ZRJHCountdown::shareInstance().time(
      seconds, {},
      platform::bindWeak(this,
                         [seconds, role](ZRJHTool& self, const std::string&) {
                           self.bootOnlineWith(role, {}, {});
                           self.repeatOnlineTimeWithTime(seconds, role, {}, {});
                         }),
      kOnlineTimeReportKey);
}

void ZRJHTool::bootOnlineWith(std::shared_ptr<const ZRJSuperRoleModel> role,
                              const ZRJHBootIndex& /*bootIndex*/, const MenuLists& /*lists*/) {
  if (!role) return;
  Json fields = Json::object();
  fields["super_user_id"] = role->super_user_id;
  fields["game_id"] = ZRJHDataFormat::ZRJHGetGameID();
  fields["role_id"] = role->superrole_id;
  fields["server_id"] = role->service_id;
  fields["player_level"] = role->role_level;
  auto query = toolSignedQuery(
      std::move(fields), {"game_id", "role_id", "server_id", "super_user_id"}, "/report/online");
  if (!query) return;
  // The instructions are read on the session queue; the main queue takes
  // them once the boot index is reloaded.
  auto reload = platform::bindWeak(
      this,
      [](ZRJHTool& self, const std::shared_ptr<const std::vector<ZRJHPopItem>>& instructions) {
        self.loadBootIndex(
            self.roleinfo_, false, false, {}, [] {}, {}, instructions);
      });
  ZRJHNetworkManager::getReadingWithURL(
      operationsServerUrl("/report/online"), *query,
      [reload = std::move(reload)](const Json& reply) -> SdkHttpClient::MainStep {
        if (!isActivitySuccess(reply)) return {};
        const auto data = reply.find("data");
        auto instructions = std::make_shared<const std::vector<ZRJHPopItem>>(
            data == reply.end() ? std::vector<ZRJHPopItem>{} : popInstructionsOf(*data));
        return [reload, instructions] { reload(instructions); };
      },
      [](const std::optional<std::string>&) {});
}

std::vector<ZRJHPopItem> ZRJHTool::popInstructionsOf(const Json& data) {
  std::vector<ZRJHPopItem> instructions;
  if (!data.is_array()) return instructions;
  instructions.reserve(data.size());
  for (const auto& instruction : data)
    if (instruction.is_object())
      instructions.push_back(platform::recordFrom<ZRJHPopItem>(instruction));
  return instructions;
}

namespace {

// What the matched instructions add to a queue that `room` counts, in
// which the open menus marked in `queued` stand as plain ids
// (appendPopInstructions says what); marks what they add. No look-up: fit
// for the main queue.
std::vector<std::string> popInstructionAdditions(const std::vector<ResolvedPop>& resolved,
                                                 std::vector<char>& queued, PopQueueRoom& room) {
  std::vector<std::string> added;
  std::size_t dropped = 0;
  const auto add = [&](const std::string& entry, std::size_t copies) {
    for (std::size_t taken = 0; taken < copies; ++taken) {
      if (!room.admit(entry)) {
        dropped += copies - taken;
        return;
      }
      added.push_back(entry);
    }
  };
  for (const auto& pop : resolved) {
    if (queued[pop.slot]) continue;
    if (!pop.entry) {
      ++dropped;
      continue;
    }
    add(*pop.entry, pop.copies);
    // Queued now: a second listing of the menu finds it there.
    if (pop.marks) queued[*pop.marks] = 1;
  }
  if (dropped > 0)
    platform::log::warn(
        "online report: {} pop-up queue entries not queued (an entry stands at most {} times, "
        "repeats and new themes join while fewer than {} are queued, a theme has at most {} "
        "bytes)",
        dropped, kMaxPopEntryCopies, ZRJHTool::kMaxPopQueueEntries, ZRJHTool::kMaxPopThemeBytes);
  return added;
}

}  // namespace

void ZRJHTool::handleOnlineInstructions(const BootReply& reply) {
  // The queue as it is now: entries that pop-ups removed while the boot
  // index was reloading stay removed. Read in place; written only when
  // something joins it.
  if (kmemuIndex_ && !reply.instructions->empty() && !kmemuIndex_->empty()) {
    const auto& openMenus = *kmemuIndex_;
    // Matched as the reply was read, unless the open menus changed since
    // (another reply came first).
    std::vector<ResolvedPop> matchedHere;
    if (reply.resolvedIn != kmemuIndex_)
      matchedHere = resolvePopInstructions(*reply.instructions, openMenus);
    const auto& resolved = reply.resolvedIn == kmemuIndex_ ? reply.resolvedPops : matchedHere;
    std::vector<char> queued(openMenus.size(), 0);
    PopQueueRoom room;
    platform::UserDefaults::standardUserDefaults().readObject(
        kPopViewMenuKey, [&](const Json& stored) {
          if (!stored.is_array()) return;
          for (const auto& entry : stored) {
            if (!entry.is_string()) continue;
            room.count(entry.get_ref<const std::string&>());
            if (const auto* menu = openMenus.find(entry.get_ref<const std::string&>()))
              queued[menu->slot] = 1;
          }
        });
    const auto added = popInstructionAdditions(resolved, queued, room);
    if (!added.empty())
      updatePopQueue([&added](std::vector<std::string>& queue) {
        queue.insert(queue.end(), added.begin(), added.end());
      });
  }
  popLogicLater();
}

void ZRJHTool::setKmemuArray(std::vector<std::string> ids) {
  kmemuIndex_ = std::make_shared<const OpenMenuIndex>(ids);
  kmemuArray_ = std::move(ids);
}

void ZRJHTool::appendPopInstructions(const std::vector<ZRJHPopItem>& instructions,
                                     const std::vector<std::string>& menuIds,
                                     std::vector<std::string>& queue) {
  appendPopInstructions(instructions, OpenMenuIndex(menuIds), queue);
}

void ZRJHTool::appendPopInstructions(const std::vector<ZRJHPopItem>& instructions,
                                     const OpenMenuIndex& openMenus,
                                     std::vector<std::string>& queue) {
  if (instructions.empty() || openMenus.empty()) return;
  // Whether the queue holds each open menu as a plain id (only open menus
  // can append, so only they need the answer).
  std::vector<char> queued(openMenus.size(), 0);
  for (const auto& entry : queue)
    if (const auto* menu = openMenus.find(entry)) queued[menu->slot] = 1;
  PopQueueRoom room(queue);
  const auto added =
      popInstructionAdditions(resolvePopInstructions(instructions, openMenus), queued, room);
  queue.insert(queue.end(), added.begin(), added.end());
}

// ---- claims and checks

void ZRJHTool::luckyGiftBtnClick() {
  if (!roleinfo_) return;
  // The reply runs on the session queue: it only posts the bound task to
  // the main queue, where the tool is looked up.
  auto popLater = platform::bindWeak(this, [](ZRJHTool& self) { self.popLogicLater(); });
  postActivityForm(
      "/boot/luck", activityForm(*roleinfo_, "1", "1", "1"),
      [popLater](const Json& reply) {
        if (isActivitySuccess(reply)) showActivityHudText("领取成功");
        platform::mainQueue()->async(popLater);
      },
      [](const std::optional<std::string>&) {});
}

void ZRJHTool::bootLevelWith(std::shared_ptr<const ZRJSuperRoleModel> role,
                             const MenuLists& /*lists*/, LevelShown shown,
                             std::function<void()> failed) {
  auto fail = [failed] {
    if (failed) failed();
  };
  if (!role) return fail();
  Json fields = Json::object();
  fields["game_id"] = ZRJHDataFormat::ZRJHGetGameID();
  fields["role_id"] = role->superrole_id;
  fields["server_id"] = role->service_id;
  fields["platform_id"] = role->platform_id;
  fields["level"] = role->role_level;
  auto query =
      toolSignedQuery(std::move(fields),
                      {"game_id", "role_id", "server_id", "platform_id", "level"}, "/boot/level");
  if (!query) return fail();
  ZRJHNetworkManager::getWithURL(
      operationsServerUrl("/boot/level"), *query,
      [shown = std::move(shown), fail](const Json& reply) {
        if (!isActivitySuccess(reply)) return fail();
        const auto model = platform::recordFrom<ZRJHTimeLevelModel>(activityDataDictionary(reply));
        if (model.items.empty()) return fail();
        if (shown) shown(model);
      },
      [fail](const std::optional<std::string>&) { fail(); });
}

void ZRJHTool::questionIndexWith(std::shared_ptr<const ZRJSuperRoleModel> role,
                                 const std::string& themeId, const MenuLists& /*lists*/,
                                 QuestionShown shown, std::function<void()> failed) {
  auto fail = [failed] {
    if (failed) failed();
  };
  if (themeId == "3") {
    if (shown) shown(std::nullopt);
    return;
  }
  if ((themeId != "1" && themeId != "2") || !role) return fail();
  Json params = Json::object();
  params["super_user_id"] = role->super_user_id;
  params["game_id"] = ZRJHDataFormat::ZRJHGetGameID();
  params["role_id"] = role->superrole_id;
  params["player_id"] = role->role_id;
  params["server_id"] = role->service_id;
  params["theme_id"] = themeId;
  ZRJHNetworkManager::getWithURL(
      operationsServerUrl("/question/index"), params,
      [shown = std::move(shown), fail](const Json& reply) {
        if (!isActivitySuccess(reply)) return fail();
        const Json* data = reply.is_object() && reply.contains("data") ? &reply["data"] : nullptr;
        if (!data || !data->is_object()) return fail();
        if (shown) shown(platform::recordFrom<ZRJHQuestionGiftModel>(*data));
      },
      [fail](const std::optional<std::string>&) { fail(); });
}

void ZRJHTool::zrjh_crashIndexWithDic(const Json& form) {
  ZRJHNetworkManager::PostWithURL(
      operationsServerUrl("/crash/index"), form, [](const Json& /*reply*/) {},
      [](const std::optional<std::string>&) {});
}

}  // namespace gamesdk
