#pragma once
// What a tab strip (VLTab.h) tells when an item is chosen.

namespace channel {

class VLTab;
class VLTabDelegate {
 public:
  virtual ~VLTabDelegate() = default;
  virtual void tab(VLTab& tab, int didSelectedItemNumber) = 0;
};

}  // namespace channel
