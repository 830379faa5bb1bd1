// How engine services and settings live alongside the runtime.
//
// PerRuntime<T>: one service object per runtime (the audio channels, the scene manager), made on first use
// and ended when that runtime shuts down. RuntimeScoped<T>: a process-wide setting (a folder, the platform
// name) whose changes made while a runtime lives are undone when it shuts down, so one test's settings never
// leak into the next, while settings made before any runtime exists stay for the whole process.
#pragma once

#include <functional>
#include <memory>

#include "engine/runtime.hpp"

namespace engine {

template <class T>
class PerRuntime {
 public:
  // The current runtime's object; make() builds it on first use.
  template <class Make>
  T& get(Make&& make) {
    Runtime& rt = Runtime::current();
    if (!object_ || serial_ != rt.serial()) {
      object_ = make();
      serial_ = rt.serial();
      rt.onShutdown([this, serial = serial_] {
        if (serial_ == serial) reset();
      });
    }
    return *object_;
  }
  // The current runtime's object, or nullptr when none was made yet.
  T* find() const {
    if (!object_ || !Runtime::exists() || serial_ != Runtime::current().serial()) return nullptr;
    return object_.get();
  }
  // Replaces the current runtime's object (a test or the executable choosing a backend).
  template <class Make>
  T& replace(Make&& make) {
    reset();
    return get(std::forward<Make>(make));
  }
  // Ends the object now.
  void reset() {
    std::unique_ptr<T> gone = std::move(object_);
    serial_ = 0;
    gone.reset();
  }

 private:
  std::unique_ptr<T> object_;
  uint64_t serial_ = 0;
};

template <class T>
class RuntimeScoped {
 public:
  RuntimeScoped() = default;
  explicit RuntimeScoped(T initial) : value_(std::move(initial)) {}

  const T& get() const { return value_; }
  // Gives the value to change; inside a runtime the earlier value comes back when it shuts down.
  T& edit() {
    if (Runtime::exists()) {
      Runtime& rt = Runtime::current();
      if (bound_ != rt.serial()) {
        bound_ = rt.serial();
        rt.onShutdown([this, saved = value_] {
          value_ = saved;
          bound_ = 0;
        });
      }
    }
    return value_;
  }

 private:
  T value_{};
  uint64_t bound_ = 0;
};

}  // namespace engine
