// gamehost --script steps, run in the desktop window against the stand-in
// delegate (a page posting to "eventComplete" and a native button).
#include "shell/lib/ScriptRunner.h"
#include "tests/e2e/ShellFixture.h"
#include "tests/e2e/StandInDelegate.h"

#include "platform/render/RenderedImage.h"
#include "platform/ui/Application.h"
#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

namespace shell::testing {
namespace {

class ScriptRunnerTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    // The stand-in brings its own window.
    window_->setHidden(true);
    platform::Application::shared().setDelegate(std::make_shared<StandInDelegate>());
    ASSERT_TRUE(platform::Application::shared().launch());
    // Only the path is made here. The process id keeps test processes running at the same time
    // apart, while tests within one process share the folder, so TearDown has to clear it.
    out_ =
        std::filesystem::temp_directory_path() / ("gamehost-script-" + std::to_string(::getpid()));
  }
  void TearDown() override {
    std::error_code ec;
    // With the error_code overload nothing is thrown, and a folder that no snapshot created is not
    // an error.
    std::filesystem::remove_all(out_, ec);
    ShellTest::TearDown();
  }

  // Runs the script to its end; answers the exit code (-1: it did not end).
  int run(const std::string& script) {
    auto runner = ScriptRunner::fromText(script, *session_, transcript_);
    EXPECT_TRUE(runner.has_value()) << (runner.has_value() ? "" : runner.error().message);
    if (!runner.has_value()) return -1;
    // -1 doubles as the "not ended" mark that the wait below tests, so a script still running at
    // the limit gives a code that no test here expects.
    int code = -1;
    (*runner)->start([&](int c) { code = c; });
    runUntil([&] { return code != -1; }, 60);
    return code;
  }

  std::filesystem::path out_;
  // Keeps growing over several run() calls in one test, so a test that runs more than one script
  // must empty it in between.
  std::ostringstream transcript_;
};

TEST_F(ScriptRunnerTest, StepsDriveTheNativeTreeAndThePage) {
  const std::string png = (out_ / "after.png").string();
  // The path is spliced in between two raw strings. The "#" line is a comment and is not counted:
  // the eight JSON lines after it make the "8 steps" expected below.
  const int code = run(R"(# the stand-in's page and button
{"step": "wait", "id": "standin.button"}
{"step": "waitPage", "js": "document.getElementById('login') !== null"}
{"step": "tap", "text": "Native"}
{"step": "wait", "text": "taps 1", "timeout": 5}
{"step": "eval", "js": "document.getElementById('login').click(); 'clicked'", "expect": "clicked"}
{"step": "waitPage", "js": "document.getElementById('status').textContent.indexOf('login') >= 0"}
{"step": "assert", "js": "document.getElementById('status').textContent === 'received {\"action\":\"login\"}'"}
{"step": "snapshot", "file": ")" +
                       png + R"("}
)");
  EXPECT_EQ(code, 0) << transcript_.str();
  EXPECT_NE(transcript_.str().find("script passed: 8 steps"), std::string::npos)
      << transcript_.str();
  auto picture = platform::RenderedImage::readPng(png);
  ASSERT_TRUE(picture.has_value()) << picture.error().message;
  EXPECT_EQ(picture->width(), 480);
  // Not blank: the page's dark blue and the button's orange both show.
  EXPECT_GT(picture->countVisiblePixels({{0, 0}, {480, 320}}), 0u);
  // One point lies near the bottom left, the other near the top right of the 480 by 320 picture,
  // so a picture of one flat colour fails here.
  EXPECT_NE(picture->pixelAt({50, 300}), picture->pixelAt({420, 30}));
}

TEST_F(ScriptRunnerTest, AFailingStepEndsTheRunWithItsLine) {
  const int code = run(R"({"step": "wait", "id": "standin.button"}
{"step": "eval", "js": "1 + 1", "expect": 3}
{"step": "tap", "text": "Native"}
)");
  EXPECT_EQ(code, 1);
  const std::string text = transcript_.str();
  EXPECT_NE(text.find("line 2: eval 1 + 1 ... FAILED (got 2, expected 3)"), std::string::npos)
      << text;
  // Neither of the first two steps contains the word "tap", so its absence shows that the third
  // was never begun.
  EXPECT_EQ(text.find("tap"), std::string::npos) << text;
}

