#include "platform/log/RedactSecrets.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

struct Case {
  const char* input;
  const char* expected;
};

void expectAll(const std::initializer_list<Case>& cases) {
  for (const auto& c : cases) EXPECT_EQ(redactSecrets(c.input), c.expected) << "input: " << c.input;
}

TEST(RedactSecrets, JsonValuesOfSecretKeys) {
  expectAll({
      {R"({"token":"abc123"})", R"({"token":"***"})"},
      {R"({"uid":"42", "password" : "p@ss \"quoted\"", "name":"bob"})",
       R"({"uid":"42", "password" : "***", "name":"bob"})"},
      {R"({"loginToken":"t1","access_token":"t2","VL_pwd":"t3"})",
       R"({"loginToken":"***","access_token":"***","VL_pwd":"***"})"},
      {R"({"sign":"9e107d9d372bb6826bd81d3542a419d6","appKey":"k"})",
       R"({"sign":"***","appKey":"***"})"},
      {R"({"pwd":123456,"secret":true})", R"({"pwd":***,"secret":***})"},
      {R"({'passwd': 'x'})", R"({'passwd': '***'})"},
      {R"({"token":""})", R"({"token":""})"},  // nothing to hide
  });
}

TEST(RedactSecrets, NestedAndEscapedJson) {
  expectAll({
      // Objects under other keys are kept; their own keys are checked.
      {R"({"user":{"id":7,"profile":{"refreshToken":"r"}}})",
       R"({"user":{"id":7,"profile":{"refreshToken":"***"}}})"},
      // A secret holding an object or a list is masked whole, brackets in texts included.
      {R"({"sign":{"token":"t","kind":"md5"}})", R"({"sign":***})"},
      {R"({"token":{"v":"abc"},"n":1})", R"({"token":***,"n":1})"},
      {R"({"token": ["abc", {"x": "}"}], "n": 1})", R"({"token": ***, "n": 1})"},
      {R"({"data":"{\"token\":{\"v\":\"abc\"},\"n\":1}"})",
       R"({"data":"{\"token\":***,\"n\":1}"})"},
      {R"(pwd={"v":"abc")", R"(pwd=***)"},  // never closed: to the end
      // JSON carried as a string inside JSON.
      {R"({"data":"{\"token\":\"abc\",\"n\":1}"})", R"({"data":"{\"token\":\"***\",\"n\":1}"})"},
      {R"(body="{\\\"pwd\\\":\\\"x\\\"}")", R"(body="{\\\"pwd\\\":\\\"***\\\"}")"},
      // A URL inside a JSON string.
      {R"({"url":"https://h/p?a=1&token=abc&b=2"})", R"({"url":"https://h/p?a=1&token=***&b=2"})"},
      {R"([{"key":"a"},{"key":"b"}])", R"([{"key":"***"},{"key":"***"}])"},
  });
}

TEST(RedactSecrets, FormAndQueryText) {
  expectAll({
      {"uid=1&token=abc&sign=d41d8&ts=9", "uid=1&token=***&sign=***&ts=9"},
      {"GET /api?access_token=x%2By&page=2 HTTP/1.1", "GET /api?access_token=***&page=2 HTTP/1.1"},
      {"password=a+b/c== next", "password=*** next"},
      {"idcard=11010519491231002X&id_number=1&IDNo=2&cardNo=3",
       "idcard=***&id_number=***&IDNo=***&cardNo=***"},
      {"user[password]=x&user[name]=y", "user[password]=***&user[name]=y"},
      {"token=&next=1", "token=&next=1"},
      {"a=token=x", "a=token=***"},
      // Percent-encoded pairs, as in a query carried inside another parameter.
      {"token%3Dabc", "token%3D***"},
      {"redirect=%2Fcb%3Fuid%3D1%26token%3Dabc%26n%3D2",
       "redirect=%2Fcb%3Fuid%3D1%26token%3D***%26n%3D2"},
      {"state=a%3d1%26Sign%3dx%2By&ok=1", "state=a%3d1%26Sign%3d***&ok=1"},
      {"q=pwd%3A%22abc%22 next", "q=pwd%3A*** next"},
      {"see http%3A%2F%2Fh%2Fkey", "see http%3A%2F%2Fh%2Fkey"},
      {"tokenizer%3Dws%26uid%3D5", "tokenizer%3Dws%26uid%3D5"},
  });
}

