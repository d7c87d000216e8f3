#ifndef PLATFORM_LOG_REDACTSECRETS_H_
#define PLATFORM_LOG_REDACTSECRETS_H_
// Masks secrets in a text about to be logged. This is the second line: a
// body, a reply, a page message or a server text reaches a log line at
// Info or above, a crash record or a report only through the log's gate
// (platform/log/LogFields.h), which shows no value it does not know to be
// safe; free text that must pass whole (a fault's message) is masked here.
//
// A value is replaced by "***" when its key names a secret and the pair has
// one of these shapes:
//   JSON (also escaped inside a string) "token":"v"   \"pwd\":\"v\"   'sign': 'v'
//     (the value may stand on the next line)
//   form or query                        token=v&...   ?access_token=v
//   header-like                          Authorization: Bearer v   (to the line end or , ; & quote
//   bracket; a folded line goes on)
//   whole header lines                   Cookie: a=1; b=2   Authorization: Digest u="a",
//   response="h"
//     (a cookie or authorization header's value runs to its line's end)
//   percent-encoded                      token%3Dv%26...   token%3Av   (to white space, & or %26)
//   percent-encoded JSON                 token%22%3A%22v%22   (to the closing %22)
//     (also encoded twice, a query inside another's value: token%253Dv%2526...)
//   markup                               <token a="1">v</token>   <token><![CDATA[v]]></token>
//     (a namespace's prefix, <ns:token>v</ns:token>; the text may stand on
//     lines of its own between the tags)
//   a secret form field's value          <input type="password" value="v">
//                                        <meta name="csrf-token" content="v">
// The separator may be full-width ("密码：v"). A key's name may be written
// with escapes ("\u0074oken", "%74oken"), in any case ("pAsSwOrD") and,
// quoted, with blanks inside its quotes (\" token \").
// A key names a secret when one of its words (split at _ - . [ ] and camelCase),
// or a whole run of its letters, is, or ends with, token, password, passwd,
// pwd, sign, signature, key, secret, authorization, cookie, idcard, idno,
// idnumber, cardno, ticket, phone, mobile, captcha, yzm, sessionid,
// passphrase, passcode, credential, auth, jwt, otp, cvv or cvc (or a
// plural of some), or is tk, iv, tel, sj, sid, pass, pin, session, vcode,
// smscode, verifycode, verificationcode, checkcode or authcode;
// consecutive words count together, so id_card, idNumber, card_no,
// check_code and sms_code are hits; a Chinese name holding 密码, 口令, 验证码,
// 校验码, 动态码, 令牌, 密钥, 秘钥, 身份证, 手机, 卡号 or 证件号 is one too. A key
// "code" whose value is 4 to 8 digits is an SMS code ("code":200, a reply's
// status, is kept), and so is any value of a "code" that is a parameter of
// an address ("https://app/cb?code=v", also percent-encoded): an
// authorization code handed to a callback; a key "response" whose value is a hash in hex is a
// digest's answer. "keyboard", "keyword", "signal", "spin" and "tokenizer"
// are not; "monkey=1" is (it ends with "key"): hiding too much is the safe
// side. Words alone in free text are never touched, only key/value shapes.
// A secret's value that is an object or a list is masked whole
// ("token":{"v":"x"} -> "token":***); under other keys they are kept and
// their own keys are checked.
//
// Anywhere in the text, a resident ID number (17 digits and a digit or X,
// with a plausible birth date; or the older 15 digits, with a plausible
// YYMMDD), a mobile number (11 digits from 13 on, maybe after 86, whole or
// in groups split by spaces, dashes or dots, 3-4-4 or 3-8, the first three
// maybe in brackets, "(138)1234-5678", with an extension written right
// after it, "13812345678ext12") and a bank card number (16 digits; 15 or
// 19 that pass the Luhn check or start with 3 to 6; whole or in the
// printed groups) become "***" as well; digits, brackets and dashes may be
// written full-width ("１３８...").
#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

std::string redactSecrets(std::string_view text);

// What one log line may carry: 8 KiB, cut before the word or number that
// crosses the limit, then redacted; a cut line ends with
// " [N more bytes not logged]". Redaction takes time linear in what it
// reads, so a line costs the same whatever a server sent.
inline constexpr std::size_t kMaxLogLineBytes = 8 * 1024;
std::string redactLogLine(std::string_view line, std::size_t limit = kMaxLogLineBytes);
// The same for a line of `wholeSize` bytes of which only the first, `head`,
// were made: all of it when it fits, else more than `limit` bytes.
std::string redactLogLine(std::string_view head, std::size_t limit, std::size_t wholeSize);

}  // namespace platform

#endif  // PLATFORM_LOG_REDACTSECRETS_H_
