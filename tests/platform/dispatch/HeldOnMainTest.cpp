#include "platform/dispatch/HeldOnMain.h"

#include "platform/dispatch/MainQueue.h"
#include "platform/dispatch/Queue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

using namespace platform;

namespace {

// Records whether its destructor ran on the main queue.
struct Cell {
  Cell(std::atomic<int>* onMain, std::atomic<int>* elsewhere)
      : endedOnMain(onMain), endedElsewhere(elsewhere) {}
  std::atomic<int>* endedOnMain;
  std::atomic<int>* endedElsewhere;
  ~Cell() { (mainQueue()->isCurrent() ? endedOnMain : endedElsewhere)->fetch_add(1); }
};

}  // namespace

// The reply holding the cell is dropped on the session queue after the
// caller let go: the cell still ends on the main queue, and only there.
TEST(HeldOnMain, LastReleaseOnAnotherQueueEndsTheObjectOnMain) {
  std::atomic<int> onMain = 0;
  std::atomic<int> elsewhere = 0;
  auto session = SerialQueue::create("test.heldonmain.session");
  {
    auto cell = std::make_shared<Cell>(&onMain, &elsewhere);
    auto held = heldOnMain(cell);
    std::weak_ptr<Cell> watch = cell;
    cell.reset();
    session->async([held = std::move(held)]() mutable { held.reset(); });
    session->sync([] {});
    EXPECT_FALSE(watch.expired()) << "the object waits for the main queue";
  }
  EXPECT_EQ(onMain.load() + elsewhere.load(), 0);
  mainQueue()->runPending();
  EXPECT_EQ(onMain.load(), 1);
  EXPECT_EQ(elsewhere.load(), 0);
}

TEST(HeldOnMain, CopiesShareOneHoldAndAnEmptyPointerStaysEmpty) {
  std::atomic<int> onMain = 0;
  std::atomic<int> elsewhere = 0;
  auto held = heldOnMain(std::make_shared<Cell>(&onMain, &elsewhere));
  auto copy = held;
  held.reset();
  mainQueue()->runPending();
  EXPECT_EQ(onMain.load(), 0) << "a copy still holds it";
  copy.reset();
  mainQueue()->runPending();
  EXPECT_EQ(onMain.load(), 1);

  EXPECT_EQ(heldOnMain(std::shared_ptr<Cell>()), nullptr);
}
