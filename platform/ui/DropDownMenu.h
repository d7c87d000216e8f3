#ifndef PLATFORM_UI_DROPDOWNMENU_H_
#define PLATFORM_UI_DROPDOWNMENU_H_
// A drop-down menu: a button showing the current title and a turning arrow;
// a tap opens the list of options below it (over everything else in the
// window), a tap on an option makes its text the title, closes the list and
// reports the option; a tap anywhere else closes the list without choosing.
//
// Options come from the data source, or from setOptions() while none is set.
// Opening and closing animate for animationDuration seconds on the dispatch
// clock (the list grows from the button's bottom edge).
#include "platform/ui/Control.h"
#include "platform/ui/DropDownMenuDataSource.h"
#include "platform/ui/DropDownMenuDelegate.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ParagraphStyle.h"
#include "platform/ui/View.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class Button;
class ImageView;
class ScrollView;

class DropDownMenu : public View {
 public:
  using SelectHandler = std::function<void(long index, const std::string& title)>;

  DropDownMenu();
  explicit DropDownMenu(const Rect& frame);
  ~DropDownMenu() override;

  void setDataSource(std::weak_ptr<DropDownMenuDataSource> dataSource) {
    dataSource_ = std::move(dataSource);
  }
  std::shared_ptr<DropDownMenuDataSource> dataSource() const { return dataSource_.lock(); }
  void setDelegate(std::weak_ptr<DropDownMenuDelegate> delegate) {
    delegate_ = std::move(delegate);
  }
  std::shared_ptr<DropDownMenuDelegate> delegate() const { return delegate_.lock(); }
  // Options used while no data source is set.
  void setOptions(std::vector<std::string> options);
  const std::vector<std::string>& options() const { return options_; }
  // Runs after the delegate hears of a choice.
  void setOnSelect(SelectHandler handler) { onSelect_ = std::move(handler); }

  // ---- The button ------------------------------------------------------------
  std::string title() const;
  void setTitle(const std::string& title);
  void setTitleFont(const Font& font);
  void setTitleColor(const Color& color);
  void setTitleBackgroundColor(const Color& color);
  void setTitleAlignment(ContentHorizontalAlignment alignment);
  void setTitleEdgeInsets(const EdgeInsets& insets);
  // The arrow at the right; it turns upside down while the list is open.
  void setRotateIcon(ImageRef icon);
  void setRotateIconSize(Size size);
  void setRotateIconMarginRight(double margin);
  const std::shared_ptr<Button>& mainButton() const { return button_; }
  const std::shared_ptr<ImageView>& arrowView() const { return arrow_; }

  // ---- The options -------------------------------------------------------------
  void setOptionBackgroundColor(const Color& color) { optionBackgroundColor_ = color; }
  void setOptionFont(const Font& font) { optionFont_ = font; }
  void setOptionTextColor(const Color& color) { optionTextColor_ = color; }
  void setOptionTextAlignment(ContentHorizontalAlignment alignment) {
    optionTextAlignment_ = alignment;
  }
  void setOptionNumberOfLines(int lines) { optionNumberOfLines_ = lines; }
  // The lines between options.
  void setOptionLineColor(const Color& color) { optionLineColor_ = color; }
  void setOptionLineHeight(double height) { optionLineHeight_ = height; }
  void setOptionIconSize(Size size) { optionIconSize_ = size; }
  // The list is at most this high (it scrolls beyond); unset: all options.
  void setMaximumListHeight(std::optional<double> height) { maximumListHeight_ = height; }
  double animationDuration() const { return animationDuration_; }
  void setAnimationDuration(double seconds) { animationDuration_ = seconds; }

  // ---- Showing ---------------------------------------------------------------------
  bool isShown() const { return shown_; }
  // Opens the list (nothing happens outside a window).
  void showDropDown();
  void hideDropDown();
  // Reads the options again (rebuilding an open list).
  void reloadOptionsData();
  // The open list, nullptr while closed.
  std::shared_ptr<ScrollView> optionList() const;

  void layoutSubviews() override;

 private:
  long optionCount();
  std::string optionTitle(long index);
  void buildList(double width);
  void choose(long index);

  std::weak_ptr<DropDownMenuDataSource> dataSource_;
  std::weak_ptr<DropDownMenuDelegate> delegate_;
  std::vector<std::string> options_;
  SelectHandler onSelect_;

  std::shared_ptr<Button> button_;
  std::shared_ptr<ImageView> arrow_;
  Size rotateIconSize_{15, 15};
  double rotateIconMarginRight_ = 7.5;

  Color optionBackgroundColor_ = Color::white();
  Font optionFont_ = Font::systemFont(13);
  Color optionTextColor_ = Color::black();
  ContentHorizontalAlignment optionTextAlignment_ = ContentHorizontalAlignment::Center;
  int optionNumberOfLines_ = 1;
  Color optionLineColor_ = Color::rgb255(240, 240, 240);
  double optionLineHeight_ = 0.5;
  Size optionIconSize_{15, 15};
  std::optional<double> maximumListHeight_;
  double animationDuration_ = 0.25;

  bool shown_ = false;
  std::shared_ptr<View> backdrop_;
  std::shared_ptr<ScrollView> list_;
  double listHeight_ = 0;
};

}  // namespace platform

#endif  // PLATFORM_UI_DROPDOWNMENU_H_
