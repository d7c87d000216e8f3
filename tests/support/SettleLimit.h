#ifndef TESTS_SUPPORT_SETTLELIMIT_H_
#define TESTS_SUPPORT_SETTLELIMIT_H_
// How long a test waits for the stand-ins' replies, and what they start, to
// arrive and run (MainQueue::runUntilQuiet): a limit for what will happen,
// never a window that a slow machine could miss. A reply a test holds on
// purpose (a gate, "never") keeps the loop from being quiet, so such a test
// opens its gate, or waits for what it needs, before it settles. A wait
// ends as soon as what it waits for has happened, so the limit is reached
// only by a test that fails; it is wide enough for a reply of 100,000
// entries mapped under the sanitizers on two busy cores.
#include <chrono>

namespace test_support {

inline constexpr std::chrono::seconds kSettleLimit{60};

}  // namespace test_support

#endif  // TESTS_SUPPORT_SETTLELIMIT_H_
