#ifndef TESTS_GAMESDK_ACTIVITIES_OFFERS_OFFERSFIXTURE_H_
#define TESTS_GAMESDK_ACTIVITIES_OFFERS_OFFERSFIXTURE_H_
// The world of the limited-time offer tests: the gifts window's world
// (stand-in operations server with journal and sign checks, recording HUD
// and host) plus the rows of devserver/scenarios/offers41.json and the
// offer cells and pop-ups installed. Pictures go to artifacts/offers/.
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "gamesdk/activities/offers/PackageCells.h"
#include "gamesdk/activities/offers/TimeLimitCells.h"
#include "gamesdk/windows/content/ZRContentCellRegistry.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/Forward.h"
#include "platform/ui/View.h"
#include "tests/gamesdk/windows/gifts/GiftsWindowFixture.h"

namespace gamesdk::offers_testing {

using gifts_testing::GiftsScreen;

Items offerItem(const std::string& mid, const std::string& name, std::int64_t amount);
// A level-limited package.
List limitPackage(const std::string& id, const std::string& name, const std::string& money,
                  std::int64_t lostTime, std::int64_t isBuy, size_t items = 2);
// A large-bill package.
List billPackage(const std::string& id, const std::string& title, const std::string& payMoney,
                 std::int64_t isBuy, size_t items = 2);
ZRMenuData packageMenu(const std::string& menuId, std::vector<List> packages,
                       std::int64_t dayGiftGet = 0);
// A time-limited package: `fixed` fixed items, `optional` optional items
// (mids 1001, 1002, ...).
TLList timePackage(const std::string& id, std::int64_t choice, std::int64_t optionalNum,
                   size_t fixed, size_t optional, std::int64_t isBuy = 0);
ZRMenuData timeMenu(std::vector<TLList> packages, const std::string& refreshTime);

std::string offerButtonText(const platform::Button& button);

class OffersTest : public gifts_testing::GiftsWindowTest {
 protected:
  explicit OffersTest(const GiftsScreen& screen) : GiftsWindowTest(screen) {}
  void SetUp() override;

  std::vector<std::pair<long, std::string>>& events() { return *events_; }
  SubviewEventBlock recordingBlock();
  // Runs the main queue until the label shows `text` (at most 2 s).
  bool waitForText(const platform::Label& label, const std::string& text);
  bool waitForEvents(size_t count);

  // A cell of the class, built, framed to the page, bound to the role and
  // shown.
  template <class Cell>
  std::shared_ptr<Cell> makeCell(const std::string& className,
                                 platform::DesignOrientation orientation) {
    const bool tall = orientation == platform::DesignOrientation::Portrait;
    auto& registry = ZRContentCellRegistry::shared();
    std::shared_ptr<ZRContentCell> made;
    if (tall)
      made = registry.giftsPortrait().make(className);
    else
      made = registry.giftsLandscape().make(className);
    auto cell = std::dynamic_pointer_cast<Cell>(made);
    if (!cell) return cell;
    cell->setFrame(tall ? platform::Rect{0, 0, k() * 375, k() * 500}
                        : platform::Rect{0, 0, k() * 545, k() * 367});
    cell->setUserInfo(std::make_shared<ZRJSuperRoleModel>(gifts_testing::giftsTestRole()));
    cell->setEventHandlerBlock(recordingBlock());
    show(cell);
    return cell;
  }

  // Writes the screen's picture after checking that `shown` is drawn and
  // the texts are on screen (within longer ones).
  void picture(const std::string& name, const platform::View& shown,
               std::initializer_list<std::string> texts = {});

 private:
  std::shared_ptr<std::vector<std::pair<long, std::string>>> events_ =
      std::make_shared<std::vector<std::pair<long, std::string>>>();
};

}  // namespace gamesdk::offers_testing

#endif  // TESTS_GAMESDK_ACTIVITIES_OFFERS_OFFERSFIXTURE_H_
