#ifndef DEVSERVER_LIB_CHANNELFIELDTABLE_H_
#define DEVSERVER_LIB_CHANNELFIELDTABLE_H_
// The channel server's field check, beside the sign table of the maker's
// servers: for each request path (after "/sdkapicoupon2/"), the keys a
// well-behaved client sends. A layout names required keys and keys that may
// be missing (a coupon, a sub-account); a path may accept more than one
// layout. A request that fits none is noted in its journal entry, as a bad
// sign is: the note names the missing and the unexpected keys of the
// nearest layout, never a value. The request is still answered.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/values/Json.h"

namespace devserver {

struct ChannelFieldLayout {
  std::vector<std::string> required;
  std::vector<std::string> optional;
};

class ChannelFieldTable {
 public:
  // The keys of the channel SDK's account, login-step and pay requests.
  static ChannelFieldTable standard();

  void add(std::string path, std::vector<ChannelFieldLayout> layouts);
  bool covers(std::string_view path) const;

  // "" when `path` has no row or `keys` fit one of its layouts; otherwise
  // "fields: missing a, b; unexpected c".
  std::string check(std::string_view path, const std::vector<std::string>& keys) const;
  // The keys of a JSON object (the encoded transport's dictionary).
  static std::vector<std::string> keysOf(const platform::Json& object);

 private:
  std::map<std::string, std::vector<ChannelFieldLayout>, std::less<>> rows_;
};

}  // namespace devserver

#endif  // DEVSERVER_LIB_CHANNELFIELDTABLE_H_
