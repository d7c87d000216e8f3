/*
 * Checks the text layer below HTTP requests: percent encoding, form fields, URL parsing and
 * building, and the final request address. Most tests compare exact output from tables, and
 * several feed the output back through the decoder or parser to show that nothing changed on the
 * way. The common rule is that a value holding a separator such as "&" or "/" must come back as
 * the same value and not as extra structure.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/net/FormEncoding.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/PercentEncoding.h"
#include "platform/net/Url.h"

using namespace platform;

TEST(PercentEncoding, EachSetKeepsOnlyItsCharacters) {
  struct Case {
    UrlCharacters set;
    std::string input;
    std::string expected;
  };
  // Non-ASCII text is encoded byte by byte: "角" is three bytes in UTF-8, hence three escapes. A
  // path segment encodes "/" while the whole-path set keeps it. "%" is encoded even in the query
  // set, so text that is already encoded would be encoded twice.
  const Case cases[] = {
      {UrlCharacters::Unreserved, "aZ09-._~", "aZ09-._~"},
      {UrlCharacters::Unreserved, "a b+c&d=e/f?g#h%i;j", "a%20b%2Bc%26d%3De%2Ff%3Fg%23h%25i%3Bj"},
      {UrlCharacters::Unreserved, "角", "%E8%A7%92"},
      {UrlCharacters::PathSegment, "a/b?c#d e:f@g+h&i=j;k",
       "a%2Fb%3Fc%23d%20e:f@g%2Bh%26i%3Dj%3Bk"},
      // The platform's query set keeps the query's punctuation and encodes
      // "%", "#", blanks and non-ASCII bytes.
      {UrlCharacters::UrlQueryAllowed, "http://h/p?a=1&b=x y#%角",
       "http://h/p?a=1&b=x%20y%23%25%E8%A7%92"},
      {UrlCharacters::UrlQueryAllowed, "\"<>[\\]^`{|}", "%22%3C%3E%5B%5C%5D%5E%60%7B%7C%7D"},
      {UrlCharacters::UrlPathAllowed, "/a b/c?d;e", "/a%20b/c%3Fd%3Be"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(percentEncode(c.input, c.set), c.expected) << c.input;
  }
}

// A plus sign stays a plus unless the caller asks for form reading. An escape without two hex
// digits is copied through unchanged: "zz" is not hex and "%4" is one digit short. Hex digits may
// be in either case.
TEST(PercentEncoding, DecodingReadsPlusOnlyWhereAskedAndKeepsBrokenEscapes) {
  EXPECT_EQ(percentDecode("a+b%20c"), "a+b c");
  EXPECT_EQ(percentDecode("a+b%20c", PlusSign::Space), "a b c");
  EXPECT_EQ(percentDecode("100%"), "100%");
  EXPECT_EQ(percentDecode("%zz%4"), "%zz%4");
  EXPECT_EQ(percentDecode("%E8%a7%92"), "角");
}

// Blanks are written as "%20" and a plus as "%2B", so the encoded text holds no bare "+" and both
// ways of reading one give the same fields.
TEST(FormEncoding, ValuesNeverAddFieldsAndSurviveEitherPlusReading) {
  const HttpFields fields = {
      {"name", "a&b=c+d"}, {"role", "角色名"}, {"blank", ""}, {"k y", "1 2"}};
  const std::string text = formEncode(fields);
  EXPECT_EQ(text, "name=a%26b%3Dc%2Bd&role=%E8%A7%92%E8%89%B2%E5%90%8D&blank=&k%20y=1%202");
  EXPECT_EQ(formDecode(text), fields);
}

TEST(FormEncoding, DecodingFollowsServerRules) {
  // The plus in "1+2" becomes a blank, the gap between the two "&" adds no field, and "c=x=y" is
  // split at its first "=", which leaves "x=y" as the value.
  EXPECT_EQ(formDecode("a=1+2&&b&c=x=y&=v"),
            (HttpFields{{"a", "1 2"}, {"b", ""}, {"c", "x=y"}, {"", "v"}}));
  EXPECT_TRUE(formDecode("").empty());
}

TEST(Url, ParsesComponents) {
  auto url =
      Url::parse("HTTPS://user@Example.COM:8443/v1/channel/index/748/101996/?a=1&b=x%20y+z#top");
  ASSERT_TRUE(url.has_value()) << url.error().message;
  // Scheme and host are lowercased, while other parts keep their case.
  EXPECT_EQ(url->scheme, "https");
  EXPECT_EQ(url->userInfo, "user");
  EXPECT_EQ(url->host, "example.com");
  EXPECT_EQ(url->port, 8443);
  // The trailing slash makes a last segment of its own, which lets path() write it back.
  EXPECT_EQ(url->pathSegments,
            (std::vector<std::string>{"v1", "channel", "index", "748", "101996", ""}));
  // The query is stored decoded, with its plus left as it is.
  EXPECT_EQ(url->query, (HttpFields{{"a", "1"}, {"b", "x y+z"}}));
  EXPECT_EQ(url->fragment, "top");
  EXPECT_EQ(url->path(), "/v1/channel/index/748/101996/");

  auto ipv6 = Url::parse("http://[::1]:9999/webSocket");
  ASSERT_TRUE(ipv6.has_value());
  // The host is held without brackets; toString() puts them back around an IPv6 address.
  EXPECT_EQ(ipv6->host, "::1");
  EXPECT_EQ(ipv6->toString(), "http://[::1]:9999/webSocket");

  auto bare = Url::parse("http://127.0.0.1");
  ASSERT_TRUE(bare.has_value());
  EXPECT_TRUE(bare->pathSegments.empty());
  // With no port in the text, the scheme decides: 80 for http.
  EXPECT_EQ(bare->effectivePort(), 80);
}

TEST(Url, RefusesMalformedTexts) {
  // The bad ports are one beyond 65535 and one with a letter in it. Blanks and line breaks are
  // refused rather than encoded.
  for (const char* text :
       {"", "example.com/path", "http://", "http://:80/", "http://h:99999/", "http://h:8x/",
        "http://h/a b", "http://[::1/", "1http://h/", "http://h/\n"}) {
    auto url = Url::parse(text);
    EXPECT_FALSE(url.has_value()) << text;
    // error() may be read just when there is no value, so a text that wrongly parses is reported
    // above and skipped here.
    if (!url.has_value()) {
      EXPECT_EQ(url.error().code, kUrlMalformed);
    }
  }
}

TEST(Url, BuiltValuesCannotAddStructure) {
  Url url;
  url.scheme = "http";
  url.host = "127.0.0.1";
  url.port = 8080;
  // The "/", "?" and "#" inside the second segment must come out as escapes, so the path still has
  // three segments when parsed back.
  url.appendPath("menu").appendPath("a/b?c#d").appendPath("101996");
  url.addQuery("q", "1&x=2").addQuery("角", "a+b c");
  const std::string text = url.toString();
  EXPECT_EQ(text,
            "http://127.0.0.1:8080/menu/a%2Fb%3Fc%23d/101996?q=1%26x%3D2&%E8%A7%92=a%2Bb%20c");

  auto back = Url::parse(text);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->pathSegments, url.pathSegments);
  EXPECT_EQ(back->query, url.query);
}

// Parsing leaves a segment for the trailing slash. appendPath() puts the new name in its place, as
// otherwise the result would read "/api/v1//Game".
TEST(Url, AppendingAfterTrailingSlashReplacesIt) {
  auto url = Url::parse("http://h/api/v1/");
  ASSERT_TRUE(url.has_value());
  url->appendPath("Game");
  EXPECT_EQ(url->toString(), "http://h/api/v1/Game");
}

TEST(HttpRequest, FullUrlAppendsEncodedQueryBeforeFragment) {
  struct Case {
    std::string url;
    std::string expected;
  };
  // The joining character depends on the address: "?" when there is no query, "&" after "x=0", and
  // none after a bare "?". A fragment moves behind the added query, because text after "#" is not
  // part of the query.
  const Case cases[] = {
      {"http://h/p", "http://h/p?a=1%262&b=%E8%A7%92"},
      {"http://h/p?x=0", "http://h/p?x=0&a=1%262&b=%E8%A7%92"},
      {"http://h/p?", "http://h/p?a=1%262&b=%E8%A7%92"},
      {"http://h/p#frag", "http://h/p?a=1%262&b=%E8%A7%92#frag"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(HttpRequest::get(c.url, {{"a", "1&2"}, {"b", "角"}}).fullUrl(), c.expected);
  }
  // Without fields the address is passed through, with no stray "?".
  EXPECT_EQ(HttpRequest::get("http://h/p").fullUrl(), "http://h/p");
}