TEST(RedactSecrets, HeaderLikeText) {
  expectAll({
      {"Authorization: Bearer eyJ.abc.def\r\nAccept: */*", "Authorization: ***\r\nAccept: */*"},
      {"X-Auth-Token: abc\nCookie: sid=1; theme=dark", "X-Auth-Token: ***\nCookie: ***"},
      {"login ok, token: abc def, user: bob", "login ok, token: ***, user: bob"},
      {"secret:   spaced   ", "secret:   ***   "},
      // A scheme and its credentials go together, in every shape.
      {"authorization=Basic abc&n=1", "authorization=***&n=1"},
      {"Authorization=Bearer eyJ.abc.def next", "Authorization=*** next"},
      {R"({"authorization":"Basic abc"})", R"({"authorization":"***"})"},
      {"auth_token=Basic", "auth_token=***"},
  });
}

TEST(RedactSecrets, UnicodeAroundSecrets) {
  expectAll({
      {R"({"name":"张三","token":"令牌值","昵称":"小明"})",
       R"({"name":"张三","token":"***","昵称":"小明"})"},
      {"用户密码pwd=秘密&城市=北京", "用户密码pwd=***&城市=北京"},
      {"登录成功 token: 😀abc，继续", "登录成功 token: ***"},  // no ASCII end: to the line end
  });
}

TEST(RedactSecrets, ResidentIdNumbersAnywhere) {
  expectAll({
      {"身份证110105194912310021已认证", "身份证***已认证"},
      {"id 11010519491231002X ok", "id *** ok"},
      {"id 11010519491231002x", "id ***"},
      // Not ID numbers: too long, no birth date, part of a word or a decimal.
      {"order 1101051949123100210", "order 1101051949123100210"},
      {"order 202401011234567890", "order 202401011234567890"},
      {"hash 11010519491231002Xab", "hash 11010519491231002Xab"},
      {"pi 0.110105194912310021", "pi 0.110105194912310021"},
  });
}

TEST(RedactSecrets, LeavesOrdinaryTextAlone) {
  expectAll({
      {"the monkey pressed a key to sign the token", "the monkey pressed a key to sign the token"},
      {"keyboard=qwerty&keyword=hi&signal=5&tokenizer=ws",
       "keyboard=qwerty&keyword=hi&signal=5&tokenizer=ws"},
      {R"({"keyboardLayout":"us","theme":"flat"})", R"({"keyboardLayout":"us","theme":"flat"})"},
      {"std::map<key, value>", "std::map<key, value>"},
      {"see https://example.com:8080/key/x", "see https://example.com:8080/key/x"},
      {"a == b, time 12:30:45", "a == b, time 12:30:45"},
      {"", ""},
      {"token", "token"},
      {"pwd=", "pwd="},
      {"\"unterminated", "\"unterminated"},
  });
}

