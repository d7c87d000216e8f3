// The gate shows the values of known keys only; every other value, and a
// text it cannot read, by its size.
#include "platform/log/LogFields.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/log/CaptureForTesting.h"
#include "platform/log/Log.h"

namespace platform::log {
namespace {

struct GateCase {
  const char* input;
  const char* shown;
};

TEST(LogFields, KnownKeysShowTheirValuesAndOthersTheirSize) {
  const GateCase cases[] = {
      // An unknown key's value is left out, whatever it looks like.
      {R"({"nickname":"bob","code":0})", "{nickname=<5 bytes>, code=0}"},
      {R"({"token":"abc","pwd":"hunter2"})", "{token=<5 bytes>, pwd=<9 bytes>}"},
      {R"({"note":"pay 6222021234567890123"})", "{note=<25 bytes>}"},
      {R"({"msg":"ok","data":{"code":1,"x":[1,2]}})", "{msg=<4 bytes>, data=<20 bytes>}"},
      // Known keys: numbers, literals and plain names; anything else by size.
      {R"({"status":"success","z":1,"success":true,"page":null})",
       R"({status="success", z=1, success=true, page=null})"},
      {R"({"action":"pay","data":{"amount":6}})", R"({action="pay", data=<12 bytes>})"},
      {R"({"type":"a b","code":"x\"y","state":-1.5e3})",
       "{type=<5 bytes>, code=<6 bytes>, state=-1.5e3}"},
      {R"({"type":"0123456789012345678901234567890123"})", "{type=<36 bytes>}"},
      // Pretty JSON reads the same.
      {"{\n  \"code\" : 200,\n  \"msg\" : \"fine\"\n}", "{code=200, msg=<6 bytes>}"},
      // Keys that are not plain names are not shown either.
      {R"({"手机":"a","a b":1})", "{?=<3 bytes>, ?=<1 bytes>}"},
      // Forms.
      {"code=0&token=abc&menuid=12", "{code=0, token=<3 bytes>, menuid=12}"},
      {"cmd=%2Fx&sign=d41d8", "{cmd=<4 bytes>, sign=<5 bytes>}"},
      // Neither: the size alone.
      {R"(["token","abc"])", "<15 bytes>"},
      {"plain text token=abc", "<20 bytes>"},
      {R"({"code":0)", "<9 bytes>"},
      {R"({"code":0} trailing)", "<19 bytes>"},
      {"", "<0 bytes>"},
  };
  for (const auto& c : cases) EXPECT_EQ(shownFields(c.input), c.shown) << c.input;
}

TEST(LogFields, AtMostSixteenMembersAreShown) {
  std::string body = "{";
  for (int i = 0; i < 40; ++i) body += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":1";
  body += "}";
  const std::string shown = shownFields(body);
  EXPECT_NE(shown.find("k15=<1 bytes>, ... 24 more}"), std::string::npos) << shown;
  EXPECT_EQ(shown.find("k16"), std::string::npos) << shown;
}

TEST(LogFields, ALogLineThroughTheGateHoldsNoUnknownValue) {
  CaptureForTesting capture;
  const std::string reply = R"({"code":1,"msg":"手机号13812345678已绑定","session":"s1"})";
  info("reply {} reason {}", fields(reply), sizeOf("密码错误"));
  ASSERT_EQ(capture.lines().size(), 1u);
  EXPECT_EQ(capture.lines()[0].text,
            "reply {code=1, msg=<31 bytes>, session=<4 bytes>} reason <12 bytes>");
}

}  // namespace
}  // namespace platform::log
