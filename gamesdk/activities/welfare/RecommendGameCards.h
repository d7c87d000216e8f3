#ifndef GAMESDK_ACTIVITIES_WELFARE_RECOMMENDGAMECARDS_H_
#define GAMESDK_ACTIVITIES_WELFARE_RECOMMENDGAMECARDS_H_
// The coin shop's recommended-games grid: its section header, the trailer
// card (book a coming game) and the recommendation card (download a game).
// Cards choose their fonts and frames by the status-bar orientation each
// time they build, bind or lay out. Main queue only.
#include "gamesdk/service/records/CoinShopRecords.h"
#include "platform/ui/CollectionReusableView.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/Forward.h"

#include <functional>
#include <memory>
#include <string>

namespace gamesdk {

class ZRJHRecommendGameCollectionReusableView : public platform::CollectionReusableView {
 public:
  explicit ZRJHRecommendGameCollectionReusableView(const platform::Rect& frame);
  ~ZRJHRecommendGameCollectionReusableView() override;

  void setSectionTitle(const std::string& title);
  // Landscape only (portrait headers have no second label).
  void setSecondTitle(const std::string& title);
  const std::shared_ptr<platform::Label>& sectionLabel() const { return sectionLabel_; }
  const std::shared_ptr<platform::Label>& secondLabel() const { return secondLabel_; }

 private:
  std::shared_ptr<platform::Label> sectionLabel_;
  std::shared_ptr<platform::Label> secondLabel_;
};

// What both cards share: background, icon views, name, divider,
// introduction and button.
class RecommendGameCard : public platform::CollectionViewCell {
 public:
  explicit RecommendGameCard(const platform::Rect& frame);
  ~RecommendGameCard() override;

  // The card's game (null before the first bind or for an empty card).
  const std::shared_ptr<ZRJHVoucherListModel>& voucherModel() const { return voucherModel_; }
  virtual void binModel(const std::shared_ptr<ZRJHVoucherListModel>& game);
  // The button's action.
  virtual void gameDownClick() = 0;

  const std::shared_ptr<platform::ImageView>& contentBg() const { return contentBg_; }
  // The animated view (GIF icons) and the still one; one of them shows.
  const std::shared_ptr<platform::ImageView>& icon() const { return icon_; }
  const std::shared_ptr<platform::ImageView>& iconImge() const { return iconImge_; }
  const std::shared_ptr<platform::Label>& nameLabel() const { return nameLabel_; }
  const std::shared_ptr<platform::ImageView>& dividerLine() const { return dividerLine_; }
  const std::shared_ptr<platform::TextView>& contentLabel() const { return contentLabel_; }
  const std::shared_ptr<platform::Button>& downBtn() const { return downBtn_; }

  void layoutSubviews() override;

 protected:
  virtual void drawIt();
  virtual void setupFrame() = 0;
  // A design value scaled for the status-bar orientation.
  static double unit(double value);
  static bool landscapeNow();

  std::shared_ptr<ZRJHVoucherListModel> voucherModel_;
  std::shared_ptr<platform::ImageView> contentBg_;
  std::shared_ptr<platform::ImageView> icon_;
  std::shared_ptr<platform::ImageView> iconImge_;
  std::shared_ptr<platform::Label> nameLabel_;
  std::shared_ptr<platform::ImageView> dividerLine_;
  std::shared_ptr<platform::TextView> contentLabel_;
  std::shared_ptr<platform::Button> downBtn_;
};

class ZRNewgameForeshowCell : public RecommendGameCard {
 public:
  explicit ZRNewgameForeshowCell(const platform::Rect& frame);
  ~ZRNewgameForeshowCell() override;

  void binModel(const std::shared_ptr<ZRJHVoucherListModel>& game) override;
  // Passes the card's game to appointmentBlock.
  void gameDownClick() override;
  using AppointmentBlock = std::function<void(const std::shared_ptr<ZRJHVoucherListModel>&)>;
  void setAppointmentBlock(AppointmentBlock block) { appointmentBlock_ = std::move(block); }
  const std::shared_ptr<platform::Label>& shoufaTimeLabel() const { return shoufaTimeLabel_; }

 protected:
  void drawIt() override;
  void setupFrame() override;

 private:
  std::shared_ptr<platform::Label> shoufaTimeLabel_;
  AppointmentBlock appointmentBlock_;
};

class ZRVoucherRecommendCell : public RecommendGameCard {
 public:
  explicit ZRVoucherRecommendCell(const platform::Rect& frame);
  ~ZRVoucherRecommendCell() override;

  void binModel(const std::shared_ptr<ZRJHVoucherListModel>& game) override;
  // Passes the game's ID to gameDownBlock.
  void gameDownClick() override;
  using GameDownBlock = std::function<void(const std::string& gameId)>;
  void setGameDownBlock(GameDownBlock block) { gameDownBlock_ = std::move(block); }

 protected:
  void drawIt() override;
  void setupFrame() override;

 private:
  GameDownBlock gameDownBlock_;
};

}  // namespace gamesdk

#endif  // GAMESDK_ACTIVITIES_WELFARE_RECOMMENDGAMECARDS_H_
