#ifndef CHANNEL_UI_VLSURZVIEW_H_
#define CHANNEL_UI_VLSURZVIEW_H_
#include <memory>

#include "channel/ui/VLLoginRzView.h"

namespace channel {

class LoginResult;

// A second real-name form that nothing creates: the close button hides
// whenever an account is given; the same checks, request and session
// update; rzBlock after a successful submission.
class VLSuRzView : public VLLoginRzView {
 public:
  using VLLoginRzView::VLLoginRzView;
  static std::shared_ptr<VLSuRzView> create();
  void setLoginData(std::shared_ptr<LoginResult> data);
};

}  // namespace channel

#endif  // CHANNEL_UI_VLSURZVIEW_H_
