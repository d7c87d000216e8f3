#ifndef GAMESDK_SERVICE_RECORDS_QUESTIONNAIRERECORDS_H_
#define GAMESDK_SERVICE_RECORDS_QUESTIONNAIRERECORDS_H_
// The questionnaire: a theme with its questions, their options and the
// theme's gifts.
#include <string>
#include <vector>

#include "platform/values/JsonBox.h"
#include "platform/values/RecordFields.h"

namespace gamesdk {

struct QuestionOptionModel {
  bool isSelected = false;
  std::string content;

  static constexpr auto fields() {
    return platform::recordFields(PLATFORM_FIELD(QuestionOptionModel, isSelected),
                                  PLATFORM_FIELD(QuestionOptionModel, content));
  }
};

struct QuestionModel {
  // The player's single answer and multiple answers, set by the cells.
  std::string answer;
  platform::JsonBox answerArr;
  // For a choice question, a JSON array of option texts.
  std::string contents;
  std::string gameId;
  std::string ID;
  std::string openStatus;
  std::string title;
  // Built from `contents` by the questionnaire request.
  std::vector<QuestionOptionModel> options;
  std::string types;

  static constexpr auto fields() {
    return platform::recordFields(
        PLATFORM_FIELD(QuestionModel, answer), PLATFORM_FIELD(QuestionModel, answerArr),
        PLATFORM_FIELD(QuestionModel, contents), PLATFORM_FIELD(QuestionModel, gameId),
        platform::field("id", &QuestionModel::ID), PLATFORM_FIELD(QuestionModel, openStatus),
        PLATFORM_FIELD(QuestionModel, title), PLATFORM_FIELD(QuestionModel, options),
        PLATFORM_FIELD(QuestionModel, types));
  }
};

// A gift of a theme. Unlike the reward item, amount, bind and type stay
// texts as sent.
struct QuestionGift {
  std::string amount;
  std::string bind;
  std::string icon;
  std::string mid;
  std::string name;
  std::string type;

  static constexpr auto fields() {
    return platform::recordFields(
        PLATFORM_FIELD(QuestionGift, amount), PLATFORM_FIELD(QuestionGift, bind),
        PLATFORM_FIELD(QuestionGift, icon), PLATFORM_FIELD(QuestionGift, mid),
        PLATFORM_FIELD(QuestionGift, name), PLATFORM_FIELD(QuestionGift, type));
  }

  friend bool operator==(const QuestionGift&, const QuestionGift&) = default;
};

struct ZRJHQuestionAireModel {
  std::string themeId;
  std::string title;
  std::string contents;
  std::vector<QuestionModel> list;
  std::string steps;
  std::string status;
  std::string rules;
  std::string questionTitle;
  std::string questionContent;
  // The theme's gifts, put here by the questionnaire request (no reply key
  // fills it).
  std::vector<QuestionGift> questionGiftList;

  static constexpr auto fields() {
    return platform::recordFields(
        PLATFORM_FIELD(ZRJHQuestionAireModel, themeId),
        PLATFORM_FIELD(ZRJHQuestionAireModel, title),
        PLATFORM_FIELD(ZRJHQuestionAireModel, contents),
        PLATFORM_FIELD(ZRJHQuestionAireModel, list), PLATFORM_FIELD(ZRJHQuestionAireModel, steps),
        PLATFORM_FIELD(ZRJHQuestionAireModel, status), PLATFORM_FIELD(ZRJHQuestionAireModel, rules),
        PLATFORM_FIELD(ZRJHQuestionAireModel, questionTitle),
        PLATFORM_FIELD(ZRJHQuestionAireModel, questionContent));
  }
};

static_assert(platform::hasDistinctKeys<QuestionModel>());
static_assert(platform::hasDistinctKeys<ZRJHQuestionAireModel>());

}  // namespace gamesdk

#endif  // GAMESDK_SERVICE_RECORDS_QUESTIONNAIRERECORDS_H_
