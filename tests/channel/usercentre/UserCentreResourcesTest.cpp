// The user centre's resources: every picture its screens name is in the
// SDK's bundle, and each scene and nib comes with its outlets.
#include <nlohmann/json.hpp>

#include "channel/ui/VLImage.h"
#include "channel/ui/VLSuWebVC.h"
#include "channel/usercentre/UserCentreScenes.h"
#include "channel/usercentre/VLSuUserVC.h"
#include "channel/usercentre/account/VLSuBangView.h"
#include "channel/usercentre/account/VLSuJieView.h"
#include "channel/usercentre/account/VLSuSuNameCell.h"
#include "channel/usercentre/account/VLSuSubNameVC.h"
#include "platform/ui/Button.h"
#include "platform/ui/CountdownButton.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/LegacyWebView.h"
#include "platform/ui/NibLoader.h"
#include "platform/ui/SceneRegistry.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "tests/channel/usercentre/UserCentreWorld.h"

namespace channel::testing {
namespace {

// Resolves fifteen picture names one by one, then checks the scenes and nibs in two passes: the
// registry must know them, and an instance built from each must hand out its outlets. Controllers
// have view() called before their outlets are read, while nib views are read straight after
// creation. ASSERT guards pointers that later lines dereference, and EXPECT lets the remaining
// checks run. The last part compares the cell button's two arrow pictures at sampled pixels.
class UserCentreResources : public UserCentreWorld {};

TEST_F(UserCentreResources, EveryNamedPictureIsInTheBundle) {
  const char* names[] = {"vl_tabbar_one0",   "vl_tabbar_one1",       "vl_tabbar_two0",
                         "vl_tabbar_two1",   "vl_tabbar_three0",     "vl_tabbar_three1",
                         "vl_tabbar_four0",  "vl_tabbar_four1",      "vl_tabbar_five0",
                         "vl_tabbar_five1",  "VL_nav_back.png",      "vl_noPic.png",
                         "vl_tab_noPic.png", "vl_tab_gamePlace.png", "vl_login_subArrow.png"};
  for (const char* name : names) {
    // A picture can be absent in two ways, as a null pointer or as an image that reports itself
    // missing, so both are checked, the pointer first.
    auto image = VLImage::sdkImageNamed(name);
    ASSERT_TRUE(image) << name;
    EXPECT_FALSE(image->isMissing()) << name;
  }
}

TEST_F(UserCentreResources, ScenesAndNibsComeWithTheirOutlets) {
  registerUserCentreScenes();
  auto& registry = platform::SceneRegistry::shared();
  // Scenes are looked up under their storyboard's name as well as their own, nibs by their own
  // name alone.
  for (const char* scene : {"VLSuUserVC", "VLSuWebVC", "VLSuSubNameVC"})
    EXPECT_TRUE(registry.scene("VLSuTabBarVC", scene)) << scene;
  for (const char* nib : {"VLSuBangView", "VLSuJieView", "VLSuSuNameCell"})
    EXPECT_TRUE(registry.nib(nib)) << nib;

  auto mine = VLSuUserVC::fromStoryboard();
  ASSERT_TRUE(mine);
  mine->view();
  // The outlets have different view classes; converting them to one base pointer lets a single
  // loop check them all.
  for (const auto& v : std::initializer_list<std::shared_ptr<platform::View>>{
           mine->scrollView(),    mine->onePic(),       mine->userView(),
           mine->couponView(),    mine->btnsView(),     mine->infoView(),
           mine->setCardView(),   mine->iconView(),     mine->vipPic(),
           mine->payPic(),        mine->nickL(),        mine->nameL(),
           mine->xiaohao_nickL(), mine->ptbL(),         mine->djqL(),
           mine->xinL(),          mine->couponMoneyL(), mine->couponNumL(),
           mine->msgNumL(),       mine->mobileTitleL(), mine->mobileL(),
           mine->rzL(),           mine->autoLoginBtn(), mine->suspendStatusBtn(),
           mine->versionL()})
    EXPECT_TRUE(v);
  // These four children, tags 10 to 13 inclusive, are reached by tag instead of through an outlet.
  for (int tag = 10; tag <= 13; ++tag) EXPECT_TRUE(mine->btnsView()->viewWithTag(tag)) << tag;

  auto web = VLSuWebVC::fromStoryboard();
  ASSERT_TRUE(web);
  web->view();
  EXPECT_TRUE(web->webView());

  auto sub = VLSuSubNameVC::fromStoryboard();
  ASSERT_TRUE(sub);
  sub->view();
  EXPECT_TRUE(sub->iconView() && sub->nameL() && sub->tableView());

  auto bang = VLSuBangView::ViewFromXib();
  ASSERT_TRUE(bang);
  EXPECT_TRUE(bang->numF() && bang->codeF() && bang->codeBtn());
  auto jie = VLSuJieView::ViewFromXib();
  ASSERT_TRUE(jie);
  EXPECT_TRUE(jie->codeF() && jie->codeBtn());
  auto cell = platform::viewFromNib<VLSuSuNameCell>("VLSuSuNameCell", std::nullopt);
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->reuseIdentifier(), "VLSuSuNameCell");
  EXPECT_TRUE(cell->bgView() && cell->nameL() && cell->lastL() && cell->titlesView() &&
              cell->roleL() && cell->levelL() && cell->serverL() && cell->btn());
  // The selected arrow is the normal one turned a quarter turn clockwise.
  auto normal = cell->btn()->imageForState(platform::ControlState::Normal);
  auto selected = cell->btn()->imageForState(platform::ControlState::Selected);
  ASSERT_TRUE(normal && selected);
  const auto& a = normal->pixels();
  const auto& b = selected->pixels();
  // A quarter turn swaps width and height. This is settled before the loop, whose coordinates in b
  // rely on it to stay in range.
  ASSERT_EQ(a.width, b.height);
  ASSERT_EQ(a.height, b.width);
  // Turning clockwise moves (x, y) to (height - 1 - y, x). With a height of 12, (0, 0) lands on
  // (11, 0), the top right corner, and (3, 6) on (5, 3). Steps of 3 sample about one pixel in
  // nine.
  for (int y = 0; y < a.height; y += 3)
    for (int x = 0; x < a.width; x += 3)
      ASSERT_EQ(a.colorAt(x, y), b.colorAt(a.height - 1 - y, x)) << x << "," << y;
}

}  // namespace
}  // namespace channel::testing
