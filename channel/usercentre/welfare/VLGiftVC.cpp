/*
 * Shows the gifts of one chosen kind in a card that grows with its rows. loadView builds the
 * views; viewDidLoad marks the first kind as chosen, wires the table and sends the first request.
 * A tap on another kind and a successful claim both end in loadData again, whose reply replaces
 * rows_ and tableViewH together. The table then reads rows_, while the root's layout turns
 * tableViewH into the frames of the table, the card and the scroll area.
 */
#include "channel/usercentre/welfare/VLGiftVC.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "channel/helpers/URLEncode.h"
#include "channel/session/ShareVale.h"
#include "channel/ui/KVDMessage.h"
#include "channel/ui/UIViewExtension.h"
#include "channel/usercentre/shared/UserCentreNibs.h"
#include "channel/usercentre/shared/UserCentreStoryboard.h"
#include "channel/usercentre/shared/UserCentreStyle.h"
#include "channel/usercentre/shared/VLSuRequests.h"
#include "channel/usercentre/welfare/VLGiftCell.h"
#include "channel/wire/ChannelAddresses.h"
#include "channel/wire/KVDTevNetTool.h"
#include "channel/wire/ReplyReader.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/NibLoader.h"
#include "platform/ui/SceneView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TableView.h"
#include "platform/values/RecordMapper.h"

