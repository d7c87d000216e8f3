#ifndef PLATFORM_VALUES_EXPECTED_H_
#define PLATFORM_VALUES_EXPECTED_H_
// A value or the error that kept it from being made, in the manner of
// std::expected (not yet in the toolchain's library). There is no bool
// conversion: callers test has_value(), so `if (result)` on an
// Expected<bool> cannot silently mean the wrong thing.
#include <cassert>
#include <type_traits>
#include <utility>
#include <variant>

#include "platform/values/Error.h"

namespace platform {

// Marks a value as the error side of an Expected.
template <typename E>
class Unexpected {
 public:
  explicit Unexpected(E error) : error_(std::move(error)) {}
  const E& error() const& { return error_; }
  E& error() & { return error_; }
  E&& error() && { return std::move(error_); }

 private:
  E error_;
};

inline Unexpected<Error> unexpected(Error error) {
  return Unexpected<Error>(std::move(error));
}
inline Unexpected<Error> unexpected(int code, std::string message) {
  return Unexpected<Error>(Error{code, std::move(message)});
}

template <typename T, typename E = Error>
class Expected {
 public:
  using value_type = T;
  using error_type = E;

  Expected() requires std::is_default_constructible_v<T> : state_(std::in_place_index<0>) {}
  template <typename U = T>
  requires(std::is_constructible_v<T, U&&> && !std::is_same_v<std::remove_cvref_t<U>, Expected> &&
           !std::is_same_v<std::remove_cvref_t<U>, Unexpected<E>>) Expected(U&& value)
      : state_(std::in_place_index<0>, std::forward<U>(value)) {}
  template <typename G>
  requires std::is_constructible_v<E, const G&> Expected(const Unexpected<G>& failure)
      : state_(std::in_place_index<1>, failure.error()) {}
  template <typename G>
  requires std::is_constructible_v<E, G&&> Expected(Unexpected<G>&& failure)
      : state_(std::in_place_index<1>, std::move(failure).error()) {}

  bool has_value() const { return state_.index() == 0; }

  T& value() & { return checkedValue(); }
  const T& value() const& { return const_cast<Expected*>(this)->checkedValue(); }
  T&& value() && { return std::move(checkedValue()); }

  template <typename U>
  T value_or(U&& fallback) const& {
    return has_value() ? std::get<0>(state_) : static_cast<T>(std::forward<U>(fallback));
  }
  template <typename U>
  T value_or(U&& fallback) && {
    return has_value() ? std::move(std::get<0>(state_)) : static_cast<T>(std::forward<U>(fallback));
  }

  const E& error() const& {
    assert(!has_value());
    return std::get<1>(state_);
  }
  E& error() & {
    assert(!has_value());
    return std::get<1>(state_);
  }
  E&& error() && {
    assert(!has_value());
    return std::move(std::get<1>(state_));
  }

  T& operator*() & { return value(); }
  const T& operator*() const& { return value(); }
  T&& operator*() && { return std::move(*this).value(); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }

 private:
  // A value read from a failed Expected is a programming error; asserting
  // catches it in debug builds and std::get's check stops release builds.
  T& checkedValue() {
    assert(has_value());
    return std::get<0>(state_);
  }

  std::variant<T, E> state_;
};

// Success without a value, or the error.
template <typename E>
class Expected<void, E> {
 public:
  using value_type = void;
  using error_type = E;

  Expected() = default;
  template <typename G>
  requires std::is_constructible_v<E, const G&> Expected(const Unexpected<G>& failure)
      : error_(failure.error()), failed_(true) {}
  template <typename G>
  requires std::is_constructible_v<E, G&&> Expected(Unexpected<G>&& failure)
      : error_(std::move(failure).error()), failed_(true) {}

  bool has_value() const { return !failed_; }
  void value() const { assert(has_value()); }

  const E& error() const& {
    assert(failed_);
    return error_;
  }
  E& error() & {
    assert(failed_);
    return error_;
  }
  E&& error() && {
    assert(failed_);
    return std::move(error_);
  }

 private:
  E error_{};
  bool failed_ = false;
};

}  // namespace platform

#endif  // PLATFORM_VALUES_EXPECTED_H_
