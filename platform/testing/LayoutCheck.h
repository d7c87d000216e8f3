#ifndef PLATFORM_TESTING_LAYOUTCHECK_H_
#define PLATFORM_TESTING_LAYOUTCHECK_H_
// What a player notices at once on a screen, found from the view tree and
// the picture: in the front layer of the front window (what is drawn above
// its last full-screen backdrop: a page, a dimming veil, a panel filling the
// screen), every visible button, label and image
//   - lies wholly on screen (OffScreen),
//   - lies wholly inside each superview that clips it (Clipped), unless
//     that superview scrolls it into sight: a scroll view (a table, a
//     collection) cuts at its visible edge, along an axis its content is
//     longer than itself, what lies within its content,
//   - is not covered by a view drawn after it: a label's text (a turned
//     one, a corner ribbon, by its slanted band), a button's title or the
//     middle of an image button (Covered),
// and each label's text stands out from what is drawn beneath it (LowContrast:
// the contrast ratio of the text colour against the pixels under its text,
// drawn without any text, median over those pixels, below the minimum).
// A picture poking out of the frame picture it is drawn on, or a button
// drawing within 3.5 points of that frame's edge (where its border runs),
// counts as Clipped; a button is judged where it draws, not by a larger
// touch area around its picture.
//
// Deliberately left alone: what a scrolling list cuts at its visible edge
// (a row at a table's foot), a picture filling its clipping superview (a
// backdrop), a button reaching past its frame (a close button on a corner),
// whatever lies wholly behind a panel many times its size drawn after it
// (hidden by a page or a form stacked over it, or turned into background by
// a dimming cover under a pop-up: no finding of it), the progress HUD's
// passing box over anything, the faint placeholder of a text field or a
// text view, and the channel's floating button docked half off the screen.
// A scroll view's fixed edges still cut: across its scrolling axis, along
// an axis its content fits, or past the ends of its content.
//
//   auto findings = checkScreenLayout(driver.render());
//   EXPECT_TRUE(findings.empty()) << describeFindings(findings);
#include "platform/render/RenderedImage.h"
#include "platform/ui/Color.h"
#include "platform/ui/Forward.h"
#include "platform/ui/Geometry.h"

#include <string>
#include <vector>

namespace platform::testing {

// The least contrast ratio of label text against what is beneath it
// (1 = none, 21 = black on white): white on the call-to-action orange
// (about 2.3) still reads; cream on gold or white on a pale badge does not.
inline constexpr double kMinimumTextContrast = 2.0;

struct LayoutFinding {
  enum class Kind { OffScreen, Clipped, Covered, LowContrast };
  Kind kind = Kind::OffScreen;
  // What the view shows: its text, else its image name, else its class.
  std::string subject;
  // The view's line in a tree dump (TreeDump.h).
  std::string view;
  // Why, with the figures: the parts outside, the covering view, the ratio.
  std::string detail;
};

// "offScreen", "clipped", "covered", "lowContrast".
const char* kindName(LayoutFinding::Kind kind);
bool parseKind(const std::string& name, LayoutFinding::Kind& kind);
// A text on one line: each line break as the two characters "\n".
std::string oneLine(const std::string& text);
// Two lines a finding: "clipped \"领取\": why", then the view's line.
std::string describeFindings(const std::vector<LayoutFinding>& findings);

struct LayoutCheckOptions {
  double minimumContrast = kMinimumTextContrast;
  // Points a view may reach past an edge or under another view (rounding,
  // antialiasing, a shadow's hairline).
  double tolerance = 1;
};

// Checks the front (topmost visible) window against `screen`, the picture
// of the whole screen the player sees (web pages included); an empty
// picture skips the contrast check.
std::vector<LayoutFinding> checkScreenLayout(const RenderedImage& screen,
                                             const LayoutCheckOptions& options = {});

// The WCAG contrast ratio of two opaque colours (1..21).
double contrastRatio(const Color& a, const Color& b);

}  // namespace platform::testing

#endif  // PLATFORM_TESTING_LAYOUTCHECK_H_
