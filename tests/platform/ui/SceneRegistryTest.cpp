/*
 * Checks how scenes and nibs registered in code turn into live controllers and views. Build
 * functions fill a Scene with views, named outlets, actions and layout constants, and the registry
 * runs them when a storyboard scene's view is first needed or a nib is loaded. Owners then look
 * the same names up with outlet, onAction and layoutConstant, so the strings on both sides have to
 * match. The registry is shared by the process, so the fixture empties it before and after each
 * test. The last test turns to images looked up in resource bundles on disk.
 */
#include "platform/ui/SceneRegistry.h"

#include "platform/testing/UITest.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstant.h"
#include "platform/ui/NibLoader.h"
#include "platform/ui/ResourceBundleImages.h"
#include "platform/ui/Scene.h"
#include "platform/ui/SceneOwner.h"
#include "platform/ui/SceneView.h"
#include "platform/ui/SceneViewController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/Window.h"

#include "ImageFixtures.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <filesystem>

using namespace platform;
using platform::testing::ViewQuery;

namespace {

// Counts its callbacks so the tests can tell when a scene wakes up and when an action arrives. It
// serves two scenes, one with a build function and one without, so nothing here may rely on an
// outlet being connected.
class ProfileController : public SceneViewController {
 public:
  int awakened = 0;
  int closes = 0;
  std::shared_ptr<Label> titleLabel;

  void awakeFromNib() override { ++awakened; }
  void viewDidLoad() override {
    // The name must match the connectOutlet call in buildProfile. The lookup gives null in the
    // "Plain" scene, which connects nothing, hence the check before the text is set.
    titleLabel = outlet<Label>("titleLabel");
    if (titleLabel) titleLabel->setText("个人中心");
    onAction("doClose", [this](Control&) { ++closes; });
  }
};

// The scene of ProfileController: a title under a top margin the code may
// change, and a close button under the title.
void buildProfile(Scene& scene) {
  // The root takes the screen's size, but its children get no frames here; they stay unplaced
  // until the layout function runs.
  auto root = std::make_shared<SceneView>(Screen::main().bounds());
  auto title = std::make_shared<Label>();
  root->addSubview(title);
  scene.connectOutlet("titleLabel", title);
  auto close = std::make_shared<Button>();
  close->setTitle("关闭", ControlState::Normal);
  root->addSubview(close);
  scene.connectAction("doClose", *close, ControlEvents::TouchUpInside);
  // Tying the constant to root is what lets a later setConstant mark root as needing layout.
  auto top = scene.addLayoutConstant("topHeight", 44, root);
  // The constant is read again on every layout pass, so a change takes effect on the next one.
  // With 44 the title sits at y 44 and the button at 84; with 80 they move to 80 and 120.
  root->setLayout([title, close, top](SceneView& view) {
    title->setFrame(Rect(0, top->constant(), view.bounds().width(), 30));
    close->setFrame(Rect(10, top->constant() + 40, 80, 30));
  });
  scene.setRootView(root);
}

// A view class laid out by its nib; it handles its own actions.
class NoticeView : public SceneView, public SceneOwner {
 public:
  using SceneView::SceneView;
  int cancels = 0;
  std::shared_ptr<Label> status;

  void awakeFromNib() override {
    // Outlets are connected before this runs, so the label can be fetched here. The controller
    // above waits for viewDidLoad instead, since its view does not exist yet when it awakes.
    status = outlet<Label>("statusL");
    onAction("doCancel", [this](Control&) { ++cancels; });
  }
};

void buildNotice(Scene& scene) {
  // A plain view goes in first so the nib has two top level objects, and a loader that took the
  // first one would be caught.
  scene.addTopLevelObject(std::make_shared<View>(Rect(0, 0, 10, 10)));
  auto notice = std::make_shared<NoticeView>(Rect(0, 0, 300, 200));
  auto status = std::make_shared<Label>();
  notice->addSubview(status);
  scene.connectOutlet("statusL", status);
  auto cancel = std::make_shared<Button>();
  cancel->setTitle("取消", ControlState::Normal);
  notice->addSubview(cancel);
  scene.connectAction("doCancel", *cancel, ControlEvents::TouchUpInside);
  // Both children share this left edge, so a single setConstant moves the label and the button
  // together.
  auto left = scene.addLayoutConstant("left", 10, notice);
  notice->setLayout([status, cancel, left](SceneView&) {
    status->setFrame(Rect(left->constant(), 20, 200, 30));
    cancel->setFrame(Rect(left->constant(), 100, 100, 40));
  });
  // The notice has to be added last, because viewFromNib answers the last top level object.
  scene.addTopLevelObject(notice);
}

// Stands in for an object that loads a nib and takes its actions without being a view itself. The
// handler is registered in the constructor, so it is in place before loading starts.
class FilesOwner : public SceneOwner {
 public:
  int cancels = 0;
  FilesOwner() {
    onAction("doCancel", [this](Control&) { ++cancels; });
  }
};

class SceneRegistryTest : public platform::testing::UITest {
 protected:
  SceneRegistryTest() {
    // Clears whatever earlier tests in the same process left behind, so lookups of unknown names
    // really find nothing.
    SceneRegistry::shared().removeAll();
    SceneRegistry::shared().registerScene<ProfileController>("Center", "Profile", buildProfile);
    SceneRegistry::shared().registerScene<ProfileController>("Center", "Plain");
    SceneRegistry::shared().registerNib("NoticeView", buildNotice);
  }
  ~SceneRegistryTest() override {
    // Lets go of the controller a test put on the window before the registrations are removed.
    window()->setRootViewController(nullptr);
    SceneRegistry::shared().removeAll();
  }
};

}  // namespace

