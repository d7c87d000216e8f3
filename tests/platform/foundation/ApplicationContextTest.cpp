// The application context: services made once at first use, ended newest
// first (so a dependency outlives what was made on it), fresh per scoped
// context, and safe to ask for from many threads at once.
#include "platform/foundation/ApplicationContext.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/foundation/ContextSlot.h"
#include "platform/foundation/InheritedContextSlot.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Settings.h"

namespace platform {
namespace {

// Where each service's end is written down.
std::vector<std::string>& ends() {
  // Built at the first call, so the log is there for whichever destructor writes first. It is one
  // log for the whole process, so entries stay until someone clears them.
  static std::vector<std::string> log;
  return log;
}

// The number makes each Service<N> a type of its own, so one body gives as many separate services
// as a test needs and names them in the log.
template <int N>
struct Service {
  ~Service() { ends().push_back("service" + std::to_string(N)); }
  // Marks an instance: a newly made service reads 0, so any other value shows that the same object
  // came back.
  int uses = 0;
};

// Made on Service<1>: asks for it while being made.
struct Dependent {
  // The request runs while the context is still making Dependent, so making a service must allow
  // asking for another. Service<1> is finished first and therefore counts as the older of the two.
  Dependent() : dependency(ApplicationContext::current().sharedService<Service<1>>()) {}
  ~Dependent() { ends().push_back("dependent"); }
  // Released only after the destructor body has run, so "dependent" is logged before this share of
  // Service<1> is let go.
  std::shared_ptr<Service<1>> dependency;
};

// Asks for another service while it ends.
struct LateAsker {
  // Logs first and asks second, so "late asker" stands before anything the new Service<3> writes
  // when it ends in turn.
  ~LateAsker() {
    ends().push_back("late asker");
    ApplicationContext::current().service<Service<3>>();
  }
};

class ApplicationContextTest : public ::testing::Test {
 protected:
  ApplicationContextTest() { ends().clear(); }
};

TEST_F(ApplicationContextTest, AServiceIsMadeOnceAndEndsWithItsContext) {
  {
    ScopedApplicationContext scoped;
    auto& first = ApplicationContext::current().service<Service<1>>();
    ++first.uses;
    EXPECT_EQ(&ApplicationContext::current().service<Service<1>>(), &first);
    EXPECT_EQ(ApplicationContext::current().service<Service<1>>().uses, 1);
    EXPECT_TRUE(ends().empty());
  }
  EXPECT_EQ(ends(), std::vector<std::string>{"service1"});
}

TEST_F(ApplicationContextTest, ServicesEndNewestFirstAndADependencyAfterItsDependent) {
  struct Case {
    const char* name;
    std::function<void()> uses;
    std::vector<std::string> ends;
  };
  // Each list is the order of completion reversed. In the second row Service<1> is finished inside
  // Dependent's constructor, then Dependent, then Service<2>, so they end as service2, dependent,
  // service1. In the third, Service<3> is made while LateAsker ends; it is then the newest and
  // goes before service1.
  const Case cases[] = {
      {"in order of first use",
       [] {
         ApplicationContext::current().service<Service<1>>();
         ApplicationContext::current().service<Service<2>>();
       },
       {"service2", "service1"}},
      {"a dependency made while its dependent is made",
       [] {
         ApplicationContext::current().service<Dependent>();
         ApplicationContext::current().service<Service<2>>();
       },
       {"service2", "dependent", "service1"}},
      {"a service asked for while the others end is ended too",
       [] {
         ApplicationContext::current().service<Service<1>>();
         ApplicationContext::current().service<LateAsker>();
       },
       {"late asker", "service3", "service1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The fixture clears the log once per test, not per row; without this the second row would
    // still hold the entries of the first.
    ends().clear();
    {
      ScopedApplicationContext scoped;
      c.uses();
    }
    EXPECT_EQ(ends(), c.ends);
  }
}

TEST_F(ApplicationContextTest, NestedContextsAreFreshAndTheOuterComesBack) {
  ScopedApplicationContext outer;
  NotificationCenter& outerCenter = NotificationCenter::defaultCenter();
  Settings::install(Settings(Json{{"Key", "outer"}}));
  {
    ScopedApplicationContext inner;
    // Both centers are alive here, so different addresses really mean different objects.
    EXPECT_NE(&NotificationCenter::defaultCenter(), &outerCenter);
    EXPECT_FALSE(Settings::shared().contains("Key"));
    Settings::install(Settings(Json{{"Key", "inner"}}));
  }
  EXPECT_EQ(&NotificationCenter::defaultCenter(), &outerCenter);
  EXPECT_EQ(Settings::shared().string("Key"), "outer");
}

TEST_F(ApplicationContextTest, RegisteringReplacesOrForgetsAnInstance) {
  ScopedApplicationContext scoped;
  auto& context = ApplicationContext::current();
  auto given = std::make_shared<Service<1>>();
  // The 7 tells the given instance from one the context makes itself, which starts at 0.
  given->uses = 7;
  context.registerSingleton(given);
  EXPECT_EQ(context.service<Service<1>>().uses, 7);

  // Registering null makes the context forget its instance. The test's own pointer still holds the
  // old one, so nothing ends yet.
  context.registerSingleton<Service<1>>(nullptr);
  EXPECT_EQ(context.service<Service<1>>().uses, 0);  // made afresh
  EXPECT_NE(context.sharedService<Service<1>>(), given);
  given.reset();
  // A single entry proves two things: the context had dropped its share of the given service, and
  // the one made afresh is still alive in the scoped context.
  EXPECT_EQ(ends(), std::vector<std::string>{"service1"});  // the given one, once let go
}

// The tag is declared but not defined: it serves only as a template argument, so no object of it
// is needed.
struct SlotTag;
using Slot = ContextSlot<std::string, SlotTag>;

TEST_F(ApplicationContextTest, ASlotStartsEmptyInEachContext) {
  ScopedApplicationContext outer;
  Slot::set("installed");
  {
    ScopedApplicationContext inner;
    // Unlike the inherited slot below, this one does not look outward: the value set in the outer
    // context stays unseen here.
    EXPECT_EQ(Slot::get(), "");
  }
  EXPECT_EQ(Slot::get(), "installed");
}

struct InheritedTag;
using Inherited = InheritedContextSlot<std::string, InheritedTag>;

TEST_F(ApplicationContextTest, AnInheritedSlotAnswersTheNearestContextThatSetIt) {
  ScopedApplicationContext outer;
  EXPECT_FALSE(Inherited::get().has_value());
  Inherited::set("installation");
  {
    ScopedApplicationContext inner;
    EXPECT_EQ(inner.context().enclosing(), &outer.context());
    EXPECT_EQ(Inherited::get(), "installation");
    Inherited::set("test's own");
    {
      // Sets nothing itself, so the answer must come from the nearest context that did, the inner
      // one, and not from the outer.
      ScopedApplicationContext innermost;
      EXPECT_EQ(Inherited::get(), "test's own");
    }
    EXPECT_EQ(Inherited::get(), "test's own");
  }
  // What the inner context set ended with it.
  EXPECT_EQ(Inherited::get(), "installation");
  // A value is already set, so the fallback is not used.
  EXPECT_EQ(Inherited::getOrKeep("fallback"), "installation");
}

struct Counted {
  Counted() { ++made; }
  // Counts over the whole process, and only the test below makes a Counted, so exactly 1 can be
  // expected. It is atomic because a context that made the service twice could run two
  // constructors at once.
  static inline std::atomic<int> made{0};
};

TEST_F(ApplicationContextTest, ManyThreadsAskingAtOnceGetOneService) {
  ScopedApplicationContext scoped;
  std::vector<std::thread> threads;
  // Sized before the threads start: each writes only its own element and the vector never
  // reallocates, so no lock is needed.
  std::vector<Counted*> seen(8, nullptr);
  for (int i = 0; i < 8; ++i)
    threads.emplace_back(
        [i, &seen] { seen[i] = &ApplicationContext::current().service<Counted>(); });
  // The elements are plain pointers; joining first makes the threads' writes visible to the checks
  // below.
  for (auto& t : threads) t.join();
  EXPECT_EQ(Counted::made.load(), 1);
  for (auto* s : seen) EXPECT_EQ(s, seen.front());
}

}  // namespace
}  // namespace platform
