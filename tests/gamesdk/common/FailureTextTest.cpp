#include "gamesdk/common/FailureText.h"

#include <gtest/gtest.h>

namespace gamesdk {
namespace {

// The codes the stand-in servers cannot provoke; refused, timed-out and
// dropped requests are checked end to end in the core client's tests.
TEST(FailureText, EveryCodeOfTheTable) {
  const struct {
    long code;
    std::optional<std::string> text;
  } rows[] = {
      {-1001, "网络请求超时，请稍后重试！"},
      {-1002, "不支持的URL！"},
      {-1003, "未能找到指定的服务器！"},
      {-1004, "服务器连接失败！"},
      {-1005, "连接丢失，请稍后重试！"},
      {-1009, "互联网连接似乎是离线！"},
      {-1012, "操作无法完成！"},
      {500, "服务器异常！"},
      {401, std::nullopt},
      {-999, "网络请求发生未知错误，请稍后再试！"},
      {404, "网络请求发生未知错误，请稍后再试！"},
      {0, "网络请求发生未知错误，请稍后再试！"},
  };
  for (const auto& row : rows) EXPECT_EQ(failureTextForCode(row.code), row.text) << row.code;
}

}  // namespace
}  // namespace gamesdk
