/*
 * Compares the names of a request's fields with the layouts listed for its path and words the
 * difference as a short note. standard() fills the rows, check() judges the sent keys against the
 * layouts of one row and describes the closest, and keysOf() turns a decoded JSON object into the
 * key list check() takes. Field values never enter this code. Once filled, the table is read
 * through const methods that change nothing.
 */
#include "devserver/lib/ChannelFieldTable.h"

#include <algorithm>
#include <set>

#include <nlohmann/json.hpp>

namespace devserver {
namespace {

using Keys = std::vector<std::string>;

struct Verdict {
  Keys missing;
  Keys unexpected;
  std::size_t size() const { return missing.size() + unexpected.size(); }
};

// Missing keys come out in the layout's order, unexpected ones sorted and without repeats, because
// they are read from the set. With required z, b and sent z, q, q the verdict is missing b,
// unexpected q, size 2.
Verdict judge(const ChannelFieldLayout& layout, const Keys& keys) {
  const std::set<std::string> sent(keys.begin(), keys.end());
  Verdict verdict;
  // Absent optional keys are not counted; they matter only below, where they keep a sent key from
  // being unexpected.
  for (const auto& key : layout.required)
    if (!sent.count(key)) verdict.missing.push_back(key);
  for (const auto& key : sent) {
    const bool known =
        std::find(layout.required.begin(), layout.required.end(), key) != layout.required.end() ||
        std::find(layout.optional.begin(), layout.optional.end(), key) != layout.optional.end();
    if (!known) verdict.unexpected.push_back(key);
  }
  return verdict;
}

std::string joined(const Keys& keys) {
  std::string out;
  for (const auto& key : keys) out += (out.empty() ? "" : ", ") + key;
  return out;
}

Keys order(const char* kind) {
  // The order-payment layout; the H5 pay request sends no "sb".
  Keys keys = {"z", "p", "b", "xx", "c", "d", "e", "f", "x", "y", "l", "n", "j", "k", "h", "os"};
  // The view makes this a comparison of the text; comparing the pointers would not do. Any other
  // word gives the sixteen keys without "sb".
  if (std::string_view(kind) == "with sb") keys.push_back("sb");
  return keys;
}

}  // namespace

// Each row reads path, then a list of layouts, each a pair of required and optional keys. Lookup
// is exact, so the mixed capitals ("login/..." and "Login/...") have to stay as the requests spell
// them.
ChannelFieldTable ChannelFieldTable::standard() {
  ChannelFieldTable table;
  const Keys sevenLogin = {"z", "b", "c", "d", "e", "f", "x"};
  // Account requests.
  table.add("login/dologin", {{sevenLogin, {}}});
  table.add("Login/telregister", {{{"z", "c", "d", "e", "f", "x", "h", "i"}, {}}});
  table.add("login/register", {{{"z", "b", "c", "d", "e", "f", "x", "h"}, {}}});
  table.add("Sdkhome/yzm", {{{"sj", "username", "type"}, {}}});
  table.add("login/idcheck", {{{"id", "r", "i", "g"}, {}}});
  table.add("Sdkmsg/getmsg", {{{"z", "b", "c"}, {}}});
  table.add("login/logout", {{{"z", "b", "c", "d", "e", "f", "h"}, {}}});
  table.add("User/setRole", {{{"z", "b", "c", "d", "e", "f", "x", "h", "i"}, {"xh"}}});
  table.add("login/setTime", {{{"n", "g"}, {}}});
  table.add("Login/auto_login", {{{"z", "b", "c", "d", "e", "f", "x", "tk"}, {}}});
  // Login steps.
  table.add("login/oneRegister", {{{"z"}, {}}});
  table.add("loginxiao/xiaohao", {{{"z", "c", "e", "f", "t"}, {}}});
  // The login chooser sends "t"; the user centre's sub-account page does not.
  table.add("loginxiao/addxiaohao",
            {{{"z", "c", "e", "f", "x", "t"}, {}}, {{"z", "c", "e", "f", "x"}, {}}});
  table.add("Index/adddllog",
            {{{"username", "cpsId", "gid", "xh", "login_device", "version", "imeil"}, {}}});
  table.add("Sdkhome/forgetpassword", {{{"phone", "yzm", "password"}, {}}});
  // Payments.
  for (const char* path : {"AlipayappBillion/apppay", "AlipayappotherBillion/apppay",
                           "Wxh5Billion/h5pay", "Wxh5otherBillion/h5pay"})
    table.add(path, {{order("with sb"), {"cid", "tr"}}});
  table.add("H5pay/pay", {{order("without sb"), {"cid", "tr"}}});
  // The "with sb" order layout without "n".
  const Keys balance = {"z", "p", "b", "xx", "sb", "c", "d", "e",
                        "f", "x", "h", "j",  "k",  "l", "y", "os"};
  for (const char* path :
       {"TtbpayBillion/ttbnew", "TtbpayBillion/djqpay", "TtbpayBillion/starcoinpay"})
    table.add(path, {{balance, {"cid", "tr"}}});
  for (const char* path : {"Alipay/alipay", "Wxh5ptb/wxpay"})
    table.add(path, {{{"z", "b", "c", "h", "j", "k", "os"}, {}}});
  table.add("Service/getkefu", {{{"z", "x", "v", "g", "f"}, {}}});
  table.add("Ttbpay/getTTB", {{{"z", "b"}, {}}});
  table.add("Ttbpay/getDJQ", {{{"z", "b", "c"}, {}}});
  table.add("pay/payRecords", {{{"z", "b", "c", "d"}, {}}});
  // The pay centre's way list, and the older request of the same path.
  table.add("PayBillion/getPayWayios", {{{"zz", "z", "b", "bb"}, {}}, {{"z", "b", "h", "os"}, {}}});
  table.add("Pay/getUserSuccess", {{{"z"}, {}}});
  table.add("payxiao/getcoupons", {{{"z", "b", "e", "f", "mm", "xiaohao_id"}, {}}});
  // The user centre.
  table.add("sdkhomexiao/index", {{{"username", "appid", "gid", "cpsId"}, {"xiaohao_id"}}});
  table.add("Sdkhome/bdtel", {{{"username", "tel", "newcode", "cpsId", "appid"}, {}}});
  table.add("Sdkhome/jiebang", {{{"code", "username", "cpsId", "appid"}, {}}});
  table.add("Sdkhome/myxiaohao", {{{"username", "gid", "cpsId", "appid"}, {}}});
  table.add("Sdkhome/editxiaohao", {{{"username", "gid", "appid", "xiaohao", "nickname"}, {}}});
  table.add("Sdkcomments/get", {{{"appid", "gid", "username", "cpsId", "px", "pagecode"}, {}}});
  table.add("Sdkcomments/listscomments",
            {{{"appid", "gid", "username", "cpsId", "comments_id", "pagecode"}, {}}});
  table.add("Sdkcomments/commit", {{{"gid", "username", "appid", "content", "cpsId"}, {"pid"}}});
  table.add("Sdkcomments/good", {{{"username", "appid", "comments_id"}, {}}});
  return table;
}

// A second call for the same path replaces the row, so alternative layouts must be passed together
// in one call.
void ChannelFieldTable::add(std::string path, std::vector<ChannelFieldLayout> layouts) {
  rows_[std::move(path)] = std::move(layouts);
}

bool ChannelFieldTable::covers(std::string_view path) const {
  return rows_.find(path) != rows_.end();
}

// For "Ttbpay/getTTB" (z and b required) the keys z, q give "fields: missing b; unexpected q".
std::string ChannelFieldTable::check(std::string_view path, const Keys& keys) const {
  const auto row = rows_.find(path);
  // The test for an empty layout list guards front() below, which needs at least one element.
  if (row == rows_.end() || row->second.empty()) return {};
  // The first layout only seeds the comparison. For "loginxiao/addxiaohao" with z, c, e, f the
  // first layout lacks x and t (2) and the second only x (1), so the note is "fields: missing x".
  Verdict nearest = judge(row->second.front(), keys);
  for (const auto& layout : row->second) {
    Verdict verdict = judge(layout, keys);
    if (verdict.size() == 0) return {};
    // Strictly less, so on a tie the layout listed earlier supplies the note.
    if (verdict.size() < nearest.size()) nearest = std::move(verdict);
  }
  std::string note = "fields:";
  if (!nearest.missing.empty()) note += " missing " + joined(nearest.missing);
  if (!nearest.unexpected.empty())
    note += std::string(nearest.missing.empty() ? "" : ";") + " unexpected " +
            joined(nearest.unexpected);
  return note;
}

std::vector<std::string> ChannelFieldTable::keysOf(const platform::Json& object) {
  Keys keys;
  // A decoded body that is an array or a bare value yields no keys, and check() then reports the
  // required keys of the nearest layout as missing.
  if (!object.is_object()) return keys;
  for (auto it = object.begin(); it != object.end(); ++it) keys.push_back(it.key());
  return keys;
}

}  // namespace devserver
