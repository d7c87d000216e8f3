#ifndef GAMESDK_ACTIVITIES_SERVICE_QUESTIONNAIREFLOW_H_
#define GAMESDK_ACTIVITIES_SERVICE_QUESTIONNAIREFLOW_H_
// The questionnaire page shared by the landscape and the portrait cell:
// loading, the header, the reward row, the question pages with their
// three-second countdown, the info form of step 3, the submission of the
// answers and the keyboard handling. `Base` is the orientation's base cell
// (ZRRightViewCell or ZRPorContentGiftCell); the twin gives its tip label
// and its design scale.
//
// States, chosen anew by every load: empty (before the first reply), done
// (status "1": only "您已完成本轮问卷调查活动！"), a question page (any step
// but 3) and the info form (step 3). Rebinding keeps the questionnaire, the
// question shown and the choices while status is 0 and steps is not.
//
// Main queue only; replies hop to the main queue before they draw.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "gamesdk/service/records/QuestionnaireRecords.h"
#include "gamesdk/windows/content/ZRPorContentGiftCell.h"
#include "gamesdk/windows/content/ZRRightViewCell.h"
#include "platform/foundation/Forward.h"
#include "platform/foundation/ObserverHandle.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/Forward.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextField.h"

namespace gamesdk {

class ZRQuestionTextView;

// Tags of the page's views.
inline constexpr long kQuestionRuleBtnTag = 501;
inline constexpr long kQuestionLastBtnTag = 502;
inline constexpr long kQuestionNextBtnTag = 503;
inline constexpr long kQuestionOptionTagBase = 600;
inline constexpr long kQuestionFieldTagBase = 800;
// The countdown key and its length.
inline constexpr const char* kQuestionCountdownKey = "QuestionAire";
inline constexpr double kQuestionCountdownSeconds = 3.0;

template <class Base>
class QuestionnaireFlow : public Base, public platform::TextFieldDelegate {
 public:
  using Base::Base;
  ~QuestionnaireFlow() override;

  // Loads when the page holds no open step.
  void binDataWithEvent(const std::string& menuId, const ZRMenuData& data,
                        long subViewIndex) override;
  // Loads the questionnaire and its gifts, then draws on the main queue.
  void requestData();

  void initView0();
  void initQuestionGiftListView();
  void initView();
  // Draws the current question.
  void questionaire_view1();
  // Draws the info form of step 3.
  void questionaire_view2();
  // A tap on option `tag` - 600 of the question shown.
  void option_tap(long tag);
  // The three buttons, by tag.
  void btnClick(long tag);
  void startCountdown();
  void cancelCountdown();
  // Tests the form at step 3, then sends the answers of the step.
  void submitAnswer();
  // Adds a form row at `y`; answers its field.
  std::shared_ptr<platform::TextField> addInfoViewWithY(double y, const std::string& title);
  // Ends editing in the cell (the accessory bar's "完成", a tap on the form).
  void textViewHandleSend();

  void keyboardWillShow(const platform::Notification& notification);
  void keyboardWillHide(const platform::Notification& notification);

  bool textFieldShouldBeginEditing(platform::TextField& textField) override;
  bool textFieldShouldReturn(platform::TextField& textField) override;
  void touchesBegan(const platform::TouchSet& touches) override;

  const ZRJHQuestionAireModel& mainModel() const { return mainModel_; }
  long currentIndex() const { return currentIndex_; }
  const std::map<std::string, std::string>& abcDic();
  const std::shared_ptr<platform::View>& firstResponderTextF() const {
    return firstResponderTextF_;
  }
  const std::shared_ptr<platform::Button>& ruleBtn() const { return ruleBtn_; }
  const std::shared_ptr<platform::Button>& lastBtn() const { return lastBtn_; }
  const std::shared_ptr<platform::Button>& nextBtn() const { return nextBtn_; }
  const std::shared_ptr<platform::ImageView>& shopBg() const { return shopBg_; }
  const std::shared_ptr<platform::ScrollView>& question_gift_view() const {
    return questionGiftView_;
  }
  const std::shared_ptr<platform::ImageView>& question_gift_reward_preview() const {
    return rewardPreview_;
  }
  const std::shared_ptr<platform::ImageView>& content_bg() const { return contentBg_; }
  const std::shared_ptr<platform::Label>& count_label() const { return countLabel_; }
  const std::shared_ptr<platform::ScrollView>& contentScroll() const { return contentScroll_; }
  const std::shared_ptr<platform::ScrollView>& informationScroll() const {
    return informationScroll_;
  }
  const std::shared_ptr<platform::Label>& countdown_label() const { return countdownLabel_; }
  // The free-text input of the question shown, when it is one.
  const std::shared_ptr<ZRQuestionTextView>& questionTextView() const { return textView_; }
  // The title the next button shows.
  std::string nextBtnTitle() const;

 protected:
  void drawIt() override;
  // The twin's design canvas.
  static constexpr platform::DesignOrientation kOrientation = Base::kDesignOrientation;

  // The twin's tip label.
  virtual const std::shared_ptr<platform::Label>& questionTipLabel() = 0;
  std::shared_ptr<platform::Button> clickBtntitle(const std::string& title, long tag);
  void btn(platform::Button& button, const std::string& title);

 private:
  void drawLoad();
  std::shared_ptr<platform::Label> load_question_label_title(const std::string& text);
  double label_addAttribute(platform::Label& label, const std::string& text,
                            const platform::ImageRef& image);
  void textViewAddInputAccessoryView(ZRQuestionTextView& input);
  void moveNext();
  platform::Json answerList() const;

  ZRJHQuestionAireModel mainModel_;
  long currentIndex_ = 0;
  std::map<std::string, std::string> abcDic_;
  std::shared_ptr<platform::View> firstResponderTextF_;
  std::shared_ptr<platform::Button> ruleBtn_;
  std::shared_ptr<platform::Button> lastBtn_;
  std::shared_ptr<platform::Button> nextBtn_;
  std::shared_ptr<platform::ImageView> shopBg_;
  std::shared_ptr<platform::ScrollView> questionGiftView_;
  std::shared_ptr<platform::ImageView> rewardPreview_;
  std::shared_ptr<platform::ImageView> contentBg_;
  std::shared_ptr<platform::Label> countLabel_;
  std::shared_ptr<platform::ScrollView> contentScroll_;
  std::shared_ptr<platform::ScrollView> informationScroll_;
  std::shared_ptr<platform::Label> countdownLabel_;
  std::shared_ptr<ZRQuestionTextView> textView_;
  std::vector<std::shared_ptr<platform::TextField>> infoFields_;
  std::string nextTitle_;
  platform::ObserverHandle keyboardShow_;
  platform::ObserverHandle keyboardHide_;
};

extern template class QuestionnaireFlow<ZRRightViewCell>;
extern template class QuestionnaireFlow<ZRPorContentGiftCell>;

}  // namespace gamesdk

#endif  // GAMESDK_ACTIVITIES_SERVICE_QUESTIONNAIREFLOW_H_
