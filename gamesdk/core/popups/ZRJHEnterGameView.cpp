/*
 * Shows a panel with a table of sub-accounts and reports the one the player picks. create() builds
 * the views; showWithPlamId() puts them on the key window and starts the request, whose reply
 * didLoad() turns into listArray_. The table then asks this object for its row count and cells,
 * both read from that list. A row's button runs the cell's closeBlock, which leads to enter(), the
 * enter callback and dissmiss().
 */
#include "gamesdk/core/popups/ZRJHEnterGameView.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <utility>

#include "gamesdk/common/ServerAddress.h"
#include "gamesdk/core/CoreReplyReading.h"
#include "gamesdk/core/SZRJHNetworkManager.h"
#include "gamesdk/core/ZRJHDaxDataFormat.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/PopupLayout.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "platform/values/RecordMapper.h"

namespace gamesdk {
namespace {

using platform::Color;
using platform::Rect;

// Design points, scaled where they are used. The table's 300 leaves 10 on both sides of the 320
// panel, and 50 + 240 = 290 leaves 10 below. At 50 a row, 4.8 rows fit, so longer lists scroll.
constexpr Rect kAccountPanelFrame{0, 0, 320, 300};
constexpr Rect kAccountTitleFrame{15, 10, 290, 30};
constexpr Rect kTableFrame{10, 50, 300, 240};
constexpr double kAccountRowHeight = 50;
constexpr double kFontSize = 15;
constexpr Color kEnterColor = Color::rgb255(1, 122, 255);
// Inside a row: the button's width and height, and the margins.
constexpr double kEnterWidth = 80;
constexpr double kEnterHeight = 30;
constexpr double kRowMargin = 10;

}  // namespace

// ---- Cell ---------------------------------------------------------------------------------

ZRJHEnterGameCell::ZRJHEnterGameCell(platform::TableViewCellStyle style,
                                     std::string reuseIdentifier)
    : TableViewCell(style, std::move(reuseIdentifier)) {
  setBackgroundColor(Color::clear());
  setSelectionStyle(platform::TableViewCellSelectionStyle::None);

  acountLabel_ = std::make_shared<platform::Label>();
  acountLabel_->setFont(platform::Font::systemFont(kFontSize));
  acountLabel_->setNumberOfLines(0);
  enterBtn_ = std::make_shared<platform::Button>();
  enterBtn_->setTitle("进入游戏", platform::ControlState::Normal);
  enterBtn_->titleLabel()->setFont(platform::Font::systemFont(kFontSize));
  enterBtn_->setTitleColor(kEnterColor, platform::ControlState::Normal);
  enterBtn_->addTarget(platform::ControlEvents::TouchUpInside, [this](platform::Control&) {
    // The button belongs to the cell, so the cell outlives the call; copy
    // the callback, which may take the chooser (and the table) down.
    if (auto closed = closeBlock) closed();
  });
  contentView()->addSubview(acountLabel_);
  contentView()->addSubview(enterBtn_);

  // At scale 1 the label runs from 10 to 200 (300 - 80 - 3 * 10 = 190 wide) and the button from
  // 210 to 290, at y (50 - 30) / 2 = 10. The three margins are left of the label, between the two,
  // and right of the button. The width comes from the table's design frame, so the two must change
  // together.
  const double rowHeight = platform::popup::scaled(kAccountRowHeight);
  const double width = platform::popup::scaled(kTableFrame.width());
  const double enterWidth = platform::popup::scaled(kEnterWidth);
  const double enterHeight = platform::popup::scaled(kEnterHeight);
  const double margin = platform::popup::scaled(kRowMargin);
  acountLabel_->setFrame({margin, 0, width - enterWidth - 3 * margin, rowHeight});
  enterBtn_->setFrame(
      {width - enterWidth - margin, (rowHeight - enterHeight) / 2, enterWidth, enterHeight});
}

ZRJHEnterGameCell::~ZRJHEnterGameCell() = default;

// ---- Chooser ------------------------------------------------------------------------------

std::shared_ptr<ZRJHEnterGameView> ZRJHEnterGameView::create() {
  PLATFORM_ASSERT_MAIN_THREAD();
  // make_shared needs a public constructor; the private Key keeps outside code from naming its
  // argument. drawIt() follows as a second step because it calls shared_from_this(), which needs
  // the finished shared_ptr.
  auto view = std::make_shared<ZRJHEnterGameView>(Key{});
  view->drawIt();
  return view;
}

ZRJHEnterGameView::ZRJHEnterGameView(Key) : View(Rect::zero()) {}

ZRJHEnterGameView::~ZRJHEnterGameView() = default;

// Number 1, role "Ann" and server "S2" give "1.Ann 区服：S2". The number counts from 1; the caller
// adds one to the row index.
std::string ZRJHEnterGameView::rowText(long number, const ZRJHEnterModel& model) {
  return fmt::format("{}.{} 区服：{}", number, model.role_name, model.service_name);
}

void ZRJHEnterGameView::drawIt() {
  using platform::popup::scaled;
  contentView_ = std::make_shared<platform::View>();
  contentView_->setBackgroundColor(Color::white());
  contentView_->setCornerRadius(10);
  contentView_->setFrame(scaled(kAccountPanelFrame));
  addSubview(contentView_);

  titleLabel_ = std::make_shared<platform::Label>();
  titleLabel_->setText("选择小号，进入游戏！");
  titleLabel_->setFont(platform::Font::systemFont(kFontSize));
  titleLabel_->setTextAlignment(platform::TextAlignment::Left);
  titleLabel_->setFrame(scaled(kAccountTitleFrame));
  contentView_->addSubview(titleLabel_);

  tableView_ = std::make_shared<platform::TableView>(scaled(kTableFrame));
  tableView_->setBackgroundColor(Color::clear());
  tableView_->setSeparatorStyle(platform::TableViewCellSeparatorStyle::None);
  tableView_->setShowsVerticalScrollIndicator(false);
  tableView_->setBounces(false);
  tableView_->setRowHeight(scaled(kAccountRowHeight));
  // Must be registered under the identifier that cellForRowAtIndexPath() dequeues with, before the
  // table asks for a cell.
  tableView_->registerClass<ZRJHEnterGameCell>(ZRJHEnterGameCell::kReuseIdentifier);
  auto self = std::static_pointer_cast<ZRJHEnterGameView>(shared_from_this());
  // Weak, since the chooser owns the table and a strong reference back would keep both alive.
  tableView_->setDataSource(std::weak_ptr<platform::TableViewDataSource>(self));
  tableView_->setDelegate(std::weak_ptr<platform::TableViewDelegate>(self));
  contentView_->addSubview(tableView_);
}

void ZRJHEnterGameView::showWithPlamId(const std::string& platformId) {
  PLATFORM_ASSERT_MAIN_THREAD();
  auto window = platform::popup::keyWindow();
  // Without a window the method ends before the platform id is stored or a request is sent.
  if (!window) {
    platform::log::error("sub-account chooser: no key window to show it on");
    return;
  }
  coverView_ = platform::popup::makeCover(window->bounds());
  window->addSubview(coverView_);
  // Size first, then centre: setFrame() also sets the origin and would undo the centring.
  setFrame(platform::popup::scaled(kAccountPanelFrame));
  setCenter(window->bounds().center());
  window->addSubview(shared_from_this());

  // Stored before the call because reloadDatas() reads the member; a later reloadDatas() repeats
  // the request with the same id.
  platform_id_ = platformId;
  reloadDatas();
}

void ZRJHEnterGameView::reloadDatas() {
  platform::Json params = platform::Json::object();
  params["game_id"] = ZRJHDaxDataFormat::ZRJHGetGameID();
  params["plat_id"] = platform_id_;
  // The success handler holds the chooser weakly, so a pending request does not keep a closed
  // chooser alive. The failure handler captures nothing and just logs, leaving the shown list as
  // it was.
  SZRJHNetworkManager::getWithURL(
      operationsServerUrl("/usertrumpet/index"), params,
      platform::bindWeak(this, [](ZRJHEnterGameView& chooser,
                                  const platform::Json& reply) { chooser.didLoad(reply); }),
      [](const std::optional<std::string>& text) {
        platform::log::info("sub-account chooser: the list failed: {}", text.value_or(""));
      });
}

void ZRJHEnterGameView::didLoad(const platform::Json& reply) {
  if (!replySucceeded(reply)) return;
  const platform::Json* data = replyData(reply);
  // An empty list counts as no news: rows from an earlier reply stay.
  if (data == nullptr || !data->is_array() || data->empty()) return;
  std::vector<ZRJHEnterModel> list;
  for (const auto& element : *data) {
    ZRJHEnterModel model;
    platform::fillRecord(model, element);
    list.push_back(std::move(model));
  }
  // Replaced before reloadData(), which makes the table ask for rows from listArray_. Rows keep
  // the order of the reply, so row 0 is its first element.
  listArray_ = std::move(list);
  tableView_->reloadData();
}

void ZRJHEnterGameView::dissmiss() {
  PLATFORM_ASSERT_MAIN_THREAD();
  // The row button's own callback can lead here through enter(), so the views are taken down on a
  // later turn and not in the middle of that call.
  platform::popup::removeOnLaterTurn({coverView_, shared_from_this()});
}

void ZRJHEnterGameView::enter(size_t row) {
  // One sub-account enters; a second tap before the chooser is gone does nothing.
  if (row >= listArray_.size() || entered_) return;
  // Set before the callback runs, so a nested call to enter() stops at the check above. It is not
  // reset, so a chooser reports one choice in its lifetime.
  entered_ = true;
  // A copy, because the callback receives references to its strings; if it caused the list to be
  // replaced, references into listArray_ would dangle.
  const ZRJHEnterModel model = listArray_[row];
  // The function is copied as well, so calling setEnterBlock() from inside it does not destroy the
  // one running. With no callback set, the chooser still closes.
  if (auto enterBlock = enterBlock_) enterBlock(model.token, model.super_user_id);
  dissmiss();
}

long ZRJHEnterGameView::numberOfRowsInSection(platform::TableView&, long) {
  return static_cast<long>(listArray_.size());
}

std::shared_ptr<platform::TableViewCell> ZRJHEnterGameView::cellForRowAtIndexPath(
    platform::TableView& tableView, const platform::IndexPath& indexPath) {
  auto cell = tableView.dequeueReusableCell<ZRJHEnterGameCell>(ZRJHEnterGameCell::kReuseIdentifier,
                                                               indexPath);
  if (!cell) return nullptr;
  const auto row = static_cast<size_t>(indexPath.row);
  if (row < listArray_.size())
    cell->acountLabel()->setText(rowText(indexPath.row + 1, listArray_[row]));
  // Assigned on each request because cells are reused: a cell that showed row 0 and now shows row
  // 5 would otherwise still enter row 0. The weak binding avoids a cycle from chooser to table to
  // cell and back.
  cell->closeBlock =
      platform::bindWeak(this, [row](ZRJHEnterGameView& chooser) { chooser.enter(row); });
  return cell;
}

}  // namespace gamesdk
