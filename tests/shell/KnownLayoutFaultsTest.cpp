// The tour's list of known layout faults: its lines, and what a bad line says.
#include "shell/lib/SnapshotLayoutCheck.h"

#include <gtest/gtest.h>

#include <string>

namespace shell {
namespace {

using Kind = platform::testing::LayoutFinding::Kind;

// The comment line and the blank line yield no fault, so five lines give three entries. Spaces and
// tabs both separate fields, and a trailing "#" remark is not part of the subject. The subject's
// line break stays as written, a backslash and an "n".
TEST(KnownLayoutFaults, ReadsPictureKindAndSubjectPerLine) {
  const auto faults = parseKnownLayoutFaults(
      "# the list\n"
      "\n"
      "06c-lucky-tokens  clipped  买1个   # cut by the frame\n"
      "06h-holiday\tlowContrast\t新\\n春\n"
      "05-pay offScreen *\n");
  ASSERT_TRUE(faults.has_value()) << faults.error().message;
  ASSERT_EQ(faults->size(), 3u);
  EXPECT_EQ((*faults)[0].picture, "06c-lucky-tokens");
  EXPECT_EQ((*faults)[0].kind, Kind::Clipped);
  EXPECT_EQ((*faults)[0].subject, "买1个");
  EXPECT_EQ((*faults)[1].kind, Kind::LowContrast);
  EXPECT_EQ((*faults)[1].subject, "新\\n春");
  EXPECT_EQ((*faults)[2].subject, "*");
}

TEST(KnownLayoutFaults, BadLinesNameTheirNumber) {
  // The first text lacks a subject and the second has a kind that is refused. In the third, a good
  // first line does not save the list.
  for (const std::string text : {"a clipped\n", "06 hidden x\n", "ok covered x\nbad\n"}) {
    SCOPED_TRACE(text);
    const auto faults = parseKnownLayoutFaults(text);
    ASSERT_FALSE(faults.has_value());
    EXPECT_NE(faults.error().message.find("line"), std::string::npos);
  }
}

}  // namespace
}  // namespace shell
