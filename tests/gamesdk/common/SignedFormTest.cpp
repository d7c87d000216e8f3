/*
 * Checks how a signed form is built and that the development server accepts it. signOf hashes the
 * ordered values, the random and the key; signRandomText supplies the random; signedForm joins
 * both with a key read from the application settings, chosen by the target server. SetUp installs
 * the same demo keys that the server's table is given, since a sign verifies only when both sides
 * hold one key.
 */
#include "gamesdk/common/SignedForm.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string_view>

#include "devserver/lib/DemoDeployment.h"
#include "devserver/lib/SignRules.h"
#include "devserver/lib/SignTable.h"
#include "gamesdk/common/RequestParameters.h"
#include "platform/crypto/Md5.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/SettingsKeys.h"
#include "platform/testing/ContextTest.h"
#include "platform/values/TextOf.h"

namespace gamesdk {
namespace {

using platform::Json;

// Each test installs its settings into a fresh application context.
class SignedFormTest : public platform::testing::ContextTest {
 protected:
  void SetUp() override {
    platform::Settings::install(platform::Settings(Json{
        {std::string(platform::settings_keys::SDKSigningKey),
         std::string(devserver::demo::kSdkSigningKey)},
        {std::string(platform::settings_keys::OperationsSigningKey),
         std::string(devserver::demo::kOperationsSigningKey)},
    }));
  }
};

TEST_F(SignedFormTest, SignIsTheDigestOfValuesRandomAndKey) {
  const std::vector<std::string> values = {"u1", "748", "s9"};
  // The parts are joined without a separator: "u1", "748", "s9", "54321" and "KEY" are hashed as
  // "u1748s954321KEY". The order of the values is therefore part of the sign.
  EXPECT_EQ(signOf(values, "54321", "KEY"), platform::md5Hex("u1748s954321KEY"));
  EXPECT_EQ(signOf(values, "", "KEY"), platform::md5Hex("u1748s9KEY"));  // a sign without a random
}

// The lower bound of 10000 means the first digit is not 0, so the number and its text have the
// same five digits. The size is asserted first, so std::stoi gets five characters to read.
TEST_F(SignedFormTest, RandomIsAlwaysFiveDigits) {
  for (int i = 0; i < 2000; ++i) {
    const std::string random = signRandomText();
    ASSERT_EQ(random.size(), 5u) << random;
    const int number = std::stoi(random);
    ASSERT_GE(number, 10000);
    ASSERT_LE(number, 99999);
  }
}

// The server decodes the wire form and checks the sign over what it reads:
// values that need escaping must still verify.
TEST_F(SignedFormTest, TheSdkServerAcceptsTheFormOverTheWire) {
  devserver::SignTable table{std::string(devserver::demo::kSdkSigningKey)};
  // The table looks up its rule by request path, so the check below must name the path whose
  // signing order the form was built with.
  table.add(devserver::sdkServerSignRules());
  constexpr std::string_view order[] = {"super_user_id", "game_id", "service_id"};

  for (const char* serverId : {"s9", "a&b=c+d", "九区 龙腾", "100%"}) {
    // game_id is a number here but text once decoded, so the client has to sign it as the text
    // "748". role_name is not in the signing order; it travels in the form beside the signed
    // values.
    const Json fields = {{"super_user_id", "u1"},
                         {"game_id", 748},
                         {"service_id", serverId},
                         {"role_name", "龙傲天"}};
    auto form = signedForm(fields, order, SigningServer::Sdk);
    ASSERT_TRUE(form.has_value()) << form.error().message;
    EXPECT_EQ(platform::textOfKey(*form, "random").size(), 5u);
    const auto wire = devserver::decodeFormText(parameterText(*form));
    EXPECT_EQ(table.check("/role/index", wire).check, devserver::SignCheck::Valid) << serverId;
  }
}

TEST_F(SignedFormTest, MissingKeyIsAnErrorNamingTheSetting) {
  // Replaces the settings from SetUp with empty ones, so the key lookup fails. The error comes
  // back as a value whose message names the absent setting.
  platform::Settings::install(platform::Settings());
  constexpr std::string_view order[] = {"a"};
  auto form = signedForm(Json{{"a", "1"}}, order, SigningServer::Operations);
  ASSERT_FALSE(form.has_value());
  EXPECT_NE(form.error().message.find("OperationsSigningKey"), std::string::npos);
}

}  // namespace
}  // namespace gamesdk
