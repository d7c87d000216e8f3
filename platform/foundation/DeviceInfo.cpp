/*
 * Answers questions about the device from overrides where they are set, and from the host or fixed
 * defaults otherwise. All state sits in one State behind one mutex, which each getter and setter
 * locks, so an instance can be shared between threads. Host facts are read afresh on each call;
 * only the vendor identifier is cached, together with the folder it came from. Tracking status is
 * a small state machine that also decides whether the advertising identifier is shown.
 */
#include "platform/foundation/DeviceInfo.h"

#include "platform/foundation/ApplicationContext.h"

#include <mutex>

#include "platform/foundation/DataFolder.h"
#include "platform/foundation/VendorIdentifier.h"
#include "platform/foundation/internal/HostFacts.h"

namespace platform {

struct DeviceInfo::State {
  std::filesystem::path dataFolder;  // empty: the current data folder
  // Guards every other member except `dataFolder`, which is written only during construction. It
  // isn't recursive, so State's own functions don't lock it and code holding it must not call
  // DeviceInfo's public methods.
  mutable std::mutex mutex;

  std::optional<std::string> machine, model, name, systemName, systemVersion, locale;
  std::optional<std::uint64_t> physicalMemory, diskSize;
  std::optional<std::int64_t> bootTime;
  std::optional<host_facts::CpuType> cpu;
  std::optional<std::string> vendorIdentifier, advertisingIdentifier;
  TrackingAuthorizationStatus tracking = TrackingAuthorizationStatus::notDetermined;
  TrackingAuthorizationStatus trackingAnswer = TrackingAuthorizationStatus::denied;

  // The vendor identifier read from the data folder, per folder.
  mutable std::filesystem::path vendorFolder;
  // Valid only for `vendorFolder`; empty means nothing has been loaded yet.
  mutable std::string vendorFromFolder;

  // Resolved on each call, so without a folder of its own the instance follows a later change of
  // the data folder.
  std::filesystem::path folder() const { return dataFolder.empty() ? dataDirectory() : dataFolder; }

