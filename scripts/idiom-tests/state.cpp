// Snippets for scripts/check-idioms --self-test: process state outside the
// application context, and reset functions for tests.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace idiomtests {

int launches = 0;                         // finds: process-state
static std::string lastTitle;             // finds: process-state
static constinit int constinitCount = 0;  // finds: process-state
thread_local int perThread = 0;           // finds: process-state
std::atomic<int> counter{0};              // finds: process-state
const char* mutableName = "a";            // finds: process-state

const int kLimit = 3;
constexpr const char* kName = "b";
static const std::string kTitle = "c";
const char* const kNames[] = {"d", "e"};

struct Registry {
  static int created;              // declared here, defined below
  static inline std::string name;  // finds: process-state
  static constexpr int kMax = 4;
  void resetForTests();  // finds: reset-for-tests
};
int Registry::created = 0;  // finds: process-state

void uninstallAll() {}  // finds: reset-for-tests

// A constant handle to something that changes is process state all the same.
struct Store {
  int items = 0;
};
static const auto sharedStore = std::make_shared<Store>();            // finds: process-state
const std::shared_ptr<Store> storeHandle{sharedStore};                // finds: process-state
const std::unique_ptr<Store> ownedStore = std::make_unique<Store>();  // finds: process-state
Store* const storePointer = new Store();                              // finds: process-state
int* const launchesPointer = &launches;                               // finds: process-state
const auto& launchesAlias = launches;                                 // finds: process-state
const int* const launchesView = &launches;                            // finds: process-state
Store& storeInstance();
const Store& storeView = storeInstance();                         // finds: process-state
inline const std::shared_ptr<Store> inlineStore{new Store()};     // finds: process-state
static const std::reference_wrapper<int> launchesRef = launches;  // finds: process-state
struct StoreHolder {
  static const std::unique_ptr<Store> instance;
};
const std::unique_ptr<Store> StoreHolder::instance{new Store()};  // finds: process-state

// Clean: constant handles to constants.
static const std::shared_ptr<const Store> kEmptyStore = std::make_shared<const Store>();
const std::string& kTitleRef = kTitle;
constexpr std::string_view kTitleView = "f";
const int* const kLimitPointer = &kLimit;
static const std::function<int(int)> kTwice = [](int x) { return 2 * x; };

int next() {
  static int calls = 0;        // finds: process-state
  static std::mutex guard;     // finds: process-state
  thread_local int local = 0;  // finds: process-state
  static const int kStart = 1;
  static constexpr int kStep = 2;
  static Registry* const registry = new Registry();  // finds: process-state
  static void (*const kCallback)() = nullptr;
  (void)registry;
  (void)kCallback;
  std::lock_guard lock(guard);
  return kStart + kStep * ++calls + ++local;
}

}  // namespace idiomtests