TEST_F(SceneRegistryTest, AStoryboardSceneConnectsOutletsActionsAndLayoutConstants) {
  auto profile =
      Storyboard::named("Center").instantiateViewController<ProfileController>("Profile");
  ASSERT_NE(profile, nullptr);
  // Waking happens once, at instantiation, while the view is still not built.
  EXPECT_EQ(profile->awakened, 1);
  EXPECT_FALSE(profile->isViewLoaded());  // built when first needed

  window()->setRootViewController(profile);
  driver().settle();
  ASSERT_NE(profile->titleLabel, nullptr);
  EXPECT_EQ(profile->titleLabel->text(), "个人中心");
  EXPECT_EQ(profile->view()->viewController(), profile.get());
  // 44 is the starting value of "topHeight", so the layout function has run by now.
  EXPECT_EQ(profile->titleLabel->frame().y(), 44);

  // The tap finds the button by its title; the handler is then found by the name "doClose", which
  // is the one link between scene and controller.
  ASSERT_TRUE(driver().tap(ViewQuery::text("关闭").onlyVisible()).has_value());
  EXPECT_EQ(profile->closes, 1);

  // What a constraint outlet's constant is: setting it lays the scene out again.
  profile->layoutConstant("topHeight").setConstant(80);
  // Setting the constant just marks the view. The frame changes in the layout pass that follows,
  // which is why layout is called before the next check.
  EXPECT_TRUE(profile->view()->needsLayout());
  driver().layout();
  EXPECT_EQ(profile->titleLabel->frame().y(), 80);
  // The outlet exists but is a Label, so asking for another type gives null, the same answer as
  // for an unknown name.
  EXPECT_EQ(profile->outlet<Button>("titleLabel"), nullptr);  // not a button
  EXPECT_EQ(profile->outlet<Label>("missing"), nullptr);

  // A constant the scene lacks can still be set (it moves nothing).
  profile->layoutConstant("nothing").setConstant(3);
  // A second lookup by the same name sees the value set through the first, so the unknown constant
  // is remembered.
  EXPECT_EQ(profile->layoutConstant("nothing").constant(), 3);
}

TEST_F(SceneRegistryTest, StoryboardsAnswerTheirInitialSceneAndNullForUnknownNames) {
  const auto center = Storyboard::named("Center");
  EXPECT_TRUE(center.exists());
  EXPECT_NE(std::dynamic_pointer_cast<ProfileController>(center.instantiateInitialViewController()),
            nullptr);
  // A scene without a build function is a plain controller.
  auto plain = center.instantiateViewController<ProfileController>("Plain");
  ASSERT_NE(plain, nullptr);
  // The controller still gets a view, an empty one, and viewDidLoad copes with the outlet that is
  // not there.
  EXPECT_EQ(plain->view()->subviews().size(), 0u);
  EXPECT_EQ(plain->titleLabel, nullptr);

  EXPECT_EQ(center.instantiateViewController("Nowhere"), nullptr);
  // Naming an unknown storyboard is no error in itself; exists() tells, and instantiating from it
  // gives null.
  EXPECT_FALSE(Storyboard::named("Elsewhere").exists());
  EXPECT_EQ(Storyboard::named("Elsewhere").instantiateInitialViewController(), nullptr);
  // Each instantiation builds a fresh controller.
  EXPECT_NE(center.instantiateViewController("Profile"),
            center.instantiateViewController("Profile"));
}

