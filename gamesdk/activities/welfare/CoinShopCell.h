#ifndef GAMESDK_ACTIVITIES_WELFARE_COINSHOPCELL_H_
#define GAMESDK_ACTIVITIES_WELFARE_COINSHOPCELL_H_
// The coin shop of the gifts window (menu "9"), one behaviour in both
// orientations: the coin balance, the rule button, the daily track of three
// sign-in steps and a luxury gift joined by a bar, and the panel under its
// two tabs (recommended games in a grid, the coin-shop gifts in a table).
// The landscape cell (ZRDayWelfareCell) and its portrait twin
// (ZRPorDayWelfareCell) differ only in their base cell and their layout
// table (CoinShopLayout); the portrait twin also carries a switch to the
// questionnaire page of the same menu.
//
// The cell is the data source and delegate of its grid and table; the rows,
// cards and steps it gives blocks to hold it weakly, the replies it waits
// for hold it until they ran. Main queue only.
#include "gamesdk/activities/welfare/ZRDayChildBtn.h"
#include "gamesdk/service/records/CoinShopRecords.h"
#include "gamesdk/service/records/ZRJHPropsModel.h"
#include "gamesdk/windows/content/ZRPorContentGiftCell.h"
#include "gamesdk/windows/content/ZRRightViewCell.h"
#include "platform/ui/CollectionViewDataSource.h"
#include "platform/ui/CollectionViewDelegate.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/Forward.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gamesdk {

class ZRJHExchangeGiftView;

// One tab row: the two tab buttons' frames and pictures, and (landscape)
// their title pictures' frames.
struct CoinShopTabLook {
  platform::Rect reco;
  std::string_view recoPicture;
  platform::Rect shop;
  std::string_view shopPicture;
  std::optional<platform::Rect> recoTitle;
  std::optional<platform::Rect> shopTitle;
};

// The grid's items of one section type: `columns` to a row, after a first
// item `leadWidth` wide when that is not 0; `height` tall.
struct CoinShopItemLook {
  double leadWidth = 0;
  int columns = 1;
  double height = 0;
};

// Reuse identifiers of the coin shop's grid and table.
inline constexpr const char* kForeshowCardIdentifier = "ZRNewgameForeshowCell";
inline constexpr const char* kRecommendCardIdentifier = "ZRVoucherRecommendCell";
inline constexpr const char* kRecommendCardIdentifier0 = "ZRVoucherRecommendCell0";
inline constexpr const char* kRecommendCardIdentifier1 = "ZRVoucherRecommendCell1";
inline constexpr const char* kRecommendHeaderIdentifier = "ZRJHRecommendGameCollectionReusableView";
inline constexpr const char* kShopGiftRowIdentifier = "ZRJHShopGiftCoinCell";
inline constexpr const char* kShopGiftRowIdentifier0 = "ZRJHShopGiftCoinCell0";

// Where the coin shop puts everything, in design units of its orientation.
struct CoinShopLayout {
  platform::DesignOrientation orientation = platform::DesignOrientation::Landscape;
  platform::Rect coinBg;
  platform::Rect coinBgLogo;
  platform::Rect coinLabel;
  platform::Rect ruleBtn;
  std::string_view ruleTitle;
  platform::Rect progressBg;
  double firstStepX = 0;
  double stepY = 0;
  std::string_view panelPicture;
  platform::Rect panel;
  std::optional<platform::Rect> shoptopBg;
  CoinShopTabLook recommendedTab;
  CoinShopTabLook shopTab;
  // The grid inside the panel: x, y, and what it leaves of the panel's
  // width and height.
  platform::Point gridOrigin;
  platform::Size gridLess;
  // The table inside the panel: x, y, width and what it leaves of the
  // panel's height.
  platform::Point tableOrigin;
  double tableWidth = 0;
  double tableHeightLess = 0;
  double gridSpacing = 0;
  // The grid's items of section types 0, 1 and any other.
  std::array<CoinShopItemLook, 3> items;
  double headerWidthLess = 0;
  // The rule text: origin, measuring width, font size.
  platform::Point ruleOrigin;
  double ruleWidth = 0;
  double ruleFontSize = 0;
  // Stacking: the rule button under the coin balance or over it; the panel
  // over the tab row or under it; in the panel, the grid over the table or
  // under it.
  bool ruleBtnUnderCoins = false;
  bool panelOverTabs = false;
  bool gridOverTable = false;
  // Reuse identifiers: the gift table's rows; the grid's recommendation
  // cards of section types 0 and 1, and of any other type.
  const char* shopRowIdentifier = nullptr;
  std::array<const char*, 2> recommendCards{};
  // A new-games section (type 0) shows a trailer card for each game, or one
  // for its first game only.
  bool trailerPerGame = false;
  // Whether a section header shows its second title.
  bool headerSecondTitle = false;
};

