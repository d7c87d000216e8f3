/*
 * Works out the badge's starting frame and picture from two settings and drives the badge through
 * the presenter in corePopups(). show() and remove() keep shown_ in step with what the presenter
 * was asked. A tap disables the badge, then starts a timer and a request; the timer, the reply and
 * the failure each lead to enable(), which does nothing once the badge is removed.
 */
#include "gamesdk/core/CoreAgeBadge.h"

#include <chrono>
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

#include "gamesdk/common/HostWindow.h"
#include "gamesdk/common/ServerAddress.h"
#include "gamesdk/core/CoreGameList.h"
#include "gamesdk/core/CoreReplyReading.h"
#include "gamesdk/core/SZRJHNetworkManager.h"
#include "gamesdk/core/ZRJHDaxDataFormat.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/net/PercentEncoding.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/PopupLayout.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "platform/values/TextNumbers.h"
#include "platform/values/TextSplit.h"

namespace gamesdk {
namespace {

constexpr double kBadgeWidth = 35;
constexpr double kBadgeHeight = 55;
constexpr auto kReenableAfter = std::chrono::seconds(2);

}  // namespace

std::string CoreAgeBadge::imageNameForAge(const std::string& age) {
  if (age == "8") return "ZRDAXSDK.bundle/age8";
  if (age == "12") return "ZRDAXSDK.bundle/age12";
  // Also the answer for a missing setting, which reads "(null)".
  return "ZRDAXSDK.bundle/age16";
}

std::optional<AgeBadgeSpec> CoreAgeBadge::startSpec(const std::string& age,
                                                    const std::string& position) {
  const auto parts = platform::splitText(position, ',');
  // A missing "position" reads "(null)", which has no comma, so it yields no badge.
  if (parts.size() != 2) return std::nullopt;

  // The size follows the status bar's orientation; the start height is
  // given on the landscape canvas whatever the orientation.
  const double width = platform::popup::scaled(kBadgeWidth);
  const double height = platform::popup::scaled(kBadgeHeight);
  const double y =
      platform::designScale(platform::DesignOrientation::Landscape, platform::intValue(parts[1]));

  platform::EdgeInsets insets;
  // Without a host window the insets keep their default values and a frame is still computed.
  if (auto window = hostWindow()) insets = window->safeAreaInsets();
  const double screenWidth = platform::Screen::main().bounds().size.width;
  // On a screen 844 wide, with a badge 35 wide and a right inset of 47, x is 844 - 35 - 47 - 2 =
  // 760; the badge then ends at 795, 2 points before the inset begins at 797.
  const double x = parts[0] == "0" ? insets.left : screenWidth - width - insets.right - 2;

  return AgeBadgeSpec{platform::Rect{{x, y}, {width, height}}, imageNameForAge(age)};
}

void CoreAgeBadge::show(std::function<void()> tapped) {
  if (shown_) return;
  const auto spec = startSpec(CoreGameList::text("age"), CoreGameList::text("position"));
  if (!spec) return;
  // Set only once there is a spec: after an unusable "position" the badge does not count as shown,
  // and a later show() reads the settings again.
  shown_ = true;
  corePopups().ageBadge->showAgeBadge(*spec, std::move(tapped));
}

void CoreAgeBadge::remove() {
  shown_ = false;
  enableTimer_.cancel();
  corePopups().ageBadge->removeAgeBadge();
}

void CoreAgeBadge::enable() {
  if (shown_) corePopups().ageBadge->setAgeBadgeEnabled(true);
}

void CoreAgeBadge::tapped(const std::string& platformId) {
  corePopups().ageBadge->setAgeBadgeEnabled(false);
  // The bare `this` relies on the timer being a member, which goes when the object goes; the
  // request below can outlive the object and is bound weakly instead.
  enableTimer_.start(platform::mainQueue(), kReenableAfter, [this] { enable(); });

  const std::string path =
      "/notice/index?game_id=" + platform::encodeQueryValue(ZRJHDaxDataFormat::ZRJHGetGameID()) +
      "&platform_id=" + platform::encodeQueryValue(platformId);
  SZRJHNetworkManager::getWithURL(
      operationsServerUrl(path), platform::Json(),
      platform::bindWeak(this,
                         [](CoreAgeBadge& self, const platform::Json& reply) {
                           // Comes before the success check, so a refused reply gives the badge
                           // back too.
                           self.enable();
                           if (!replySucceeded(reply)) return;
                           const platform::Json* data = replyData(reply);
                           // Must be a named object that lives as long as `fields`, which may
                           // refer to it. A successful reply without data still shows a notice,
                           // with whatever presentText() gives for absent fields.
                           const platform::Json none;
                           const platform::Json& fields = data ? *data : none;
                           corePopups().notices->showNotice(AgeNotice{
                               presentText(fields, "title"), presentText(fields, "content")});
                         }),
      platform::bindWeak(
          this, [](CoreAgeBadge& self, const std::optional<std::string>&) { self.enable(); }));
}

}  // namespace gamesdk
