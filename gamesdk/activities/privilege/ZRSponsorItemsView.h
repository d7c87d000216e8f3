#ifndef GAMESDK_ACTIVITIES_PRIVILEGE_ZRSPONSORITEMSVIEW_H_
#define GAMESDK_ACTIVITIES_PRIVILEGE_ZRSPONSORITEMSVIEW_H_
// One sponsor VIP entry: the landscape column (ZRSponsorItemsView) and the
// portrait table row (ZRPorSponsorItemsCell). Both carry the same parts
// (SponsorEntryParts): name, picture, rule, the "立即领取" and "每日领取"
// reward lists, the state buttons and the free-activation countdown, and the
// three blocks the owning cell sets. Main queue only.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "gamesdk/service/records/OfferRecords.h"
#include "gamesdk/windows/content/SubviewEvent.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/Forward.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/View.h"

namespace gamesdk {

// Claim or buy with the entry.
using SponsorEntryBlock = std::function<void(const RPList& entry)>;

class SponsorEntryParts : public std::enable_shared_from_this<SponsorEntryParts> {
 public:
  explicit SponsorEntryParts(platform::DesignOrientation orientation) : orientation_(orientation) {}

  // Builds the parts into `host`, the background at `bgFrame` (points).
  void build(platform::View& host, const platform::Rect& bgFrame);
  // Binds the entry: texts, the countdown of its key, the reward lists, the
  // state buttons.
  void bind(const RPList& entry);
  // The action of stateBtn: claim when open or bought, else buy.
  void stateBtnClick();

  const std::optional<RPList>& model() const { return model_; }
  SponsorEntryBlock eventpropsBlock;
  SponsorEntryBlock eventbuypropsBlock;
  SubviewEventBlock eventHandlerBlock;

  std::shared_ptr<platform::ImageView> descBg, propsImg, propsNameBg, propsImgBg;
  std::shared_ptr<platform::Label> propsName, ruleContent, getnowTitle, getnowDesc, getdayTitle,
      getdayDesc, countLabel;
  std::shared_ptr<platform::ScrollView> scrollView;
  std::shared_ptr<platform::Button> stateBtn, disableBtn;

 private:
  double scaled(double designUnits) const;
  bool onPortraitCanvas() const { return orientation_ == platform::DesignOrientation::Portrait; }
  void placeButtons(const RPList& entry);
  void tick(double remaining);

  platform::DesignOrientation orientation_;
  std::optional<RPList> model_;
};

class ZRSponsorItemsView : public platform::View {
 public:
  explicit ZRSponsorItemsView(const platform::Rect& frame);
  // Builds the column (once, after construction).
  void drawIt();
  void setModel(const RPList& entry) { parts_->bind(entry); }
  const std::shared_ptr<SponsorEntryParts>& parts() const { return parts_; }

 private:
  std::shared_ptr<SponsorEntryParts> parts_ =
      std::make_shared<SponsorEntryParts>(platform::DesignOrientation::Landscape);
};

class ZRPorSponsorItemsCell : public platform::TableViewCell {
 public:
  ZRPorSponsorItemsCell(platform::TableViewCellStyle style, const std::string& reuseIdentifier);
  void bindWithModel(const RPList& entry);
  const std::shared_ptr<SponsorEntryParts>& parts() const { return parts_; }

 private:
  void drawIt();
  bool built_ = false;
  std::shared_ptr<SponsorEntryParts> parts_ =
      std::make_shared<SponsorEntryParts>(platform::DesignOrientation::Portrait);
};

}  // namespace gamesdk

#endif  // GAMESDK_ACTIVITIES_PRIVILEGE_ZRSPONSORITEMSVIEW_H_
