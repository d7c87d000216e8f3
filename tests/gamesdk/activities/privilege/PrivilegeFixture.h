#ifndef TESTS_GAMESDK_ACTIVITIES_PRIVILEGE_PRIVILEGEFIXTURE_H_
#define TESTS_GAMESDK_ACTIVITIES_PRIVILEGE_PRIVILEGEFIXTURE_H_
// The world of the privilege cells' tests: the gifts window's world (stand-in
// operations server with journal and sign checks, recording HUD and host)
// plus the privilege rows of devserver/scenarios/priv39.json, the privilege
// cells installed, and a bundle of its own whose ZRJHPLIST.plist a test may
// change ("openRecharge").
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gamesdk/activities/privilege/ZRJHPrivilegeCell.h"
#include "gamesdk/activities/privilege/ZRPorPrivilegeCell.h"
#include "gamesdk/activities/privilege/ZRPorPrivilegeRightCell.h"
#include "platform/ui/Forward.h"
#include "tests/gamesdk/windows/gifts/GiftsWindowFixture.h"

namespace gamesdk::privilege_testing {

using gifts_testing::GiftsScreen;

// A tier or package with its flags; two reward items.
List privilegeEntry(const std::string& id, const std::string& title, const std::string& money,
                    std::int64_t isOpen, std::int64_t isGet, std::int64_t isBuy = 0,
                    std::int64_t refreshTime = 0);
// A menu map holding one privilege record.
ZRMenuData privilegeMenu(const std::string& menuId, std::vector<List> entries,
                         const std::string& total = "1200", std::int64_t dayGiftGet = 0);

class PrivilegeTest : public gifts_testing::GiftsWindowTest {
 protected:
  explicit PrivilegeTest(const GiftsScreen& screen) : GiftsWindowTest(screen) {}
  void SetUp() override;
  void TearDown() override;

  // Rewrites ZRJHPLIST.plist with "openRecharge" set to `value` (removed
  // when null); `fileMissing` removes the file.
  void setOpenRecharge(const std::optional<platform::Json>& value, bool fileMissing = false);

  // Events a directly bound cell sent: type and, for texts, the text; for
  // dictionaries "menu_id=<id>"; for entries "entry:<menu>:<ID>".
  std::vector<std::pair<long, std::string>>& events() { return *events_; }
  SubviewEventBlock recordingBlock();
  // Runs the main queue until the label shows the text (countdown ticks
  // reach it from the registry's timer thread), at most 2 s of real time.
  bool waitForText(const platform::Label& label, const std::string& text);

  // The cell the open window's content table shows (null when another).
  static std::shared_ptr<ZRJHPrivilegeCell> shownCell(ZRJHPropsGiftsView& window);
  static std::shared_ptr<ZRPorPrivilegeCell> shownCell(ZRJHPorPropsGiftsView& window);
  // The right cell of a portrait cell.
  static std::shared_ptr<ZRPorPrivilegeRightCell> rightCell(ZRPorPrivilegeCell& cell);

  static std::filesystem::path artifact(const std::string& fileName);

 private:
  std::filesystem::path bundle_;
  std::shared_ptr<std::vector<std::pair<long, std::string>>> events_ =
      std::make_shared<std::vector<std::pair<long, std::string>>>();
};

std::string privilegeEventText(long type, const SubviewEventData& data);

}  // namespace gamesdk::privilege_testing

#endif  // TESTS_GAMESDK_ACTIVITIES_PRIVILEGE_PRIVILEGEFIXTURE_H_
