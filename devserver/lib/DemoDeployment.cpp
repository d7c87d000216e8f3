/*
 * Splits the demo scramble characters into one-character strings, keeping each at its index.
 */
#include "devserver/lib/DemoDeployment.h"

namespace devserver::demo {

std::vector<std::string> scrambleTable() {
  std::vector<std::string> table;
  table.reserve(kScrambleCharacters.size());
  for (const char c : kScrambleCharacters) table.emplace_back(1, c);
  return table;
}

}  // namespace devserver::demo
