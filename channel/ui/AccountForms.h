#pragma once
// The account forms that the login window and the user centre's Mine page
// both show over the game, one header each; this one gathers them for the
// screens that show several:
//  - VLLoginRzView (and VLSuRzView): the real-name form;
//  - VLLoginWebView: a titled web panel over a LegacyWebView;
//  - VLSuForgetView: the forgotten-password form;
//  - SmsCodeButton.h: the SMS code button's countdown;
//  - AccountFormNibs.h: the forms' nibs.
#include "channel/ui/AccountFormNibs.h"
#include "channel/ui/SmsCodeButton.h"
#include "channel/ui/VLLoginRzView.h"
#include "channel/ui/VLLoginWebView.h"
#include "channel/ui/VLSuForgetView.h"
#include "channel/ui/VLSuRzView.h"
