/*
 * Fetches a game's server openings and shows them as a two-column table in a pop-up. requestList
 * needs no view: it asks the server and hands the list to its callback on the main queue. There a
 * view is made with create, filled with binData and put on the window with show. binData relies on
 * the scroll view's width, which drawIt has set by the time create returns.
 */
#include "gamesdk/core/popups/ZRJHOpenServiceView.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "gamesdk/common/ServerAddress.h"
#include "gamesdk/core/CoreReplyReading.h"
#include "gamesdk/core/SZRJHNetworkManager.h"
#include "gamesdk/core/ZRJHDaxDataFormat.h"
#include "gamesdk/core/popups/LaunchNoticeLayout.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/PopupLayout.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"
#include "platform/values/TextOf.h"

namespace gamesdk {
namespace {

using platform::Color;
using platform::Rect;

constexpr double kServiceRowHeight = 40;
constexpr double kRowFontSize = 14;
constexpr Color kRowColor = Color::rgb255(130, 89, 73);

}  // namespace

std::shared_ptr<ZRJHOpenServiceView> ZRJHOpenServiceView::create() {
  PLATFORM_ASSERT_MAIN_THREAD();
  auto view = std::make_shared<ZRJHOpenServiceView>(Key{});
  view->drawIt();
  return view;
}

ZRJHOpenServiceView::ZRJHOpenServiceView(Key) : View(Rect::zero()) {}

ZRJHOpenServiceView::~ZRJHOpenServiceView() = default;

// The callback runs only for a reply that succeeded. A refused reply ends silently and a failed
// request is just logged, so a caller must not wait for the callback to learn that the request is
// over.
void ZRJHOpenServiceView::requestList(ListLoaded success) {
  platform::Json params = platform::Json::object();
  params["gameId"] = ZRJHDaxDataFormat::ZRJHGetGameID();
  SZRJHNetworkManager::cryptPostWithURL(
      operationsServerUrl("/api/v1/Game/OpenService/list"), params,
      [success = std::move(success)](const platform::Json& reply) {
        if (!replySucceeded(reply)) return;
        const platform::Json* data = replyData(reply);
        // Copied, because data points into the reply, while the block below runs later on another
        // queue. Without "data" the list is null, which binData shows as a bare header.
        platform::Json list = data ? *data : platform::Json();
        // Replies arrive on the session queue; whoever gets the list shows it.
        platform::mainQueue()->async([success, list = std::move(list)] {
          if (success) success(list);
        });
      },
      [](const std::optional<std::string>& text) {
        platform::log::info("open-service list: the request failed: {}", text.value_or(""));
      });
}

void ZRJHOpenServiceView::drawIt() {
  using platform::popup::scaled;
  backBg_ = std::make_shared<platform::ImageView>();
  backBg_->setImageNamed("ZRDAXSDK.bundle/portrait/bg_init");
  backBg_->setUserInteractionEnabled(true);
  closeBtn_ = std::make_shared<platform::Button>();
  closeBtn_->setBackgroundImage(platform::Image::named("ZRDAXSDK.bundle/portrait/bg_sure"),
                                platform::ControlState::Normal);
  titleLabel_ = std::make_shared<platform::Label>();
  titleLabel_->setText("开服信息");
  titleLabel_->setTextColor(Color::white());
  titleLabel_->setTextAlignment(platform::TextAlignment::Center);
  titleLabel_->setFont(platform::Font::boldSystemFont(20));
  scrollView_ = std::make_shared<platform::ScrollView>();

  addSubview(backBg_);
  addSubview(closeBtn_);
  addSubview(titleLabel_);
  addSubview(scrollView_);

  const launch_notice_layout::Layout& l = launch_notice_layout::current();
  backBg_->setFrame(scaled(l.panel));
  closeBtn_->setFrame(scaled(l.close));
  titleLabel_->setFrame(scaled(l.title));
  scrollView_->setFrame(scaled(l.content));

  // The handler holds the view weakly: the view owns the button, so a strong reference would keep
  // both alive for good.
  closeBtn_->addTarget(platform::ControlEvents::TouchUpInside,
                       platform::bindWeak(this, [](ZRJHOpenServiceView& list, platform::Control&) {
                         list.dissmiss();
                       }));
}

// Places one row by its index, with both cells half the scroll view's width. With a width of 300
// and a scale of 1, index 2 gives y = 80, the name at x = 0 and the time at x = 150, each 150
// wide.
void ZRJHOpenServiceView::addRow(const std::string& name, const std::string& time, size_t index) {
  const double rowHeight = platform::popup::scaled(kServiceRowHeight);
  const double half = scrollView_->bounds().width() / 2;
  const double y = rowHeight * static_cast<double>(index);
  const platform::Font font = platform::Font::systemFont(platform::popup::scaled(kRowFontSize));
  size_t column = 0;
  for (const std::string* text : {&name, &time}) {
    auto label = std::make_shared<platform::Label>(
        Rect{half * static_cast<double>(column), y, half, rowHeight});
    label->setText(*text);
    label->setFont(font);
    label->setTextColor(kRowColor);
    label->setTextAlignment(platform::TextAlignment::Center);
    scrollView_->addSubview(label);
    ++column;
  }
}

void ZRJHOpenServiceView::binData(const platform::Json& list) {
  // Walks a copy of the list, since removing a row changes the original. Only labels go, so any
  // other subview of the scroll view stays.
  for (const auto& row : std::vector<std::shared_ptr<platform::View>>(scrollView_->subviews()))
    if (std::dynamic_pointer_cast<platform::Label>(row)) row->removeFromSuperview();
  osArray_.clear();
  if (list.is_array()) {
    for (const auto& element : list) {
      // Elements that are not objects are left out before rows are numbered, so they leave no gap
      // in the table.
      if (!element.is_object()) continue;
      osArray_.push_back(
          {platform::textOfKey(element, "serviceName"), platform::textOfKey(element, "openTime")});
    }
  }
  addRow("区服", "开服时间", 0);
  for (size_t i = 0; i < osArray_.size(); ++i)
    addRow(osArray_[i].serviceName, osArray_[i].openTime, i + 1);
  // The header counts as a row: three openings make 4 rows, or 160 points of height at a scale of
  // 1.
  const double rows = static_cast<double>(osArray_.size() + 1);
  scrollView_->setContentSize(
      {scrollView_->bounds().width(), rows * platform::popup::scaled(kServiceRowHeight)});
}

void ZRJHOpenServiceView::show() {
  PLATFORM_ASSERT_MAIN_THREAD();
  auto window = platform::popup::keyWindow();
  if (!window) {
    platform::log::error("open-service list: no key window to show it on");
    return;
  }
  // The cover goes in before the pop-up and so lies beneath it. coverView_ keeps just the latest
  // cover, so dismiss the list before showing it again.
  coverView_ = platform::popup::makeCover(window->bounds());
  window->addSubview(coverView_);
  setFrame(platform::popup::scaled(launch_notice_layout::current().panel));
  setCenter(window->bounds().center());
  // From here the window holds the view too, so the caller may drop its own pointer.
  window->addSubview(shared_from_this());
}

void ZRJHOpenServiceView::dissmiss() {
  PLATFORM_ASSERT_MAIN_THREAD();
  // Usually reached from the close button's own handler, so the removal is put off until that
  // handler has returned.
  platform::popup::removeOnLaterTurn({coverView_, closeBtn_, shared_from_this()});
}

}  // namespace gamesdk
