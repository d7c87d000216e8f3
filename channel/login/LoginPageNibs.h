#ifndef CHANNEL_LOGIN_LOGINPAGENIBS_H_
#define CHANNEL_LOGIN_LOGINPAGENIBS_H_
// The nibs of the login window's three pages, each named after its class.
#include <memory>

#include "channel/helpers/URLEncode.h"
#include "platform/ui/NibLoader.h"

namespace channel {

// Registers the nibs of the phone, password and one-tap register pages
// (once).
void registerLoginPageNibs();

// A page from its nib in the SDK bundle, registering the pages' nibs first.
template <class V>
std::shared_ptr<V> pageFromNib(const char* name) {
  registerLoginPageNibs();
  return platform::viewFromNib<V>(name, URLEncode::getSdkBundle());
}

}  // namespace channel

#endif  // CHANNEL_LOGIN_LOGINPAGENIBS_H_
