#ifndef GAMESDK_ACTIVITIES_LOTTERY_ZRJHTHUMBCARDVIEW_H_
#define GAMESDK_ACTIVITIES_LOTTERY_ZRJHTHUMBCARDVIEW_H_
// The card flop game of the lucky cards: one full-window view for both
// orientations (laid out by the status-bar orientation when built). It shows
// the chosen set's face card beside an empty card, turns both face down,
// slides them across each other five times and lets the player pick one.
// The pick is one guess of the set ("/getprop/luckflop", remark "1" for
// platinum, "2" for supreme); the server's code alone decides: "200" turns
// the picked card to the face, offers "继续翻牌" and lists the won items in
// the result pop-up (type 19) 3 seconds after the reply; any other code
// turns it to the empty picture and offers "重新开始", which closes.
//
// Timeline (seconds): show 0; opening 0.5 (left card to the empty picture,
// right to the face); 1.0 both to the back; 1.5 shuffle (0.25 x 5, key
// "positionAnimation"); 4.0 the cards take touches. A guess takes both
// cards' touches until its result shows; a transport failure gives them
// back (a new tap sends a new guess). Reply at r: flopBlock, then the picked
// card turns; r + 1.5 the result picture and the restart button, cards off;
// r + 3.0 the result pop-up ("200" with items only). "继续翻牌" turns the
// picked card back and shuffles 1 second later. A tap on the band above or
// below the cards closes the game at any time; pending steps still run
// (the result pop-up of a correct guess included). Main queue only.
//
//   auto game = ZRJHThumbCardView::create();
//   game->setUserInfo(userInfo());
//   game->setViewModel(viewModel());
//   game->startWithType(platinum ? 1 : 0);
//   game->setFlopBlock([weak] { ... reload ... });
//   game->show();
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gamesdk/common/ZRJSuperRoleModel.h"
#include "gamesdk/service/records/ZRJHPropsModel.h"
#include "platform/ui/Forward.h"
#include "platform/ui/View.h"

namespace gamesdk {

class ZRJHPropsGiftsViewModel;

class ZRJHThumbCardView : public platform::View {
  struct Key {};

 public:
  // Card set types (anything but kPlatinumType is the supreme set).
  static constexpr int kPlatinumType = 1;
  static constexpr int kSupremeType = 0;

  // Built and laid out for the status-bar orientation and screen of now.
  static std::shared_ptr<ZRJHThumbCardView> create();
  explicit ZRJHThumbCardView(Key);
  ~ZRJHThumbCardView() override;

  // The role record sent with every guess.
  void setUserInfo(std::shared_ptr<const ZRJSuperRoleModel> userInfo) {
    userInfo_ = std::move(userInfo);
  }
  const std::shared_ptr<const ZRJSuperRoleModel>& userInfo() const { return userInfo_; }
  // The opening cell's activity API client.
  void setViewModel(std::shared_ptr<ZRJHPropsGiftsViewModel> viewModel) {
    viewModel_ = std::move(viewModel);
  }
  const std::shared_ptr<ZRJHPropsGiftsViewModel>& viewModel() const { return viewModel_; }
  // Stores the set and gives both cards its back picture.
  void startWithType(int type);
  int cardtype() const { return cardtype_; }
  // Runs on the main queue for every guess reply, before the card turns.
  void setFlopBlock(std::function<void()> block) { flopBlock_ = std::move(block); }

  // Over the key window behind a black 0.5 cover with a dark blur; the
  // opening starts 0.5 seconds later.
  void show();
  // The opening: faces, backs 0.5 s later, the shuffle 1.0 s after it began.
  void startAnimation();
  // One flip of `view` (to `imageStr` when it is a card), turning from the
  // bottom when "roation" of ZRJHPLIST.plist reads "1", else from the right.
  void animationWithView(const std::shared_ptr<platform::View>& view, const std::string& imageStr);
  // One shuffle; the cards take touches 2.5 seconds after it began.
  void cardStart();
  // A tap on a card: one guess.
  void cardButtonClick(platform::Button& card);
  // "继续翻牌" plays on; any other title closes.
  void restartButtonClick();
  // Removes the cover and the game on a later main-queue turn.
  void dissmiss();

  const std::shared_ptr<platform::View>& topView() const { return topView_; }
  const std::shared_ptr<platform::View>& bottomView() const { return bottomView_; }
  const std::shared_ptr<platform::Button>& cardLeft() const { return cardLeft_; }
  const std::shared_ptr<platform::Button>& cardRight() const { return cardRight_; }
  const std::shared_ptr<platform::ImageView>& resultImage() const { return resultImage_; }
  const std::shared_ptr<platform::Button>& restartButton() const { return restartButton_; }
  const std::shared_ptr<platform::Button>& coverView() const { return coverView_; }
  // The card picked last (null before the first pick).
  std::shared_ptr<platform::Button> chooseButton() const { return chooseButton_.lock(); }
  // True while a guess waits for its reply.
  bool isGuessing() const { return guessing_; }

  // The set's pictures (full bundle paths).
  std::string backImageName() const;
  std::string faceImageName() const;
  std::string emptyImageName() const;

 private:
  void drawIt();
  void setCardsEnabled(bool enabled);
  void takeReply(const std::string& code, const std::shared_ptr<platform::Button>& card,
                 std::vector<Items> items);

  std::shared_ptr<const ZRJSuperRoleModel> userInfo_;
  std::shared_ptr<ZRJHPropsGiftsViewModel> viewModel_;
  int cardtype_ = kSupremeType;
  std::function<void()> flopBlock_;
  std::weak_ptr<platform::Button> chooseButton_;
  std::shared_ptr<platform::Button> coverView_;
  std::shared_ptr<platform::View> topView_;
  std::shared_ptr<platform::View> bottomView_;
  std::shared_ptr<platform::Button> cardLeft_;
  std::shared_ptr<platform::Button> cardRight_;
  std::shared_ptr<platform::ImageView> resultImage_;
  std::shared_ptr<platform::Button> restartButton_;
  bool guessing_ = false;
  bool closing_ = false;
};

}  // namespace gamesdk

#endif  // GAMESDK_ACTIVITIES_LOTTERY_ZRJHTHUMBCARDVIEW_H_
