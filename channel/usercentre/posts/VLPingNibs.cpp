/*
 * Lets the comment views, which are built in code, be loaded by nib name.
 */
#include "channel/usercentre/posts/VLPingNibs.h"

#include <memory>

#include "channel/usercentre/posts/VLPingCell.h"
#include "channel/usercentre/posts/VLPingTwoCell.h"
#include "channel/usercentre/posts/VLPingTwoHead.h"
#include "channel/usercentre/shared/UserCentreNibs.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Scene.h"
#include "platform/ui/SceneRegistry.h"

namespace channel {

void registerPingNibs() {
  registerCellNib<VLPingCell>();
  registerCellNib<VLPingTwoCell>();
  auto& registry = platform::SceneRegistry::shared();
  // Keeps a second call from registering the header's nib again.
  if (!registry.nib(VLPingTwoHead::kNibName))
    registry.registerNib(VLPingTwoHead::kNibName, [](platform::Scene& scene) {
      // This frame is a starting size; VLPingTwoVC::headView sets the width and height for the
      // opened comment.
      auto head = std::make_shared<VLPingTwoHead>(platform::Rect(0, 0, 375, 200));
      head->awakeFromNib();
      scene.addTopLevelObject(head);
    });
}

}  // namespace channel
