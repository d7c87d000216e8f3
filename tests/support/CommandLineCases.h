#ifndef TESTS_SUPPORT_COMMANDLINECASES_H_
#define TESTS_SUPPORT_COMMANDLINECASES_H_
// For the tests of the programs' command lines (gamehost, gamehost-devserver):
// argument lists written as braced lists of words, and a table of lists a
// parser must refuse.
#include <gtest/gtest.h>

#include <span>
#include <string_view>
#include <vector>

namespace test_support {

using Arguments = std::vector<std::string_view>;

// A parser taking a span of words, callable with a braced list:
//   constexpr auto parse = &withArguments<&parseShellOptions>;
//   parse({"--bundle", "out/bundle"});
template <auto parser>
auto withArguments(Arguments arguments) {
  return parser(std::span<const std::string_view>(arguments));
}

// Each list is refused as a usage error: code 2, with a message.
template <class Parse>
void expectUsageErrors(Parse parse, const std::vector<Arguments>& cases) {
  for (const auto& arguments : cases) {
    const auto parsed = parse(arguments);
    ASSERT_FALSE(parsed.has_value()) << (arguments.empty() ? "" : arguments.front());
    EXPECT_EQ(parsed.error().code, 2);
    EXPECT_FALSE(parsed.error().message.empty());
  }
}

}  // namespace test_support

#endif  // TESTS_SUPPORT_COMMANDLINECASES_H_
