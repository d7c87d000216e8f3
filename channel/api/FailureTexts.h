#ifndef CHANNEL_API_FAILURETEXTS_H_
#define CHANNEL_API_FAILURETEXTS_H_
// The fixed texts the channel's requests answer with.
namespace channel::texts {

inline constexpr const char* kServerError = "服务器错误";
inline constexpr const char* kCannotConnect = "无法连接服务器";
// The code of a failed login or balance payment request.
inline constexpr const char* kRequestFailedCode = "501";
inline constexpr const char* kNoticeRefused = "获取失败";
inline constexpr const char* kRoleRefused = "信息错误";
inline constexpr const char* kCodeSent = "验证码已发送";
// The failure text of an order payment that needs no money.
inline constexpr const char* kNoMoneyNeeded = "11";

}  // namespace channel::texts

#endif  // CHANNEL_API_FAILURETEXTS_H_
