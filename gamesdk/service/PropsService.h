#ifndef GAMESDK_SERVICE_PROPSSERVICE_H_
#define GAMESDK_SERVICE_PROPSSERVICE_H_
// The game-operations service behind the facade (ZRPropsSDK.h): starts the
// fault guard and resets the pop-up queue at launch, hands each role report
// to the push socket and the boot index (ZRJHTool.h), opens the activity
// window that holds a menu (ActivityWindows.h) or the no-set pop-up when its
// type has none, logs out, and sends the crash report of a caught fault.
//
//   ZRPropsSDK::installImplementation(PropsService::create());
//
// Main queue, except handleCrashException and roleModel (any thread).
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "gamesdk/common/ZRPropsSDKImplementation.h"
#include "gamesdk/service/FaultGuard.h"
#include "gamesdk/service/helpers/ZRDetectParam.h"
#include "gamesdk/service/records/BootIndexRecords.h"
#include "platform/foundation/ObserverHandle.h"
#include "platform/ui/DesignScale.h"

namespace gamesdk {

class PropsService : public ZRPropsSDKImplementation,
                     public FaultGuardHandler,
                     public std::enable_shared_from_this<PropsService> {
  struct Key {};

 public:
  // The fault categories the guard watches: unrecognised calls,
  // dictionaries, arrays and sets, the notification centre, strings.
  static constexpr std::int64_t kGuardedFaults = 398;
  // How long a shop shortcut keeps its window type from opening again.
  static constexpr double kShortcutGuardSeconds = 2.0;

  static std::shared_ptr<PropsService> create();
  explicit PropsService(Key);

  void props_initDatasWithDevicesInfo(const std::string& devicesInfo,
                                      const std::string& platformId) override;
  void props_roleUpdateWithRoleModel(std::shared_ptr<const ZRJSuperRoleModel> roleModel) override;
  void props_openPropsShop() override;
  void props_openResourceStore() override;
  void props_openSuperDiscount() override;
  void props_closeSocket() override;
  void props_logout() override;
  void postOrderNotification() override;
  void openMenuid(std::int64_t menuId) override;
  void getShowMenuDatasWithType(const std::string& type, std::int64_t menuId,
                                std::function<void(bool opened)> opened) override;
  std::shared_ptr<const ZRJSuperRoleModel> roleModel() const override;
  void sendWebSocketDataWithCommandId(const std::string& commandId,
                                      const std::optional<std::string>& messageId) override;
  void pushSocketDidOpen() override;
  void pushSocketDidReceiveMsg(std::shared_ptr<const platform::Json> userInfo) override;
  void removeTimeKey() override;
  void removeZrSubviews() override;
  void handleCrashException(const std::string& description, std::int64_t category,
                            const platform::Json& extraInfo) override;
  // A crash of an earlier run, reported like a caught fault once a role is
  // known; `sent` learns whether the server accepted it.
  void handleStoredCrash(const std::string& description, std::int64_t category) override;

  // The position in `menus` to open at: the last entry whose menu id is
  // `menuId` (for type "1" and menu 21 also menu 9); 0 when none or for 0.
  static std::int64_t startIndexFor(const std::string& type, std::int64_t menuId,
                                    const std::vector<ZRJHMenuItem>& menus);
  // The sub-index of menu 21 in the gifts window: 1 in portrait; in
  // landscape 1 only when "kextraMenuArray" holds the entry with ID "211".
  static std::int64_t questionnaireSubIndex(platform::DesignOrientation orientation);

  bool isStartTimer() const { return isStartTimer_; }
  bool isOpenGiftProps() const { return isOpenGiftProps_; }
  bool isOpenHallProps() const { return isOpenHallProps_; }
  bool isOpenDiscountProps() const { return isOpenDiscountProps_; }

 private:
  bool* guardOf(const std::string& type);
  void openShortcut(const std::string& type);
  void showMenus(const std::string& type, std::int64_t menuId,
                 const std::vector<ZRJHMenuItem>& menus);
  void showNoSetPopView();
  // The crash form of a fault; nothing while no role is known.
  std::optional<platform::Json> crashForm(const std::string& description, std::int64_t category);

  mutable std::mutex roleMutex_;
  std::shared_ptr<const ZRJSuperRoleModel> roleModel_;
  bool isStartTimer_ = false;
  bool isOpenGiftProps_ = false;
  bool isOpenHallProps_ = false;
  bool isOpenDiscountProps_ = false;
  bool observesSocket_ = false;
  bool storedCrashesReported_ = false;
  // Counts logouts, so a boot reply of an earlier login marks nothing.
  std::uint64_t loginGeneration_ = 0;
  platform::ObserverHandle socketOpenObserver_;
  platform::ObserverHandle socketMessageObserver_;
  ZRDetectParam detect_;
};

}  // namespace gamesdk

#endif  // GAMESDK_SERVICE_PROPSSERVICE_H_
