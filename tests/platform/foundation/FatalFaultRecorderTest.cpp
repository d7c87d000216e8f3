// Child processes die of each fatal fault with the recorder armed; the
// record each leaves is read back. Under AddressSanitizer the sanitizer's
// own handler takes the signal after the record is written and ends the
// child with its exit status instead of the signal: the record is checked
// in every build, the way of dying only without a sanitizer. Under
// ThreadSanitizer, which defers signals and does not support a forked child
// of a threaded process well, the crashing children are skipped.
#include "platform/foundation/FatalFaultRecorder.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string>

#include "platform/dispatch/Thread.h"
#include "platform/testing/SanitizerBuild.h"

namespace platform {
namespace {

constexpr int kSurvived = 42;

void throwOutOfRange() {
  throw std::out_of_range("index 7 of 3\nforged line");
}
// Past a noexcept boundary nothing catches it (not even the test runner).
void throwUncaught() noexcept {
  throwOutOfRange();
}

void throwSecrets() {
  throw std::runtime_error("login failed token=SECRET999 password=hunter2");
}
void throwWithSecrets() noexcept {
  throwSecrets();
}

void dereferenceNull() {
  volatile int* volatile nowhere = nullptr;
  *nowhere = 1;
}

// Deep recursion that never ends: each call keeps a kilobyte on the stack
// until the stack's guard page is hit.
volatile bool keepRecursing = true;
[[gnu::noinline]] int recurse(int depth) {
  volatile char frame[1024];
  frame[0] = static_cast<char>(depth);
  if (!keepRecursing) return frame[0];
  return recurse(depth + 1) + frame[0];
}
void overflowStack() {
  (void)recurse(0);
}
// The same on a thread the project starts.
void overflowWorkerStack() {
  startThread("overflowing", overflowStack).join();
}

class FatalFaultRecorderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("fault-records-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  // Runs `crash` in a child with a recorder armed on the folder (`prepare`
  // first, with the record's path); answers the child's wait status.
  int runChild(const std::function<void()>& crash,
               const std::function<void(const std::filesystem::path&)>& prepare = {}) {
    const pid_t child = ::fork();
    if (child == 0) {
      FatalFaultRecorder recorder;
      if (!recorder.install(folder_).has_value()) ::_exit(1);
      if (prepare) prepare(recorder.recordPath());
      crash();
      ::_exit(kSurvived);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return status;
  }

  std::filesystem::path folder_;
};

TEST_F(FatalFaultRecorderTest, EachFatalFaultLeavesARecord) {
  if (platform::testing::kThreadSanitizerBuild)
    GTEST_SKIP() << "crashing children under ThreadSanitizer";
  const struct {
    const char* name;
    std::function<void()> crash;
    int signal;
    const char* kind;
    const char* fault;
    const char* what;
  } rows[] = {
      {"null pointer", dereferenceNull, SIGSEGV, "signal", "SIGSEGV", ""},
      {"bus error", [] { ::raise(SIGBUS); }, SIGBUS, "signal", "SIGBUS", ""},
      {"arithmetic", [] { ::raise(SIGFPE); }, SIGFPE, "signal", "SIGFPE", ""},
      {"illegal instruction", [] { ::raise(SIGILL); }, SIGILL, "signal", "SIGILL", ""},
      {"abort", [] { std::abort(); }, SIGABRT, "signal", "SIGABRT", ""},
      // The handler runs on the thread's alternate signal stack.
      {"stack overflow", overflowStack, SIGSEGV, "signal", "SIGSEGV", ""},
      {"stack overflow on a worker", overflowWorkerStack, SIGSEGV, "signal", "SIGSEGV", ""},
      // The message's line break cannot forge a line of the record.
      {"uncaught exception", throwUncaught, SIGABRT, "exception", "std::out_of_range",
       "index 7 of 3 forged line"},
      // Secrets in the message never reach the disk.
      {"uncaught exception with secrets", throwWithSecrets, SIGABRT, "exception",
       "std::runtime_error", "login failed token=*** password=***"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    std::filesystem::remove_all(folder_);
    const int status = runChild(row.crash);
    ASSERT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) == kSurvived);
    if (!platform::testing::kSanitizerBuild) {
      ASSERT_TRUE(WIFSIGNALED(status));
      EXPECT_EQ(WTERMSIG(status), row.signal);
    }
    const auto stored = FatalFaultRecorder::storedRecords(folder_);
    EXPECT_EQ(stored.size(), 1u);
    if (stored.size() != 1) continue;  // the other rows still run
    ASSERT_TRUE(stored[0].record.has_value()) << stored[0].record.error().message;
    std::ifstream raw(stored[0].file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(raw)), {});
    EXPECT_EQ(bytes.find("SECRET999"), std::string::npos) << bytes;
    EXPECT_EQ(bytes.find("hunter2"), std::string::npos) << bytes;
    const auto& record = *stored[0].record;
    EXPECT_EQ(record.kind, row.kind);
    EXPECT_EQ(record.fault, row.fault);
    EXPECT_EQ(record.what, row.what);
    EXPECT_GT(record.time, 1'600'000'000);
    EXPECT_FALSE(record.stack.empty());
    EXPECT_NE(record.description().find(row.fault), std::string::npos);
  }
}

TEST_F(FatalFaultRecorderTest, AFullDiskLosesTheRecordButNotTheWayOfDying) {
  if (platform::testing::kThreadSanitizerBuild)
    GTEST_SKIP() << "crashing children under ThreadSanitizer";
  // The record's path leads to /dev/full: every write fails with ENOSPC.
  const auto ontoFullDisk = [](const std::filesystem::path& record) {
    std::filesystem::create_symlink("/dev/full", record);
  };
  for (const auto& crash :
       {std::function<void()>([] { std::abort(); }), std::function<void()>(throwUncaught)}) {
    const int status = runChild(crash, ontoFullDisk);
    // The handler ran into the full disk and still ended as the abort would
    // (a fault inside the handler would end it with SIGSEGV instead).
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGABRT);
    std::filesystem::remove_all(folder_);
  }
}

// A process that dies while its stored records are being taken leaves its
// own record for the next launch: taking them skips the records named with
// this process's pid (neither taken nor removed).
TEST_F(FatalFaultRecorderTest, TakingTheNewestRecordsLeavesThisProcesssOwnRecord) {
  std::filesystem::create_directories(folder_);
  const std::string text = "gamehost-fault 1\nkind signal\nfault SIGSEGV\ntime 1\nstack\n";
  const std::string own = "fault-300-" + std::to_string(::getpid()) + ".txt";
  const std::string earlier = "fault-100-" + std::to_string(::getpid() + 1) + ".txt";
  const std::string older = "fault-50-" + std::to_string(::getpid() + 2) + ".txt";
  for (const auto& name : {own, earlier, older}) std::ofstream(folder_ / name) << text;

  const auto taken = FatalFaultRecorder::takeNewestRecords(folder_, 1);
  ASSERT_EQ(taken.size(), 1u);
  EXPECT_EQ(taken[0].file, folder_ / earlier);
  EXPECT_TRUE(taken[0].record.has_value());
  EXPECT_TRUE(std::filesystem::exists(folder_ / own));
  EXPECT_FALSE(std::filesystem::exists(folder_ / older));  // past the limit: removed
}

TEST_F(FatalFaultRecorderTest, StoredRecordsReadOnlyWhatIsARecord) {
  std::filesystem::create_directories(folder_);
  const auto write = [&](const std::string& name, const std::string& text) {
    std::ofstream(folder_ / name, std::ios::binary) << text;
  };
  write("fault-100-1.txt", "gamehost-fault 1\nkind signal\nfault SIGSEGV\ntime 100\nstack\nf1\n");
  write("fault-200-2.txt", "not a record\n");
  write("fault-300-3.txt", "gamehost-fault 1\nkind signal\nfault SIGBUS\ntime 300\nstack\n" +
                               std::string(FatalFaultRecorder::kMaxRecordBytes, 'x'));
  write("fault-400-4.txt", "gamehost-fault 1\nkind signal\nfault SIGILL\ntime soon\nstack\n");
  write("notes.txt", "gamehost-fault 1\nkind signal\nfault SIGSEGV\ntime 1\nstack\n");

  const auto stored = FatalFaultRecorder::storedRecords(folder_);
  ASSERT_EQ(stored.size(), 4u);
  ASSERT_TRUE(stored[0].record.has_value());
  EXPECT_EQ(stored[0].record->fault, "SIGSEGV");
  EXPECT_EQ(stored[0].record->stack, std::vector<std::string>{"f1"});
  EXPECT_EQ(stored[0].file, folder_ / "fault-100-1.txt");
  for (std::size_t i = 1; i < 4; ++i) EXPECT_FALSE(stored[i].record.has_value()) << i;
  EXPECT_NE(stored[2].record.error().message.find("too long"), std::string::npos);

  // One armed recorder at a time.
  FatalFaultRecorder recorder;
  ASSERT_TRUE(recorder.install(folder_).has_value());
  FatalFaultRecorder second;
  EXPECT_FALSE(second.install(folder_).has_value());
}

}  // namespace
}  // namespace platform
