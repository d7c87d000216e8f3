#ifndef PLATFORM_CRYPTO_UUID_H_
#define PLATFORM_CRYPTO_UUID_H_
// Random (version 4) UUIDs in their 36-character text form.
#include <string>

namespace platform {

enum class LetterCase { Upper, Lower };

// "XXXXXXXX-XXXX-4XXX-YXXX-XXXXXXXXXXXX", Y one of 8, 9, A, B; upper case
// unless asked otherwise.
std::string makeUuidV4(LetterCase letters = LetterCase::Upper);

}  // namespace platform

#endif  // PLATFORM_CRYPTO_UUID_H_
