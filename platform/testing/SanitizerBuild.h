#ifndef PLATFORM_TESTING_SANITIZERBUILD_H_
#define PLATFORM_TESTING_SANITIZERBUILD_H_
// Whether this build runs under a sanitizer, for the few tests whose
// children die on purpose: a sanitizer's own signal handler changes how
// they die (AddressSanitizer), or signals and forks of a threaded process
// are not well supported (ThreadSanitizer).

namespace platform::testing {

#if defined(__SANITIZE_THREAD__)
inline constexpr bool kThreadSanitizerBuild = true;
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
inline constexpr bool kThreadSanitizerBuild = true;
#else
inline constexpr bool kThreadSanitizerBuild = false;
#endif
#else
inline constexpr bool kThreadSanitizerBuild = false;
#endif

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kAddressSanitizerBuild = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kAddressSanitizerBuild = true;
#else
inline constexpr bool kAddressSanitizerBuild = false;
#endif
#else
inline constexpr bool kAddressSanitizerBuild = false;
#endif

inline constexpr bool kSanitizerBuild = kThreadSanitizerBuild || kAddressSanitizerBuild;

}  // namespace platform::testing

#endif  // PLATFORM_TESTING_SANITIZERBUILD_H_
