/*
 * Shows a grid of sub-accounts and claims a coupon for the chosen one. The owner sets `cid` and
 * calls loadData, whose reply fills accounts_ and reloads the grid; a tap copies one entry into
 * selected_, and doGet posts the claim for it. isOneCoupon picks the address for both requests, so
 * `cid` has to stay the same from loading to claiming. A claim answered with status 1 closes the
 * picker, which also empties the selection and the list.
 */
#include "channel/usercentre/wallet/VLSuCouponSubView.h"

#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "channel/helpers/URLEncode.h"
#include "channel/session/ShareVale.h"
#include "channel/ui/KVDMessage.h"
#include "channel/usercentre/shared/CheckedReply.h"
#include "channel/usercentre/shared/UserCentreStyle.h"
#include "channel/usercentre/shared/VLSuRequests.h"
#include "channel/usercentre/wallet/VLSuCouponClaim.h"
#include "channel/usercentre/wallet/VLSuCouponSubViewCol.h"
#include "channel/wire/ChannelAddresses.h"
#include "channel/wire/KVDTevNetTool.h"
#include "channel/wire/ReplyReader.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/Color.h"
#include "platform/ui/Label.h"
#include "platform/ui/NibLoader.h"
#include "platform/values/RecordMapper.h"
#include "platform/values/TextNumbers.h"

