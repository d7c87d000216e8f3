#ifndef PLATFORM_UI_COLLECTIONVIEWCELL_H_
#define PLATFORM_UI_COLLECTIONVIEWCELL_H_
// An item of a collection view. The collection view makes cells through the
// factory registered under a reuse identifier, with the item's frame (as
// the platform's initWithFrame:), and hands a cell that left the screen
// back out under the same identifier; build subviews once in the
// constructor, bind data many times.
//
// Put content in contentView(). selectedBackgroundView shows while the cell
// is selected or highlighted. setSelected / setHighlighted are the state
// setters the collection view calls (subclasses override them to change
// their look and call the base).
#include "platform/ui/CollectionReusableView.h"

#include <memory>

namespace platform {

class CollectionViewCell : public CollectionReusableView {
 public:
  CollectionViewCell();
  explicit CollectionViewCell(const Rect& frame);
  ~CollectionViewCell() override;

  const std::shared_ptr<View>& contentView() const { return contentView_; }
  std::shared_ptr<View> backgroundView() const { return backgroundView_; }
  void setBackgroundView(std::shared_ptr<View> view);
  std::shared_ptr<View> selectedBackgroundView() const { return selectedBackgroundView_; }
  void setSelectedBackgroundView(std::shared_ptr<View> view);

  bool isSelected() const { return selected_; }
  virtual void setSelected(bool selected);
  bool isHighlighted() const { return highlighted_; }
  virtual void setHighlighted(bool highlighted);

  // Clears the selected and highlighted flags (the collection view then
  // applies the item's own selection with setSelected).
  void prepareForReuse() override;
  void layoutSubviews() override;

 private:
  void updateBackgrounds();

  std::shared_ptr<View> contentView_;
  std::shared_ptr<View> backgroundView_;
  std::shared_ptr<View> selectedBackgroundView_;
  bool selected_ = false;
  bool highlighted_ = false;
};

}  // namespace platform

#endif  // PLATFORM_UI_COLLECTIONVIEWCELL_H_