namespace channel {

namespace {

using platform::Color;
using platform::ControlState;
using platform::Rect;

// The order matters to the request: the title at index i gets tag 10 + i, which loadData sends as
// `lx` i, so moving a title changes what its button asks for.
constexpr const char* kGiftKindTitles[] = {"普通礼包", "VIP礼包", "充值礼包"};

// The gift list as read off the main queue: its rows when the reply is a
// list; else the refusal's text when it is an object (nothing to show for
// any other reply).
struct GiftListReply {
  bool isList = false;
  std::vector<VLGiftRecord> rows;
  bool refused = false;
  std::optional<std::string> message;
};

// Takes nothing but the reply, so it needs no page or view. An empty array is still a list and
// empties the page, while a string or a null sets neither flag and changes nothing.
GiftListReply readGiftList(const platform::Json& reply) {
  GiftListReply read;
  if (reply.is_array()) {
    read.isList = true;
    for (const auto& entry : reply) read.rows.push_back(platform::recordFrom<VLGiftRecord>(entry));
  } else if (reply.is_object()) {
    read.refused = true;
    read.message = userCentreMessage(reply);
  }
  return read;
}

}  // namespace

std::shared_ptr<VLGiftVC> VLGiftVC::fromStoryboard() {
  return platform::Storyboard::named(kUserCentreStoryboard, URLEncode::getSdkBundle())
      .instantiateViewController<VLGiftVC>(kScene);
}

void VLGiftVC::loadView() {
  using namespace platform;
  auto root = std::make_shared<SceneView>(Screen::main().bounds());
  root->setAccessibilityIdentifier("VLGiftVC");
  giftView_ = std::make_shared<View>();
  giftView_->setBackgroundColor(Color::white());
  giftView_->setCornerRadius(10);
  btnsView_ = std::make_shared<View>();
  int kind = 0;
  for (const char* title : kGiftKindTitles) {
    auto button = std::make_shared<Button>();
    button->setTitle(std::string(title), ControlState::Normal);
    button->setTitleColor(Color::hex(0x333333), ControlState::Normal);
    button->setTitleColor(Color::white(), ControlState::Selected);
    button->titleLabel()->setFont(platform::Font::systemFont(14));
    button->setCornerRadius(14);
    button->setTag(10 + kind);
    button->addTarget(platform::ControlEvents::TouchUpInside,
                      bindWeak(this, [](VLGiftVC& p, Control& c) {
                        if (auto* b = dynamic_cast<Button*>(&c)) p.doBtnClick(*b);
                      }));
    // The first button starts out chosen without a tap, so it gets here the same look that
    // doBtnClick gives; oneBtn_ keeps it for viewDidLoad.
    if (kind == 0) {
      button->setSelected(true);
      button->setBackgroundColor(kUserCentrePurple);
      oneBtn_ = button;
    }
    btnsView_->addSubview(button);
    ++kind;
  }
  tableView_ = std::make_shared<TableView>();
  // The table is made as high as all its rows, so it need not scroll; the outer scroll view moves
  // the buttons and rows together.
  tableView_->setScrollEnabled(false);
  tableView_->setBackgroundColor(Color::clear());
  tableView_->setAccessibilityIdentifier("gift_table");
  auto scroll = std::make_shared<ScrollView>();
  scroll->setShowsVerticalScrollIndicator(false);
  giftView_->addSubview(btnsView_);
  giftView_->addSubview(tableView_);
  scroll->addSubview(giftView_);
  root->addSubview(scroll);
  // The page is bound weakly because it owns the root that keeps this closure; scroll is captured
  // because no field of the page holds it.
  root->setLayout(platform::bindWeak(this, [scroll](VLGiftVC& p, SceneView& v) {
    const double w = v.bounds().width();
    const double cw = w - 32;
    scroll->setFrame(v.bounds());
    p.btnsView()->setFrame(Rect(0, 12, cw, 28));
    // In a view 375 wide cw is 343 and each share about 114.3, so the buttons start near 8, 122.3
    // and 236.7, about 98.3 wide with 16 between them.
    const double each = cw / static_cast<double>(std::size(kGiftKindTitles));
    for (std::size_t i = 0; i < std::size(kGiftKindTitles); ++i)
      if (auto b = p.btnsView()->viewWithTag(10 + static_cast<int>(i)))
        b->setFrame(Rect(each * static_cast<double>(i) + 8, 0, each - 16, 28));
    // The card's frame has to be set before its maxY is read for the content size: three rows give
    // a table of 360, a card of 420 and a content height of 436.
    p.tableView()->setFrame(Rect(0, 52, cw, p.tableViewH));
    p.giftView()->setFrame(Rect(16, 0, cw, 52 + p.tableViewH + 8));
    scroll->setContentSize(Size(w, p.giftView()->frame().maxY() + 16));
  }));
  setView(root);
}

void VLGiftVC::viewDidLoad() {
  ViewController::viewDidLoad();
  view()->setBackgroundColor(Color::clear());
  // Has to come before loadData, which takes the kind to ask for from the chosen button.
  nowBtn_ = oneBtn_;
  tableView_->registerCellFactory(VLGiftCell::kReuseIdentifier, [](const std::string&) {
    return platform::viewFromNib<VLGiftCell>(VLGiftCell::kReuseIdentifier,
                                             URLEncode::getSdkBundle());
  });
  tableView_->setRowHeight(kRowHeight);
  tableView_->setDataSource(platform::weakSelf(this));
  tableView_->setDelegate(platform::weakSelf(this));
  loadData();
}

void VLGiftVC::viewWillLayoutSubviews() {
  ViewController::viewWillLayoutSubviews();
  UIViewExtension::setShadowWithRadius(*giftView_, 10);
}

void VLGiftVC::doBtnClick(platform::Button& sender) {
  auto now = nowBtn();
  // A tap on the kind already chosen sends no request; going on would also deselect the very
  // button just selected.
  if (now.get() == &sender) return;
  sender.setBackgroundColor(kUserCentrePurple);
  sender.setSelected(true);
  if (now) {
    now->setBackgroundColor(Color::clear());
    now->setSelected(false);
  }
  // shared_from_this shares the button's existing ownership; the field keeps only a weak
  // reference, as btnsView_ holds the buttons.
  nowBtn_ = std::static_pointer_cast<platform::Button>(sender.shared_from_this());
  loadData();
}

void VLGiftVC::loadData() {
  auto& session = ShareVale::sharedInstance();
  platform::Json body = platform::Json::object();
  putParameter(body, "appid", session.appID());
  putParameter(body, "gid", session.gameID());
  putParameter(body, "username", session.userName());
  putParameter(body, "xiaohao_id", *session.xiaohao_id);
  const auto now = nowBtn();
  // With no chosen button the 10 stands in for its tag and gives kind 0; the third button's tag 12
  // gives 2.
  body["lx"] = (now ? now->tag() : 10) - 10;
  KVDTevNetTool::sharedTool().PostReadingWithURLString(
      std::string(paths::kSdkdetail1Card), body,
      readThen(readGiftList,
               platform::bindWeak(this,
                                  [](VLGiftVC& p, GiftListReply read) {
                                    if (!read.isList) {
                                      if (read.refused)
                                        KVDMessage::showMessage(read.message, p.view());
                                      return;
                                    }
                                    p.rows_ = std::move(read.rows);
                                    // Has to stay in step with rows_: two rows give 240, an empty
                                    // list 0. The setNeedsLayout below carries the new height into
                                    // the frames, which reloadData alone does not do here.
                                    p.tableViewH = static_cast<double>(p.rows_.size()) * kRowHeight;
                                    p.tableView()->reloadData();
                                    p.view()->setNeedsLayout();
                                  })),
      platform::bindWeak(this, [](VLGiftVC& p, const platform::HttpError&) {
        KVDMessage::showMessage(std::string(kUserCentreServerError), p.view());
      }));
}

long VLGiftVC::numberOfRowsInSection(platform::TableView&, long) {
  return static_cast<long>(rows_.size());
}

std::shared_ptr<platform::TableViewCell> VLGiftVC::cellForRowAtIndexPath(
    platform::TableView& table, const platform::IndexPath& indexPath) {
  auto cell = table.dequeueReusableCellWithIdentifier(VLGiftCell::kReuseIdentifier, indexPath);
  if (auto gift = std::dynamic_pointer_cast<VLGiftCell>(cell)) {
    const auto row = static_cast<std::size_t>(indexPath.row);
    // A row past the end gets an empty record instead of a read outside rows_.
    gift->setRecord(row < rows_.size() ? rows_[row] : VLGiftRecord());
    // Set anew each time a cell is handed out. The page owns the table, so a strong capture in its
    // cells would keep the page alive.
    gift->doRefrsh = platform::bindWeak(this, [](VLGiftVC& p) { p.loadData(); });
  }
  return cell;
}

}  // namespace channel
