#ifndef SHELL_LIB_SNAPSHOTLAYOUTCHECK_H_
#define SHELL_LIB_SNAPSHOTLAYOUTCHECK_H_
// The layout check (platform/testing/LayoutCheck.h) of each snapshot step:
// what it finds is reported; once a script asks for it, what it finds fails
// the step, except the faults a list names as known (not yet mended), each
// for one picture.
//
// A list has one fault a line; blank lines and '#' comments are skipped:
//   <picture file name without folder and ".png">  <kind>  <subject>  # the fault
//   06c-lucky-tokens  clipped  购买  # the buy buttons are cut by the pop-up frame
// <kind> is offScreen, clipped, covered or lowContrast; <subject> (text or
// image name of the view, up to the end of the line or the '#'; a line
// break written "\n") is matched within the finding's subject, "*" matches
// any.
#include "platform/render/RenderedImage.h"
#include "platform/testing/LayoutCheck.h"
#include "platform/values/Expected.h"

#include <filesystem>
#include <string>
#include <vector>

namespace shell {

struct KnownLayoutFault {
  std::string picture;
  platform::testing::LayoutFinding::Kind kind{};
  std::string subject;
};

// Reads a list; a bad line fails with its number.
platform::Expected<std::vector<KnownLayoutFault>> parseKnownLayoutFaults(const std::string& text);

class SnapshotLayoutCheck {
 public:
  void setKnownFaults(std::vector<KnownLayoutFault> faults) {
    known_ = std::move(faults);
    seen_.assign(known_.size(), false);
  }
  // Off (until a script asks): findings are reported in the transcript but
  // fail nothing.
  void setFailing(bool failing) { failing_ = failing; }
  bool isFailing() const { return failing_; }

  // Checks the screen as `picture` shows it, written as `file`: the
  // findings not known for that picture, described, one a line (empty when
  // there are none).
  std::string check(const platform::RenderedImage& picture, const std::filesystem::path& file);
  // The known faults no check has met so far (mended, or their picture not
  // taken), one a line.
  std::string unseenKnownFaults() const;

 private:
  std::vector<KnownLayoutFault> known_;
  std::vector<bool> seen_;
  bool failing_ = false;
};

}  // namespace shell

#endif  // SHELL_LIB_SNAPSHOTLAYOUTCHECK_H_
