#ifndef CHANNEL_UI_SMSCODEBUTTON_H_
#define CHANNEL_UI_SMSCODEBUTTON_H_
// The SMS code button of the account forms and the phone login page.

#include "platform/ui/Forward.h"

namespace channel {

// The SMS button's look and countdown after a sent code: 30 seconds of
// "剩余%d秒", then "重新获取"; after a refusal "获取验证码", enabled.
void startSmsCountdown(platform::CountdownButton& button);
void resetSmsButton(platform::CountdownButton& button);

}  // namespace channel

#endif  // CHANNEL_UI_SMSCODEBUTTON_H_