const CoinShopLayout& landscapeCoinShopLayout();
const CoinShopLayout& portraitCoinShopLayout();

// The fixed text of the coin shop's rules pop-up.
extern const char* const kCoinShopRulesText;

template <class Base>
class CoinShopCell : public Base,
                     public platform::CollectionViewDataSource,
                     public platform::CollectionViewDelegate,
                     public platform::TableViewDataSource,
                     public platform::TableViewDelegate {
 public:
  using Base::Base;
  ~CoinShopCell() override;

  static constexpr bool kPortrait =
      Base::kDesignOrientation == platform::DesignOrientation::Portrait;

  void binDataWithEvent(const std::string& menuId, const ZRMenuData& data,
                        long subViewIndex) override;
  // A tap on a step: claims it when it is claimable, else shows its tip.
  void subBtnClick(ZRDayChildBtn& step);
  // A tap on a tab: the tapped one becomes the selected one.
  void recordBtnClick(platform::Button& tab);
  // Shows the coin shop's rules in the rules pop-up.
  void voucherRuleClick();
  // Books a trailer; the card showing it turns "已预约".
  void appointmentRequest(const std::shared_ptr<ZRJHVoucherListModel>& game);
  // Records a download click; the server's address opens.
  void gameDownRequest(const std::string& gameId);
  // Opens the exchange pop-up for a gift of the list.
  void exchangeGift(const ZRJHShopGiftModel& gift);

  // ---- Grid ----
  long numberOfSectionsInCollectionView(platform::CollectionView&) override;
  long numberOfItemsInSection(platform::CollectionView&, long section) override;
  std::shared_ptr<platform::CollectionReusableView> viewForSupplementaryElementOfKind(
      platform::CollectionView&, const std::string& kind, const platform::IndexPath&) override;
  std::shared_ptr<platform::CollectionViewCell> cellForItemAtIndexPath(
      platform::CollectionView&, const platform::IndexPath&) override;
  platform::Size sizeForItemAtIndexPath(platform::CollectionView&,
                                        platform::CollectionViewFlowLayout& layout,
                                        const platform::IndexPath&) override;
  // ---- Table ----
  long numberOfRowsInSection(platform::TableView&, long section) override;
  std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(
      platform::TableView&, const platform::IndexPath&) override;
  double heightForRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override;

  const CoinShopLayout& layout() const;
  const std::optional<ZRJHPropsModel>& model() const { return model_; }
  const std::vector<std::shared_ptr<ZRDayChildBtn>>& numsArray() const { return numsArray_; }
  // The recommended sections (recomListArray in landscape, listArray in
  // portrait); the games are shared with the cards that show them.
  struct Section {
    ZRJHGameRecommendListModel head;
    std::vector<std::shared_ptr<ZRJHVoucherListModel>> games;
  };
  const std::vector<Section>& recommendSections() const { return sections_; }
  const std::vector<ZRJHShopGiftModel>& shopListArray() const { return shopListArray_; }
  const std::shared_ptr<platform::Label>& coinLabel() const { return coinLabel_; }
  const std::shared_ptr<platform::ImageView>& progressImg() const { return progressImg_; }
  const std::shared_ptr<platform::Button>& ruleBtn() const { return ruleBtn_; }
  const std::shared_ptr<platform::Button>& recordBtn() const { return recordBtn_; }
  const std::shared_ptr<platform::Button>& shopBtn() const { return shopBtn_; }
  const std::shared_ptr<platform::ImageView>& recoTitleBg() const { return recoTitleBg_; }
  const std::shared_ptr<platform::ImageView>& shopTitleBg() const { return shopTitleBg_; }
  const std::shared_ptr<platform::ImageView>& panel() const { return panel_; }
  const std::shared_ptr<platform::CollectionView>& collectionView() const {
    return collectionView_;
  }
  const std::shared_ptr<platform::TableView>& shopTableView() const { return shopTableView_; }
  // Portrait only (null in landscape).
  const std::shared_ptr<platform::ImageView>& switchBg() const { return switchBg_; }
  const std::shared_ptr<platform::Button>& switchBtn0() const { return switchBtn0_; }
  const std::shared_ptr<platform::Button>& switchBtn1() const { return switchBtn1_; }
  // Portrait: asks the window for the questionnaire page (sub-index 1).
  void switchBtnClick(platform::Button& sender);

 protected:
  void drawIt() override;

 private:
  std::shared_ptr<CoinShopCell> self();
  void drawSwitch();
  void drawPanel();
  void bindTexts();
  void bindSwitch();
  void requestLists();
  // The coin reply's "data", on the main queue.
  void showCoins(const platform::Json& data);
  void showStepTip(ZRDayChildBtn& step);
  void showSections(std::vector<ZRJHGameRecommendListModel> sections);

  std::optional<ZRJHPropsModel> model_;
  std::vector<std::shared_ptr<ZRDayChildBtn>> numsArray_;
  std::vector<Section> sections_;
  std::vector<ZRJHShopGiftModel> shopListArray_;
  std::shared_ptr<platform::ImageView> coinBg_;
  std::shared_ptr<platform::ImageView> coinBgLogo_;
  std::shared_ptr<platform::Label> coinLabel_;
  std::shared_ptr<platform::Button> ruleBtn_;
  std::shared_ptr<platform::ImageView> progressBg_;
  std::shared_ptr<platform::ImageView> progressImg_;
  std::shared_ptr<platform::ImageView> panel_;
  std::shared_ptr<platform::ImageView> shoptopBg_;
  std::shared_ptr<platform::Button> recordBtn_;
  std::shared_ptr<platform::Button> shopBtn_;
  std::shared_ptr<platform::ImageView> recoTitleBg_;
  std::shared_ptr<platform::ImageView> shopTitleBg_;
  std::shared_ptr<platform::CollectionView> collectionView_;
  std::shared_ptr<platform::TableView> shopTableView_;
  std::shared_ptr<platform::ImageView> switchBg_;
  std::shared_ptr<platform::Button> switchBtn0_;
  std::shared_ptr<platform::Button> switchBtn1_;
};

extern template class CoinShopCell<ZRRightViewCell>;
extern template class CoinShopCell<ZRPorContentGiftCell>;

// Landscape: the coin shop cell of the landscape gifts window.
class ZRDayWelfareCell : public CoinShopCell<ZRRightViewCell> {
 public:
  using CoinShopCell::CoinShopCell;
  ~ZRDayWelfareCell() override;
  const std::vector<Section>& recomListArray() const { return recommendSections(); }
};

// Portrait: the coin shop cell of the portrait gifts window.
class ZRPorDayWelfareCell : public CoinShopCell<ZRPorContentGiftCell> {
 public:
  using CoinShopCell::CoinShopCell;
  ~ZRPorDayWelfareCell() override;
  const std::vector<Section>& listArray() const { return recommendSections(); }
  const std::shared_ptr<platform::TableView>& tableView() const { return shopTableView(); }
};

// Installs both coin shop cells into the content-cell registry under their
// class names. Main queue, at start-up.
void installCoinShopCells();

}  // namespace gamesdk

#endif  // GAMESDK_ACTIVITIES_WELFARE_COINSHOPCELL_H_
