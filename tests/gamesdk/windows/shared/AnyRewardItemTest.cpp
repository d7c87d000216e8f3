// One view of every reward item class: the shared fields, the slot state of
// the classes that keep one, the record handed back as its own class, and a
// copy against a shared record.
#include <gtest/gtest.h>

#include <memory>

#include "gamesdk/service/records/BootIndexRecords.h"
#include "gamesdk/service/records/LotteryRecords.h"
#include "gamesdk/service/records/TimeLimitGiftRecords.h"
#include "gamesdk/service/records/WelfareRecords.h"
#include "gamesdk/service/records/ZRJHPropsModel.h"
#include "gamesdk/windows/shared/AnyRewardItem.h"
#include "tests/gamesdk/windows/shared/SharedViewsFixture.h"

namespace gamesdk::testing {
namespace {

// Checks that one item type can stand for records of different reward classes. The first test runs
// a single table over several classes and an empty item, where a class without a slot state reads
// as 0, just like no item. The second sets an item that shares a record against one that holds a
// copy.
TEST(AnyRewardItem, ReadsTheSharedFieldsOfEveryClass) {
  auto tc = rewardItem<TCItems>("累充道具", 3, "说明", "https://img.example.com/a.png");
  tc->state = 2;
  auto optional = rewardItem<Optional_Gift>("可选道具", 4);
  optional->state = 3;
  struct Case {
    const char* what;
    AnyRewardItem item;
    const char* name;
    std::int64_t amount;
    std::int64_t state;
  };
  const Case cases[] = {
      {"Items", AnyRewardItem(rewardItem<Items>("金币", 100)), "金币", 100, 0},
      {"TCItems keeps its state", AnyRewardItem(tc), "累充道具", 3, 2},
      {"Optional_Gift keeps its state", AnyRewardItem(optional), "可选道具", 4, 3},
      {"ZRJHQGitems has none", AnyRewardItem(rewardItem<ZRJHQGitems>("问卷奖励", 1)), "问卷奖励", 1,
       0},
      {"no item", AnyRewardItem(), "", 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.item.name(), c.name);
    EXPECT_EQ(c.item.amount(), c.amount);
    EXPECT_EQ(c.item.state(), c.state);
  }
  EXPECT_EQ(AnyRewardItem(tc).icon(), "https://img.example.com/a.png");
  EXPECT_EQ(AnyRewardItem(tc).desc(), "说明");
  EXPECT_TRUE(AnyRewardItem().empty());
  EXPECT_EQ(AnyRewardItem().fields(), nullptr);
}

TEST(AnyRewardItem, HandsTheRecordBackAsItsOwnClass) {
  auto gift = rewardItem<Fixed_Gift>("礼包", 1);
  const AnyRewardItem shared(gift);
  // The pointer comes back only when the record's own class is named. Asking for RewardItem gives
  // null as well, so a caller must know the concrete class.
  EXPECT_EQ(shared.as<Fixed_Gift>(), gift.get());
  EXPECT_EQ(shared.as<Optional_Gift>(), nullptr) << "same fields, another class";
  EXPECT_EQ(shared.as<RewardItem>(), nullptr);

  // Built from a value instead of a pointer, the item keeps a record of its own. Later changes to
  // gift do not reach it: its state stays 0 while the shared item reads 4.
  const AnyRewardItem copied(*gift);
  ASSERT_NE(copied.as<Fixed_Gift>(), nullptr);
  EXPECT_NE(copied.as<Fixed_Gift>(), gift.get());
  gift->state = 4;
  gift->name = "改名";
  EXPECT_EQ(shared.state(), 4);
  EXPECT_EQ(shared.name(), "改名");
  EXPECT_EQ(copied.state(), 0) << "a copy keeps what it was given";
  EXPECT_EQ(copied.name(), "礼包");
  // Copying the item does not copy its record, so both still count as the same one.
  EXPECT_TRUE(AnyRewardItem(shared).sameRecord(shared));
  EXPECT_FALSE(copied.sameRecord(shared));
}

}  // namespace
}  // namespace gamesdk::testing
