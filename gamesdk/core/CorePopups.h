#ifndef GAMESDK_CORE_COREPOPUPS_H_
#define GAMESDK_CORE_COREPOPUPS_H_
// The pop-ups and views the aggregation core asks for, behind small
// interfaces: the consent pop-up, the launch notice and the notice pop-up,
// the age badge, the H5 cashier and the menu-image update. The core decides
// when and with what; the views (installed at startup) decide how it looks.
//
// Startup installs the views (installCorePopupViews, installCashierAndMenuImages);
// a request to a member left empty is a fault of startup (UnfilledSeam.h).
// Tests install a RecordingCorePopups (gamesdk/core/testing/). Calls are made
// on the main queue, and every callback handed over must be called there.
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/Geometry.h"

namespace gamesdk {

// The consent text and what each of the pop-up's four controls does.
struct ConsentPrompt {
  std::string content;
  std::function<void()> agree;
  std::function<void()> disagree;
  std::function<void()> openPrivacyPolicy;  // the "《用户隐私政策》" link
  std::function<void()> openUserAgreement;  // the "《用户服务协议》" link
};

// The notice of an "/init" reply ("data"."notice_data"), each value taken as
// its text (empty when absent or null). Type "1" text, "2" web page, "3" text
// with a link (notice_url then holds a JSON text).
struct LaunchNotice {
  std::string notice_title;
  std::string notice_type;
  std::string notice_content;
  std::string notice_url;
};

// The notice of an "/notice/index" reply ("data"), texts as above.
struct AgeNotice {
  std::string title;
  std::string content;
};

// Where the age badge starts and which picture it wears.
struct AgeBadgeSpec {
  platform::Rect frame;   // in the host window's points
  std::string imageName;  // "ZRDAXSDK.bundle/age8", ".../age12" or ".../age16"
};

// What the cashier shows and pays.
struct CashierOrder {
  std::string good_name;
  std::string money;
  std::string order_id;  // the SDK server's order id
};

class ConsentPresenter {
 public:
  virtual ~ConsentPresenter() = default;
  // Shows the consent pop-up; it stays until agree or disagree is chosen.
  virtual void showConsent(ConsentPrompt prompt) = 0;
};

class NoticePresenter {
 public:
  virtual ~NoticePresenter() = default;
  // The launch notice; `closed` runs once the player closed it.
  virtual void showLaunchNotice(const LaunchNotice& notice, std::function<void()> closed) = 0;
  // The notice pop-up behind the age badge.
  virtual void showNotice(const AgeNotice& notice) = 0;
};

class AgeBadgePresenter {
 public:
  virtual ~AgeBadgePresenter() = default;
  // Puts a badge over the game (on the host window's root view, in front);
  // `tapped` runs on each tap while it is enabled.
  virtual void showAgeBadge(const AgeBadgeSpec& badge, std::function<void()> tapped) = 0;
  virtual void setAgeBadgeEnabled(bool enabled) = 0;
  // Takes the badge away (nothing when none is shown).
  virtual void removeAgeBadge() = 0;
};

class CashierPresenter {
 public:
  virtual ~CashierPresenter() = default;
  // The core's own H5 cashier for one order; `result` receives "1" when it
  // was paid and anything else when it was not.
  virtual void payOrder(const CashierOrder& order,
                        std::function<void(const std::string& result)> result) = 0;
};

class MenuImageUpdater {
 public:
  virtual ~MenuImageUpdater() = default;
  // Fetches the server's list of replaced pictures and downloads the new ones.
  virtual void updateSourceImages(const std::string& type) = 0;
};

// The presenters in force. A member left null reports each request as a
// fault of startup and drops it.
struct CorePopups {
  std::shared_ptr<ConsentPresenter> consent;
  std::shared_ptr<NoticePresenter> notices;
  std::shared_ptr<AgeBadgePresenter> ageBadge;
  std::shared_ptr<CashierPresenter> cashier;
  std::shared_ptr<MenuImageUpdater> menuImages;
};

// Every member set. Kept in the application context. Thread-safe.
CorePopups corePopups();
// Installs `popups`; null members empty their seam (setCorePopups({}) empties
// them all).
void setCorePopups(CorePopups popups);

}  // namespace gamesdk

#endif  // GAMESDK_CORE_COREPOPUPS_H_
