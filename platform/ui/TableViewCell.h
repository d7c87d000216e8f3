#ifndef PLATFORM_UI_TABLEVIEWCELL_H_
#define PLATFORM_UI_TABLEVIEWCELL_H_
// A row of a table view. The table creates cells through the factory
// registered under a reuse identifier and hands a cell that left the screen
// back out under the same identifier (prepareForReuse runs first), so a cell
// builds its subviews once, in its constructor, and binds data many times.
//
// Put content in contentView(). The standard labels and image view are made
// on first use; the accessory sits at the right and narrows the content
// view. Behind the content: backgroundView, and selectedBackgroundView while
// the cell is selected or highlighted (a light grey one unless the
// selection style is None or a custom one is set).
//
// Selection: the table calls the two-argument setSelected / setHighlighted;
// the one-argument forms call them with animated = false. A subclass that
// overrides the two-argument form and wants the short form on its own type
// adds `using TableViewCell::setSelected;`.
#include "platform/ui/View.h"

#include <memory>
#include <optional>
#include <string>

namespace platform {

class ImageView;
class Label;

enum class TableViewCellStyle { Default, Value1, Value2, Subtitle };
enum class TableViewCellSelectionStyle { None, Blue, Gray, Default };
enum class TableViewCellAccessoryType {
  None,
  DisclosureIndicator,
  DetailDisclosureButton,
  Checkmark,
  DetailButton
};

class TableViewCell : public View {
 public:
  explicit TableViewCell(TableViewCellStyle style = TableViewCellStyle::Default,
                         std::string reuseIdentifier = {});
  ~TableViewCell() override;

  TableViewCellStyle style() const { return style_; }
  const std::string& reuseIdentifier() const { return reuseIdentifier_; }

  const std::shared_ptr<View>& contentView() const { return contentView_; }
  // Made on first use inside the content view.
  std::shared_ptr<Label> textLabel();
  // nullptr for the Default style, which has no detail text.
  std::shared_ptr<Label> detailTextLabel();
  std::shared_ptr<ImageView> imageView();

  std::shared_ptr<View> backgroundView() const { return backgroundView_; }
  void setBackgroundView(std::shared_ptr<View> view);
  std::shared_ptr<View> selectedBackgroundView() const { return selectedBackgroundView_; }
  void setSelectedBackgroundView(std::shared_ptr<View> view);
  TableViewCellSelectionStyle selectionStyle() const { return selectionStyle_; }
  void setSelectionStyle(TableViewCellSelectionStyle style);

  TableViewCellAccessoryType accessoryType() const { return accessoryType_; }
  void setAccessoryType(TableViewCellAccessoryType type);
  // A custom accessory; replaces the one of accessoryType while set.
  std::shared_ptr<View> accessoryView() const { return accessoryView_; }
  void setAccessoryView(std::shared_ptr<View> view);
  // This cell's separator inset; the table's when unset.
  std::optional<EdgeInsets> separatorInset() const { return separatorInset_; }
  void setSeparatorInset(std::optional<EdgeInsets> inset) { separatorInset_ = inset; }

  bool isSelected() const { return selected_; }
  virtual void setSelected(bool selected, bool animated);
  void setSelected(bool selected) { setSelected(selected, false); }
  bool isHighlighted() const { return highlighted_; }
  virtual void setHighlighted(bool highlighted, bool animated);
  void setHighlighted(bool highlighted) { setHighlighted(highlighted, false); }

  // Called before the table hands the cell out again; the default clears
  // the selected and highlighted flags (the table then applies the row's
  // own selection with setSelected).
  virtual void prepareForReuse();

  // The view shown at the right for the accessory, if any (the custom one
  // or the standard indicator).
  std::shared_ptr<View> currentAccessoryView() const;
  // The line under the cell; the table shows, colours and insets it.
  const std::shared_ptr<View>& separatorView() const { return separator_; }

  void layoutSubviews() override;
  // For automatic row heights: the lowest bottom edge of the content
  // view's shown subviews, or 44 when it shows none.
  Size sizeThatFits(Size size) const override;

 private:
  friend class TableView;

  void setReuseIdentifier(std::string identifier) { reuseIdentifier_ = std::move(identifier); }
  void configureSeparator(bool visible, const Color& color, const EdgeInsets& inset);
  void updateBackgrounds();
  void rebuildStandardAccessory();
  void layoutStandardViews(const Rect& content);

  TableViewCellStyle style_;
  std::string reuseIdentifier_;
  std::shared_ptr<View> contentView_;
  std::shared_ptr<Label> textLabel_;
  std::shared_ptr<Label> detailTextLabel_;
  std::shared_ptr<ImageView> imageView_;
  std::shared_ptr<View> backgroundView_;
  std::shared_ptr<View> selectedBackgroundView_;
  std::shared_ptr<View> defaultSelectedBackground_;
  std::shared_ptr<View> accessoryView_;
  std::shared_ptr<View> standardAccessory_;
  std::shared_ptr<View> separator_;
  std::optional<EdgeInsets> separatorInset_;
  EdgeInsets appliedSeparatorInset_;
  TableViewCellSelectionStyle selectionStyle_ = TableViewCellSelectionStyle::Default;
  TableViewCellAccessoryType accessoryType_ = TableViewCellAccessoryType::None;
  bool selected_ = false;
  bool highlighted_ = false;
};

}  // namespace platform

#endif  // PLATFORM_UI_TABLEVIEWCELL_H_