namespace channel {

namespace {

using platform::Color;
using platform::ControlState;
using platform::Rect;

}  // namespace

std::shared_ptr<VLSuCouponSubView> VLSuCouponSubView::viewFromNib() {
  return platform::viewFromNib<VLSuCouponSubView>(kNib, URLEncode::getSdkBundle());
}

void VLSuCouponSubView::awakeFromNib() {
  using namespace platform;
  setFrame(Rect(0, 0, 320, 300));
  setBackgroundColor(Color::white());
  setCornerRadius(10);
  setAccessibilityIdentifier("VLSuCouponSubView");
  auto title = userCentreLabel(16, Color::hex(0x333333), "picker_title");
  title->setText("选择要领取的小号");
  title->setTextAlignment(TextAlignment::Center);
  // layoutSubviews finds the title again by this tag, as no member holds it; the two numbers have
  // to match.
  title->setTag(20);
  addSubview(title);
  auto layout = std::make_shared<CollectionViewFlowLayout>();
  // Two items and their gap need 125 + 20 + 125 = 270 points, which fit the 290-point grid of a
  // 320-point picker. A third would need 415.
  layout->setItemSize(Size(125, 50));
  layout->setMinimumInteritemSpacing(20);
  layout->setMinimumLineSpacing(10);
  collectionView_ = std::make_shared<CollectionView>(Rect(), layout);
  collectionView_->setShowsVerticalScrollIndicator(false);
  collectionView_->setBackgroundColor(Color::white());
  collectionView_->setAccessibilityIdentifier("picker_grid");
  // The grid builds its cells through this factory, under the same identifier that
  // cellForItemAtIndexPath asks for.
  collectionView_->registerCellFactory(VLSuCouponSubViewCol::kReuseIdentifier, [](const Rect&) {
    return platform::viewFromNib<VLSuCouponSubViewCol>(VLSuCouponSubViewCol::kReuseIdentifier,
                                                       URLEncode::getSdkBundle());
  });
  addSubview(collectionView_);
  getBtn_ = std::make_shared<Button>();
  getBtn_->setTitle(std::string("领取"), ControlState::Normal);
  getBtn_->setTitleColor(Color::white(), ControlState::Normal);
  getBtn_->setBackgroundColor(kCouponAccent);
  getBtn_->setCornerRadius(18);
  getBtn_->setAccessibilityIdentifier("picker_get");
  // The handler holds the picker weakly. The picker owns the button, so a strong reference here
  // would form a cycle and keep both alive.
  getBtn_->addTarget(platform::ControlEvents::TouchUpInside,
                     bindWeak(this, [](VLSuCouponSubView& v, Control&) { v.doGet(); }));
  closeBtn_ = std::make_shared<Button>();
  closeBtn_->setTitle(std::string("×"), ControlState::Normal);
  closeBtn_->setTitleColor(Color::darkGray(), ControlState::Normal);
  closeBtn_->setAccessibilityIdentifier("picker_close");
  closeBtn_->addTarget(platform::ControlEvents::TouchUpInside,
                       bindWeak(this, [](VLSuCouponSubView& v, Control&) { v.doClose(); }));
  addSubview(getBtn_);
  addSubview(closeBtn_);
}

void VLSuCouponSubView::layoutSubviews() {
  View::layoutSubviews();
  const double w = bounds().width();
  const double h = bounds().height();
  if (auto t = viewWithTag(20)) t->setFrame(Rect(0, 12, w, 24));
  closeBtn_->setFrame(Rect(w - 40, 8, 32, 32));
  // At a height of 300 the grid runs from 48 to 238 and the button from 248 to 284, so the 110
  // taken off covers the header, the button and the gaps.
  collectionView_->setFrame(Rect(15, 48, w - 30, h - 110));
  getBtn_->setFrame(Rect(40, h - 52, w - 80, 36));
  // Hooks the grid up once, on the first layout. shared_from_this() needs a shared_ptr that
  // already owns the picker, and the references handed over are weak because the picker owns the
  // grid.
  if (!collectionView_->dataSource()) {
    const auto self = std::static_pointer_cast<VLSuCouponSubView>(shared_from_this());
    collectionView_->setDataSource(std::weak_ptr<CollectionViewDataSource>(self));
    collectionView_->setDelegate(std::weak_ptr<CollectionViewDelegate>(self));
  }
}

// A `cid` of "12" reads as 12 and selects the single-coupon addresses; "0" selects those for all
// coupons.
bool VLSuCouponSubView::isOneCoupon() const {
  return platform::integerValue(std::string_view(cid)) != 0;
}

void VLSuCouponSubView::loadData() {
  // Loading may come before the first layout, which is where the data source is set. Without it
  // the reloadData after the reply would have no source to ask for items.
  if (!collectionView_->dataSource()) layoutSubviews();
  auto& session = ShareVale::sharedInstance();
  platform::Json body = platform::Json::object();
  putParameter(body, "username", session.userName());
  body["cid"] = cid;
  putParameter(body, "gid", session.gameID());
  // The reply handlers hold this strong reference, so the picker lives until the request has ended
  // even if it is closed meanwhile.
  auto self = std::static_pointer_cast<VLSuCouponSubView>(shared_from_this());
  KVDTevNetTool::sharedTool().PostReadingWithURLString(
      std::string(isOneCoupon() ? paths::kSdkdetailxiaoRecord : paths::kSdkdetailxiaoAllRecord),
      body,
      readThen(
          [](const platform::Json& reply) {
            // The reader only turns the reply into plain records; the picker itself is touched in
            // the second callback.
            return readCheckedReply<std::vector<VLSuCouponSubAccount>>(
                reply, [](const platform::Json& taken) {
                  return platform::recordFrom<VLSuCouponSubAccounts>(taken).c;
                });
          },
          [self](CheckedReply<std::vector<VLSuCouponSubAccount>> read) {
            // A refused reply shows its message and leaves accounts_ and the grid as they were.
            if (!read.taken) {
              KVDMessage::showMessage(read.message, self);
              return;
            }
            self->accounts_ = std::move(read.record);
            self->collectionView()->reloadData();
          }),
      [self](const platform::HttpError&) {
        KVDMessage::showMessage(std::string(kUserCentreServerError), self);
      });
}

void VLSuCouponSubView::doGet() {
  auto self = std::static_pointer_cast<VLSuCouponSubView>(shared_from_this());
  // A claim needs a chosen sub-account, and the test also protects the dereference of selected_
  // below.
  if (!selected_) {
    KVDMessage::showMessage(std::string("请选择要领取的小号"), self);
    return;
  }
  auto& session = ShareVale::sharedInstance();
  platform::Json body = platform::Json::object();
  body["cid"] = cid;
  putParameter(body, "username", session.userName());
  putTextParameter(body, "xiaohao_id", *selected_->id);
  // The game id goes along only when all coupons are claimed: "12" posts without it, "0" with it.
  // loadData sends it in both cases.
  if (!isOneCoupon()) putParameter(body, "gid", session.gameID());
  postCouponClaim(std::string(isOneCoupon() ? paths::kSdkdetailxiaoGetcoupon
                                            : paths::kSdkdetailxiaoGetcouponall),
                  body, [self](const platform::Json* reply) {
                    if (!reply) {
                      KVDMessage::showMessage(std::string(kUserCentreServerError), self);
                      return;
                    }
                    // This toast is given no view, unlike the failure toast, so it is not tied to
                    // the picker that the next line may remove.
                    KVDMessage::showMessage(userCentreMessage(*reply));
                    // Any status other than 1 leaves the picker open with its selection, so the
                    // player can choose again.
                    if (userCentreStatus(*reply) == 1) self->doClose();
                  });
}

void VLSuCouponSubView::doClose() {
  // The superview is treated as the picker's cover and leaves the screen along with it. It has to
  // be fetched before removeFromSuperview, which cuts that link.
  if (auto cover = superview()) cover->removeFromSuperview();
  removeFromSuperview();
  // Clearing the choice and the list means that a picker shown again starts empty, and doGet asks
  // for a choice before it posts.
  selected_.reset();
  accounts_.clear();
  collectionView_->reloadData();
}

long VLSuCouponSubView::numberOfItemsInSection(platform::CollectionView&, long) {
  return static_cast<long>(accounts_.size());
}

std::shared_ptr<platform::CollectionViewCell> VLSuCouponSubView::cellForItemAtIndexPath(
    platform::CollectionView& view, const platform::IndexPath& indexPath) {
  auto cell = view.dequeueReusableCell<VLSuCouponSubViewCol>(VLSuCouponSubViewCol::kReuseIdentifier,
                                                             indexPath);
  // The grid still gets a valid, blank cell when none of the expected type can be had.
  if (!cell) return std::make_shared<platform::CollectionViewCell>();
  cell->setAccessibilityIdentifier("picker_item_" + std::to_string(indexPath.item()));
  const auto i = static_cast<std::size_t>(indexPath.item());
  // The bound check covers both ends, since a negative item cast to size_t becomes a huge number.
  // With three accounts, items 0 to 2 pass.
  if (i < accounts_.size()) cell->setAccount(accounts_[i]);
  return cell;
}

void VLSuCouponSubView::didSelectItemAtIndexPath(platform::CollectionView&,
                                                 const platform::IndexPath& indexPath) {
  const auto i = static_cast<std::size_t>(indexPath.item());
  // Keeps a copy, not a pointer into accounts_, so replacing or clearing that vector cannot leave
  // it dangling.
  if (i < accounts_.size()) selected_ = accounts_[i];
}

}  // namespace channel
