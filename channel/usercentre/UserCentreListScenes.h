#pragma once
// Registers the user centre's list scenes and the nibs of their rows.

namespace channel {

// The ledger, booking and message scenes and their row nibs.
void registerUserCentreListScenes();
// The coupon scenes, their rows and the sub-account picker.
void registerUserCentreCouponScenes();

}  // namespace channel
