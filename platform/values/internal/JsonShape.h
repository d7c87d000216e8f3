#ifndef PLATFORM_VALUES_INTERNAL_JSONSHAPE_H_
#define PLATFORM_VALUES_INTERNAL_JSONSHAPE_H_
// Private to the values module: what a JSON text asks of the parser, read
// before parsing.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace platform::detail {

// What the text asks of the parser, read without parsing: its deepest
// nesting of arrays and objects, the most members written in one object and
// whether it holds a NUL byte. Brackets, colons and NULs inside texts do not
// count (a NUL there is the parser's error). Stops early once past a limit.
//
// It also counts what each array and object holds, in the order they open,
// so the parser gives each its room at once: growing one element at a time
// reallocates (and, for objects, copies) the members again and again, and a
// large text's growth touches fresh pages each time. The counts are only
// room: in a malformed text they may be off, and an array counts a value
// only where one begins after its bracket or a comma, so a text can ask for
// no more room than the values it writes.
struct TextShape {
  int deepest = 0;
  std::size_t mostMembers = 0;
  bool hasNul = false;
  std::vector<std::uint32_t> sizes;
};

TextShape shapeOf(std::string_view text);

}  // namespace platform::detail

#endif  // PLATFORM_VALUES_INTERNAL_JSONSHAPE_H_
