#ifndef CHANNEL_LOGIN_LOGINSTEPNIBS_H_
#define CHANNEL_LOGIN_LOGINSTEPNIBS_H_
// The nibs of the steps a login runs through after the channel server
// accepted the account: the sub-account chooser (VLSubView.h) and the
// account forms it shares with the user centre (AccountFormNibs.h).

namespace channel {

// Registers the nibs of the step views and of the account forms (once).
void registerLoginStepNibs();

}  // namespace channel

#endif  // CHANNEL_LOGIN_LOGINSTEPNIBS_H_
