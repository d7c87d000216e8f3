#ifndef GAMESDK_ACTIVITIES_WELFARE_ZRDAYCHILDBTN_H_
#define GAMESDK_ACTIVITIES_WELFARE_ZRDAYCHILDBTN_H_
// One step of the coin shop's daily track: three sign-in steps and the luxury
// gift. The step shows its gift picture, a status plate and a status text,
// and reports how far the track's bar reaches.
#include "gamesdk/service/records/CoinShopRecords.h"

#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Forward.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

namespace gamesdk {

// The track's full bar in design units, and one sign-in step's share of it.
inline constexpr double kDayTrackBarWidth = 265.0;
inline constexpr double kDayTrackStepWidth = kDayTrackBarWidth / 3.0;
// The luxury gift is the last step.
inline constexpr int kDayTrackLuxuryIndex = 3;

// What one step shows for a gift status, and the bar width it reports
// (design units; nullopt reports nothing).
struct DayStepLook {
  std::string_view giftPicture;
  std::string_view statusPicture;
  std::string_view text;
  platform::Color textColor;
  std::optional<double> barWidth;
};

// The look of step `index` (0 to 3) for `status`; nullopt for a status
// other than 0, 1 and 2 (the step keeps what it shows).
std::optional<DayStepLook> dayStepLook(int index, std::int64_t status);

class ZRDayChildBtn : public platform::Button {
 public:
  // Builds its parts in its own 58 by 50 box, scaled by the status-bar
  // orientation.
  static std::shared_ptr<ZRDayChildBtn> create(const platform::Rect& frame);
  explicit ZRDayChildBtn(const platform::Rect& frame);

  // Sets the pictures, text and colour for `status` and reports the bar
  // width through the progress callback when it is set.
  void getGiftStauts(std::int64_t status, int index);

  const std::optional<ZRJHShopCoinModel>& coinModel() const { return coinModel_; }
  void setCoinModel(std::optional<ZRJHShopCoinModel> model) { coinModel_ = std::move(model); }

  // Given the width in design units. Installed by the cell, which must not
  // be owned by it.
  using ProgressBlock = std::function<void(double width)>;
  void setGetProgressBlocks(ProgressBlock block) { getProgressBlocks_ = std::move(block); }

  const std::shared_ptr<platform::ImageView>& giftBg() const { return giftBg_; }
  const std::shared_ptr<platform::ImageView>& statusBg() const { return statusBg_; }
  const std::shared_ptr<platform::Label>& statusLabel() const { return statusLabel_; }

 private:
  void drawIt();

  std::shared_ptr<platform::ImageView> giftBg_;
  std::shared_ptr<platform::ImageView> statusBg_;
  std::shared_ptr<platform::Label> statusLabel_;
  std::optional<ZRJHShopCoinModel> coinModel_;
  ProgressBlock getProgressBlocks_;
};

}  // namespace gamesdk

#endif  // GAMESDK_ACTIVITIES_WELFARE_ZRDAYCHILDBTN_H_
