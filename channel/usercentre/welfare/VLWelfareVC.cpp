/*
 * Builds the welfare page's three cards, fills them from one reply and folds two of them on
 * demand. loadView creates the views and hands the root a layout closure; viewDidLoad wires the
 * table and sends the request; apply stores the reply and works out heights. Those heights live in
 * tableViewH, tableViewBottom, fuliH and fuliBottom, which the closure turns into frames, so code
 * that changes one has to call setNeedsLayout as well. The fold handlers follow that same path.
 * The VIP table reads its rows from dataSource_, where row 0 is the header that apply puts there.
 */
#include "channel/usercentre/welfare/VLWelfareVC.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "channel/helpers/URLEncode.h"
#include "channel/ui/KVDMessage.h"
#include "channel/ui/UIViewExtension.h"
#include "channel/usercentre/shared/CheckedReply.h"
#include "channel/usercentre/shared/UserCentreNibs.h"
#include "channel/usercentre/shared/UserCentreStoryboard.h"
#include "channel/usercentre/shared/UserForms.h"
#include "channel/usercentre/shared/VLSuRequests.h"
#include "channel/usercentre/welfare/VLWelfareVipCell.h"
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
#include "platform/ui/ScrollView.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextMeasurer.h"

namespace channel {

namespace {

using platform::Color;
using platform::ControlState;
using platform::Font;
using platform::Rect;

// Used twice over: between screen edge and card, and between card edge and content. Content is
// therefore 4 * 16 = 64 points narrower than the page, a figure apply repeats as a literal.
constexpr double kWelfareCardMargin = 16;
// Content starts this far down in each card, below a title that occupies 12 to 32.
constexpr double kWelfareTitleHeight = 44;

std::shared_ptr<platform::Label> welfareLabel(double size, const Color& color, bool bold = false) {
  auto label = std::make_shared<platform::Label>();
  label->setFont(bold ? Font::systemFont(size, platform::FontWeight::Semibold)
                      : Font::systemFont(size));
  label->setTextColor(color);
  return label;
}

std::shared_ptr<platform::View> welfareCard() {
  auto card = std::make_shared<platform::View>();
  card->setBackgroundColor(Color::white());
  card->setCornerRadius(10);
  return card;
}

// The titles hang on the selected state: unselected offers to unfold, selected offers to fold.
// Handlers only flip the selection and the wording follows.
std::shared_ptr<platform::Button> welfareFoldButton(const char* identifier) {
  auto button = std::make_shared<platform::Button>();
  button->setTitle(std::string("展开"), ControlState::Normal);
  button->setTitle(std::string("收起"), ControlState::Selected);
  button->setTitleColor(Color::hex(0x6137E7), ControlState::Normal);
  button->titleLabel()->setFont(Font::systemFont(13));
  button->setAccessibilityIdentifier(identifier);
  return button;
}

}  // namespace

// ---- Page ---------------------------------------------------------------------

std::shared_ptr<VLWelfareVC> VLWelfareVC::fromStoryboard() {
  return platform::Storyboard::named(kUserCentreStoryboard, URLEncode::getSdkBundle())
      .instantiateViewController<VLWelfareVC>(kScene);
}

// Frames are not set here but in the layout closure, because they depend on the final width and on
// heights known only after the reply.
void VLWelfareVC::loadView() {
  using namespace platform;
  auto root = std::make_shared<SceneView>(Screen::main().bounds());
  root->setAccessibilityIdentifier("VLWelfareVC");
  contentView_ = std::make_shared<ScrollView>();
  contentView_->setShowsVerticalScrollIndicator(false);
  root->addSubview(contentView_);

  fanliView_ = welfareCard();
  auto fanliTitle = welfareLabel(16, Color::hex(0x333333), true);
  fanliTitle->setText("返利福利");
  fanliL_ = welfareLabel(14, Color::hex(0x666666));
  fanliL_->setNumberOfLines(0);
  fanliL_->setAccessibilityIdentifier("welfare_fanli");
  fanliBtn_ = std::make_shared<Button>();
  fanliBtn_->setTitle(std::string("申请返利"), ControlState::Normal);
  fanliBtn_->setTitleColor(Color::hex(0x4816CA), ControlState::Normal);
  fanliBtn_->titleLabel()->setFont(Font::systemFont(13));
  fanliBtn_->setBorderWidth(1);
  fanliBtn_->setCornerRadius(14);
  fanliBtn_->setAccessibilityIdentifier("welfare_fanli_btn");
  // The page owns the button and the button owns this callback, so the page is bound weakly; a
  // strong capture would keep both alive in a cycle.
  fanliBtn_->addTarget(ControlEvents::TouchUpInside, bindWeak(this, [](VLWelfareVC& p, Control& c) {
                         if (auto* b = dynamic_cast<Button*>(&c)) p.doFanliBtnClick(*b);
                       }));
  fanliView_->addSubview(fanliTitle);
  fanliView_->addSubview(fanliL_);
  fanliView_->addSubview(fanliBtn_);

  vipView_ = welfareCard();
  auto vipTitle = welfareLabel(16, Color::hex(0x333333), true);
  vipTitle->setText("VIP福利");
  tableView_ = std::make_shared<TableView>();
  tableView_->setScrollEnabled(false);
  tableView_->setSeparatorStyle(TableViewCellSeparatorStyle::None);
  tableView_->setAccessibilityIdentifier("welfare_vip_table");
  vipBtn_ = welfareFoldButton("welfare_vip_btn");
  vipBtn_->addTarget(ControlEvents::TouchUpInside, bindWeak(this, [](VLWelfareVC& p, Control& c) {
                       if (auto* b = dynamic_cast<Button*>(&c)) p.doVipBtnClick(*b);
                     }));
  vipView_->addSubview(vipTitle);
  vipView_->addSubview(tableView_);
  vipView_->addSubview(vipBtn_);

  fuliView_ = welfareCard();
  auto fuliTitle = welfareLabel(16, Color::hex(0x333333), true);
  fuliTitle->setText("宝箱福利");
  fuliL_ = std::make_shared<VLShowLabel>();
  fuliL_->setFont(Font::systemFont(14));
  fuliL_->setTextColor(Color::hex(0x666666));
  fuliL_->setAccessibilityIdentifier("welfare_box");
  fuliBtn_ = welfareFoldButton("welfare_box_btn");
  // Stays hidden until apply finds a text of four rows or more.
  fuliBtn_->setHidden(true);
  fuliBtn_->addTarget(ControlEvents::TouchUpInside, bindWeak(this, [](VLWelfareVC& p, Control& c) {
                        if (auto* b = dynamic_cast<Button*>(&c)) p.showFuliOrClose(*b);
                      }));
  fuliView_->addSubview(fuliTitle);
  fuliView_->addSubview(fuliL_);
  fuliView_->addSubview(fuliBtn_);
  for (const auto& card : {fanliView_, vipView_, fuliView_}) contentView_->addSubview(card);

  // The three titles have no member of their own, so the closure captures them; everything else is
  // reached through the page. Cards are stacked from the top, with y carrying the next card's top
  // edge, so their order here is their order on screen.
  root->setLayout(platform::bindWeak(this, [fanliTitle, vipTitle, fuliTitle](VLWelfareVC& p,
                                                                             SceneView& v) {
    const double w = v.bounds().width();
    // On a page 375 wide the cards are 343 and their content is 311.
    const double cw = w - 2 * kWelfareCardMargin;
    const double inner = cw - 2 * kWelfareCardMargin;
    p.contentView()->setFrame(v.bounds());
    double y = 0;
    // Rebate card.
    fanliTitle->setFrame(Rect(kWelfareCardMargin, 12, inner - 90, 20));
    p.fanliBtn()->setFrame(Rect(cw - kWelfareCardMargin - 80, 8, 80, 28));
    // The 20-point floor keeps a line's space while the text is empty. A text 50 high gives a card
    // of 44 + 50 + 16 = 110, and the VIP card then starts at 122.
    const double fanliHeight = std::max(20.0, UIViewExtension::getLabelHeightByWidth(
                                                  inner, p.fanliL()->text(), p.fanliL()->font()));
    p.fanliL()->setFrame(Rect(kWelfareCardMargin, kWelfareTitleHeight, inner, fanliHeight));
    p.fanliView()->setFrame(
        Rect(kWelfareCardMargin, y, cw, kWelfareTitleHeight + fanliHeight + 16));
    y += p.fanliView()->frame().height() + 12;
    // VIP card.
    vipTitle->setFrame(Rect(kWelfareCardMargin, 12, inner, 20));
    // Before the reply tableViewH is 0, so only the title part of this card has any height.
    p.tableView()->setFrame(Rect(kWelfareCardMargin, kWelfareTitleHeight, inner, p.tableViewH));
    p.vipBtn()->setFrame(Rect((cw - 80) / 2, kWelfareTitleHeight + p.tableViewH + 4, 80, 28));
    p.vipView()->setFrame(Rect(kWelfareCardMargin, y, cw,
                               kWelfareTitleHeight + p.tableViewH + p.tableViewBottom + 12));
    y += p.vipView()->frame().height() + 12;
    // Box card.
    fuliTitle->setFrame(Rect(kWelfareCardMargin, 12, inner, 20));
    p.fuliL()->setFrame(Rect(kWelfareCardMargin, kWelfareTitleHeight, inner, p.fuliH));
    p.fuliBtn()->setFrame(Rect((cw - 80) / 2, kWelfareTitleHeight + p.fuliH + 8, 80, 28));
    // The default fuliBottom of 48 holds the fold button: 8 above it, its 28, and 12 below.
    // Without a button apply lowers it to 16.
    p.fuliView()->setFrame(
        Rect(kWelfareCardMargin, y, cw, kWelfareTitleHeight + p.fuliH + p.fuliBottom));
    y += p.fuliView()->frame().height() + 16;
    // Set last, once y has passed all three cards; it decides how far the page scrolls.
    p.contentView()->setContentSize(platform::Size(w, y));
  }));
  setView(root);
}

void VLWelfareVC::viewDidLoad() {
  ViewController::viewDidLoad();
  view()->setBackgroundColor(Color::clear());
  fanliBtn_->setBorderColor(Color::hex(0x4816CA));
  vipView_->setBorderColor(Color::hex(0xF08726));
  vipView_->setBorderWidth(1);
  tableView_->registerCellFactory(VLWelfareVipCell::kReuseIdentifier, [](const std::string&) {
    return platform::viewFromNib<VLWelfareVipCell>(VLWelfareVipCell::kReuseIdentifier,
                                                   URLEncode::getSdkBundle());
  });
  tableView_->setRowHeight(kVipRowHeight);
  // The table belongs to the page, so it gets weak references back to it.
  tableView_->setDataSource(platform::weakSelf(this));
  tableView_->setDelegate(platform::weakSelf(this));
  // Sent after the cell factory and data source are in place, since the reply ends in reloadData.
  loadData();
}

void VLWelfareVC::viewWillLayoutSubviews() {
  ViewController::viewWillLayoutSubviews();
  UIViewExtension::setShadowWithRadius(*fanliView_, 10);
  UIViewExtension::setShadowWithRadius(*fuliView_, 10);
}

void VLWelfareVC::toast(const std::optional<std::string>& text) {
  KVDMessage::showMessage(text, view());
}

void VLWelfareVC::loadData() {
  // Three outcomes: a transport failure shows the fixed server text, a reply that is not taken
  // shows its own message, and a taken one goes to apply. The first two leave the cards as they
  // were.
  KVDTevNetTool::sharedTool().PostReadingWithURLString(
      std::string(paths::kSdkdetailFuli), userGameForm(),
      readThen(
          [](const platform::Json& reply) {
            return readCheckedRecordUnder<VLWelfareInfo>(reply, "c");
          },
          platform::bindWeak(this,
                             [](VLWelfareVC& p, const CheckedReply<VLWelfareInfo>& read) {
                               if (!read.taken) {
                                 p.toast(read.message);
                                 return;
                               }
                               p.apply(read.record);
                             })),
      platform::bindWeak(this, [](VLWelfareVC& p, const platform::HttpError&) {
        p.toast(std::string(kUserCentreServerError));
      }));
}

double VLWelfareVC::fuliFoldedHeight() const {
  // Rounded up so that a fractional line height does not cut the third line: 16.7 a line gives
  // 50.1, hence 51.
  return std::ceil(3 * platform::TextMeasurer::lineHeight(fuliL_->font()));
}

void VLWelfareVC::apply(const VLWelfareInfo& c) {
  fanliL_->setText(c.fanli);
  // Assigning replaces the old rows, so loading again does not append to them. The header is a
  // normal record and counts in every size below; an empty vipList still leaves one row.
  dataSource_ = {VLWelfareVipRow{.item1 = "等级", .item2 = "充值"}};
  dataSource_.insert(dataSource_.end(), c.vipList.begin(), c.vipList.end());
  // Must equal the content width of the layout closure (375 - 64 = 311), or the measured height
  // would not fit the frame. Width and text are both set before rows and maxHeight are read, and
  // the text is trimmed first so that blank lines around it are not measured.
  fuliL_->setW(view()->bounds().width() - 64);
  fuliL_->setText(URLEncode::trimmedWhitespaceAndNewlineString(c.box_content));
  if (fuliL_->rows < 4) {
    fuliH = fuliL_->maxHeight;
    fuliBtn_->setHidden(true);
    fuliBottom = 16;
  } else {
    // Long texts start folded, which matches the button's initial unselected state.
    fuliH = fuliFoldedHeight();
    fuliBtn_->setHidden(false);
  }
  const auto n = static_cast<double>(dataSource_.size());
  tableViewH = n * kVipRowHeight;
  // The header counts towards the four. With two VIP rows the table is 3 * 44 = 132 high, shows in
  // full and needs no button.
  if (dataSource_.size() < 4) {
    tableViewBottom = 0;
    vipBtn_->setHidden(true);
  } else {
    vipBtn_->setHidden(false);
    // The table starts unfolded, unlike the box text, so its button starts selected and the first
    // tap folds it.
    vipBtn_->setSelected(true);
  }
  tableView_->reloadData();
  view()->setNeedsLayout();
}

void VLWelfareVC::doFanliBtnClick(platform::Button&) {
  // Indexes count from 0, so this is the fifth tab. Outside a tab bar controller the tap does
  // nothing.
  if (auto bar = platform::tabBarController(*this)) bar->setSelectedIndex(4);
}

void VLWelfareVC::showFuliOrClose(platform::Button& sender) {
  // The selection is flipped first and the height is taken from the new state; swapping the two
  // steps would invert the fold.
  sender.setSelected(!sender.isSelected());
  fuliH = sender.isSelected() ? fuliL_->maxHeight : fuliFoldedHeight();
  view()->setNeedsLayout();
}

void VLWelfareVC::doVipBtnClick(platform::Button& sender) {
  sender.setSelected(!sender.isSelected());
  // Unfolded, the height follows the row count, so six rows give 264. Folded it is 176, the header
  // and three VIP rows; the table does not scroll, so later rows are out of reach until it is
  // unfolded.
  tableViewH = sender.isSelected() ? static_cast<double>(dataSource_.size()) * kVipRowHeight
                                   : kVipFoldedHeight;
  view()->setNeedsLayout();
}

long VLWelfareVC::numberOfRowsInSection(platform::TableView&, long) {
  return static_cast<long>(dataSource_.size());
}

std::shared_ptr<platform::TableViewCell> VLWelfareVC::cellForRowAtIndexPath(
    platform::TableView& table, const platform::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<VLWelfareVipCell>(
      table.dequeueReusableCellWithIdentifier(VLWelfareVipCell::kReuseIdentifier, indexPath));
  if (!cell) return table.dequeueReusableCellWithIdentifier(VLWelfareVipCell::kReuseIdentifier);
  const auto row = static_cast<std::size_t>(indexPath.row);
  // Set for each row, not just the first, because a reused cell may have been the header before.
  cell->setIsFirst(indexPath.row == 0);
  // A row past the end gets an empty record instead of an out-of-range read.
  cell->setRecord(row < dataSource_.size() ? dataSource_[row] : VLWelfareVipRow{});
  return cell;
}

}  // namespace channel
