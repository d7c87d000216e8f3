#ifndef PLATFORM_TESTING_TREEDUMP_H_
#define PLATFORM_TESTING_TREEDUMP_H_
// A view tree as text, one line a view, for test failures, the shell's
// script log and bug reports.
#include <string>

#include "platform/ui/Forward.h"

namespace platform::testing {

// Each line: the short class name, the debug name in quotes, the
// accessibility id, the frame in the superview, then what differs from a
// plain shown view (hidden, alpha, interaction=off, disabled, selected),
// then the texts and image names shown:
//   Label "title" frame=(20, 8, 200, 24) interaction=off text="每日礼包"
//   ImageView frame=(0, 0, 40, 40) image="gifts/bg" (missing)
// Children follow, indented two more spaces.
std::string dumpViewTree(const View& root, int indent = 0);

// One view's line, without indent or newline.
std::string describeView(const View& view);

}  // namespace platform::testing

#endif  // PLATFORM_TESTING_TREEDUMP_H_
