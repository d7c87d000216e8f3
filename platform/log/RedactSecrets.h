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
//   percent-encoded JSON                 token%22%3A%22v%22   (to the closing %22)
// A key names a secret when one of its words (split at _ - . [ ] and camelCase)
// is, or ends with, token, password, passwd, pwd, sign, signature, key, secret,
// authorization, cookie, idcard, idno, idnumber, cardno, ticket, phone,
// mobile, captcha or yzm, or is tk, iv, tel, sj, vcode, smscode, verifycode,
// verificationcode or authcode; consecutive words count together, so
// id_card, idNumber, card_no and sms_code are hits. A key "code" whose value
// is 4 to 8 digits is an SMS code ("code":200, a reply's status, is kept). "keyboard",
// "keyword", "signal" and "tokenizer" are not; "monkey=1" is (it ends with
// "key"): hiding too much is the safe side. Words alone in free text are never
// touched, only key/value shapes. A secret's value that is an object or a list
// is masked whole ("token":{"v":"x"} -> "token":***); under other keys they are
// kept and their own keys are checked.
//
// Anywhere in the text, a resident ID number (17 digits and a digit or X,
// with a plausible birth date) and a mobile number (11 digits from 13 on,
// maybe after 86) become "***" as well.
#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

std::string redactSecrets(std::string_view text);

// What one log line may carry: 64 KiB, cut before the word or number that
// crosses the limit, then redacted; a cut line ends with
// " [N more bytes not logged]". Redaction takes time linear in what it
// reads, so a line costs the same whatever a server sent.
inline constexpr std::size_t kMaxLogLineBytes = 64 * 1024;
std::string redactLogLine(std::string_view line, std::size_t limit = kMaxLogLineBytes);

}  // namespace platform
