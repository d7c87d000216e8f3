#ifndef PLATFORM_FOUNDATION_OBSERVERHANDLE_H_
#define PLATFORM_FOUNDATION_OBSERVERHANDLE_H_
// Keeps one notification observer registered for as long as it lives.
// Dropping or resetting the handle removes the observer; a handle that
// outlives its centre does nothing when dropped.
#include <cstdint>
#include <memory>

namespace platform {

class ObserverHandle {
 public:
  // Something that can remove an observer by id (the centre's shared state).
  class Registry {
   public:
    virtual ~Registry() = default;
    virtual void removeObserver(std::uint64_t id) = 0;
  };

  ObserverHandle() = default;
  ObserverHandle(std::weak_ptr<Registry> registry, std::uint64_t id);
  ObserverHandle(ObserverHandle&& other) noexcept;
  ObserverHandle& operator=(ObserverHandle&& other) noexcept;
  ObserverHandle(const ObserverHandle&) = delete;
  ObserverHandle& operator=(const ObserverHandle&) = delete;
  ~ObserverHandle();

  // Removes the observer now; afterwards it is never called again.
  void reset();
  bool active() const { return id_ != 0; }

 private:
  std::weak_ptr<Registry> registry_;
  std::uint64_t id_ = 0;
};

}  // namespace platform

#endif  // PLATFORM_FOUNDATION_OBSERVERHANDLE_H_
