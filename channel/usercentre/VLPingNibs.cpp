/*
 * Registers the comment screens' two row types and the header view by name.
 */
#include "channel/usercentre/VLPingNibs.h"

#include <memory>

#include "channel/usercentre/UserCentreNibs.h"
#include "channel/usercentre/VLPingCell.h"
#include "channel/usercentre/VLPingTwoCell.h"
#include "channel/usercentre/VLPingTwoHead.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Scene.h"
#include "platform/ui/SceneRegistry.h"

namespace channel {

void registerPingNibs() {
  registerCellNib<VLPingCell>();
  registerCellNib<VLPingTwoCell>();
  auto& registry = platform::SceneRegistry::shared();
  // Skips a name already registered, so calling this again does not replace the header's factory.
  if (!registry.nib(VLPingTwoHead::kNibName))
    registry.registerNib(VLPingTwoHead::kNibName, [](platform::Scene& scene) {
      // The 375 by 200 frame is only a starting size; VLPingTwoVC sizes the header itself.
      auto head = std::make_shared<VLPingTwoHead>(platform::Rect(0, 0, 375, 200));
      head->awakeFromNib();
      scene.addTopLevelObject(head);
    });
}

}  // namespace channel
