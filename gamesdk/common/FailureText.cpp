/*
 * Maps an error or status code to its player text; 401 alone yields nothing, and any code without
 * a case gets the general text.
 */
#include "gamesdk/common/FailureText.h"

namespace gamesdk {

std::optional<std::string> failureTextForCode(long code) {
  switch (code) {
    case -1001: return "网络请求超时，请稍后重试！";
    case -1002: return "不支持的URL！";
    case -1003: return "未能找到指定的服务器！";
    case -1004: return "服务器连接失败！";
    case -1005: return "连接丢失，请稍后重试！";
    case -1009: return "互联网连接似乎是离线！";
    case -1012: return "操作无法完成！";
    case 500: return "服务器异常！";
    case 401: return std::nullopt;
    default: return "网络请求发生未知错误，请稍后再试！";
  }
}

}  // namespace gamesdk
