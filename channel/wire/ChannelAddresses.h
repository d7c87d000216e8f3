#ifndef CHANNEL_WIRE_CHANNELADDRESSES_H_
#define CHANNEL_WIRE_CHANNELADDRESSES_H_
// The channel server's address table. Entries 0 to 5 are the SDK's version
// text, the base address every request path follows, the companion box
// app's scheme and its rebate page, the Referer of the WeChat pay page and
// the box web page; entries 6 to 70 are the request paths below.
//
// The base address is the deployment's ChannelServerBaseURL with its own
// scheme (so a deployment may use https) and ends with "/"; a request URL is
// the base followed directly by a path (no path begins with "/").
#include <array>
#include <string>
#include <string_view>

namespace channel {

namespace addresses {

// Entry 0: the channel SDK's version text.
inline constexpr std::string_view kSdkVersion = "4";
// Entry 2: the companion box app's scheme; entry 3 follows it for its
// rebate page.
inline constexpr std::string_view kBoxAppScheme = "SorvyBox://";
inline constexpr std::string_view kBoxRebatePage = "fanliURL";

// Entry 1: ChannelServerBaseURL, with a "/" added when it lacks one; empty
// when the deployment sets none.
std::string baseAddress();
// Entry 4: the base address's host followed by "://" (the Referer of the
// WeChat H5 pay page); empty without a base address.
std::string refererAddress();
// Entry 5: ChannelBoxPageURL, or empty.
std::string boxPageAddress();
// Entry `index` of the table (0 to 70); empty for another index.
std::string entry(std::size_t index);

// Entry 1 followed by `path`.
std::string requestURL(std::string_view path);

}  // namespace addresses

// The 65 request paths (entries 6 to 70), in table order.
namespace paths {

// Login and account.
inline constexpr std::string_view kLoginDologin = "login/dologin";
inline constexpr std::string_view kLoginTelregister = "Login/telregister";
inline constexpr std::string_view kLoginRegister = "login/register";
inline constexpr std::string_view kLoginIdcheck = "login/idcheck";
inline constexpr std::string_view kSdkmsgGetmsg = "Sdkmsg/getmsg";
inline constexpr std::string_view kLoginLogout = "login/logout";
inline constexpr std::string_view kUserSetRole = "User/setRole";
inline constexpr std::string_view kLoginSetTime = "login/setTime";
inline constexpr std::string_view kSdkhomeYzm = "Sdkhome/yzm";
inline constexpr std::string_view kLoginAutoLogin = "Login/auto_login";
// Login steps and pages.
inline constexpr std::string_view kLoginOneRegister = "login/oneRegister";
inline constexpr std::string_view kLoginxiaoXiaohao = "loginxiao/xiaohao";
inline constexpr std::string_view kLoginxiaoAddxiaohao = "loginxiao/addxiaohao";
inline constexpr std::string_view kIndexAdddllog = "Index/adddllog";
inline constexpr std::string_view kSdkhomeForgetpassword = "Sdkhome/forgetpassword";
inline constexpr std::string_view kAgreementXieyi = "Agreement/xieyi";
inline constexpr std::string_view kUserYinsi = "User/yinsi";
// Payment.
inline constexpr std::string_view kPayBillionGetPayWayios = "PayBillion/getPayWayios";
inline constexpr std::string_view kPayxiaoGetcoupons = "payxiao/getcoupons";
inline constexpr std::string_view kTtbpayBillionTtbnew = "TtbpayBillion/ttbnew";
inline constexpr std::string_view kTtbpayBillionDjqpay = "TtbpayBillion/djqpay";
inline constexpr std::string_view kTtbpayBillionStarcoinpay = "TtbpayBillion/starcoinpay";
inline constexpr std::string_view kAlipayappBillionApppay = "AlipayappBillion/apppay";
inline constexpr std::string_view kAlipayappotherBillionApppay = "AlipayappotherBillion/apppay";
inline constexpr std::string_view kWxh5BillionH5pay = "Wxh5Billion/h5pay";
inline constexpr std::string_view kWxh5otherBillionH5pay = "Wxh5otherBillion/h5pay";
inline constexpr std::string_view kPayGetUserSuccess = "Pay/getUserSuccess";
inline constexpr std::string_view kServiceGetkefu = "Service/getkefu";
inline constexpr std::string_view kTtbpayGetTTB = "Ttbpay/getTTB";
inline constexpr std::string_view kTtbpayGetDJQ = "Ttbpay/getDJQ";
inline constexpr std::string_view kPayPayRecords = "pay/payRecords";
inline constexpr std::string_view kH5payPay = "H5pay/pay";
inline constexpr std::string_view kAlipayAlipay = "Alipay/alipay";
inline constexpr std::string_view kWxh5ptbWxpay = "Wxh5ptb/wxpay";
// User centre.
inline constexpr std::string_view kSdkhomexiaoIndex = "sdkhomexiao/index";
inline constexpr std::string_view kMynewsNews = "Mynews/news";
inline constexpr std::string_view kMynewsListnews = "Mynews/listnews";
inline constexpr std::string_view kSdkhomeMyxiaohao = "Sdkhome/myxiaohao";
inline constexpr std::string_view kSdkhomeEditxiaohao = "Sdkhome/editxiaohao";
inline constexpr std::string_view kSdkhomeBdtel = "Sdkhome/bdtel";
inline constexpr std::string_view kSdkhomeJiebang = "Sdkhome/jiebang";
inline constexpr std::string_view kUserexpandGetptblog = "Userexpand/getptblog";
inline constexpr std::string_view kUserexpandPayptblog = "Userexpand/payptblog";
inline constexpr std::string_view kSdkhomeGetdjqlog = "Sdkhome/getdjqlog";
inline constexpr std::string_view kSdkhomePaydjqlog = "Sdkhome/paydjqlog";
inline constexpr std::string_view kSdkhomeGetstarcoinlog = "Sdkhome/getstarcoinlog";
inline constexpr std::string_view kSdkhomePaystarcoinlog = "Sdkhome/paystarcoinlog";
inline constexpr std::string_view kSdkhomeBookinglist = "Sdkhome/bookinglist";
inline constexpr std::string_view kSdkhomeMybookinglist = "Sdkhome/mybookinglist";
inline constexpr std::string_view kSdkdetailxiaoCouponlists = "Sdkdetailxiao/couponlists";
inline constexpr std::string_view kSdkhomexiaoMycoupon = "Sdkhomexiao/mycoupon";
inline constexpr std::string_view kSdkdetailxiaoRecord = "Sdkdetailxiao/record";
inline constexpr std::string_view kSdkdetailxiaoAllRecord = "Sdkdetailxiao/allRecord";
inline constexpr std::string_view kSdkdetailxiaoGetcoupon = "Sdkdetailxiao/getcoupon";
inline constexpr std::string_view kSdkdetailxiaoGetcouponall = "Sdkdetailxiao/getcouponall";
inline constexpr std::string_view kSdkdetailFuli = "Sdkdetail/fuli";
inline constexpr std::string_view kSdkdetailGameActivity = "Sdkdetail/gameActivity";
inline constexpr std::string_view kSdkdetail1Card = "Sdkdetail1/card";
inline constexpr std::string_view kCard1Receive = "Card1/receive";
inline constexpr std::string_view kServerLists2 = "Server/lists2";
inline constexpr std::string_view kSdkdetailGonglue = "Sdkdetail/gonglue";
inline constexpr std::string_view kSdkcommentsGet = "Sdkcomments/get";
inline constexpr std::string_view kSdkcommentsListscomments = "Sdkcomments/listscomments";
inline constexpr std::string_view kSdkcommentsCommit = "Sdkcomments/commit";
inline constexpr std::string_view kSdkcommentsGood = "Sdkcomments/good";

inline constexpr std::array<std::string_view, 65> kAll = {
    kLoginDologin,
    kLoginTelregister,
    kLoginRegister,
    kLoginIdcheck,
    kSdkmsgGetmsg,
    kLoginLogout,
    kUserSetRole,
    kLoginSetTime,
    kSdkhomeYzm,
    kLoginAutoLogin,
    kLoginOneRegister,
    kLoginxiaoXiaohao,
    kLoginxiaoAddxiaohao,
    kIndexAdddllog,
    kSdkhomeForgetpassword,
    kAgreementXieyi,
    kUserYinsi,
    kPayBillionGetPayWayios,
    kPayxiaoGetcoupons,
    kTtbpayBillionTtbnew,
    kTtbpayBillionDjqpay,
    kTtbpayBillionStarcoinpay,
    kAlipayappBillionApppay,
    kAlipayappotherBillionApppay,
    kWxh5BillionH5pay,
    kWxh5otherBillionH5pay,
    kPayGetUserSuccess,
    kServiceGetkefu,
    kTtbpayGetTTB,
    kTtbpayGetDJQ,
    kPayPayRecords,
    kH5payPay,
    kAlipayAlipay,
    kWxh5ptbWxpay,
    kSdkhomexiaoIndex,
    kMynewsNews,
    kMynewsListnews,
    kSdkhomeMyxiaohao,
    kSdkhomeEditxiaohao,
    kSdkhomeBdtel,
    kSdkhomeJiebang,
    kUserexpandGetptblog,
    kUserexpandPayptblog,
    kSdkhomeGetdjqlog,
    kSdkhomePaydjqlog,
    kSdkhomeGetstarcoinlog,
    kSdkhomePaystarcoinlog,
    kSdkhomeBookinglist,
    kSdkhomeMybookinglist,
    kSdkdetailxiaoCouponlists,
    kSdkhomexiaoMycoupon,
    kSdkdetailxiaoRecord,
    kSdkdetailxiaoAllRecord,
    kSdkdetailxiaoGetcoupon,
    kSdkdetailxiaoGetcouponall,
    kSdkdetailFuli,
    kSdkdetailGameActivity,
    kSdkdetail1Card,
    kCard1Receive,
    kServerLists2,
    kSdkdetailGonglue,
    kSdkcommentsGet,
    kSdkcommentsListscomments,
    kSdkcommentsCommit,
    kSdkcommentsGood,
};

}  // namespace paths

}  // namespace channel

#endif  // CHANNEL_WIRE_CHANNELADDRESSES_H_
