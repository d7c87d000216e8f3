#ifndef GAMESDK_COMMON_HUDPRESENTER_H_
#define GAMESDK_COMMON_HUDPRESENTER_H_
// The progress HUD of the game SDK, behind a small interface so that code
// without a view tree (the HTTP clients, the parameter checks) can show its
// texts, and the app plugs the real HUD in at startup (ProgressHudPresenter.h).
//
// Calls are made on the main queue. A call with no presenter installed is a
// fault of startup (UnfilledSeam.h); tests install a RecordingHudPresenter
// (gamesdk/common/testing/).
#include <memory>
#include <string>

namespace gamesdk {

class HudPresenter {
 public:
  virtual ~HudPresenter() = default;
  // A transient text in the error style (also used for some success texts).
  virtual void showErrorWithStatus(const std::string& text) = 0;
  // A spinner with a status text, until dismissed.
  virtual void showWithStatus(const std::string& text) = 0;
  virtual void dismiss() = 0;
};

// The presenter in force, kept in the application context. Thread-safe to
// read and to replace.
std::shared_ptr<HudPresenter> hudPresenter();
// Installs `presenter`; nullptr empties the seam.
void setHudPresenter(std::shared_ptr<HudPresenter> presenter);

}  // namespace gamesdk

#endif  // GAMESDK_COMMON_HUDPRESENTER_H_