TEST(RedactSecrets, AccountKeysWhereverTheyAppear) {
  expectAll({
      // Percent-encoded JSON, plain and escaped inside a string.
      {"token%22%3A%22abc", "token%22%3A***"},
      {"q=%7B%22token%22%3A%22abc%22%2C%22n%22%3A1%7D&p=2",
       "q=%7B%22token%22%3A***%2C%22n%22%3A1%7D&p=2"},
      {"d=%7B%5C%22pwd%5C%22%3A%5C%22x%5C%22%7D", "d=%7B%5C%22pwd%5C%22%3A***%7D"},
      {"q=%7B%22tk%22%3A%22abc%22%7D", "q=%7B%22tk%22%3A***%7D"},
      // Login tickets and the cipher's vector, in every shape.
      {"tk=abc&div=1&ticket=t2", "tk=***&div=1&ticket=***"},
      {R"({"tk":"abc","sessionTicket":"t","iv":"0102","cryptIV":"a","active":1})",
       R"({"tk":"***","sessionTicket":"***","iv":"***","cryptIV":"***","active":1})"},
      {"GET /login?tk=abc&next=1", "GET /login?tk=***&next=1"},
      // SMS codes of the login and binding forms; a reply's status stays.
      {"z=x&phone=13812345678&yzm=1234", "z=x&phone=***&yzm=***"},
      {R"({"code":"123456","username":"bob"})", R"({"code":"***","username":"bob"})"},
      {"code=4821&cpsId=3", "code=***&cpsId=3"},
      {R"({"code":"123456"})", R"({"code":"***"})"},
      {"code%3D654321%26n%3D1", "code%3D***%26n%3D1"},
      {R"({"smsCode":"12","verify_code":"ab"})", R"({"smsCode":"***","verify_code":"***"})"},
      {R"({"code":200,"msg":"ok"})", R"({"code":200,"msg":"ok"})"},
      {R"({"code":"400","msg":"bad"})", R"({"code":"400","msg":"bad"})"},
      {"code=200", "code=200"},
      // Phone numbers by key, and mobile numbers anywhere.
      {"sj=13800000000&username=&type=8", "sj=***&username=&type=8"},
      {R"({"mobile":"13812345678","tel":"400-000-0000","phone_number":"x"})",
       R"({"mobile":"***","tel":"***","phone_number":"***"})"},
      {R"({"a":1,"c":{"user":"13912345678"}})", R"({"a":1,"c":{"user":"***"}})"},
      {"绑定手机13912345678成功", "绑定手机***成功"},
      {"call +8613812345678 now", "call +*** now"},
      // Not mobile numbers: longer, shorter, part of a word or a decimal, a time.
      {"order 13812345678901", "order 13812345678901"},
      {"n 1381234567 x12345678901 0.13812345678", "n 1381234567 x12345678901 0.13812345678"},
      {"at 1712345678", "at 1712345678"},
      // Mobile numbers written in groups.
      {"call 138 1234 5678 now", "call *** now"},
      {"call 138-1234-5678, +86 138 1234 5678", "call ***, +***"},
      {"+86-139-1234-5678", "+***"},
      {"dates 2024-1234-5678 and 138 12 34 5678", "dates 2024-1234-5678 and 138 12 34 5678"},
      // Session ids under their usual names.
      {"session_id=abc&sid=2&sessionid=3&PHPSESSID=4",
       "session_id=***&sid=***&sessionid=***&PHPSESSID=***"},
      {R"({"sessionId":"s1","JSESSIONID":"s2","side":"l"})",
       R"({"sessionId":"***","JSESSIONID":"***","side":"l"})"},
      {"Cookie: PHPSESSID=abc", "Cookie: ***"},
      // Bank card numbers anywhere: 16 digits, whole or in groups of four.
      {"card 6222021234567890 paid", "card *** paid"},
      {"card 4111 1111 1111 1111 paid", "card *** paid"},
      {"card 4111-1111-1111-1111", "card ***"},
      {"卡号6222021234567890。", "卡号***。"},
      // Not card numbers: longer, shorter, inside a word.
      {"n 62220212345678901 x6222021234567890 12220212345678",
       "n 62220212345678901 x6222021234567890 12220212345678"},
  });
}

