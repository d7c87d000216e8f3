#include "channel/usercentre/VLServerVC.h"

#include "channel/helpers/URLEncode.h"
#include "channel/session/ShareVale.h"
#include "channel/ui/VLImage.h"
#include "channel/ui/VLRefreshViewController.h"
#include "channel/usercentre/UserCentreNibs.h"
#include "channel/usercentre/VLSuTabBarVC.h"
#include "channel/wire/ChannelAddresses.h"
#include "channel/wire/KVDTevNetTool.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NibLoader.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/Scene.h"
#include "platform/ui/SceneRegistry.h"
#include "platform/ui/SceneView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TableView.h"

namespace channel {

namespace {

using platform::Color;
using platform::Font;
using platform::Rect;

constexpr platform::Color kServerPurple = platform::Color::hex(0x6137E7);

std::shared_ptr<platform::Label> serverLabel(double size, const Color& color) {
  auto label = std::make_shared<platform::Label>();
  label->setFont(Font::systemFont(size));
  label->setTextColor(color);
  return label;
}

}  // namespace

void registerServerScenes() {
  auto& registry = platform::SceneRegistry::shared();
  if (!registry.scene(VLSuTabBarVC::kStoryboard, VLServerVC::kScene))
    registry.registerScene<VLServerVC>(VLSuTabBarVC::kStoryboard, VLServerVC::kScene);
  registerCellNib<VLServerCell>();
}

// ---- Row --------------------------------------------------------------------

void VLServerCell::awakeFromNib() {
  setSelectionStyle(platform::TableViewCellSelectionStyle::None);
  setBackgroundColor(Color::clear());
  pointIcon = std::make_shared<platform::ImageView>();
  if (auto image = VLImage::sdkImageNamed("vl_server_point.png"))
    pointIcon->setImage(image->withRenderingMode(platform::ImageRenderingMode::AlwaysTemplate));
  pointIcon->setTintColor(kServerPurple);
  serverL = serverLabel(14, Color::hex(0x333333));
  timeL = serverLabel(13, Color::hex(0x666666));
  statusL = serverLabel(12, Color::white());
  statusL->setTextAlignment(platform::TextAlignment::Center);
  statusL->setCornerRadius(11);
  statusL->setClipsToBounds(true);
  statusL->setAccessibilityIdentifier("server_status");
  for (const auto& v :
       std::initializer_list<std::shared_ptr<platform::View>>{pointIcon, serverL, timeL, statusL})
    contentView()->addSubview(v);
}

void VLServerCell::layoutSubviews() {
  TableViewCell::layoutSubviews();
  const auto b = contentView()->bounds();
  const double mid = b.height() / 2;
  pointIcon->setFrame(Rect(20, mid - 5, 10, 10));
  serverL->setFrame(Rect(40, 0, (b.width() - 140) * 0.45, b.height()));
  timeL->setFrame(Rect(40 + (b.width() - 140) * 0.45, 0, (b.width() - 140) * 0.55, b.height()));
  statusL->setFrame(Rect(b.width() - 86, mid - 11, 66, 22));
}

void VLServerCell::setDic(const platform::Json& dic) {
  dic_ = dic.is_object() ? dic : platform::Json::object();
  serverL->setText(userCentreText(dic_, "servername"));
  timeL->setText(userCentreText(dic_, "day") + " " + userCentreText(dic_, "hour"));
  if (userCentreTruth(dic_.value("status", platform::Json()))) {
    statusL->setText("已开服");
    statusL->setBackgroundColor(Color::lightGray());
  } else {
    statusL->setText("未开服");
    statusL->setBackgroundColor(kServerPurple);
  }
}

// ---- Page -------------------------------------------------------------------

std::shared_ptr<VLServerVC> VLServerVC::fromStoryboard() {
  registerServerScenes();
  return platform::Storyboard::named(VLSuTabBarVC::kStoryboard, URLEncode::getSdkBundle())
      .instantiateViewController<VLServerVC>(kScene);
}

void VLServerVC::loadView() {
  using namespace platform;
  auto root = std::make_shared<SceneView>(Screen::main().bounds());
  root->setAccessibilityIdentifier("VLServerVC");
  tableView = std::make_shared<TableView>();
  tableView->setSeparatorStyle(TableViewCellSeparatorStyle::None);
  tableView->setAccessibilityIdentifier("server_table");
  root->addSubview(tableView);
  root->setLayout(platform::bindWeak(this, [](VLServerVC& p, SceneView& v) {
    p.tableView->setFrame(v.bounds());
    if (p.headView_) {
      p.headView_->setFrame(Rect(0, 0, v.bounds().width(), kHeadHeight));
      for (const auto& label : p.headView_->subviews())
        label->setFrame(Rect(0, label->frame().y(), v.bounds().width(), label->frame().height()));
    }
  }));
  setView(root);
}

void VLServerVC::viewDidLoad() {
  ViewController::viewDidLoad();
  view()->setBackgroundColor(Color::clear());
  tableView->setBackgroundColor(Color::clear());
  registerServerScenes();
  tableView->registerCellFactory(VLServerCell::kReuseIdentifier, [](const std::string&) {
    return platform::viewFromNib<VLServerCell>(VLServerCell::kReuseIdentifier,
                                               URLEncode::getSdkBundle());
  });
  tableView->setRowHeight(44);
  tableView->setDataSource(platform::weakSelf(this));
  tableView->setDelegate(platform::weakSelf(this));
  tableViewDidTriggerHeaderRefresh();
}

const std::shared_ptr<platform::View>& VLServerVC::headView() {
  if (headView_) return headView_;
  const double w = view()->bounds().width();
  headView_ = std::make_shared<platform::View>(Rect(0, 0, w, kHeadHeight));
  headView_->setAccessibilityIdentifier("server_note");
  auto title = serverLabel(15, Color::black());
  title->setFont(Font::systemFont(15, platform::FontWeight::Medium));
  title->setFrame(Rect(0, 10, w, 16));
  title->setTextAlignment(platform::TextAlignment::Center);
  title->setText("开服说明：动态开服");
  auto text = serverLabel(14, Color::darkGray());
  text->setFrame(Rect(0, 36, w, 40));
  text->setTextAlignment(platform::TextAlignment::Center);
  text->setNumberOfLines(0);
  text->setText("动态开服即上一区服玩家人数达到要求后自动开启下一区服，请以游戏内具体区服为准");
  headView_->addSubview(title);
  headView_->addSubview(text);
  return headView_;
}

void VLServerVC::setShowRefreshFooter(bool show) {
  if (show == showRefreshFooter_) return;
  showRefreshFooter_ = show;
  if (!show) {
    tableView->setRefreshFooter(nullptr);
    return;
  }
  auto footer = platform::RefreshFooter::footerWithRefreshingBlock(
      platform::bindWeak(this, [](VLServerVC& self) { self.tableViewDidTriggerFooterRefresh(); }));
  footer->setTitle(kVLNoMoreDataTitle, platform::RefreshState::NoMoreData);
  footer->setAccessibilityIdentifier("refresh_footer");
  tableView->setRefreshFooter(footer);
}

void VLServerVC::syncPages() {
  page = static_cast<std::int32_t>(pager_.page);
  totalPage = static_cast<std::int32_t>(pager_.totalPage);
}

void VLServerVC::appendLists(const platform::Json& reply) {
  if (!reply.is_object()) return;
  const auto lists = reply.find("lists");
  if (lists == reply.end() || !lists->is_array()) return;
  for (const auto& entry : *lists)
    if (entry.is_object()) dataSource.push_back(entry);
}

void VLServerVC::tableViewDidTriggerHeaderRefresh() {
  platform::Json body = platform::Json::object();
  putParameter(body, "gid", ShareVale::sharedInstance().gameID());
  body["pagecode"] = pager_.firstPage();
  syncPages();
  KVDTevNetTool::sharedTool().PostWithURLString(
      std::string(paths::kServerLists2), body,
      platform::bindWeak(
          this,
          [](VLServerVC& self, const platform::Json& reply) {
            const auto obj = reply.is_object() ? reply : platform::Json::object();
            self.dataSource = platform::Json::array();
            self.tableView->setTableHeaderView(
                userCentreTruth(obj.value("auto", platform::Json())) ? self.headView() : nullptr);
            self.appendLists(obj);
            self.pager_.finished(obj.value("now_page", platform::Json()),
                                 obj.value("total_page", platform::Json()));
            self.syncPages();
            self.setShowRefreshFooter(true);
            self.tableViewDidFinishTriggerHeader(true, true);
          }),
      platform::bindWeak(this, [](VLServerVC& self, const platform::HttpError&) {
        self.pager_.failed();
        self.syncPages();
        self.tableViewDidFinishTriggerHeader(true, false);
      }));
}

void VLServerVC::tableViewDidTriggerFooterRefresh() {
  platform::Json body = platform::Json::object();
  putParameter(body, "gid", ShareVale::sharedInstance().gameID());
  body["pagecode"] = pager_.nextPage();
  syncPages();
  KVDTevNetTool::sharedTool().PostWithURLString(
      std::string(paths::kServerLists2), body,
      platform::bindWeak(this,
                         [](VLServerVC& self, const platform::Json& reply) {
                           const auto obj = reply.is_object() ? reply : platform::Json::object();
                           self.appendLists(obj);
                           self.pager_.finished(obj.value("now_page", platform::Json()),
                                                obj.value("total_page", platform::Json()));
                           self.syncPages();
                           self.tableViewDidFinishTriggerHeader(false, true);
                         }),
      platform::bindWeak(this, [](VLServerVC& self, const platform::HttpError&) {
        self.pager_.failed();
        self.syncPages();
        self.tableViewDidFinishTriggerHeader(false, false);
      }));
}

void VLServerVC::tableViewDidFinishTriggerHeader(bool isHeader, bool reload) {
  platform::postWeak(platform::mainQueue(), this,
                     [isHeader, reload](VLServerVC& self) { self.finishOnMain(isHeader, reload); });
}

void VLServerVC::finishOnMain(bool isHeader, bool reload) {
  if (reload) tableView->reloadData();
  const bool morePages = page < totalPage;
  const auto& footer = tableView->refreshFooter();
  if (isHeader) {
    if (showRefreshFooter_ && footer) {
      if (morePages)
        footer->resetNoMoreData();
      else
        footer->endRefreshingWithNoMoreData();
    }
    return;
  }
  if (!footer) return;
  if (morePages)
    footer->endRefreshing();
  else
    footer->endRefreshingWithNoMoreData();
}

long VLServerVC::numberOfRowsInSection(platform::TableView&, long) {
  return static_cast<long>(dataSource.size());
}

std::shared_ptr<platform::TableViewCell> VLServerVC::cellForRowAtIndexPath(
    platform::TableView& table, const platform::IndexPath& indexPath) {
  auto cell = table.dequeueReusableCellWithIdentifier(VLServerCell::kReuseIdentifier, indexPath);
  if (auto server = std::dynamic_pointer_cast<VLServerCell>(cell)) {
    const auto row = static_cast<std::size_t>(indexPath.row);
    server->setDic(row < dataSource.size() ? dataSource[row] : platform::Json::object());
  }
  return cell;
}

}  // namespace channel
