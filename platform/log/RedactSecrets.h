#pragma once
// Masks secrets in a text about to be logged.
//
// A value is replaced by "***" when its key names a secret and the pair has
// one of these shapes:
//   JSON (also escaped inside a string) "token":"v"   \"pwd\":\"v\"   'sign': 'v'
//   form or query                        token=v&...   ?access_token=v
//   header-like                          Authorization: Bearer v   (to the line end or , ; & quote
//   bracket)
//   percent-encoded                      token%3Dv%26...   token%3Av   (to white space, & or %26)
// A key names a secret when one of its words (split at _ - . [ ] and camelCase)
// is, or ends with, token, password, passwd, pwd, sign, signature, key, secret,
// authorization, cookie, idcard, idno, idnumber or cardno; consecutive words
// count together, so id_card, idNumber and card_no are hits. "keyboard",
// "keyword", "signal" and "tokenizer" are not; "monkey=1" is (it ends with
// "key"): hiding too much is the safe side. Words alone in free text are never
// touched, only key/value shapes. A secret's value that is an object or a list
// is masked whole ("token":{"v":"x"} -> "token":***); under other keys they are
// kept and their own keys are checked.
//
// Anywhere in the text, a resident ID number (17 digits and a digit or X,
// with a plausible birth date) becomes "***" as well.
#include <string>
#include <string_view>

namespace platform {

std::string redactSecrets(std::string_view text);

}  // namespace platform
