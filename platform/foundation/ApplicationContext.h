#ifndef PLATFORM_FOUNDATION_APPLICATIONCONTEXT_H_
#define PLATFORM_FOUNDATION_APPLICATIONCONTEXT_H_
// The process's one application context: it owns the process-wide services
// (user defaults, keychain, notification centre, settings, the application
// and its screen, the HUD, the game SDK's core and facades, their seams...),
// each created on first use and all ended together, in the reverse order of
// their creation: a service made while another was being made (one it
// depends on) is made first and so ends after it.
//
// The process's context lives until the runner ends it at exit
// (ApplicationContext::current().tearDown()). A test builds a fresh context
// (ScopedApplicationContext; the UI harness and the core's fixture do it for
// each test), so no module needs a reset function for tests.
//
// How a module registers its singleton: its accessor, with the product's
// name, answers the context's service of its type, made by the factory it
// names (or T's default constructor):
//
//   ZRPropsSDK& ZRPropsSDK::sharedInstance() {
//     return platform::ApplicationContext::current().service<ZRPropsSDK>(
//         [] { return std::shared_ptr<ZRPropsSDK>(new ZRPropsSDK()); });
//   }
//
// A seam that startup fills (an installed implementation, a presenter) is a
// small slot struct registered the same way. registerSingleton<T>() puts a
// given instance in place (startup, tests). Any thread.
#include <functional>
#include <memory>
#include <mutex>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform {

class ApplicationContext {
 public:
  ApplicationContext();
  // Ends every service still there (tearDown).
  ~ApplicationContext();
  ApplicationContext(const ApplicationContext&) = delete;
  ApplicationContext& operator=(const ApplicationContext&) = delete;

  // The context in force: the innermost ScopedApplicationContext's, else
  // the process's (made at first use, never destroyed, ended by tearDown).
  static ApplicationContext& current();

  // The context this one was made inside (a ScopedApplicationContext's is
  // the one in force when it was made); nullptr for the process's and for
  // a context made on its own.
  ApplicationContext* enclosing() const { return enclosing_; }

  // The service of type T, made by `make` (a callable answering a
  // std::shared_ptr<T>) at first use.
  template <typename T, typename Make>
  std::shared_ptr<T> sharedService(Make make) {
    return std::static_pointer_cast<T>(
        findOrMake(typeid(T), [&make]() -> std::shared_ptr<void> { return make(); }));
  }
  template <typename T>
  std::shared_ptr<T> sharedService() {
    return sharedService<T>([] { return std::make_shared<T>(); });
  }
  template <typename T, typename Make>
  T& service(Make make) {
    return *sharedService<T>(std::move(make));
  }
  template <typename T>
  T& service() {
    return *sharedService<T>();
  }

  // Puts `instance` in place as the service of type T (the one it replaces
  // ends when its last holder lets go); nullptr forgets the instance, so the
  // next use makes a fresh one.
  template <typename T>
  void registerSingleton(std::shared_ptr<T> instance) {
    put(typeid(T), std::move(instance));
  }

  // Ends every service, newest first; the context stays usable (a service
  // asked for afterwards, even while the others end, is made afresh and
  // ended in its turn).
  void tearDown();

 private:
  friend class ScopedApplicationContext;

  explicit ApplicationContext(ApplicationContext* enclosing) : enclosing_(enclosing) {}

  std::shared_ptr<void> findOrMake(std::type_index type,
                                   const std::function<std::shared_ptr<void>()>& make);
  void put(std::type_index type, std::shared_ptr<void> instance);

  std::recursive_mutex mutex_;
  std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
  std::vector<std::type_index> creationOrder_;
  ApplicationContext* const enclosing_ = nullptr;
};

// A fresh context, current from construction to destruction, which ends its
// services and makes the previous one current again. Nest in the order made.
class ScopedApplicationContext {
 public:
  ScopedApplicationContext();
  ~ScopedApplicationContext();
  ScopedApplicationContext(const ScopedApplicationContext&) = delete;
  ScopedApplicationContext& operator=(const ScopedApplicationContext&) = delete;

  ApplicationContext& context() { return context_; }

 private:
  ApplicationContext context_;
  ApplicationContext* previous_;
};

}  // namespace platform

#endif  // PLATFORM_FOUNDATION_APPLICATIONCONTEXT_H_
