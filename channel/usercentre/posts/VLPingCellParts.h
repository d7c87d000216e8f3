#ifndef CHANNEL_USERCENTRE_POSTS_VLPINGCELLPARTS_H_
#define CHANNEL_USERCENTRE_POSTS_VLPINGCELLPARTS_H_
// What the three comment views (VLPingCell, VLPingTwoCell, VLPingTwoHead)
// share: how their labels, pictures and reward ribbon look, the name row
// with its badges, binding a VLPingModel and liking it on the server.
#include <functional>
#include <memory>
#include <string>

#include "channel/usercentre/posts/VLPingModel.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Forward.h"

namespace channel {

inline constexpr double kPingAvatarSize = 40;
inline constexpr double kPingRibbonSize = 64;

std::shared_ptr<platform::Label> pingLabel(
    double size, const platform::Color& color, const char* id,
    platform::FontWeight weight = platform::FontWeight::Regular);
std::shared_ptr<platform::ImageView> pingImage(const char* id);
std::shared_ptr<platform::ImageView> pingAvatar();
std::shared_ptr<platform::Button> pingLikeButton();

// The reward ribbon: picture and text turned by −45 degrees over the
// lower right corner.
void makePingRibbon(std::shared_ptr<platform::View>& goldView,
                    std::shared_ptr<platform::ImageView>& picture,
                    std::shared_ptr<platform::Label>& text);

// Name, then the VIP badge 5 after it, then the title badge `payPicLeft`
// after the name.
void layoutPingNameRow(platform::Label& name, platform::ImageView& vipPic,
                       platform::ImageView& payPic, double x, double y, double maxWidth,
                       double payPicLeft);

// The height of a comment's text in a column `width` wide.
double pingContentHeight(const std::string& text, double width);
// How much narrower a comment row's text column is than the row: the
// reward ribbon's band reaches into the row's lower right corner, so a
// rewarded comment's text stops short of it.
double pingRibbonClearance(const VLPingModel* model);

void bindPingCommon(const VLPingModel& model, platform::ImageView& icon, platform::Label& name,
                    platform::Label& time, platform::Label& content);
// Shows the badges the model has; the title badge sits 60 after the name
// beside a VIP badge, else 5; `view` lays out again.
void bindPingBadges(const VLPingModel& model, platform::ImageView& vipPic,
                    platform::ImageView& payPic, double& payPicLeft, platform::View& view);
void bindPingLike(const VLPingModel& model, platform::Label& count, platform::ImageView& icon,
                  platform::Button& button);
void bindPingReward(const VLPingModel& model, platform::View& goldView, platform::ImageView& pic,
                    platform::Label& text);

// A tap on the title badge runs `tapped`.
void addPingTitleTap(platform::ImageView& payPic, std::function<void()> tapped);
// Opens the title levels page from the screen the view shows in.
void pingGoToTitles(const std::weak_ptr<platform::ViewController>& myVC);

// Likes `model` on the server; `liked` runs on "a" 1. Nothing happens on a
// refusal or a failure.
void postPingLike(const VLPingModel& model, std::function<void()> liked);

// Likes `model` for `view`: once the server agrees (and while the view
// lives) the record takes the liked state, and so does the view if it
// still shows that record.
template <class V>
void sendPingLike(V& view, std::shared_ptr<VLPingModel> model,
                  void (*apply)(V&, const VLPingModel&)) {
  if (!model) return;
  postPingLike(*model, platform::bindWeak(platform::weakSelf(&view), [model, apply](V& self) {
    model->isgood = 1;
    model->good += 1;
    if (self.model() == model) apply(self, *model);
  }));
}

}  // namespace channel

#endif  // CHANNEL_USERCENTRE_POSTS_VLPINGCELLPARTS_H_
