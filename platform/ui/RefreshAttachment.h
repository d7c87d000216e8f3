#ifndef PLATFORM_UI_REFRESHATTACHMENT_H_
#define PLATFORM_UI_REFRESHATTACHMENT_H_
// The pull-to-refresh header and footer installed on a list view
// (TableView, CollectionView): installing adds the component as a subview
// of the list, replacing (and removing) the one installed before; nullptr
// removes it. The list passes on its layout and scrolling.
#include <memory>

namespace platform {

class RefreshFooter;
class RefreshHeader;
class View;

class RefreshAttachment {
 public:
  explicit RefreshAttachment(View& list) : list_(list) {}
  ~RefreshAttachment();
  RefreshAttachment(const RefreshAttachment&) = delete;
  RefreshAttachment& operator=(const RefreshAttachment&) = delete;

  const std::shared_ptr<RefreshHeader>& header() const { return header_; }
  void setHeader(std::shared_ptr<RefreshHeader> header);
  const std::shared_ptr<RefreshFooter>& footer() const { return footer_; }
  void setFooter(std::shared_ptr<RefreshFooter> footer);

  // After the list laid out its content: the components place themselves
  // and stay above the list's cells.
  void listDidLayout();
  void listDidScroll();

 private:
  View& list_;
  std::shared_ptr<RefreshHeader> header_;
  std::shared_ptr<RefreshFooter> footer_;
};

}  // namespace platform

#endif  // PLATFORM_UI_REFRESHATTACHMENT_H_