TEST_F(SceneRegistryTest, AViewFromANibIsItsLastTopLevelObject) {
  const auto objects = loadNibNamed("NoticeView");
  ASSERT_EQ(objects.size(), 2u);
  auto notice = std::dynamic_pointer_cast<NoticeView>(objects.back());
  ASSERT_NE(notice, nullptr);
  ASSERT_NE(notice->status, nullptr);  // connected before awakeFromNib

  auto another = viewFromNib<NoticeView>("NoticeView");
  ASSERT_NE(another, nullptr);
  // Each load runs buildNotice again, so the two notices share no views or constants.
  EXPECT_NE(another, notice);
  show(another);
  EXPECT_EQ(another->status->frame().x(), 10);
  ASSERT_TRUE(driver().tap(ViewQuery::text("取消").onlyVisible()).has_value());
  EXPECT_EQ(another->cancels, 1);
  another->layoutConstant("left").setConstant(40);
  driver().layout();
  EXPECT_EQ(another->status->frame().x(), 40);

  EXPECT_TRUE(loadNibNamed("Unknown").empty());
  EXPECT_EQ(viewFromNib<NoticeView>("Unknown"), nullptr);
  EXPECT_EQ(viewFromNib<Label>("NoticeView"), nullptr);  // the last object is no label
}

TEST_F(SceneRegistryTest, TheFilesOwnerHearsActionsFirst) {
  FilesOwner owner;
  const auto objects = loadNibNamed("NoticeView", &owner);
  auto notice = std::dynamic_pointer_cast<NoticeView>(objects.back());
  ASSERT_NE(notice, nullptr);
  // Giving an owner does not take the outlets away from the view: both see the same label.
  EXPECT_EQ(owner.outlet<Label>("statusL"), notice->status);
  show(notice);
  ASSERT_TRUE(driver().tap(ViewQuery::text("取消").onlyVisible()).has_value());
  // One tap reaches one handler. Both objects registered "doCancel", and the view's own is not
  // called once the owner has taken it.
  EXPECT_EQ(owner.cancels, 1);
  EXPECT_EQ(notice->cancels, 0);
}

TEST_F(SceneRegistryTest, ResourceBundleImagesAreFoundInTheirBundle) {
  std::string pattern = (std::filesystem::temp_directory_path() / "scene-test-XXXXXX").string();
  // mkdtemp replaces the trailing X characters in place, so it needs a writable buffer, and the
  // folder path can be read from pattern only afterwards.
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  const std::filesystem::path folder = pattern;
  imagefixtures::writeFile(folder / "VLSDK.bundle" / "vl_noPic.png",
                           imagefixtures::pngBytes(Color::red(), 4, 4));
  // The bundle names below are looked up inside this folder, so it has to be set first.
  Bundle::setMainBundle(folder);

  // An existing bundle gives a path with the bundle's folder in front. A ".bundle" already in the
  // name is not doubled, the file name is kept as given, and an unknown bundle leaves just the
  // file name.
  EXPECT_EQ(resourceBundleImagePath("VLSDK", "vl_noPic.png"), "VLSDK.bundle/vl_noPic.png");
  EXPECT_EQ(resourceBundleImagePath("VLSDK.bundle", "vl_noPic"), "VLSDK.bundle/vl_noPic");
  EXPECT_EQ(resourceBundleImagePath("Other", "vl_noPic.png"), "vl_noPic.png");
  EXPECT_FALSE(imageNamedInResourceBundle("VLSDK", "vl_noPic.png")->isMissing());
  // A failed lookup still gives an image object that can be asked isMissing(), not a null pointer.
  EXPECT_TRUE(imageNamedInResourceBundle("Other", "vl_noPic.png")->isMissing());

  // A storyboard loaded with a bundle finds its scenes' images there.
  ImageRef found;
  SceneRegistry::shared().registerScene<ProfileController>("Images", "Icon", [&](Scene& scene) {
    found = scene.imageNamed("vl_noPic");
    scene.setRootView(std::make_shared<View>());
  });
  // Calling view() is what runs the build function; instantiating alone would leave found null.
  // The image is asked for without its extension and is still found as a PNG.
  Storyboard::named("Images", Bundle(folder / "VLSDK.bundle"))
      .instantiateViewController("Icon")
      ->view();
  ASSERT_NE(found, nullptr);
  EXPECT_FALSE(found->isMissing());

  std::filesystem::remove_all(folder);
}
