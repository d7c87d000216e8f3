// The shapes a secret takes beyond the plain key/value pairs: other card
// lengths and separators, every cookie of a header, more names of secrets
// (Chinese ones too), full-width separators, names in any case or percent-
// encoded, values on the next line, markup with attributes, CDATA and form
// fields, digest answers, folded header lines, dotted phone numbers.
#include <gtest/gtest.h>

#include <string>

#include "platform/log/RedactSecrets.h"

namespace platform {
namespace {

struct VariantCase {
  const char* input;
  const char* expected;
};

// Compares the whole output, so a row tests what must stay as well as what must be masked. A
// failing row prints its input and the loop goes on to the next one.
void expectMasked(const std::initializer_list<VariantCase>& cases) {
  for (const auto& c : cases) EXPECT_EQ(redactSecrets(c.input), c.expected) << "input: " << c.input;
}

// The digits decide here, not the key: KeyNameRule in RedactSecretsTest.cpp leaves card=value
// alone, yet card=371449635398431 is masked. Groups are added up before the length counts, so
// 4+4+4+4+3 gives 19 and 4+6+5 gives 15. Length alone is not enough either: 1101051949123100210
// also has 19 digits and stays.
TEST(RedactVariants, CardNumbersOfEveryLengthAndSeparator) {
  expectMasked({
      // 19 digits (UnionPay), whole or in groups.
      {"card 6222021234567890123 paid", "card *** paid"},
      {"卡号6212261202011584349。", "卡号***。"},
      {"card 6222 0212 3456 7890 123", "card ***"},
      {"pan=6222021234567890123&n=1", "pan=***&n=1"},
      // 15 digits (American Express).
      {"amex 378282246310005 ok", "amex *** ok"},
      {"amex 3782 822463 10005", "amex ***"},
      {"card=371449635398431&n=1", "card=***&n=1"},
      // Dotted groups.
      {"card 4111.1111.1111.1111 ok", "card *** ok"},
      {"(4111.1111.1111.1111)", "(***)"},
      // Not cards: a 19-digit order or timestamp that is no card's, a version.
      {"order 1101051949123100210", "order 1101051949123100210"},
      {"v 1.2.3.4 at 1734362935123", "v 1.2.3.4 at 1734362935123"},
  });
}

// In a header the value runs over the semicolons to the end of the line, so uid and pref go
// together with sid. In a form the ampersand ends it and n=1 stays. Inside a JSON string the line
// end is the escaped \r\n, four characters of text, and the X header after it is kept.
TEST(RedactVariants, EveryCookieOfAHeader) {
  expectMasked({
      {"Cookie: sid=abc; uid=42; pref=x2", "Cookie: ***"},
      {"Set-Cookie: SESSION=abc; Path=/; HttpOnly\r\nVary: *", "Set-Cookie: ***\r\nVary: *"},
      {"cookie=a=1; b=2; c=3", "cookie=***"},
      {"cookie=a%3D1&n=1", "cookie=***&n=1"},
      {R"({"cookie":"a=1; b=2"})", R"({"cookie":"***"})"},
      {R"({"h":"Cookie: a=1; b=2\r\nX: y"})", R"({"h":"Cookie: ***\r\nX: y"})"},
  });
}

// Short words count only as a whole part of a name: card_pin is masked, while spin and opinion
// stay, and likewise auth against author. Chinese names match by their ending, so 登录密码 and 支付密码
// are found through 密码. The last row spells the same word with JSON escapes, which are read for
// the comparison but written back as they came. An object under a secret key is replaced whole,
// braces included.
TEST(RedactVariants, MoreNamesOfSecrets) {
  expectMasked({
      {"pass=hunter2&user=bob", "pass=***&user=bob"},
      {R"({"user_pass":"x","passport":"E1"})", R"({"user_pass":"***","passport":"E1"})"},
      {R"({"passphrase":"correct horse"})", R"({"passphrase":"***"})"},
      {"passphrase: correct horse battery", "passphrase: ***"},
      {"pin=1234&spin=3", "pin=***&spin=3"},
      {R"({"card_pin":"0000","opinion":"ok"})", R"({"card_pin":"***","opinion":"ok"})"},
      {"PIN: 4321", "PIN: ***"},
      {"otp=123456", "otp=***"},
      {R"({"totp_code":"654321"})", R"({"totp_code":"***"})"},
      {"cvv=123&n=1", "cvv=***&n=1"},
      {R"({"cvv2":"456","card_cvc":"789"})", R"({"cvv2":"***","card_cvc":"***"})"},
      {"auth=abc&author=bob", "auth=***&author=bob"},
      {R"({"auth":{"user":"u","key":"k"},"n":1})", R"({"auth":***,"n":1})"},
      {"X-Auth: abc", "X-Auth: ***"},
      {"jwt=eyJ.a.b", "jwt=***"},
      {R"({"id_jwt":"eyJ"})", R"({"id_jwt":"***"})"},
      {"session=abc&n=1", "session=***&n=1"},
      {R"({"Session":"s1"})", R"({"Session":"***"})"},
      {"credential=abc", "credential=***"},
      {R"({"credentials":{"user":"u"},"n":1})", R"({"credentials":***,"n":1})"},
      {"check_code=8842", "check_code=***"},
      {R"({"checkCode":"ab12","CHECK_CODE":"x"})", R"({"checkCode":"***","CHECK_CODE":"***"})"},
      // Chinese names.
      {R"({"密码":"hunter2","昵称":"小明"})", R"({"密码":"***","昵称":"小明"})"},
      {"登录密码=hunter2&城市=北京", "登录密码=***&城市=北京"},
      {R"({"验证码":"1234"})", R"({"验证码":"***"})"},
      {"短信验证码=5678&n=1", "短信验证码=***&n=1"},
      {"支付密码: 123456", "支付密码: ***"},
      {R"({"\u5bc6\u7801":"x"})", R"({"\u5bc6\u7801":"***"})"},
  });
}

// The full-width colon and equals sign separate a key from its value like the ASCII ones, and stay
// in the output. In the fourth row the full-width comma must not hide the key that follows it: 张三
// is kept and abc is masked. Capitals in odd places mark no word borders, so pAsSwOrD is
// recognized only if case is ignored across the whole name.
TEST(RedactVariants, FullWidthSeparatorsAndNamesInAnyCase) {
  expectMasked({
      {"密码：hunter2", "密码：***"},
      {"短信验证码：9876", "短信验证码：***"},
      {"password：hunter2", "password：***"},
      {"用户：张三，token：abc", "用户：张三，token：***"},
      {"密码＝x&n=1", "密码＝***&n=1"},
      {"pAsSwOrD=x&n=1", "pAsSwOrD=***&n=1"},
      {R"({"PaSsWoRd":"x"})", R"({"PaSsWoRd":"***"})"},
      {"ToKeN: abc", "ToKeN: ***"},
      {"AcCeSs_ToKeN=x", "AcCeSs_ToKeN=***"},
  });
}

// Names are decoded only to compare them; the output keeps the encoded spelling. %74 is t and %77
// is w, so %70%77%64 reads as pwd, and the six encoded bytes are the UTF-8 form of 密码. In the last
// row the encoded question mark has to end the text before the key, or the name would not start at
// %74oken.
TEST(RedactVariants, PercentEncodedNames) {
  expectMasked({
      {"%74oken=abc", "%74oken=***"},
      {"q=1&%74oken=abc&n=2", "q=1&%74oken=***&n=2"},
      {"pass%77ord=x", "pass%77ord=***"},
      {"%70%77%64=x&n=1", "%70%77%64=***&n=1"},
      {"%E5%AF%86%E7%A0%81=x&n=1", "%E5%AF%86%E7%A0%81=***&n=1"},
      {"r=%2Fcb%3F%74oken%3Dabc", "r=%2Fcb%3F%74oken%3D***"},
  });
}

// The line break may stand before or after the colon, and it is copied unchanged with its
// indentation. In the fourth row the break is a backslash and an n inside a JSON string, not a
// real line end. The bare number in the last row ends at the brace, which is kept.
TEST(RedactVariants, AValueOnTheLineAfterItsKey) {
  expectMasked({
      {"{\"password\":\n\"x\"}", "{\"password\":\n\"***\"}"},
      {"{\"token\"\n: \"abc\"}", "{\"token\"\n: \"***\"}"},
      {"{\r\n  \"pwd\":\r\n    \"x\",\r\n  \"n\": 1\r\n}",
       "{\r\n  \"pwd\":\r\n    \"***\",\r\n  \"n\": 1\r\n}"},
      {R"({"d":"{\"pwd\":\n\"x\"}"})", R"({"d":"{\"pwd\":\n\"***\"}"})"},
      {"{\"pin\":\n 1234}", "{\"pin\":\n ***}"},
  });
}

// CDATA content ends at its own closing mark, so the < in abc<def does not cut the value short;
// without that mark the masking runs to the end of the text. For input and meta tags the secret
// name sits in one attribute and the value in another, in either order, so the tag must be seen as
// a whole before its value can be judged. A text field with the value bob is left alone.
TEST(RedactVariants, MarkupWithAttributesCdataAndFormFields) {
  expectMasked({
      {R"(<password type="text">hunter2</password>)", R"(<password type="text">***</password>)"},
      {"<token><![CDATA[abc<def]]></token>", "<token><![CDATA[***]]></token>"},
      {R"(<Token id="1"><![CDATA[x]]></Token><n>1</n>)",
       R"(<Token id="1"><![CDATA[***]]></Token><n>1</n>)"},
      {R"(<pwd a='1' token="t">x</pwd>)", R"(<pwd a='1' token="***">***</pwd>)"},
      {R"(<user token="abc">bob</user>)", R"(<user token="***">bob</user>)"},
      {"<token><![CDATA[never closed", "<token><![CDATA[***"},
      // A form field that holds a secret: its value, wherever it stands.
      {R"(<input type="password" value="hunter2">)", R"(<input type="password" value="***">)"},
      {R"(<input value="hunter2" type="password" />)", R"(<input value="***" type="password" />)"},
      {"<input name=pwd value=hunter2>", "<input name=pwd value=***>"},
      {R"(<meta name="csrf-token" content="abc">)", R"(<meta name="csrf-token" content="***">)"},
      {R"(<input type="text" value="bob"><b>x</b>)", R"(<input type="text" value="bob"><b>x</b>)"},
  });
}

// The key response is secret only with a value like a digest, here 32 hex digits; the ok of an
// ordinary reply stays. A line that starts with a blank or a tab continues the header above it, so
// masking goes on through it and stops at Accept or Host. If the value begins on the folded line,
// the break and the tab before it are kept. The first input is two adjacent literals that join
// into one line.
TEST(RedactVariants, DigestAnswersAndFoldedHeaderLines) {
  expectMasked({
      {R"(Authorization: Digest username="bob", realm="r", nonce="n", uri="/", )"
       R"(response="6629fae49393a05397450978507c4ef1")",
       "Authorization: ***"},
      {R"(response="6629fae49393a05397450978507c4ef1", opaque="o")",
       R"(response="***", opaque="o")"},
      {"response=6629fae49393a05397450978507c4ef1&n=1", "response=***&n=1"},
      {R"({"response":"ok","code":0})", R"({"response":"ok","code":0})"},
      {"Authorization: Bearer\r\n eyJabc.def\r\nAccept: */*", "Authorization: ***\r\nAccept: */*"},
      {"Authorization:\r\n\tBasic dXNlcjpwYXNz\r\nHost: h", "Authorization:\r\n\t***\r\nHost: h"},
      {"Authorization: Digest username=\"a\",\r\n response=\"abc\"\r\nHost: h",
       "Authorization: ***\r\nHost: h"},
      {"Proxy-Authorization: Basic abc\nX: y", "Proxy-Authorization: ***\nX: y"},
  });
}

// The dots group the digits 3-4-4. A further group, as in 138.1234.5678.9, makes it something
// other than a phone number and it stays. The country code is masked with the number, but the plus
// sign is kept.
TEST(RedactVariants, DottedPhoneNumbers) {
  expectMasked({
      {"call 138.1234.5678 now", "call *** now"},
      {"+86.139.1234.5678", "+***"},
      {"手机138.1234.5678", "手机***"},
      {"v 138.1234.5678.9", "v 138.1234.5678.9"},
  });
}

// %253D decodes to %3D and only then to the equals sign, so one round of decoding would miss the
// key. %2526 is an ampersand in the same way and ends the value, which keeps n. In the encoded
// JSON row the quotes around abc disappear into the mask. Blanks inside a key's quotes are ignored
// for the comparison and kept in the output.
TEST(RedactVariants, KeysEncodedTwiceOrSpacedInsideTheirQuotes) {
  expectMasked({
      // A query carried inside another query's value: encoded twice.
      {"r=%2Fcb%3Ftoken%253Dabc%2526n%253D1", "r=%2Fcb%3Ftoken%253D***%2526n%253D1"},
      {"next=%2Fp%3Fpassword%253Dhunter2", "next=%2Fp%3Fpassword%253D***"},
      {"d=%257B%2522token%2522%253A%2522abc%2522%257D", "d=%257B%2522token%2522%253A***%257D"},
      // Blanks inside the key's quotes.
      {R"({" token ":"abc","n":1})", R"({" token ":"***","n":1})"},
      {R"({" token " : "abc"})", R"({" token " : "***"})"},
      {"{\"\tpassword \":\"x\"}", "{\"\tpassword \":\"***\"}"},
      {R"({" name ":"bob"})", R"({" name ":"bob"})"},
  });
}

// A bare code is usually a reply's status, so KeyNameRule keeps code=value. Here it is masked
// because it stands in an address, after its question mark or hash sign or later in the same
// query, and also when that address is percent-encoded. code=0 in a plain form has no address
// around it and stays.
TEST(RedactVariants, AnAuthorizationCodeInACallbackAddress) {
  expectMasked({
      {"open https://app.example/cb?code=AbC123xYz&state=7",
       "open https://app.example/cb?code=***&state=7"},
      {"https://app.example/cb?state=7&code=4/0AeaYSH", "https://app.example/cb?state=7&code=***"},
      {"myapp://oauth#code=Zx9_k-2", "myapp://oauth#code=***"},
      {"r=https%3A%2F%2Fapp%2Fcb%3Fcode%3DAbC123&n=1", "r=https%3A%2F%2Fapp%2Fcb%3Fcode%3D***&n=1"},
      // A reply's status stays.
      {R"({"code":200,"msg":"ok"})", R"({"code":200,"msg":"ok"})"},
      {"code=0&msg=ok", "code=0&msg=ok"},
  });
}

// The prefix before the colon does not count towards the element's name: ns:password is secret and
// ns:user is not. Only the value itself is replaced, so the line breaks and indentation around it
// survive and the markup keeps its layout.
TEST(RedactVariants, NamespacedElementsAndValuesOnTheirOwnLine) {
  expectMasked({
      {"<ns:password>hunter2</ns:password>", "<ns:password>***</ns:password>"},
      {R"(<s1:Token xmlns:s1="urn:a">abc</s1:Token><n>1</n>)",
       R"(<s1:Token xmlns:s1="urn:a">***</s1:Token><n>1</n>)"},
      {"<password>\n  hunter2\n</password>", "<password>\n  ***\n</password>"},
      {"<a>\n  <token>\n    abc\n  </token>\n</a>", "<a>\n  <token>\n    ***\n  </token>\n</a>"},
      {"<ns:user>bob</ns:user>", "<ns:user>bob</ns:user>"},
      {"<name>\n  bob\n</name>", "<name>\n  bob\n</name>"},
  });
}

// An extension written directly after the number as ext8001 is masked with it, while one set apart
// by a blank, or introduced by 转, stays. Full-width digits count as digits, even a single one
// among ASCII digits. Brackets around the first three digits belong to the number and vanish with
// it.
TEST(RedactVariants, PhoneNumbersSpacedBracketedWithAnExtensionOrFullWidth) {
  expectMasked({
      {"call 138 1234 5678 now", "call *** now"},
      {"电话：138 1234 5678。", "电话：***。"},
      {"call 138 12345678 now", "call *** now"},
      {"call +86 138 1234 5678", "call +***"},
      {"call (138)1234-5678 now", "call *** now"},
      {"call (138) 1234 5678", "call ***"},
      {"call 13812345678ext8001", "call ***"},
      {"call 138-1234-5678 ext. 12", "call *** ext. 12"},
      {"call 13812345678转8001", "call ***转8001"},
      {"手机１３８１２３４５６７８。", "手机***。"},
      {"call 1381234567８ now", "call *** now"},
      // Not phones: a version, a count, a bracketed area code of a landline's length.
      {"v 138.12 (138) items", "v 138.12 (138) items"},
  });
}

// The date decides: after six leading digits come two each for year, month and day, then three
// more. 110105 491231 002 holds 31 December and is masked; 110105 499931 002 would need a month
// 99, so it stays.
TEST(RedactVariants, FifteenDigitIdentityNumbers) {
  expectMasked({
      {"id 110105491231002 ok", "id *** ok"},
      {"用户 130503670401001 已登记", "用户 *** 已登记"},
      // Fifteen digits that are no identity's: no birth date where it stands.
      {"order 110105499931002", "order 110105499931002"},
  });
}

}  // namespace
}  // namespace platform