TEST_F(ScriptRunnerTest, WaitingForAViewThatNeverComesTimesOut) {
  // The step gives up after 0.3 seconds, well inside the limit of run(), so the code is the
  // script's own 1 and not -1.
  const int code = run(R"({"step": "wait", "text": "never shown", "timeout": 0.3})");
  EXPECT_EQ(code, 1);
  EXPECT_NE(transcript_.str().find("FAILED (no visible view matches)"), std::string::npos)
      << transcript_.str();
}

TEST_F(ScriptRunnerTest, TurningTheDeviceTurnsTheWindowAndItsPicture) {
  const std::string portrait = (out_ / "portrait.png").string();
  const std::string landscape = (out_ / "landscape.png").string();
  const int code = run(R"({"step": "wait", "id": "standin.button"}
{"step": "orient", "to": "portrait"}
{"step": "snapshot", "file": ")" +
                       portrait + R"("}
{"step": "orient", "to": "landscape"}
{"step": "snapshot", "file": ")" +
                       landscape + R"("}
)");
  EXPECT_EQ(code, 0) << transcript_.str();
  auto turned = platform::RenderedImage::readPng(portrait);
  auto back = platform::RenderedImage::readPng(landscape);
  ASSERT_TRUE(turned.has_value() && back.has_value());
  // Width and height swap with the turn: 480 by 320 becomes 320 by 480, then goes back.
  EXPECT_EQ(turned->width(), 320);
  EXPECT_EQ(turned->height(), 480);
  EXPECT_EQ(back->width(), 480);
  EXPECT_EQ(back->height(), 320);
  // A plain "landscape" in a script ends as LandscapeRight.
  EXPECT_EQ(platform::Screen::main().orientation(), platform::InterfaceOrientation::LandscapeRight);
}

// The layout check of every snapshot reports what it finds; only a script
// that asks ("layoutCheck" with "failing") has its snapshot fail on it.
TEST_F(ScriptRunnerTest, LayoutFindingsFailOnlyAScriptThatAsks) {
  auto front = platform::Application::shared().keyWindow();
  ASSERT_TRUE(front);
  auto frame = std::make_shared<platform::View>(platform::Rect(40, 40, 120, 40));
  frame->setBackgroundColor(platform::Color::white());
  frame->setClipsToBounds(true);
  // The label spans x 70 to 270 inside a clipping frame 120 wide, so only its first 50 points can
  // show. Its height, 5 to 35 of 40, fits.
  auto cut = std::make_shared<platform::Label>(platform::Rect(70, 5, 200, 30));
  cut->setText("半截的标签");
  cut->setTextColor(platform::Color::black());
  frame->addSubview(cut);
  front->addSubview(frame);
  const std::string png = (out_ / "cut.png").string();
  const std::string snapshot = R"({"step": "snapshot", "file": ")" + png + R"("})";
  struct Case {
    const char* what;
    std::string script;
    int code;
  };
  const Case cases[] = {
      {"without the step", snapshot, 0},
      {"asking",
       R"({"step": "layoutCheck", "failing": true})"
       "\n" +
           snapshot,
       1},
      {"asking for a report only",
       R"({"step": "layoutCheck", "failing": false})"
       "\n" +
           snapshot,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Without this, a "clipped" line left by an earlier case would satisfy the search below.
    transcript_.str("");
    EXPECT_EQ(run(c.script), c.code) << transcript_.str();
    EXPECT_NE(transcript_.str().find("clipped \"半截的标签\""), std::string::npos)
        << transcript_.str();
  }
}

TEST(ScriptParsingTest, BadLinesAreRefusedWithTheirNumber) {
  struct Case {
    const char* script;
    const char* message;
  };
  const Case cases[] = {
      {"{\"step\": \"tap\"}",
       "line 1: \"tap\" needs one of id, text, textContains, class, image, debugName"},
      {"\n\n{\"step\": \"fly\"}", "line 3: unknown step \"fly\""},
      {"not json", "line 1: not a JSON object"},
      {"{\"step\": \"wait\", \"id\": \"x\", \"timeout\": \"soon\"}",
       "line 1: \"timeout\" must be a number of seconds"},
      {"{\"step\": \"snapshot\"}", "line 1: \"snapshot\" needs a file"},
      {"{\"step\": \"orient\", \"to\": \"sideways\"}",
       "line 1: \"orient\" needs \"to\": landscape, portrait, landscapeLeft, ..."},
  };
  for (const auto& c : cases) {
    auto checked = ScriptRunner::check(c.script);
    // Stops at the first script wrongly accepted, because the next line reads the error.
    ASSERT_FALSE(checked.has_value()) << c.script;
    EXPECT_EQ(checked.error().message, c.message);
  }
}

}  // namespace
}  // namespace shell::testing
