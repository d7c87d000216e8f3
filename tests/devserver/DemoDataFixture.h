#ifndef TESTS_DEVSERVER_DEMODATAFIXTURE_H_
#define TESTS_DEVSERVER_DEMODATAFIXTURE_H_
// The demo scenario loaded without servers: what it answers a request, as
// the stand-ins would answer it, for the tests that read the demo's data.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "devserver/lib/DevServerPaths.h"
#include "devserver/lib/FieldList.h"
#include "devserver/lib/Journal.h"
#include "devserver/lib/Scenario.h"
#include "platform/values/Json.h"
#include "platform/values/JsonText.h"

namespace devserver {

using platform::Json;

inline constexpr std::string_view kSitePictures = "${web}/images/";
inline constexpr const char* kChannel = "/sdkapicoupon2/";

class DemoData : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto loaded = scenario_.loadFile(demoScenarioFile());
    ASSERT_TRUE(loaded.has_value()) << loaded.error().message;
  }

  // The body the scenario answers, nothing when it answers nothing.
  std::optional<std::string> answer(std::string server, std::string method, std::string path,
                                    FieldList form = {}, FieldList query = {}) {
    JournalEntry entry;
    entry.server = std::move(server);
    entry.method = std::move(method);
    entry.path = std::move(path);
    entry.form = std::move(form);
    entry.query = std::move(query);
    auto reply = scenario_.replyFor(entry);
    if (!reply) return std::nullopt;
    return std::move(reply->body);
  }
  // The JSON the scenario answers, null when it answers nothing or no JSON.
  Json ask(std::string server, std::string method, std::string path, FieldList form = {},
           FieldList query = {}) {
    const auto body = answer(std::move(server), std::move(method), std::move(path), std::move(form),
                             std::move(query));
    if (!body) return nullptr;
    return platform::parseJson(*body).value_or(nullptr);
  }
  // A page of the channel's web pages (the tasks page: "Agreement/rw").
  std::optional<std::string> channelPage(const std::string& path) {
    return answer("channel", "GET", kChannel + path);
  }
  Json channel(const std::string& path, FieldList fields = {}) {
    return ask("channel", "POST", kChannel + path, std::move(fields));
  }
  Json menu(const std::string& menuId) {
    return ask("operations", "GET", "/newmenu/index", {}, {{"menu_id", menuId}});
  }

  Scenario scenario_;
};

// Every string of a JSON value with the key it sits under.
inline void eachText(const Json& value, const std::string& key,
                     const std::function<void(const std::string&, const std::string&)>& visit) {
  if (value.is_string()) {
    visit(key, value.get<std::string>());
  } else if (value.is_object()) {
    for (const auto& [name, item] : value.items()) eachText(item, name, visit);
  } else if (value.is_array()) {
    for (const auto& item : value) eachText(item, key, visit);
  }
}

}  // namespace devserver

#endif  // TESTS_DEVSERVER_DEMODATAFIXTURE_H_
