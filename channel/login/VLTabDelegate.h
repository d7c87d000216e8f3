#ifndef CHANNEL_LOGIN_VLTABDELEGATE_H_
#define CHANNEL_LOGIN_VLTABDELEGATE_H_
// What a tab strip (VLTab.h) tells when an item is chosen.

namespace channel {

class VLTab;
class VLTabDelegate {
 public:
  virtual ~VLTabDelegate() = default;
  virtual void tab(VLTab& tab, int didSelectedItemNumber) = 0;
};

}  // namespace channel

#endif  // CHANNEL_LOGIN_VLTABDELEGATE_H_
