/*
 * Fetches a game's posts page by page and shows them as rows of cards. The shared list does the
 * loading, and the two lists differ in what their overrides supply: path, empty text, cell type
 * and whether the list pulls down. A request first moves the pager, its reply or failure then
 * settles it, and syncPages copies the result into the page numbers. Replies fill dataSource(),
 * which post() reads for cells and taps. A cell's awakeFromNib must run before setDic or
 * layoutSubviews, since both use the views it makes.
 */
#include "channel/usercentre/VLActivityVC.h"

#include <algorithm>

#include "channel/helpers/QNColor.h"
#include "channel/helpers/URLEncode.h"
#include "channel/session/ShareVale.h"
#include "channel/ui/VLImage.h"
#include "channel/ui/VLImageViewExtension.h"
#include "channel/ui/VLSuWebVC.h"
#include "channel/ui/VLViewCategories.h"
#include "channel/usercentre/UserCentreNibs.h"
#include "channel/wire/ChannelAddresses.h"
#include "channel/wire/KVDTevNetTool.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NibLoader.h"
#include "platform/ui/Scene.h"
#include "platform/ui/SceneRegistry.h"
#include "platform/ui/TableView.h"

namespace channel {

namespace {

using platform::Color;
using platform::Font;
using platform::Rect;

// The card takes 12 off this height: 112 leaves a card of 100, a picture of 80 and the date line
// at 72.
constexpr double kActivityRowHeight = 112;

std::shared_ptr<platform::Label> postLabel(double size, const Color& color) {
  auto label = std::make_shared<platform::Label>();
  label->setFont(Font::systemFont(size));
  label->setTextColor(color);
  return label;
}

std::shared_ptr<platform::View> postCard() {
  auto card = std::make_shared<platform::View>();
  card->setBackgroundColor(Color::white());
  card->setCornerRadius(10);
  // The card takes no touches, so a tap on it counts as a tap on the row and selects the post.
  card->setUserInteractionEnabled(false);
  return card;
}

}  // namespace

void registerPostCellNibs() {
  // Both nibs are registered whichever list loads first, before a list's cell factory asks for one
  // by name.
  registerCellNib<VLActivityCell>();
  registerCellNib<VLStrategyCell>();
}

void pushPostPage(platform::ViewController& from, const std::string& address) {
  VLSuWebVC::pushFrom(from, "", address);
}

// ---- Cells ------------------------------------------------------------------

void VLActivityCell::awakeFromNib() {
  setSelectionStyle(platform::TableViewCellSelectionStyle::None);
  setBackgroundColor(Color::clear());
  bgView = postCard();
  picView = std::make_shared<platform::ImageView>();
  picView->setContentMode(platform::ContentMode::ScaleAspectFill);
  // An aspect-fill picture can be larger than its frame; clipping cuts off the overhang and makes
  // the rounded corners show.
  picView->setClipsToBounds(true);
  picView->setCornerRadius(6);
  tagL = postLabel(11, Color::white());
  tagL->setTextAlignment(platform::TextAlignment::Center);
  tagL->setCornerRadius(3);
  tagL->setClipsToBounds(true);
  tagL->setAccessibilityIdentifier("activity_tag");
  nameL = postLabel(15, Color::hex(0x333333));
  nameL->setNumberOfLines(2);
  timeL = postLabel(12, Color::hex(0x999999));
  contentView()->addSubview(bgView);
  for (const auto& v :
       std::initializer_list<std::shared_ptr<platform::View>>{picView, tagL, nameL, timeL})
    bgView->addSubview(v);
}

platform::Size VLActivityCell::sizeThatFits(platform::Size size) const {
  // The activity list uses automatic row height, so its rows get their height from here; the
  // post's text has no influence on it.
  return platform::Size(size.width, kActivityRowHeight);
}

void VLActivityCell::layoutSubviews() {
  TableViewCell::layoutSubviews();
  const auto b = contentView()->bounds();
  // The insets leave 16 at each side and 12 between neighbouring cards. In a 375 wide row the card
  // is 343 wide, and the texts start at 140, right of the picture, with 193 for the title.
  bgView->setFrame(Rect(16, 6, b.width() - 32, b.height() - 12));
  const double cw = bgView->bounds().width();
  const double ch = bgView->bounds().height();
  picView->setFrame(Rect(10, 10, 120, ch - 20));
  tagL->setFrame(Rect(140, 12, 40, 18));
  nameL->setFrame(Rect(140, 34, cw - 150, 40));
  timeL->setFrame(Rect(140, ch - 28, cw - 150, 18));
  UIViewExtension::setShadowWithRadius(*bgView, 10);
}

void VLActivityCell::setDic(const platform::Json& dic) {
  // Anything but an object becomes an empty object, so the lookups below have one to read. Each
  // view is written on every call, which keeps a reused cell from showing parts of its previous
  // post.
  dic_ = dic.is_object() ? dic : platform::Json::object();
  tagL->setText(userCentreText(dic_, "flag"));
  tagL->setBackgroundColor(QNColor::colorWithHexString(userCentreText(dic_, "flag_color")));
  nameL->setText(userCentreText(dic_, "post_title"));
  timeL->setText("发布时间：" + userCentreText(dic_, "post_date"));
  VLImageViewExtension::setGameIconWithUrlStr(*picView, userCentreText(dic_, "pic1"), "");
}

void VLStrategyCell::awakeFromNib() {
  setSelectionStyle(platform::TableViewCellSelectionStyle::None);
  setBackgroundColor(Color::clear());
  bgView = postCard();
  picView = std::make_shared<platform::ImageView>();
  picView->setContentMode(platform::ContentMode::ScaleAspectFill);
  picView->setClipsToBounds(true);
  picView->setCornerRadius(6);
  nameL = postLabel(15, Color::hex(0x333333));
  timeL = postLabel(12, Color::hex(0x999999));
  contentView()->addSubview(bgView);
  for (const auto& v :
       std::initializer_list<std::shared_ptr<platform::View>>{picView, nameL, timeL})
    bgView->addSubview(v);
}

void VLStrategyCell::layoutSubviews() {
  TableViewCell::layoutSubviews();
  const auto b = contentView()->bounds();
  // With the list's row height of 243 the card is 231 high: the picture takes 157 from 10 down,
  // the title starts at 173 and the date at 201. Changing the row height stretches the picture
  // alone.
  bgView->setFrame(Rect(16, 6, b.width() - 32, b.height() - 12));
  const double cw = bgView->bounds().width();
  const double ch = bgView->bounds().height();
  picView->setFrame(Rect(10, 10, cw - 20, ch - 74));
  nameL->setFrame(Rect(12, ch - 58, cw - 24, 22));
  timeL->setFrame(Rect(12, ch - 30, cw - 24, 18));
  UIViewExtension::setShadowWithRadius(*bgView, 10);
}

void VLStrategyCell::setDic(const platform::Json& dic) {
  dic_ = dic.is_object() ? dic : platform::Json::object();
  nameL->setText(userCentreText(dic_, "post_title"));
  timeL->setText("发布时间：" + userCentreText(dic_, "post_date"));
  VLImageViewExtension::setGameIconWithUrlStr(*picView, userCentreText(dic_, "pic1"), "");
}

// ---- Lists ------------------------------------------------------------------

void VLPostListVC::viewDidLoad() {
  VLRefreshViewController::viewDidLoad();
  view()->setBackgroundColor(Color::clear());
  auto& table = tableView();
  table->setBackgroundColor(Color::clear());
  table->setSeparatorStyle(platform::TableViewCellSeparatorStyle::None);
  table->setAccessibilityIdentifier(std::string(cellIdentifier()) + "_list");
  registerPostCellNibs();
  // The factory captures its own copy of the identifier, so it needs nothing from the controller
  // when the table later asks for a cell.
  const std::string identifier = cellIdentifier();
  table->registerCellFactory(identifier, [identifier](const std::string&) {
    return platform::viewFromNib<platform::TableViewCell>(identifier, URLEncode::getSdkBundle());
  });
  // Without the pull-down the rows have a fixed height, as VLStrategyCell here gives no size of
  // its own.
  if (pullsDown()) {
    table->setRowHeight(platform::TableView::automaticDimension);
    setShowRefreshHeader(true);
  } else {
    table->setRowHeight(VLStrategyVC::kRowHeight);
  }
  // The table gets weak references, so it does not keep its controller alive.
  table->setDataSource(platform::weakSelf(this));
  table->setDelegate(platform::weakSelf(this));
  if (!table->superview()) view()->addSubview(table);
  // Comes last, when the table can already show rows. For a list without the pull-down this call
  // is what loads page 1.
  tableViewDidTriggerHeaderRefresh();
}

void VLPostListVC::viewWillLayoutSubviews() {
  VLRefreshViewController::viewWillLayoutSubviews();
  const auto b = view()->bounds();
  tableView()->setFrame(Rect(0, 0, b.width(), b.height()));
  // The getter builds the empty view during the first layout if nothing has asked for it yet. Its
  // centre is set even while it is off screen, so it is in place once a reply adds it.
  tempView()->setCenter(tableView()->center());
}

const std::shared_ptr<platform::View>& VLPostListVC::tempView() {
  if (tempView_) return tempView_;
  // Building on first read lets the virtual emptyText() reach the subclass, which a call from the
  // base constructor could not. The picture is 120 wide in a width of 200, hence its left edge at
  // 40.
  tempView_ = std::make_shared<platform::View>(Rect(0, 0, 200, 120));
  tempView_->setBackgroundColor(Color::clear());
  tempView_->setAccessibilityIdentifier("post_empty");
  auto picture = std::make_shared<platform::ImageView>(Rect(40, 0, 120, 95));
  picture->setImage(VLImage::sdkImageNamed("vl_tab_noPic.png"));
  auto label = postLabel(14, Color::darkGray());
  label->setFrame(Rect(0, 100, 200, 20));
  label->setTextAlignment(platform::TextAlignment::Center);
  label->setText(emptyText());
  tempView_->addSubview(picture);
  tempView_->addSubview(label);
  return tempView_;
}

platform::Json VLPostListVC::parameters(std::int64_t pagecode) const {
  // Both lists send the same body; the path alone tells the server which kind of posts is wanted.
  auto& session = ShareVale::sharedInstance();
  platform::Json body = platform::Json::object();
  putParameter(body, "username", session.userName());
  putParameter(body, "gid", session.gameID());
  putParameter(body, "cpsId", session.chanelid());
  putParameter(body, "appid", session.appID());
  body["type"] = "ios";
  body["pagecode"] = pagecode;
  return body;
}

void VLPostListVC::appendLists(const platform::Json& reply) {
  // A reply without a "lists" array adds no rows. Entries that are no objects are skipped, so
  // fewer rows may be added than the array has elements.
  if (!reply.is_object()) return;
  const auto lists = reply.find("lists");
  if (lists == reply.end() || !lists->is_array()) return;
  for (const auto& entry : *lists)
    if (entry.is_object()) dataSource().emplace_back(entry);
}

void VLPostListVC::syncPages() {
  // Has to follow each change of the pager, or page and totalPage would go on showing the earlier
  // state.
  page = static_cast<std::int32_t>(pager_.page);
  totalPage = static_cast<std::int32_t>(pager_.totalPage);
}

void VLPostListVC::tableViewDidTriggerHeaderRefresh() {
  // Asking for the first page moves the pager at once, before the request is sent; the reply or
  // the failure below settles it.
  const auto body = parameters(pager_.firstPage());
  syncPages();
  KVDTevNetTool::sharedTool().PostWithURLString(
      path(), body,
      platform::bindWeak(this,
                         [](VLPostListVC& self, const platform::Json& reply) {
                           // The old rows go only when a reply is there, so they stay visible
                           // while loading and after a failure.
                           self.dataSource().clear();
                           self.appendLists(reply);
                           if (!self.dataSource().empty())
                             self.tempView()->removeFromSuperview();
                           else
                             self.view()->addSubview(self.tempView());
                           // Json's value() throws on anything but an object, so other replies are
                           // read as an empty one. A missing page number then reaches the pager as
                           // null.
                           const auto obj = reply.is_object() ? reply : platform::Json::object();
                           self.pager_.finished(obj.value("now_page", platform::Json()),
                                                obj.value("total_page", platform::Json()));
                           self.syncPages();
                           // The footer appears only after a first page has arrived, so no further
                           // page can be asked for through it before that.
                           self.setShowRefreshFooter(true);
                           // The first flag tells the header (true) from the footer (false), the
                           // second success from failure.
                           self.tableViewDidFinishTriggerHeader(true, true);
                         }),
      platform::bindWeak(this, [](VLPostListVC& self, const platform::HttpError&) {
        // Rows and empty view stay as they were; only the pager and the refresh display are reset.
        self.pager_.failed();
        self.syncPages();
        self.tableViewDidFinishTriggerHeader(true, false);
      }));
}

void VLPostListVC::tableViewDidTriggerFooterRefresh() {
  // Works like the header refresh, but the reply's rows are added after the present ones and the
  // empty view is left alone.
  const auto body = parameters(pager_.nextPage());
  syncPages();
  KVDTevNetTool::sharedTool().PostWithURLString(
      path(), body,
      platform::bindWeak(this,
                         [](VLPostListVC& self, const platform::Json& reply) {
                           self.appendLists(reply);
                           const auto obj = reply.is_object() ? reply : platform::Json::object();
                           self.pager_.finished(obj.value("now_page", platform::Json()),
                                                obj.value("total_page", platform::Json()));
                           self.syncPages();
                           self.tableViewDidFinishTriggerHeader(false, true);
                         }),
      platform::bindWeak(this, [](VLPostListVC& self, const platform::HttpError&) {
        self.pager_.failed();
        self.syncPages();
        self.tableViewDidFinishTriggerHeader(false, false);
      }));
}

platform::Json VLPostListVC::post(long row) const {
  // The cast is needed because dataSource() is not const; the rows are only read here.
  auto& rows = const_cast<VLPostListVC*>(this)->dataSource();
  // With three rows, both −1 and 3 give an empty object. The result is a copy, so it stays valid
  // when a reply replaces the rows.
  if (row < 0 || static_cast<std::size_t>(row) >= rows.size()) return platform::Json::object();
  // The pointer form of any_cast gives null for an element of another type instead of throwing.
  const auto* json = std::any_cast<platform::Json>(&rows[static_cast<std::size_t>(row)]);
  return json ? *json : platform::Json::object();
}

long VLPostListVC::numberOfRowsInSection(platform::TableView&, long) {
  return static_cast<long>(dataSource().size());
}

std::shared_ptr<platform::TableViewCell> VLPostListVC::cellForRowAtIndexPath(
    platform::TableView& table, const platform::IndexPath& indexPath) {
  // Must be the identifier that viewDidLoad registered the factory under.
  auto cell = table.dequeueReusableCellWithIdentifier(cellIdentifier(), indexPath);
  if (cell) fill(*cell, post(indexPath.row));
  return cell;
}

void VLPostListVC::didSelectRowAtIndexPath(platform::TableView&,
                                           const platform::IndexPath& indexPath) {
  pushPostPage(*this, userCentreText(post(indexPath.row), "openurl"));
}

const char* VLActivityVC::path() const {
  // Returned without a length, so the constant has to end in a zero character; the same holds for
  // the strategy path.
  return paths::kSdkdetailGameActivity.data();
}

void VLActivityVC::fill(platform::TableViewCell& cell, const platform::Json& post) const {
  // A cell of another type is left unfilled.
  if (auto* c = dynamic_cast<VLActivityCell*>(&cell)) c->setDic(post);
}

const char* VLStrategyVC::path() const {
  return paths::kSdkdetailGonglue.data();
}

void VLStrategyVC::fill(platform::TableViewCell& cell, const platform::Json& post) const {
  if (auto* c = dynamic_cast<VLStrategyCell*>(&cell)) c->setDic(post);
}

}  // namespace channel
