// What the user centre's screens share: parameters left out when missing,
// the envelope and truth values, the two device classes, the masked phone
// and the paging rule of its lists (on a small list of pages).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "channel/usercentre/account/VLSuBangView.h"
#include "channel/usercentre/shared/VLSuRequests.h"

namespace channel {
namespace {

using platform::Json;

TEST(UserCentreShared, ParametersWithoutAValueAreLeftOut) {
  Json p = Json::object();
  putParameter(p, "a", std::optional<std::string>("x"));
  putParameter(p, "b", std::optional<std::string>());
  putParameter(p, "c", std::optional<std::string>(""));
  putParameter(p, "d", Json());
  putParameter(p, "e", Json(7));
  EXPECT_EQ(p, (Json{{"a", "x"}, {"c", ""}, {"e", 7}}));
  EXPECT_TRUE(p["e"].is_number());
}

TEST(UserCentreShared, EnvelopeAndTruthValues) {
  struct Status {
    Json reply;
    std::int64_t a;
  };
  const Status statuses[] = {{Json{{"a", 1}}, 1},   {Json{{"a", "1"}}, 1}, {Json{{"a", "0"}}, 0},
                             {Json{{"b", "x"}}, 0}, {Json(), 0},           {Json("a"), 0},
                             {Json{{"a", 1.9}}, 1}};
  for (const auto& s : statuses) EXPECT_EQ(userCentreStatus(s.reply), s.a) << s.reply.dump();
  EXPECT_EQ(userCentreMessage(Json{{"b", "no"}}), std::optional<std::string>("no"));
  EXPECT_EQ(userCentreMessage(Json{{"b", nullptr}}), std::nullopt);
  EXPECT_EQ(userCentreMessage(Json()), std::nullopt);
  struct Truth {
    Json value;
    bool truth;
  };
  const Truth truths[] = {
      {1, true},       {0, false},      {2.5, true},           {"1", true},   {"0", false},
      {"", false},     {"  Yes", true}, {"true", true},        {"no", false}, {"false", false},
      {Json(), false}, {"9", true},     {Json::array(), false}};
  for (const auto& t : truths) EXPECT_EQ(userCentreTruth(t.value), t.truth) << t.value.dump();
}

TEST(UserCentreShared, TwoDeviceClasses) {
  const auto plain = UserCentreMetrics::forBottomInset(0);
  EXPECT_EQ(plain.navigationBottom, 64);
  EXPECT_EQ(plain.tabBarHeight, 49);
  EXPECT_EQ(plain.segmentTop, 85);
  const auto notched = UserCentreMetrics::forBottomInset(34);
  EXPECT_EQ(notched.navigationBottom, 88);
  EXPECT_EQ(notched.tabBarHeight, 83);
  EXPECT_EQ(notched.segmentTop, 109);
}

TEST(UserCentreShared, MaskedPhoneCountsUnits) {
  EXPECT_EQ(maskedPhone("13812345678"), "138****5678");
  EXPECT_EQ(maskedPhone("１３８１２３４５６７８"), "１３８****５６７８");
  EXPECT_EQ(maskedPhone("123"), "123****");
}

// A small list of pages as a server would serve them, with one page that
// fails once and one reply that names no page.
struct PagedListFixture {
  int pages = 3;
  std::vector<std::int64_t> asked;
  std::vector<std::int64_t> shown;
  UserCentrePager pager;

  // `failing`: the request fails; `unnamed`: the reply names no page.
  void request(std::int64_t pagecode, bool failing, bool unnamed) {
    asked.push_back(pagecode);
    if (failing) {
      pager.failed();
      return;
    }
    shown.push_back(pagecode);
    pager.finished(unnamed ? Json() : Json(std::to_string(pagecode)), Json(pages));
  }
};

TEST(UserCentreShared, NextPageNeverSkipsNorRepeatsAPage) {
  PagedListFixture list;
  list.request(list.pager.firstPage(), false, false);
  EXPECT_EQ(list.pager.page, 1);
  EXPECT_EQ(list.pager.totalPage, 3);
  // Page 2 fails: asked again next time, not skipped.
  list.request(list.pager.nextPage(), true, false);
  EXPECT_EQ(list.pager.page, 1);
  list.request(list.pager.nextPage(), false, false);
  EXPECT_EQ(list.pager.page, 2);
  // A reply without a page number keeps the page before the request.
  list.request(list.pager.nextPage(), false, true);
  EXPECT_EQ(list.pager.page, 2);
  list.request(list.pager.nextPage(), false, false);
  EXPECT_EQ(list.pager.page, 3);
  EXPECT_FALSE(list.pager.hasMore());
  EXPECT_EQ(list.asked, (std::vector<std::int64_t>{1, 2, 2, 3, 3}));
  EXPECT_EQ(list.shown, (std::vector<std::int64_t>{1, 2, 3, 3}));
  // Reloading from the top starts at 1 again.
  EXPECT_EQ(list.pager.firstPage(), 1);
}

}  // namespace
}  // namespace channel