  // The caller holds the mutex. The data folder and the cached vendor identifier stay, since they
  // aren't overrides. A new override member must be cleared here too.
  void resetOverrides() {
    machine = model = name = systemName = systemVersion = locale = std::nullopt;
    physicalMemory = diskSize = std::nullopt;
    bootTime = std::nullopt;
    cpu = std::nullopt;
    vendorIdentifier = advertisingIdentifier = std::nullopt;
    tracking = TrackingAuthorizationStatus::notDetermined;
    trackingAnswer = TrackingAuthorizationStatus::denied;
  }
};

namespace {

// `read` runs only when there is no override, so an overridden fact costs no host query. Being set
// is what counts, not the value: a memory size set to 0 is answered as 0.
template <typename T, typename Read>
T overrideOr(const std::optional<T>& value, Read read) {
  return value ? *value : read();
}

}  // namespace

DeviceInfo::DeviceInfo() : state_(std::make_unique<State>()) {}

// Delegating first means `state_` already exists when the body stores the folder.
DeviceInfo::DeviceInfo(std::filesystem::path dataFolder) : DeviceInfo() {
  state_->dataFolder = std::move(dataFolder);
}

// Defined here because unique_ptr needs the complete State to delete it, and the header only
// declares it.
DeviceInfo::~DeviceInfo() = default;

DeviceInfo& DeviceInfo::current() {
  return ApplicationContext::current().service<DeviceInfo>();
}

std::string DeviceInfo::machine() const {
  std::lock_guard lock(state_->mutex);
  return overrideOr(state_->machine, host_facts::machine);
}

std::string DeviceInfo::model() const {
  std::lock_guard lock(state_->mutex);
  return state_->model.value_or("Linux");
}

std::string DeviceInfo::name() const {
  std::lock_guard lock(state_->mutex);
  return overrideOr(state_->name, host_facts::hostName);
}

std::string DeviceInfo::systemName() const {
  std::lock_guard lock(state_->mutex);
  return state_->systemName.value_or("Linux");
}

std::string DeviceInfo::systemVersion() const {
  std::lock_guard lock(state_->mutex);
  return overrideOr(state_->systemVersion, host_facts::kernelRelease);
}

std::string DeviceInfo::locale() const {
  std::lock_guard lock(state_->mutex);
  return overrideOr(state_->locale, host_facts::locale);
}

std::uint64_t DeviceInfo::physicalMemory() const {
  std::lock_guard lock(state_->mutex);
  return overrideOr(state_->physicalMemory, host_facts::physicalMemory);
}

std::uint64_t DeviceInfo::diskSize() const {
  std::lock_guard lock(state_->mutex);
  return overrideOr(state_->diskSize, [&] { return host_facts::diskSize(state_->folder()); });
}

std::int64_t DeviceInfo::bootTime() const {
  std::lock_guard lock(state_->mutex);
  return overrideOr(state_->bootTime, host_facts::bootTime);
}

std::int32_t DeviceInfo::cpuType() const {
  std::lock_guard lock(state_->mutex);
  // Asks the host's machine, not the override: setMachine alone leaves the CPU numbers as they
  // were. Only setCpuType changes them.
  return overrideOr(state_->cpu, [] { return host_facts::cpuType(host_facts::machine()); }).type;
}

std::int32_t DeviceInfo::cpuSubtype() const {
  std::lock_guard lock(state_->mutex);
  return overrideOr(state_->cpu, [] { return host_facts::cpuType(host_facts::machine()); }).subtype;
}

std::string DeviceInfo::identifierForVendor() const {
  std::lock_guard lock(state_->mutex);
  if (state_->vendorIdentifier) return *state_->vendorIdentifier;
  const auto folder = state_->folder();
  // Reloads when the data folder has changed since the last call, or when no identifier is held.
  // The lock stays held through the load, so two threads on this instance can't both create one.
  if (state_->vendorFolder != folder || state_->vendorFromFolder.empty()) {
    // Stored before the folder is noted: if loading throws, the old identifier still stands beside
    // its old folder.
    state_->vendorFromFolder = VendorIdentifier::loadOrCreate(folder / "VendorIdentifier");
    state_->vendorFolder = folder;
  }
  return state_->vendorFromFolder;
}

std::string DeviceInfo::advertisingIdentifier() const {
  std::lock_guard lock(state_->mutex);
  // An override set earlier is kept but hidden; it shows once the status becomes authorised.
  // Authorised without an override still gives zeros.
  if (state_->tracking != TrackingAuthorizationStatus::authorized) return kZeroIdentifier;
  return state_->advertisingIdentifier.value_or(kZeroIdentifier);
}

TrackingAuthorizationStatus DeviceInfo::trackingAuthorizationStatus() const {
  std::lock_guard lock(state_->mutex);
  return state_->tracking;
}

void DeviceInfo::requestTrackingAuthorization(
    const std::function<void(TrackingAuthorizationStatus)>& completion) {
  TrackingAuthorizationStatus status;
  {
    std::lock_guard lock(state_->mutex);
    // Only the first request settles the status. With the defaults it becomes denied, and setting
    // the answer to authorised afterwards changes nothing until the status is notDetermined again.
    if (state_->tracking == TrackingAuthorizationStatus::notDetermined) {
      state_->tracking = state_->trackingAnswer;
    }
    status = state_->tracking;
  }
  // Called after the lock is released, so the completion may call back into this object, for
  // instance to read the advertising identifier, without deadlocking.
  if (completion) completion(status);
}

// Defines one locked setter per member. Assigning to an optional member marks it as overridden,
// even with an empty string; the two tracking members are plain values and are simply replaced.
#define PLATFORM_DEVICE_SETTER(Setter, member, Type) \
  void DeviceInfo::Setter(Type value) {              \
    std::lock_guard lock(state_->mutex);             \
    state_->member = std::move(value);               \
  }

PLATFORM_DEVICE_SETTER(setMachine, machine, std::string)
PLATFORM_DEVICE_SETTER(setModel, model, std::string)
PLATFORM_DEVICE_SETTER(setName, name, std::string)
PLATFORM_DEVICE_SETTER(setSystemName, systemName, std::string)
PLATFORM_DEVICE_SETTER(setSystemVersion, systemVersion, std::string)
PLATFORM_DEVICE_SETTER(setLocale, locale, std::string)
PLATFORM_DEVICE_SETTER(setPhysicalMemory, physicalMemory, std::uint64_t)
PLATFORM_DEVICE_SETTER(setDiskSize, diskSize, std::uint64_t)
PLATFORM_DEVICE_SETTER(setBootTime, bootTime, std::int64_t)
PLATFORM_DEVICE_SETTER(setIdentifierForVendor, vendorIdentifier, std::string)
PLATFORM_DEVICE_SETTER(setAdvertisingIdentifier, advertisingIdentifier, std::string)
PLATFORM_DEVICE_SETTER(setTrackingAuthorizationStatus, tracking, TrackingAuthorizationStatus)
PLATFORM_DEVICE_SETTER(setTrackingRequestAnswer, trackingAnswer, TrackingAuthorizationStatus)
#undef PLATFORM_DEVICE_SETTER

void DeviceInfo::setCpuType(std::int32_t type, std::int32_t subtype) {
  // Both numbers are stored as one value, so neither can be overridden without the other.
  std::lock_guard lock(state_->mutex);
  state_->cpu = host_facts::CpuType{type, subtype};
}

void DeviceInfo::resetOverrides() {
  std::lock_guard lock(state_->mutex);
  state_->resetOverrides();
}

}  // namespace platform
