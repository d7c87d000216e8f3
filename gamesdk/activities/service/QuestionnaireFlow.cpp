/*
 * Runs a questionnaire page inside a gift cell, from loading to submission, as a template shared
 * by two cell classes. A loaded theme lands in mainModel_, and drawLoad turns it into a done
 * message, question pages walked with currentIndex_, or a one-page form of text fields. Choices
 * and typed text are gathered into JSON by submitAnswer, and a successful submission loads the
 * theme again, which restarts the same path. drawIt has to run first, since it creates the views
 * that the later steps fill and place.
 */
#include "gamesdk/activities/service/QuestionnaireFlow.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <utility>

#include "gamesdk/activities/service/ZRQuestionTextView.h"
#include "gamesdk/common/HudPresenter.h"
#include "gamesdk/service/api/ZRJHPropsGiftsViewModel.h"
#include "gamesdk/service/countdown/ZRJHCountdown.h"
#include "gamesdk/windows/shared/ZRJHVoucherRuleView.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/foundation/ApplicationNotifications.h"
#include "platform/foundation/Notification.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/log/Log.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Button.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ParagraphStyle.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/Window.h"
#include "platform/values/TextNumbers.h"

namespace gamesdk {

namespace {

using platform::designRect;
using platform::designScale;
using platform::Rect;

constexpr const char* kQuestionTipText = "感谢您提供宝贵意见，帮助我们更好的提升游戏品质！";
constexpr const char* kQuestionDoneText = "您已完成本轮问卷调查活动！";
constexpr const char* kQuestionNextTitle = "下一题";
constexpr const char* kQuestionSubmitTitle = "提交答案";
constexpr const char* kQuestionPageBox = "ZRDAXSDK.bundle/gifts/bg_voucher.png";
constexpr const char* kQuestionContentBox = "ZRDAXSDK.bundle/gifts/bg_questionaire_content.png";
constexpr const char* kQuestionGiftFrame = "ZRDAXSDK.bundle/gifts/time_ptopsbg";
constexpr const char* kQuestionSelect = "ZRDAXSDK.bundle/gifts/question_select";
constexpr const char* kQuestionUnselect = "ZRDAXSDK.bundle/gifts/question_unselect";
constexpr const char* kQuestionBtnNormal = "ZRDAXSDK.bundle/gifts/time_btn_normal";
constexpr const char* kQuestionBtnDisabled = "ZRDAXSDK.bundle/gifts/time_btn_disabled";
constexpr platform::Color kQuestionStrokeColor = platform::Color::rgb255(121, 94, 24);
constexpr platform::Color kQuestionTextColor = platform::Color::rgb255(101, 80, 46);
constexpr platform::Color kQuestionInputColor = platform::Color::rgb255(255, 248, 236);

// What differs between the twins, in their orientation's design units.
struct QuestionnaireLayout {
  // The rule button; its y counts from the title's top when `ruleBelowTitle`.
  Rect ruleButton;
  // Chooses the origin for ruleButton.y: true adds the title label's top to it, false takes it as
  // a position in the content view.
  bool ruleBelowTitle;
  const char* rewardPreview;
  double ruleWidth;
  // The page box: below the rule text by `pageGap`, at least `pageMinHeight`
  // high, down to `pageBottom` or (when `pageAboveTip`) to the tip label
  // less `pageTipGap`.
  double pageGap;
  double pageX;
  double pageWidth;
  double pageMinHeight;
  // Read only when pageAboveTip is false; the portrait table therefore leaves it at 0.
  double pageBottom;
  bool pageAboveTip;
  // Read only when pageAboveTip is true, which is why the landscape table holds 0 here.
  double pageTipGap;
  double infoFieldWidth;
};

constexpr QuestionnaireLayout kQuestionnaireLandscape{
    .ruleButton = {400, 10, 75, 26},
    .ruleBelowTitle = true,
    .rewardPreview = "ZRDAXSDK.bundle/gifts/reward_preview_lan.png",
    .ruleWidth = 360,
    .pageGap = 12,
    .pageX = 15,
    .pageWidth = 515,
    .pageMinHeight = 150,
    .pageBottom = 362,
    .pageAboveTip = false,
    .pageTipGap = 0,
    .infoFieldWidth = 200,
};

constexpr QuestionnaireLayout kQuestionnairePortrait{
    .ruleButton = {265, 65, 75, 26},
    .ruleBelowTitle = false,
    .rewardPreview = "ZRDAXSDK.bundle/portrait/reward_preview_por.png",
    .ruleWidth = 225,
    .pageGap = 20,
    .pageX = 10,
    .pageWidth = 325,
    .pageMinHeight = 150,
    .pageBottom = 0,
    .pageAboveTip = true,
    .pageTipGap = 5,
    .infoFieldWidth = 150,
};

constexpr const QuestionnaireLayout& questionnaireLayout(platform::DesignOrientation orientation) {
  return orientation == platform::DesignOrientation::Portrait ? kQuestionnairePortrait
                                                              : kQuestionnaireLandscape;
}

// The model carries status, steps and types as text, so comparisons with a number go through this
// helper.
std::int64_t questionNumber(const std::string& text) {
  return platform::integerValue(text);
}

// The box images, stretched from their middle (caps of half their size).
platform::ImageRef resizableImage(const char* name) {
  // A missing image is handed back as it is, before its size is read. Caps are rounded down to
  // whole units: a 41 by 30 image gets caps of 20 and 15.
  auto image = platform::Image::named(name);
  if (!image) return image;
  const platform::Size size = image->size();
  return image->stretchable(std::floor(size.width / 2), std::floor(size.height / 2));
}

// The font size must already be scaled by the caller, as btn does with designScale.
platform::TextAttributes questionButtonTitle(double fontSize) {
  platform::TextAttributes title;
  title.font = platform::Font::named("YouSheBiaoTiHei", fontSize);
  title.foregroundColor = platform::Color::white();
  title.strokeWidth = -2;
  title.strokeColor = kQuestionStrokeColor;
  return title;
}

}  // namespace

template <class Base>
QuestionnaireFlow<Base>::~QuestionnaireFlow() = default;

// Maps a 1-based option number, kept as text, to its letter: "1" gives A, "2" gives B and "19"
// gives S. The map is filled on the first call and reused afterwards. Numbers past 19 have no
// entry, so callers need a fallback.
template <class Base>
const std::map<std::string, std::string>& QuestionnaireFlow<Base>::abcDic() {
  if (abcDic_.empty())
    for (int n = 1; n <= 19; ++n) abcDic_[std::to_string(n)] = std::string(1, char('A' + n - 1));
  return abcDic_;
}

// Returns the copy that btn stores, because the button itself receives an attributed string rather
// than plain text.
template <class Base>
std::string QuestionnaireFlow<Base>::nextBtnTitle() const {
  return nextTitle_;
}

// Sets the same styled title for the enabled and the disabled state, so that switching the button
// during a countdown doesn't change its text. Title changes on the next button should go through
// here, or nextTitle_ falls out of step with what is shown.
template <class Base>
void QuestionnaireFlow<Base>::btn(platform::Button& button, const std::string& title) {
  const platform::AttributedString text(title, questionButtonTitle(designScale(kOrientation, 14)));
  button.setAttributedTitle(text, platform::ControlState::Normal);
  button.setAttributedTitle(text, platform::ControlState::Disabled);
  // Compares addresses, so only the button currently held in nextBtn_ updates the stored title.
  // While clickBtntitle is still building that button, nextBtn_ doesn't point to it yet.
  if (&button == nextBtn_.get()) nextTitle_ = title;
}

// Builds a button whose tap is routed to btnClick by its tag, so a new button needs its own tag
// and a branch there. It is returned disabled and without a frame; the caller places it and
// decides when it may be pressed.
template <class Base>
std::shared_ptr<platform::Button> QuestionnaireFlow<Base>::clickBtntitle(const std::string& title,
                                                                         long tag) {
  auto button = platform::Button::buttonWithType(platform::ButtonType::Custom);
  button->setTag(static_cast<int>(tag));
  // The handler is bound weakly because the cell holds the button: a strong reference back would
  // form a cycle and keep both alive.
  button->addTarget(platform::ControlEvents::TouchUpInside,
                    platform::bindWeak(platform::weakSelf(this),
                                       [](QuestionnaireFlow& cell, platform::Control& sender) {
                                         cell.btnClick(sender.tag());
                                       }));
  button->setBackgroundImage(platform::Image::named(kQuestionBtnNormal),
                             platform::ControlState::Normal);
  button->setBackgroundImage(platform::Image::named(kQuestionBtnDisabled),
                             platform::ControlState::Disabled);
  btn(*button, title);
  button->setEnabled(false);
  return button;
}

// ---- Building

template <class Base>
void QuestionnaireFlow<Base>::drawIt() {
  // Creates the view tree once, mostly hidden and without frames. drawLoad later decides what is
  // visible, and initView0, initQuestionGiftListView, initView and questionaire_view2 set the
  // frames once the loaded content is known. The base class draws first because the title label
  // and content view are used right below.
  Base::drawIt();
  const auto& content = this->contentView();
  const QuestionnaireLayout& layout = questionnaireLayout(kOrientation);

  ruleBtn_ = clickBtntitle("规 则", kQuestionRuleBtnTag);
  Rect ruleButton = designRect(kOrientation, layout.ruleButton);
  // In landscape the button lands 10 design units below the title's top, wherever the base class
  // put the title; in portrait it stays at 65.
  if (layout.ruleBelowTitle) ruleButton.origin.y += this->titleLabel()->frame().y();
  ruleBtn_->setFrame(ruleButton);
  // clickBtntitle returns buttons disabled, and the rules can be opened at any stage, so this one
  // is enabled at once.
  ruleBtn_->setEnabled(true);
  content->addSubview(ruleBtn_);

  shopBg_ = std::make_shared<platform::ImageView>();
  shopBg_->setImage(resizableImage(kQuestionPageBox));
  // The box is an image view that holds the buttons and scroll views, so it has to accept touches
  // for them to be reachable. The same goes for contentBg_ below, which holds the tappable
  // options.
  shopBg_->setUserInteractionEnabled(true);
  shopBg_->setHidden(true);
  content->addSubview(shopBg_);

  nextBtn_ = clickBtntitle(kQuestionNextTitle, kQuestionNextBtnTag);
  nextBtn_->setHidden(true);
  shopBg_->addSubview(nextBtn_);

  countdownLabel_ = std::make_shared<platform::Label>();
  countdownLabel_->setFont(platform::Font::systemFont(designScale(kOrientation, 12)));
  countdownLabel_->setTextColor(kQuestionTextColor);
  countdownLabel_->setHidden(true);
  shopBg_->addSubview(countdownLabel_);

  questionGiftView_ = std::make_shared<platform::ScrollView>();
  questionGiftView_->setShowsHorizontalScrollIndicator(false);
  questionGiftView_->setShowsVerticalScrollIndicator(false);
  shopBg_->addSubview(questionGiftView_);

  rewardPreview_ = std::make_shared<platform::ImageView>();
  rewardPreview_->setImageNamed(layout.rewardPreview);
  rewardPreview_->setHidden(true);
  shopBg_->addSubview(rewardPreview_);

  lastBtn_ = clickBtntitle("上一题", kQuestionLastBtnTag);
  lastBtn_->setHidden(true);
  shopBg_->addSubview(lastBtn_);

  contentBg_ = std::make_shared<platform::ImageView>();
  contentBg_->setImage(resizableImage(kQuestionContentBox));
  contentBg_->setUserInteractionEnabled(true);
  contentBg_->setHidden(true);
  shopBg_->addSubview(contentBg_);

  countLabel_ = std::make_shared<platform::Label>();
  countLabel_->setFont(platform::Font::systemFont(designScale(kOrientation, 14)));
  countLabel_->setTextColor(kQuestionTextColor);
  countLabel_->setTextAlignment(platform::TextAlignment::Right);
  countLabel_->setHidden(true);
  contentBg_->addSubview(countLabel_);

  contentScroll_ = std::make_shared<platform::ScrollView>();
  contentScroll_->setHidden(true);
  contentBg_->addSubview(contentScroll_);

  informationScroll_ = std::make_shared<platform::ScrollView>();
  informationScroll_->setHidden(true);
  auto tap = std::make_shared<platform::TapGestureRecognizer>(platform::bindWeak(
      platform::weakSelf(this),
      [](QuestionnaireFlow& cell, platform::GestureRecognizer&) { cell.textViewHandleSend(); }));
  // The tap closes the keyboard but must not swallow the touch, or tapping from one text field to
  // the next would stop working.
  tap->setCancelsTouchesInView(false);
  informationScroll_->addGestureRecognizer(tap);
  shopBg_->addSubview(informationScroll_);

  currentIndex_ = 0;
  // Both observers bind the cell weakly, so the notification center doesn't prolong its life. The
  // returned tokens are kept in members.
  auto& center = platform::NotificationCenter::defaultCenter();
  keyboardShow_ = center.addObserverForName(
      platform::UIKeyboardWillShowNotification,
      platform::bindWeak(platform::weakSelf(this),
                         [](QuestionnaireFlow& cell, const platform::Notification& note) {
                           cell.keyboardWillShow(note);
                         }));
  keyboardHide_ = center.addObserverForName(
      platform::UIKeyboardWillHideNotification,
      platform::bindWeak(platform::weakSelf(this),
                         [](QuestionnaireFlow& cell, const platform::Notification& note) {
                           cell.keyboardWillHide(note);
                         }));
}

// ---- Binding and loading

template <class Base>
void QuestionnaireFlow<Base>::binDataWithEvent(const std::string&, const ZRMenuData&, long) {
  // An unfinished round that is already loaded (status 0 and a step other than 0) is kept. Loading
  // again on a rebind would replace mainModel_ and send the user back to the first question with
  // the choices gone. Anything else, such as a finished round, is fetched anew. None of the
  // arguments is used.
  if (questionNumber(mainModel_.status) == 0 && questionNumber(mainModel_.steps) != 0) return;
  requestData();
}

// Fetches the theme and redraws from it. Without user info nothing is requested, and a failed
// request leaves the page as it is. submitAnswer calls this directly, past the check in
// binDataWithEvent, because the round has just changed on the server.
template <class Base>
void QuestionnaireFlow<Base>::requestData() {
  if (!this->userInfo()) return;
  this->viewModel()->getQuestionAireWithInfoModel(
      *this->userInfo(),
      [loaded = platform::bindWeak(this,
                                   [](QuestionnaireFlow& self, const ZRJHQuestionAireModel& theme) {
                                     self.mainModel_ = theme;
                                     self.drawLoad();
                                   })](const ZRJHQuestionAireModel& theme) {
        // The theme is copied into the queued task, since the reference passed to the callback
        // need not outlive the call. Model and views are then touched on the main queue, and only
        // if the cell still exists.
        platform::mainQueue()->async([loaded, theme]() mutable { loaded(theme); });
      },
      [](const std::optional<std::string>&) {});
}

// Chooses the view for the loaded theme: status 1 shows the done text, step 3 the form, other
// steps the question pages. The order matters: initView0 sizes shopBg_, initQuestionGiftListView
// places the reward row inside it, and initView or questionaire_view2 measure from both.
template <class Base>
void QuestionnaireFlow<Base>::drawLoad() {
  initView0();
  if (questionNumber(mainModel_.status) == 1) {
    shopBg_->setHidden(true);
    this->nosetLabel()->setText(kQuestionDoneText);
    this->nosetLabel()->setHidden(false);
    return;
  }
  shopBg_->setHidden(false);
  nextBtn_->setHidden(false);
  this->nosetLabel()->setHidden(true);
  initQuestionGiftListView();
  // Step 3 is a single form, so the views used for paging through questions are hidden as a group
  // and the form's scroll view is shown instead. The next button stays visible in both cases and
  // serves as the submit button of the form.
  const bool form = questionNumber(mainModel_.steps) == 3;
  for (const std::shared_ptr<platform::View>& view :
       {std::static_pointer_cast<platform::View>(countdownLabel_),
        std::static_pointer_cast<platform::View>(lastBtn_),
        std::static_pointer_cast<platform::View>(contentBg_),
        std::static_pointer_cast<platform::View>(countLabel_),
        std::static_pointer_cast<platform::View>(contentScroll_)})
    view->setHidden(form);
  informationScroll_->setHidden(!form);
  if (form) {
    // The form has no waiting time. A countdown left from an earlier step would go on changing the
    // label and the next button.
    cancelCountdown();
    questionaire_view2();
    return;
  }
  // Places the views before questionaire_view1 runs, because that method takes its text width and
  // input height from contentScroll_'s bounds.
  initView();
  currentIndex_ = 0;
  lastBtn_->setEnabled(false);
  btn(*nextBtn_, kQuestionNextTitle);
  questionaire_view1();
  // Timers are found by key, so the old one is removed before a new one starts under the same key.
  cancelCountdown();
  startCountdown();
}

// ---- Header and reward row

template <class Base>
void QuestionnaireFlow<Base>::initView0() {
  // Fills the header and derives the page box from it. The rule text varies in length, so its
  // height is measured first, and the box takes what remains below it.
  questionTipLabel()->setText(kQuestionTipText);
  const std::int64_t step = questionNumber(mainModel_.steps);
  // Step "2" gives the title 问卷调查·二; a step outside 1 to 3 leaves the title without a suffix.
  const char* suffix = step == 1 ? "·一" : step == 2 ? "·二" : step == 3 ? "·三" : "";
  this->titleLabel()->setText(std::string("问卷调查") + suffix);

  const auto& rule = this->ruleLabel();
  platform::ParagraphStyle paragraph;
  paragraph.lineSpacing = 7;
  platform::TextAttributes attributes;
  attributes.font = platform::Font::systemFont(designScale(kOrientation, 11));
  attributes.foregroundColor = kQuestionTextColor;
  attributes.paragraphStyle = paragraph;
  rule->setNumberOfLines(0);
  rule->setAttributedText(platform::AttributedString(mainModel_.contents, attributes));
  Rect ruleFrame = rule->frame();
  const QuestionnaireLayout& layout = questionnaireLayout(kOrientation);
  const double ruleWidth = designScale(kOrientation, layout.ruleWidth);
  // The width is fixed and the height follows from the text, rounded up so the last line isn't
  // cut. The label keeps its origin, so longer rules grow downwards.
  ruleFrame.size =
      platform::Size{ruleWidth, std::ceil(rule->sizeThatFits(platform::Size{ruleWidth, 0}).height)};
  rule->setFrame(ruleFrame);

  // Landscape example in design units: rules ending at 100 put the box top at 112, and with a
  // bottom of 362 it is 250 high. Rules ending at 230 leave only 120 from 242 to 362, so the
  // minimum of 150 applies and the box runs on to 392.
  const double top = ruleFrame.maxY() + designScale(kOrientation, layout.pageGap);
  const double bottom = layout.pageAboveTip ? questionTipLabel()->frame().y() -
                                                  designScale(kOrientation, layout.pageTipGap)
                                            : designScale(kOrientation, layout.pageBottom);
  shopBg_->setFrame(Rect{designScale(kOrientation, layout.pageX), top,
                         designScale(kOrientation, layout.pageWidth),
                         std::max(designScale(kOrientation, layout.pageMinHeight), bottom - top)});
}

// Rebuilds the reward row from the model. It must follow initView0, which sets shopBg_'s width,
// and precede the page layout, which starts below questionGiftView_ when there are gifts.
template <class Base>
void QuestionnaireFlow<Base>::initQuestionGiftListView() {
  // Walks a copy of the child list, because removing a view changes the list it came from.
  for (const auto& view :
       std::vector<std::shared_ptr<platform::View>>(questionGiftView_->subviews()))
    view->removeFromSuperview();
  const auto& gifts = mainModel_.questionGiftList;
  const double width = shopBg_->bounds().size.width;
  // Without gifts the row shrinks to zero height and the preview badge is hidden. initView and
  // questionaire_view2 test the same list and then start their content at 12 units instead of
  // below the row.
  if (gifts.empty()) {
    questionGiftView_->setFrame(Rect{designScale(kOrientation, 10), designScale(kOrientation, 15),
                                     width - designScale(kOrientation, 20), 0});
    rewardPreview_->setHidden(true);
    return;
  }
  questionGiftView_->setFrame(Rect{designScale(kOrientation, 10), designScale(kOrientation, 15),
                                   width - designScale(kOrientation, 20),
                                   designScale(kOrientation, 60)});
  rewardPreview_->setHidden(false);
  // The negative y lets the badge stand 10 units above the box's top edge. It ends 12 units inside
  // the box, just above the gift row that starts at 15.
  rewardPreview_->setFrame(Rect{designScale(kOrientation, 10), -designScale(kOrientation, 10),
                                designScale(kOrientation, 80), designScale(kOrientation, 22)});
  for (size_t i = 0; i < gifts.size(); ++i) {
    // Frames are 50 wide at a pitch of 60, so gifts start at x 20, 80, 140 and so on.
    auto frame = std::make_shared<platform::ImageView>(
        designRect(kOrientation, Rect{20 + 60 * static_cast<double>(i), 5, 50, 50}));
    frame->setImageNamed(kQuestionGiftFrame);
    auto icon = std::make_shared<platform::ImageView>(designRect(kOrientation, Rect{5, 5, 40, 40}));
    if (!gifts[i].icon.empty()) icon->setImageURL(gifts[i].icon);
    frame->addSubview(icon);
    auto amount = std::make_shared<platform::Label>();
    amount->setFont(platform::Font::systemFont(designScale(kOrientation, 10)));
    amount->setTextColor(platform::Color::white());
    amount->setBackgroundColor(platform::Color::white().withAlpha(0.3));
    amount->setTextAlignment(platform::TextAlignment::Center);
    amount->setText(gifts[i].amount);
    const platform::Size fitted = amount->sizeThatFits(platform::Size{0, 0});
    // Pins the amount to the lower right corner of the 50 unit frame, with 5 extra in width. At a
    // scale of 1, a text measured as 12.4 by 11.2 gives a label of 18 by 12 at x 32, y 38.
    const double amountWidth = std::ceil(fitted.width) + 5;
    const double amountHeight = std::ceil(fitted.height);
    amount->setFrame(Rect{designScale(kOrientation, 50) - amountWidth,
                          designScale(kOrientation, 50) - amountHeight, amountWidth, amountHeight});
    frame->addSubview(amount);
    questionGiftView_->addSubview(frame);
  }
  // Three gifts give a width of 200: the third frame ends at 190, which leaves the same gap of 10
  // as between frames.
  questionGiftView_->setContentSize(
      platform::Size{designScale(kOrientation, 60 * static_cast<double>(gifts.size()) + 20),
                     designScale(kOrientation, 60)});
}

// ---- Question page

template <class Base>
void QuestionnaireFlow<Base>::initView() {
  // Lays out the question page from the bottom up: first the button row, then the content box
  // between the reward row and the buttons. In a box 250 units high the buttons sit at 211; the
  // content box is 125 high with gifts (top at 80) and 193 without (top at 12).
  const platform::Size box = shopBg_->bounds().size;
  const double buttonY = box.height - designScale(kOrientation, 39);
  nextBtn_->setFrame(Rect{box.width / 2 + designScale(kOrientation, 10), buttonY,
                          designScale(kOrientation, 75), designScale(kOrientation, 26)});
  countdownLabel_->setFrame(Rect{nextBtn_->frame().maxX() + designScale(kOrientation, 10), buttonY,
                                 designScale(kOrientation, 40), designScale(kOrientation, 26)});
  // Puts the two buttons the same distance from the middle: next starts 10 units right of the
  // center, and this one starts 85 units left of it and, being 75 wide, ends 10 units short.
  lastBtn_->setFrame(Rect{nextBtn_->frame().x() - designScale(kOrientation, 95), buttonY,
                          designScale(kOrientation, 75), designScale(kOrientation, 26)});
  lastBtn_->setEnabled(false);
  const double top = mainModel_.questionGiftList.empty()
                         ? designScale(kOrientation, 12)
                         : questionGiftView_->frame().maxY() + designScale(kOrientation, 5);
  contentBg_->setFrame(Rect{designScale(kOrientation, 10), top,
                            box.width - designScale(kOrientation, 20),
                            buttonY - designScale(kOrientation, 6) - top});
  const platform::Size inner = contentBg_->bounds().size;
  // The counter sits in the lower right corner of the content box. The scroll area below ends 22
  // units above the box's bottom edge, 2 units before the counter begins, so text doesn't run
  // under it.
  countLabel_->setFrame(Rect{inner.width - designScale(kOrientation, 70),
                             inner.height - designScale(kOrientation, 20),
                             designScale(kOrientation, 62), designScale(kOrientation, 18)});
  contentScroll_->setFrame(Rect{designScale(kOrientation, 8), designScale(kOrientation, 6),
                                inner.width - designScale(kOrientation, 16),
                                inner.height - designScale(kOrientation, 28)});
}

// Creates a wrapping label and adds it to contentScroll_ right away, so the next
// questionaire_view1 clears it. The label has no frame yet; callers set the width, let
// label_addAttribute measure the height, then set the final frame.
template <class Base>
std::shared_ptr<platform::Label> QuestionnaireFlow<Base>::load_question_label_title(
    const std::string& text) {
  auto label = std::make_shared<platform::Label>();
  label->setNumberOfLines(0);
  label->setFont(platform::Font::systemFont(designScale(kOrientation, 11)));
  label->setTextColor(kQuestionTextColor);
  label->setText(text);
  contentScroll_->addSubview(label);
  return label;
}

// Sets the styled text, with an optional tick image after it, and returns the height needed. The
// label must already have its final width, since that is what the text is wrapped to. The frame is
// left alone; applying the returned height is up to the caller.
template <class Base>
double QuestionnaireFlow<Base>::label_addAttribute(platform::Label& label, const std::string& text,
                                                   const platform::ImageRef& image) {
  platform::ParagraphStyle paragraph;
  paragraph.lineSpacing = 5;
  platform::TextAttributes attributes;
  attributes.font = label.font();
  attributes.foregroundColor = kQuestionTextColor;
  attributes.paragraphStyle = paragraph;
  platform::AttributedString shown(text, attributes);
  const double width = label.frame().size.width;
  double height = 0;
  if (image) {
    const double line = label.font().lineHeight();
    platform::TextAttachment tick;
    tick.image = image;
    // The tick is a square as high as the text line. Its lower edge is set at the font's descender
    // instead of the baseline, so it fills the line without standing above the letters.
    tick.bounds = Rect{0, label.font().descender(), line, line};
    auto attachment = platform::AttributedString::withAttachment(tick);
    attachment.addAttributes(attributes);
    shown.append(platform::AttributedString(" ", attributes));
    shown.append(attachment);
    // Measured with room for the tick.
    platform::Label measure;
    measure.setNumberOfLines(0);
    measure.setFont(label.font());
    measure.setAttributedText(platform::AttributedString(text + "123", attributes));
    height = std::ceil(measure.sizeThatFits(platform::Size{width, 0}).height);
  }
  label.setAttributedText(shown);
  // Without a tick the label can be measured itself, but only after its text has been set on the
  // line above.
  if (!image) height = std::ceil(label.sizeThatFits(platform::Size{width, 0}).height);
  return height;
}

// Redraws the current question from scratch. It runs after each page change and each accepted
// option tap, so what has to survive a redraw belongs in mainModel_, not in the views.
template <class Base>
void QuestionnaireFlow<Base>::questionaire_view1() {
  const auto& list = mainModel_.list;
  countLabel_->setText(std::to_string(currentIndex_ + 1) + "/" + std::to_string(list.size()));
  for (const auto& view : std::vector<std::shared_ptr<platform::View>>(contentScroll_->subviews()))
    view->removeFromSuperview();
  // Dropped together with its view, so btnClick can't read text typed for an earlier question.
  textView_.reset();
  const double width = contentScroll_->bounds().size.width;
  // With an empty list or an index outside it there is no question to draw; the scroll area stays
  // blank with a minimal content size.
  if (currentIndex_ < 0 || static_cast<size_t>(currentIndex_) >= list.size()) {
    contentScroll_->setContentSize(platform::Size{width, designScale(kOrientation, 5)});
    return;
  }
  QuestionModel& question = mainModel_.list[static_cast<size_t>(currentIndex_)];
  auto title = load_question_label_title(std::string());
  // The first frame only supplies the width that label_addAttribute measures against; the second
  // one adds the height it returned.
  title->setFrame(Rect{0, 0, width - designScale(kOrientation, 15), 0});
  const double titleHeight = label_addAttribute(
      *title, std::to_string(currentIndex_ + 1) + ". " + question.title, nullptr);
  title->setFrame(Rect{0, 0, width - designScale(kOrientation, 15), titleHeight});
  double bottom = title->frame().maxY();

  // Type 4 is answered with free text and gets an input box; other types list their options.
  if (questionNumber(question.types) == 4) {
    const double areaHeight = contentScroll_->bounds().size.height;
    // The box takes the height left under the title but not less than 40 units. With an area of
    // 125 and a title ending at 30, it is 90 high.
    const double boxHeight =
        std::max(designScale(kOrientation, 40), areaHeight - bottom - designScale(kOrientation, 5));
    auto box = std::make_shared<platform::ImageView>(Rect{0, bottom + designScale(kOrientation, 3),
                                                          width - designScale(kOrientation, 15),
                                                          boxHeight});
    box->setImage(resizableImage(kQuestionContentBox));
    box->setUserInteractionEnabled(true);
    contentScroll_->addSubview(box);
    auto input = std::make_shared<ZRQuestionTextView>(
        Rect{designScale(kOrientation, 10), designScale(kOrientation, 10),
             box->bounds().size.width - designScale(kOrientation, 20),
             boxHeight - designScale(kOrientation, 20)});
    input->setFont(platform::Font::systemFont(designScale(kOrientation, 11)));
    input->setBackgroundColor(kQuestionInputColor);
    input->setReturnKeyType(platform::ReturnKeyType::Next);
    auto placeholder = std::make_shared<platform::Label>();
    placeholder->setText("请输入答案");
    placeholder->setFont(input->font());
    placeholder->setTextColor(platform::Color::lightGray());
    const platform::Size fitted = placeholder->sizeThatFits(platform::Size{0, 0});
    placeholder->setFrame(Rect{0, 0, std::ceil(fitted.width), std::ceil(fitted.height)});
    input->setPlaceholderLabel(placeholder);
    // Records the input before editing starts, because keyboardWillShow uses firstResponderTextF_
    // to find out what the keyboard would cover. Returning true lets editing go ahead.
    input->setShouldBeginEditing(
        [began = platform::bindWeak(this, [](QuestionnaireFlow& self, ZRQuestionTextView& view) {
           self.firstResponderTextF_ = view.shared_from_this();
         })](ZRQuestionTextView& view) {
          began(view);
          return true;
        });
    textViewAddInputAccessoryView(*input);
    box->addSubview(input);
    textView_ = input;
  } else {
    const auto& letters = abcDic();
    for (size_t n = 0; n < question.options.size(); ++n) {
      // Letters exist for the first 19 options: index 0 shows A, index 18 shows S, and index 19
      // falls back to the number 20.
      const auto found = letters.find(std::to_string(n + 1));
      const std::string letter = found != letters.end() ? found->second : std::to_string(n + 1);
      auto label = load_question_label_title(std::string());
      label->setFrame(Rect{0, bottom, width - designScale(kOrientation, 15), 0});
      const double height = label_addAttribute(
          *label, letter + ". " + question.options[n].content,
          platform::Image::named(question.options[n].isSelected ? kQuestionSelect
                                                                : kQuestionUnselect));
      label->setFrame(Rect{0, bottom, width - designScale(kOrientation, 15), height});
      label->setTag(static_cast<int>(kQuestionOptionTagBase + static_cast<long>(n)));
      label->setUserInteractionEnabled(true);
      // The tag encodes the option's index, and option_tap subtracts the same base to get it back.
      // It is captured by value, since the loop has moved on by the time a tap arrives.
      const long tag = kQuestionOptionTagBase + static_cast<long>(n);
      label->addGestureRecognizer(std::make_shared<platform::TapGestureRecognizer>(
          platform::bindWeak(platform::weakSelf(this),
                             [tag](QuestionnaireFlow& cell, platform::GestureRecognizer&) {
                               cell.option_tap(tag);
                             })));
      // Each label starts where the one before it ended, so the measured height of one option sets
      // the position of the next.
      bottom = label->frame().maxY();
    }
  }
  contentScroll_->setContentSize(platform::Size{width, bottom + designScale(kOrientation, 5)});
}

// Applies a tap to the model and redraws the page to move the tick. The index and the tag are
// checked against the current question first, so a tap that no longer matches the list is dropped.
template <class Base>
void QuestionnaireFlow<Base>::option_tap(long tag) {
  if (currentIndex_ < 0 || static_cast<size_t>(currentIndex_) >= mainModel_.list.size()) return;
  QuestionModel& question = mainModel_.list[static_cast<size_t>(currentIndex_)];
  const long n = tag - kQuestionOptionTagBase;
  if (n < 0 || static_cast<size_t>(n) >= question.options.size()) return;
  auto& options = question.options;
  const std::int64_t types = questionNumber(question.types);
  if (types == 1) {
    // Single choice: the others are cleared first, so exactly one option stays selected and answer
    // holds its text.
    for (auto& option : options) option.isSelected = false;
    options[static_cast<size_t>(n)].isSelected = true;
    question.answer = options[static_cast<size_t>(n)].content;
    // With no countdown running, a single choice moves on as if next had been pressed, after 300
    // ms in which the redrawn tick can be seen. On the last question this submits. While the
    // countdown runs, the tap just selects, and the user has to press next afterwards.
    ZRJHCountdown::shareInstance().checkExistTimer(
        kQuestionCountdownKey, [next = platform::bindWeak(this, [](QuestionnaireFlow& self) {
                                  self.btnClick(kQuestionNextBtnTag);
                                })](bool exists) {
          if (exists) return;
          platform::mainQueue()->after(std::chrono::milliseconds(300), next);
        });
  } else if (types == 2) {
    // Multiple choice: a tap toggles its option and the answer list is rebuilt. Entries follow the
    // order of the options, not of the taps: choosing C and then A stores A, C. Clearing the last
    // choice stores an empty array.
    options[static_cast<size_t>(n)].isSelected = !options[static_cast<size_t>(n)].isSelected;
    platform::Json chosen = platform::Json::array();
    for (const auto& option : options)
      if (option.isSelected) chosen.push_back(option.content);
    question.answerArr = std::move(chosen);
  } else {
    return;
  }
  questionaire_view1();
}

// Holds the next button back for a fixed time per question while the label shows the seconds left.
// Callers cancel the previous timer first.
template <class Base>
void QuestionnaireFlow<Base>::startCountdown() {
  nextBtn_->setEnabled(false);
  ZRJHCountdown::shareInstance().time(
      kQuestionCountdownSeconds,
      platform::bindWeak(this,
                         [](QuestionnaireFlow& self, double remaining) {
                           // The fraction is cut off, so 4.9 seconds remaining is shown as (4).
                           self.countdownLabel_->setText(
                               "(" + std::to_string(static_cast<int>(remaining)) + ")");
                         }),
      [finished = platform::bindWeak(this,
                                     [](QuestionnaireFlow& self) {
                                       self.countdownLabel_->setText("");
                                       self.nextBtn_->setEnabled(true);
                                     })](const std::string& key) {
        // The timer is removed once it has finished, because option_tap asks whether one exists
        // under this key to decide on moving ahead. The removal goes through the shared instance
        // and so happens even when the cell is gone.
        finished();
        ZRJHCountdown::shareInstance().cancelTimer(key);
      },
      kQuestionCountdownKey);
}

template <class Base>
void QuestionnaireFlow<Base>::cancelCountdown() {
  ZRJHCountdown::shareInstance().cancelTimer(kQuestionCountdownKey);
}

// Single entry point for the three buttons, also called by option_tap after its delay. For next,
// the answer is checked and stored before the index moves, so a question can't be left forwards
// without one.
template <class Base>
void QuestionnaireFlow<Base>::btnClick(long tag) {
  if (tag == kQuestionRuleBtnTag) {
    auto rules = ZRJHVoucherRuleView::create();
    rules->setContentString(mainModel_.rules);
    rules->show();
    return;
  }
  if (tag == kQuestionLastBtnTag) {
    // Stops the index from going below 0; on the first question the button just disables itself.
    if (currentIndex_ <= 0) {
      lastBtn_->setEnabled(false);
      return;
    }
    --currentIndex_;
    lastBtn_->setEnabled(currentIndex_ > 0);
    // After a step back there is at least one question ahead, so the title can't be the submit
    // title. The countdown is not touched here; moveNext restarts it on the way forward.
    btn(*nextBtn_, kQuestionNextTitle);
    questionaire_view1();
    return;
  }
  if (tag != kQuestionNextBtnTag) return;
  // The form has no pages, so next means submit, and submitAnswer checks the fields itself.
  if (questionNumber(mainModel_.steps) == 3) {
    submitAnswer();
    return;
  }
  const auto& list = mainModel_.list;
  if (currentIndex_ < 0 || static_cast<size_t>(currentIndex_) >= list.size()) return;
  QuestionModel& question = mainModel_.list[static_cast<size_t>(currentIndex_)];
  if (questionNumber(question.types) == 4) {
    // The question's own input, whatever input was edited last.
    const std::string typed = textView_ ? textView_->text() : std::string();
    if (typed.empty()) {
      if (auto hud = hudPresenter()) hud->showErrorWithStatus("请先填写问题答案");
      return;
    }
    question.answer = typed;
  } else {
    bool chosen = false;
    // Reads the flags in the model rather than the labels, so choices made before paging away and
    // back still count.
    for (const auto& option : question.options) chosen = chosen || option.isSelected;
    if (!chosen) {
      platform::log::info("请先勾选答案");
      if (auto hud = hudPresenter()) hud->showErrorWithStatus("请先勾选答案");
      return;
    }
  }
  // The index is compared after adding 1, which also avoids subtracting from an unsigned size.
  // With 3 questions, index 2 gives 3 >= 3 and submits, while index 1 moves on.
  if (static_cast<size_t>(currentIndex_) + 1 >= list.size()) {
    platform::log::info("已经是最后一题啦！");
    submitAnswer();
    return;
  }
  moveNext();
}

// Steps forward and restarts the waiting time. There is no range check here; btnClick has already
// made sure that another question follows.
template <class Base>
void QuestionnaireFlow<Base>::moveNext() {
  ++currentIndex_;
  lastBtn_->setEnabled(true);
  // Evaluated with the new index: moving from index 1 to 2 in a list of 3 shows the submit title
  // as the last question appears.
  const bool last = static_cast<size_t>(currentIndex_) + 1 >= mainModel_.list.size();
  btn(*nextBtn_, last ? kQuestionSubmitTitle : kQuestionNextTitle);
  questionaire_view1();
  cancelCountdown();
  startCountdown();
}

// ---- Info form and submission

template <class Base>
void QuestionnaireFlow<Base>::questionaire_view2() {
  // Builds the form of step 3 with one text row per list entry. There is no previous button or
  // countdown, so the submit button sits in the middle and is enabled at once.
  const platform::Size box = shopBg_->bounds().size;
  const double buttonY = box.height - designScale(kOrientation, 39);
  nextBtn_->setFrame(Rect{(box.width - designScale(kOrientation, 75)) / 2, buttonY,
                          designScale(kOrientation, 75), designScale(kOrientation, 26)});
  btn(*nextBtn_, kQuestionSubmitTitle);
  nextBtn_->setEnabled(true);
  const double top = mainModel_.questionGiftList.empty()
                         ? designScale(kOrientation, 12)
                         : questionGiftView_->frame().maxY() + designScale(kOrientation, 10);
  // The form fills the space between the reward row and 10 units above the button. The height is
  // held at 0 or more for a box too low to fit both.
  informationScroll_->setFrame(Rect{designScale(kOrientation, 10), top,
                                    box.width - designScale(kOrientation, 20),
                                    std::max(0.0, buttonY - designScale(kOrientation, 10) - top)});
  for (const auto& view :
       std::vector<std::shared_ptr<platform::View>>(informationScroll_->subviews()))
    view->removeFromSuperview();
  infoFields_.clear();
  const auto& list = mainModel_.list;
  for (size_t i = 0; i < list.size(); ++i) {
    auto field = addInfoViewWithY(designScale(kOrientation, 40) * static_cast<double>(i),
                                  list[i].title + "：");
    // The tag carries the entry's index. answerList and submitAnswer look the fields up by this
    // tag, so the offset has to be the same in the three places.
    field->setTag(static_cast<int>(kQuestionFieldTagBase + static_cast<long>(i)));
    infoFields_.push_back(field);
  }
  // Rows are 40 units high, so 4 entries give a content height of 165 including the margin of 5.
  informationScroll_->setContentSize(
      platform::Size{informationScroll_->bounds().size.width,
                     designScale(kOrientation, 40) * static_cast<double>(list.size()) +
                         designScale(kOrientation, 5)});
}

// Adds one row with a right-aligned title and a field, and returns the field so the caller can tag
// it. It uses informationScroll_'s width, so the scroll view's frame must be set first.
template <class Base>
std::shared_ptr<platform::TextField> QuestionnaireFlow<Base>::addInfoViewWithY(
    double y, const std::string& title) {
  const double rowWidth = informationScroll_->bounds().size.width;
  auto row = std::make_shared<platform::View>(Rect{0, y, rowWidth, designScale(kOrientation, 40)});
  // The split lies 30 units left of the middle, with the title ending 5 units before the field. In
  // portrait a row of 305 puts the field at 122.5, and with a width of 150 it ends at 272.5.
  const double fieldX = rowWidth / 2 - designScale(kOrientation, 30);
  auto label = std::make_shared<platform::Label>(Rect{0, designScale(kOrientation, 5),
                                                      fieldX - designScale(kOrientation, 5),
                                                      designScale(kOrientation, 30)});
  label->setFont(platform::Font::systemFont(designScale(kOrientation, 11)));
  label->setTextColor(kQuestionTextColor);
  label->setTextAlignment(platform::TextAlignment::Right);
  label->setText(title);
  row->addSubview(label);
  auto field = std::make_shared<platform::TextField>(
      Rect{fieldX, designScale(kOrientation, 5),
           designScale(kOrientation, questionnaireLayout(kOrientation).infoFieldWidth),
           designScale(kOrientation, 30)});
  field->setFont(platform::Font::systemFont(designScale(kOrientation, 11)));
  field->setBackgroundColor(kQuestionInputColor);
  field->setReturnKeyType(platform::ReturnKeyType::Done);
  // Builds a shared pointer that shares ownership with the cell but points to its delegate base,
  // which may have a different address. The cell must itself be held by a shared pointer for this
  // to work.
  field->setDelegate(std::shared_ptr<platform::TextFieldDelegate>(
      this->shared_from_this(), static_cast<platform::TextFieldDelegate*>(this)));
  row->addSubview(field);
  informationScroll_->addSubview(row);
  return field;
}

// Builds one entry per question, in list order, each with its ID and an array of answers. The
// array is used even for a single answer: a choice of "yes" becomes ["yes"], and a question
// without an answer gets an empty array.
template <class Base>
platform::Json QuestionnaireFlow<Base>::answerList() const {
  platform::Json answers = platform::Json::array();
  const bool form = questionNumber(mainModel_.steps) == 3;
  for (size_t i = 0; i < mainModel_.list.size(); ++i) {
    const QuestionModel& question = mainModel_.list[i];
    const std::int64_t types = questionNumber(question.types);
    platform::Json answer = platform::Json::array();
    // Form text isn't copied into the model, so it is read from the field with the matching tag.
    // Outside the form, a question of type 3 falls through to its stored answer.
    if (form && types == 3) {
      const auto view = informationScroll_->viewWithTag(
          static_cast<int>(kQuestionFieldTagBase + static_cast<long>(i)));
      if (const auto* field = dynamic_cast<const platform::TextField*>(view.get()))
        answer.push_back(field->text());
    } else if (types == 2) {
      if (question.answerArr->is_array())
        for (const auto& chosen : *question.answerArr)
          if (chosen.is_string()) answer.push_back(chosen);
    } else if (!question.answer.empty()) {
      answer.push_back(question.answer);
    }
    answers.push_back({{"questionId", question.ID}, {"answer", std::move(answer)}});
  }
  return answers;
}

// Checks the form, packs the answers and sends them. Question pages need no check here, since
// btnClick tests each question before moving on. After success the theme is requested again, so
// the server's reply decides what is drawn next; a failed request leaves the page and its answers
// in place.
template <class Base>
void QuestionnaireFlow<Base>::submitAnswer() {
  const std::int64_t step = questionNumber(mainModel_.steps);
  if (step == 3) {
    for (size_t i = 0; i < mainModel_.list.size(); ++i) {
      const auto view = informationScroll_->viewWithTag(
          static_cast<int>(kQuestionFieldTagBase + static_cast<long>(i)));
      const auto* field = dynamic_cast<const platform::TextField*>(view.get());
      // Stops at the first empty field and names it in the message, so the user is led through
      // missing entries one at a time.
      if (field == nullptr || field->text().empty()) {
        if (auto hud = hudPresenter())
          hud->showErrorWithStatus("请先填写" + mainModel_.list[i].title);
        return;
      }
    }
  }
  std::string text;
  try {
    // dump throws when a string isn't valid UTF-8, which typed or received text could contain. In
    // that case nothing is sent.
    text = answerList().dump();
  } catch (const platform::Json::exception&) {
    platform::log::error("答案解析失败！");
    return;
  }
  platform::Json params = platform::Json::object();
  if (!mainModel_.themeId.empty()) params["themeId"] = mainModel_.themeId;
  if (!mainModel_.steps.empty()) params["steps"] = mainModel_.steps;
  // The answers travel as a JSON string inside the parameters, not as a nested array. The key
  // depends on the step, so step 2 sends answers2 and leaves the other two out.
  if (step == 1) params["answers"] = text;
  if (step == 2) params["answers2"] = text;
  if (step == 3) params["answers3"] = text;
  if (!this->userInfo()) return;
  this->viewModel()->submitQuestionAireWithInfoModel(
      *this->userInfo(), params,
      [submitted = platform::bindWeak(this,
                                      [](QuestionnaireFlow& self) {
                                        if (auto hud = hudPresenter())
                                          hud->showErrorWithStatus("提交成功");
                                        self.requestData();
                                      })](const ZRJHQuestionAireModel&) {
        platform::log::info("提交成功");
        // Posted to the main queue, since the message and the reload touch the interface. A cell
        // that has gone in the meantime is skipped.
        platform::mainQueue()->async(submitted);
      },
      [](const std::optional<std::string>&) {});
}

// ---- Text input and the keyboard

template <class Base>
void QuestionnaireFlow<Base>::textViewAddInputAccessoryView(ZRQuestionTextView& input) {
  // Puts a bar with a done button above the keyboard of a free text question. The sizes are plain
  // screen units, not design units: on a screen 400 wide the button starts at 300, is 60 wide and
  // leaves 40 free on the right.
  const double width = platform::Screen::main().bounds().size.width;
  auto bar = std::make_shared<platform::View>(Rect{0, 0, width, 50});
  bar->setBackgroundColor(platform::Color::lightGray());
  auto spacer = std::make_shared<platform::View>(Rect{0, 5, width * 3 / 4, 40});
  spacer->setBackgroundColor(platform::Color::clear());
  bar->addSubview(spacer);
  auto done = platform::Button::buttonWithType(platform::ButtonType::Custom);
  done->setFrame(Rect{width * 3 / 4, 5, width / 4 - 40, 40});
  done->setTitle("完成", platform::ControlState::Normal);
  done->setTitleColor(platform::Color::rgb255(0, 122, 255), platform::ControlState::Normal);
  done->addTarget(
      platform::ControlEvents::TouchUpInside,
      platform::bindWeak(platform::weakSelf(this), [](QuestionnaireFlow& cell, platform::Control&) {
        // Done only closes the keyboard. The text stays in the input until btnClick reads it.
        cell.textViewHandleSend();
      }));
  bar->addSubview(done);
  input.setInputAccessoryView(bar);
}

// Ends editing for the whole cell, so it works for whichever input is active, in the form as well
// as on a question page.
template <class Base>
void QuestionnaireFlow<Base>::textViewHandleSend() {
  this->endEditing(true);
}

// The form's counterpart to the callback set in questionaire_view1: it notes the field so that
// keyboardWillShow can work out how far to lift the cell.
template <class Base>
bool QuestionnaireFlow<Base>::textFieldShouldBeginEditing(platform::TextField& textField) {
  firstResponderTextF_ = textField.shared_from_this();
  return true;
}

template <class Base>
bool QuestionnaireFlow<Base>::textFieldShouldReturn(platform::TextField& textField) {
  textField.resignFirstResponder();
  return true;
}

// A touch that reaches the cell itself closes the keyboard. The base class sees the touch first.
template <class Base>
void QuestionnaireFlow<Base>::touchesBegan(const platform::TouchSet& touches) {
  Base::touchesBegan(touches);
  if (firstResponderTextF_ && firstResponderTextF_->isFirstResponder())
    firstResponderTextF_->resignFirstResponder();
}

// Lifts the cell when the keyboard would cover the active input. Both rectangles are converted to
// the cell's own coordinates before they are compared.
template <class Base>
void QuestionnaireFlow<Base>::keyboardWillShow(const platform::Notification& notification) {
  // The member can still hold an input that a redraw has removed. Such a view has no window and no
  // meaningful position, so the notification is ignored.
  if (!firstResponderTextF_ || !firstResponderTextF_->window()) return;
  const auto& info = notification.userInfo;
  if (!info.is_object() || !info.contains(platform::UIKeyboardFrameEndUserInfoKey)) return;
  const auto& end = info[platform::UIKeyboardFrameEndUserInfoKey];
  // The key is tested before it is read, because operator[] on a const JSON object requires the
  // key to exist. A missing or non-numeric value counts as 0.
  const auto number = [&end](const char* key) {
    return end.is_object() && end.contains(key) && end[key].is_number() ? end[key].get<double>()
                                                                        : 0.0;
  };
  const Rect keyboardInWindow{number("x"), number("y"), number("width"), number("height")};
  const auto window = this->window();
  if (!window) return;
  const Rect keyboard = this->convertRectFrom(keyboardInWindow, window.get());
  const Rect input = firstResponderTextF_->convertRect(firstResponderTextF_->bounds(), this);
  // The keyboard starts at or below the input's lower edge, so nothing is covered and the cell
  // stays put.
  if (keyboard.y() >= input.maxY()) return;
  double duration = 0.25;
  const char* durationKey = platform::UIKeyboardAnimationDurationUserInfoKey;
  if (info.contains(durationKey) && info[durationKey].is_number())
    duration = info[durationKey].get<double>();
  Rect frame = this->frame();
  // Leaves a gap of 10 above the keyboard. With the cell at y 0, a keyboard top at 200 and an
  // input ending at 260, the cell moves to -70 and the input then ends at 190.
  frame.origin.y = keyboard.y() - input.maxY() - 10;
  // Moves the cell over the duration sent with the notification, or 0.25 seconds if none was
  // given, to keep pace with the keyboard.
  platform::View::animate(duration, platform::bindWeak(this, [frame](QuestionnaireFlow& self) {
                            self.setFrame(frame);
                          }));
}

// Undoes the lift. A cell that isn't above its resting position was not moved, so it is left
// alone.
template <class Base>
void QuestionnaireFlow<Base>::keyboardWillHide(const platform::Notification& notification) {
  if (this->frame().y() >= 0) return;
  double duration = 0.25;
  const auto& info = notification.userInfo;
  const char* durationKey = platform::UIKeyboardAnimationDurationUserInfoKey;
  if (info.is_object() && info.contains(durationKey) && info[durationKey].is_number())
    duration = info[durationKey].get<double>();
  Rect frame = this->frame();
  // Goes back to 0 instead of a remembered value, so this relies on the cell resting at y 0 in its
  // parent.
  frame.origin.y = 0;
  platform::View::animate(duration, platform::bindWeak(this, [frame](QuestionnaireFlow& self) {
                            self.setFrame(frame);
                          }));
}

// The member functions are defined in this source file, so the compiler needs to be told which
// versions to generate. Using the template with another base class takes a further line here, or
// the link fails.
template class QuestionnaireFlow<ZRRightViewCell>;
template class QuestionnaireFlow<ZRPorContentGiftCell>;

}  // namespace gamesdk
