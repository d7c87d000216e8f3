/*
 * Declares a table row that keeps its open state in the shared model rather than only in its
 * views, so the state outlasts reuse of the cell. Code outside the cell supplies the model,
 * indexPath and doRefreshBlock, after awakeFromNib has made the views.
 */
#ifndef CHANNEL_USERCENTRE_ACCOUNT_VLSUSUNAMECELL_H_
#define CHANNEL_USERCENTRE_ACCOUNT_VLSUSUNAMECELL_H_
// A row of the sub-account page: the sub-account's name, a "上次登录" badge
// for the last one used, and an arrow that opens its role, level and server
// (66 points high, 96 opened) and tells the page through `doRefreshBlock`.
#include <functional>
#include <memory>

#include "channel/usercentre/account/VLSuSubNameModel.h"
#include "platform/ui/Forward.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/TableViewCell.h"

namespace channel {

class VLSuSuNameCell : public platform::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "VLSuSuNameCell";
  static constexpr double kCollapsedHeight = 66;
  // The 30 points over kCollapsedHeight equal the step of btnBottom from 10 to 40; change them
  // together or the arrow shifts when the row opens.
  static constexpr double kExpandedHeight = 96;

  using TableViewCell::TableViewCell;
  void awakeFromNib();

  const std::shared_ptr<platform::View>& bgView() const { return bgView_; }
  const std::shared_ptr<platform::Label>& nameL() const { return nameL_; }
  const std::shared_ptr<platform::Label>& lastL() const { return lastL_; }
  const std::shared_ptr<platform::View>& titlesView() const { return titlesView_; }
  const std::shared_ptr<platform::Label>& roleL() const { return roleL_; }
  const std::shared_ptr<platform::Label>& levelL() const { return levelL_; }
  const std::shared_ptr<platform::Label>& serverL() const { return serverL_; }
  const std::shared_ptr<platform::Button>& btn() const { return btn_; }
  // Gap between the arrow and the cell's bottom edge, set by setBtnIsShow and read in
  // layoutSubviews.
  double btnBottom = 10;

  std::shared_ptr<VLSuSubNameModel> model() const { return model_; }
  void setModel(std::shared_ptr<VLSuSubNameModel> model);
  // Handed to doRefreshBlock on a tap; the cell never sets it, so it must be kept in step with the
  // row being shown.
  platform::IndexPath indexPath;
  std::function<void(const platform::IndexPath&)> doRefreshBlock;

  void doBtnClick(platform::Button& sender);
  // Changes the views only: the model isn't written and doRefreshBlock isn't called, unlike in
  // doBtnClick.
  void setBtnIsShow(bool show);
  void layoutSubviews() override;

 private:
  std::shared_ptr<platform::Label> nameL_;
  std::shared_ptr<platform::Label> lastL_;
  std::shared_ptr<platform::Label> roleL_;
  std::shared_ptr<platform::Label> levelL_;
  std::shared_ptr<platform::Label> serverL_;
  std::shared_ptr<platform::View> bgView_;
  std::shared_ptr<platform::View> titlesView_;
  std::shared_ptr<platform::Button> btn_;
  std::shared_ptr<VLSuSubNameModel> model_;
};

}  // namespace channel

#endif  // CHANNEL_USERCENTRE_ACCOUNT_VLSUSUNAMECELL_H_
