#ifndef CHANNEL_PAY_VLPAYNOTICEVIEW_H_
#define CHANNEL_PAY_VLPAYNOTICEVIEW_H_
// The result notice of a payment: the status line and two buttons, "返回游戏"
// (goToGameBlock) and "查看返利" (goToApplyBlock); both hand on the pending
// error (or none) and the status text. The owner puts it on a dimming cover.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "channel/api/VLPayPlug.h"
#include "platform/ui/Forward.h"
#include "platform/ui/View.h"

namespace channel {

class VLPayNoticeView : public platform::View {
 public:
  using Block =
      std::function<void(const std::optional<PayError>& error, const std::string& status)>;

  static constexpr double kWidth = 280;
  static constexpr double kHeight = 160;

  // Built as its layout file would: rounded corners, clipped.
  static std::shared_ptr<VLPayNoticeView> ViewFromXib();

  const std::shared_ptr<platform::Label>& statusL() const { return statusL_; }
  std::optional<PayError> payError;
  std::string payStatus;
  Block goToGameBlock;
  Block goToApplyBlock;

  // First button: removes the notice, then hands on the result.
  void doCancel();
  // Second button: hands on the result; removal is the owner's.
  void doGo();

 private:
  using View::View;
  std::shared_ptr<platform::Label> statusL_;
};

}  // namespace channel

#endif  // CHANNEL_PAY_VLPAYNOTICEVIEW_H_
