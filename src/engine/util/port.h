#pragma once
// A call a lower layer makes into a higher one. The lower layer declares it, with what the call
// does until something above installs its own (the fallback), in its layer's `Ports` struct; the
// composition root installs it at start-up. Callers just call it: an uninstalled port runs the
// fallback, or returns a default value when there is none.
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace qv {

class PortBase {
 public:
  PortBase(const PortBase&) = delete;
  PortBase& operator=(const PortBase&) = delete;

  const char* name() const { return name_; }
  virtual bool installed() const = 0;

  // Every port constructed so far, in construction order.
  static std::vector<const PortBase*> All();
  // Names of the ports nothing has installed.
  static std::vector<std::string> Unset();
  // Logs each port nothing has installed, once per process, at info (debug) level.
  static void LogUnset();

 protected:
  explicit PortBase(const char* name);
  virtual ~PortBase();

 private:
  const char* name_;
};

template <class Sig>
class Port;

template <class R, class... A>
class Port<R(A...)> final : public PortBase {
 public:
  using Fn = std::function<R(A...)>;

  explicit Port(const char* name, Fn fallback = {})
      : PortBase(name), fallback_(std::move(fallback)) {}

  R operator()(A... args) const {
    if (fn_) return fn_(std::forward<A>(args)...);
    if (fallback_) return fallback_(std::forward<A>(args)...);
    if constexpr (!std::is_void_v<R>) return R{};
  }

  void Install(Fn fn) { fn_ = std::move(fn); }
  // Back to the fallback.
  void Reset() { fn_ = nullptr; }
  bool installed() const override { return static_cast<bool>(fn_); }
  // What is installed now (empty when nothing is), for restoring it later.
  const Fn& current() const { return fn_; }

 private:
  Fn fn_;
  Fn fallback_;
};

// Installs a port for the current scope and puts back what it held before.
template <class Sig>
class ScopedPort {
 public:
  ScopedPort(Port<Sig>& port, typename Port<Sig>::Fn fn) : port_(port), saved_(port.current()) {
    port_.Install(std::move(fn));
  }
  ~ScopedPort() { port_.Install(std::move(saved_)); }
  ScopedPort(const ScopedPort&) = delete;
  ScopedPort& operator=(const ScopedPort&) = delete;

 private:
  Port<Sig>& port_;
  typename Port<Sig>::Fn saved_;
};

template <class Sig>
ScopedPort(Port<Sig>&, typename Port<Sig>::Fn) -> ScopedPort<Sig>;

}  // namespace qv
