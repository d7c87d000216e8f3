/*
 * Feeds hand-written replies to the channel's response records and checks which key lands in which
 * field. Each record is built by its own responseWithDic, and the same letter can mean different
 * things in different records. Values mostly stay JSON just as they came; the exceptions tested
 * here are the real-name flag, the notice status and the WeChat timestamp. Missing keys, lists of
 * the wrong kind and replies that are no dictionary must give empty records instead of failing.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "channel/models/InfoResponses.h"
#include "channel/models/LoginResponses.h"
#include "channel/models/PayResponses.h"

namespace channel {
namespace {

using platform::Json;

// The reply mixes numbers and text on purpose. JSON comparison keeps the two apart, so sid must
// still be the text "7" and rz the number 1; a record that converted either would fail.
TEST(ReplyModels, LoginResultKeepsValuesAsTheyCame) {
  const Json reply = {{"z", 1},      {"b", "demo"}, {"c", "pw"},  {"d", "sg"}, {"e", 1714528800},
                      {"x", "登录"}, {"sid", "7"},  {"rz", 1},    {"ic", "0"}, {"isck", "1"},
                      {"frz", "1"},  {"nrz", "2"},  {"lmit", 30}, {"url", "u"}};
  const auto record = LoginResult::responseWithDic(reply);
  EXPECT_EQ(record->code, 1);
  EXPECT_EQ(record->userName, "demo");
  EXPECT_EQ(record->urserPwd, "pw");
  EXPECT_EQ(record->sign, "sg");
  EXPECT_EQ(record->sinceTime, 1714528800);  // a number stays a number
  EXPECT_EQ(record->mesage, "登录");
  EXPECT_EQ(record->sid, "7");
  EXPECT_EQ(record->rz, 1);
  EXPECT_EQ(record->isCancel, "0");
  EXPECT_EQ(record->isck, "1");
  // Unlike its neighbours this field is a plain bool, worked out from the text "1" in frz.
  EXPECT_TRUE(record->isMustRZ);
  EXPECT_EQ(record->rzStatus, "2");
  EXPECT_EQ(record->lmitTime, 30);
}

TEST(ReplyModels, MustRealNameFlag) {
  struct Case {
    Json frz;
    bool expected;
  };
  // Text, number and true all switch the flag on. Json() stands for a reply without the key,
  // because the loop then leaves frz out.
  const Case cases[] = {{"1", true},  {1, true},  {Json(), false},
                        {"0", false}, {0, false}, {true, true}};
  for (const auto& c : cases) {
    Json reply = {{"z", 1}};
    if (!c.frz.is_null()) reply["frz"] = c.frz;
    EXPECT_EQ(LoginResult::responseWithDic(reply)->isMustRZ, c.expected) << c.frz.dump();
    // The reply to the identity check carries the same flag, and both records must read it alike.
    EXPECT_EQ(rzResult::responseWithDic(reply)->isMustRZ, c.expected) << c.frz.dump();
  }
  // A missing x leaves a field that can still be followed and holds JSON null.
  EXPECT_TRUE(LoginResult::responseWithDic({{"z", 0}})->mesage->is_null());
}

TEST(ReplyModels, KeyMapsOfTheSmallRecords) {
  // Each value gives away its key: z is 1, a is 2, code is 3, and the letters hold their own
  // capitals. A wrong mapping therefore shows up as a wrong value, for example 3 where 1 is
  // expected.
  const Json reply = {{"z", 1},   {"a", 2},    {"b", "B"},  {"c", "C"},
                      {"d", "D"}, {"code", 3}, {"msg", "M"}};
  const auto registered = RegisterResult::responseWithDic(reply);
  EXPECT_EQ(registered->code, 1);
  EXPECT_EQ(registered->userName, "B");
  EXPECT_EQ(registered->userPwd, "C");
  EXPECT_EQ(registered->mesage, "D");
  EXPECT_TRUE(registered->sign->is_null());

  const auto rz = rzResult::responseWithDic(reply);
  EXPECT_EQ(rz->mesage, "B");

  const auto loginOut = LoginOut::responseWithDic(reply);
  EXPECT_EQ(loginOut->code, 1);
  EXPECT_EQ(loginOut->mesage, "B");

  // Both order records take the code from z and the message from c, so one loop checks them
  // through the base type; orderID is not in the base loop and follows below.
  for (const auto& order :
       {std::static_pointer_cast<VLBaseResponse>(PtbPay::responseWithDic(reply)),
        std::static_pointer_cast<VLBaseResponse>(DiscountPayWay::responseWithDic(reply))}) {
    EXPECT_EQ(order->code, 1);
    EXPECT_EQ(order->mesage, "C");
  }
  EXPECT_EQ(PtbPay::responseWithDic(reply)->orderID, "B");
  EXPECT_EQ(DiscountPayWay::responseWithDic(reply)->orderID, "B");

  const auto alipay = AlipayInfo::responseWithDic(reply);
  EXPECT_EQ(alipay->signStr, "C");
  // The reply does hold z, code and msg, but this record takes none of them.
  EXPECT_TRUE(alipay->code->is_null());
  EXPECT_TRUE(alipay->mesage->is_null());

  const auto notify = NotifyServer::responseWithDic(reply);
  EXPECT_EQ(notify->messge, "B");
  EXPECT_EQ(notify->code, 1);
  EXPECT_EQ(notify->url, "C");

  EXPECT_EQ(GetMyPtbResult::responseWithDic(reply)->ptb, "B");
  EXPECT_EQ(GetMyPtbResult::responseWithDic(reply)->mesage, "C");
  EXPECT_EQ(GetMyDiscountResult::responseWithDic(reply)->discountNum, "B");

  const auto quick = QuickPay::responseWithDic(reply);
  EXPECT_EQ(quick->url, "B");
  EXPECT_EQ(quick->mesage, "C");
  EXPECT_EQ(quick->orderID, "D");

  // The base class maps no keys by itself; the records derived from it bring their own.
  const auto base = VLBaseResponse::responseWithDic(reply);
  EXPECT_TRUE(base->code->is_null());
  EXPECT_TRUE(base->mesage->is_null());
}

TEST(ReplyModels, NoticeStatusIsText) {
  struct Case {
    Json reply;
    std::string status;
  };
  // The number 1 and the text "0" both come out as text. Without data the status is the literal
  // text "(null)", not an empty string, so code comparing it must expect that.
  const Case cases[] = {
      {{{"code", 1}, {"data", {{"status", 1}}}}, "1"},
      {{{"code", 1}, {"data", {{"status", "0"}}}}, "0"},
      {{{"code", 1}}, "(null)"},
  };
  for (const auto& c : cases) EXPECT_EQ(GetNotice::responseWithDic(c.reply)->status, c.status);
  const auto notice = GetNotice::responseWithDic(
      {{"code", 1}, {"msg", "ok"}, {"data", {{"id", 9}, {"content", "公告"}, {"status", "1"}}}});
  EXPECT_EQ(notice->code, 1);
  EXPECT_EQ(notice->mesage, "ok");
  EXPECT_EQ(notice->noticeId, 9);
  EXPECT_EQ(notice->content, "公告");
}

TEST(ReplyModels, OrderRecordsOnlyFromAList) {
  // A dictionary under data gives no list at all, which is different from a list without entries.
  const auto fromDictionary = OrderRecords::responseWithDic({{"data", {{"z", "1"}}}});
  EXPECT_FALSE(fromDictionary->dataArray);

  // The second entry has nothing but its id and must still be counted.
  const auto fromList = OrderRecords::responseWithDic(
      {{"code", "1"},
       {"data",
        Json::array(
            {{{"z", "o1"}, {"b", "6.00"}, {"paytype", "wx"}, {"create_time", 17}, {"d", "t"}},
             {{"z", "o2"}}})}});
  ASSERT_TRUE(fromList->dataArray);
  ASSERT_EQ(fromList->dataArray->size(), 2u);
  const auto& first = *fromList->dataArray->front();
  EXPECT_EQ(first.orderID, "o1");
  EXPECT_EQ(first.amount, "6.00");
  EXPECT_EQ(first.Paytype, "wx");
  EXPECT_EQ(first.creatSinceTime, 17);
  EXPECT_EQ(first.creatTime, "t");
  // The outer reply carries code "1", yet the outer record leaves its code null; the fields are
  // filled in the entries.
  EXPECT_TRUE(fromList->code->is_null());
  EXPECT_TRUE(fromList->orderID->is_null());
}

TEST(ReplyModels, PayWaysHoldOnlyCodeAndMessage) {
  // The outer record reads code and msg, while each way inside the list reads z and b. The d of
  // the first way is ignored, and the ways have no list of their own.
  const auto ways = PayWay::responseWithDic(
      {{"code", 1},
       {"msg", "ok"},
       {"data",
        Json::array({{{"z", 1}, {"b", "支付宝"}, {"d", "x"}}, {{"z", 2}, {"b", "微信"}}})}});
  EXPECT_EQ(ways->code, 1);
  ASSERT_TRUE(ways->data);
  ASSERT_EQ(ways->data->size(), 2u);
  EXPECT_EQ((*ways->data)[1]->code, 2);
  EXPECT_EQ((*ways->data)[1]->mesage, "微信");
  EXPECT_FALSE((*ways->data)[0]->data);
}

TEST(ReplyModels, RecordsReadFromData) {
  // One dictionary serves three records, which shows how the letters change meaning: b is QQ for
  // the help record and desc for the game, z is TEL or iconURL, e is libaoShow or downLoadURL.
  const Json reply = {{"data",
                       {{"b", "QQ"},
                        {"z", "TEL"},
                        {"d", "D"},
                        {"c", 10},
                        {"e", "1"},
                        {"f", "F"},
                        {"appid", "wxa"},
                        {"noncestr", "n"},
                        {"package", "p"},
                        {"partnerid", "pa"},
                        {"prepayid", "pr"},
                        {"sign", "s"},
                        {"timestamp", 1714528800}}}};
  const auto help = HelpQQAndTel::responseWithDic(reply);
  EXPECT_EQ(help->QQ, "QQ");
  EXPECT_EQ(help->TEL, "TEL");
  EXPECT_EQ(help->mesage, "D");
  EXPECT_EQ(help->ttbRate, 10);
  EXPECT_EQ(help->libaoShow, "1");
  EXPECT_TRUE(help->code->is_null());

  const auto game = GameDetail::responseWithDic(reply);
  EXPECT_EQ(game->iconURL, "TEL");
  EXPECT_EQ(game->desc, "QQ");
  EXPECT_EQ(game->downLoadURL, "1");
  EXPECT_EQ(game->gameName, "F");

  const auto weixin = WeiXinInfo::responseWithDic(reply);
  EXPECT_EQ(weixin->appid, "wxa");
  EXPECT_EQ(weixin->prepayid, "pr");
  // The number sent is turned into text here, whereas LoginResult keeps its time as a number.
  EXPECT_EQ(weixin->timestamp, "1714528800");
}

TEST(ReplyModels, ReplyThatIsNoDictionary) {
  // Null, an array and a bare text must all behave like a reply without any keys.
  for (const Json& reply : {Json(), Json::array({1}), Json("text")}) {
    EXPECT_TRUE(LoginResult::responseWithDic(reply)->code->is_null());
    EXPECT_EQ(GetNotice::responseWithDic(reply)->status, "(null)");
    EXPECT_FALSE(OrderRecords::responseWithDic(reply)->dataArray);
  }
}

}  // namespace
}  // namespace channel