TEST(RedactSecrets, OtherShapesOfPairs) {
  expectAll({
      // Markup elements named as secrets.
      {"<token>abc</token><n>1</n>", "<token>***</token><n>1</n>"},
      {"<Password>p w</Password>", "<Password>***</Password>"},
      {"<tokenizer>ws</tokenizer><b>bold</b>", "<tokenizer>ws</tokenizer><b>bold</b>"},
      {"<token/> <token></token>", "<token/> <token></token>"},
      // Arrows of hash literals and dumps.
      {"token => abc, n => 1", "token => ***, n => 1"},
      {R"(['password' => 'x', 'a' => 'b'])", R"(['password' => '***', 'a' => 'b'])"},
      {R"({"pwd"=>"x"})", R"({"pwd"=>"***"})"},
      // A key name written with JSON escapes (backslash, u, four hex digits) reads as its letters.
      {R"({"\u0074oken":"abc","n":1})", R"({"\u0074oken":"***","n":1})"},
      {R"({"pass\u0077ord":"x"})", R"({"pass\u0077ord":"***"})"},
      {R"({"\u0070wd" : "x"})", R"({"\u0070wd" : "***"})"},
      {R"({"\u4e2d":"x"})", R"({"\u4e2d":"x"})"},
  });
}

TEST(RedactSecrets, ALongLineIsCutBeforeItIsRedacted) {
  // Cut before the word that crosses the limit, never inside a character.
  EXPECT_EQ(redactLogLine("token=abc def ghi", 12), "token=*** [7 more bytes not logged]");
  EXPECT_EQ(redactLogLine("ab 令牌x", 5), "ab [7 more bytes not logged]");
  EXPECT_EQ(redactLogLine("short token=x", 100), "short token=***");
  // Escaped quotes to the cut: the secret's value runs to the line's end.
  std::string quotes;
  while (quotes.size() < 3 * kMaxLogLineBytes) quotes += R"(\")";
  const std::string line = redactLogLine(R"({"pwd":")" + quotes);
  EXPECT_LT(line.size(), kMaxLogLineBytes + 64);
  EXPECT_EQ(line.rfind(R"({"pwd":"***)", 0), 0u);
}

TEST(RedactSecrets, KeyNameRule) {
  // Which names count as secret, shown as form pairs.
  struct NameCase {
    const char* name;
    bool secret;
  };
  const NameCase names[] = {
      {"token", true},
      {"TOKEN", true},
      {"loginToken", true},
      {"access_token", true},
      {"logintoken", true},
      {"VL_pwd", true},
      {"userPwd2", true},
      {"passWord", true},
      {"appkey", true},
      {"api-key", true},
      {"publicKey", true},
      {"keyId", true},
      {"signType", true},
      {"md5sign", true},
      {"signature", true},
      {"client_secret", true},
      {"ID_CARD", true},
      {"idCardNo", true},
      {"id_no", true},
      {"bankCardNo", true},
      // Ending with a secret word is enough: hiding too much is the safe side.
      {"monkey", true},
      {"design", true},
      {"keyboard", false},
      {"keyword", false},
      {"signal", false},
      {"signup", false},
      {"tokenizer", false},
      {"id", false},
      {"card", false},
      {"uid", false},
      {"passport", false},
      {"nickname", false},
      {"tk", true},
      {"iv", true},
      {"CryptIV", true},
      {"ticket", true},
      {"loginTicket", true},
      {"phone", true},
      {"bindPhone", true},
      {"mobile", true},
      {"tel", true},
      {"sms_code", true},
      {"captcha", true},
      // Short words only whole.
      {"div", false},
      {"hotel", false},
      {"stk", false},
      {"code", false},  // a bare code only with an SMS code's value
      {"session_id", true},
      {"sessionId", true},
      {"sessionid", true},
      {"PHPSESSID", true},
      {"JSESSIONID", true},
      {"sid", true},
      {"session", true},
      {"side", false},
      {"aside", false},
  };
  for (const auto& c : names) {
    const std::string pair = std::string(c.name) + "=value";
    const std::string expected = c.secret ? std::string(c.name) + "=***" : pair;
    EXPECT_EQ(redactSecrets(pair), expected) << c.name;
  }
}

}  // namespace
}  // namespace platform
