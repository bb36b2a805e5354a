#pragma once
// Event objects sent through AppEventDispatcher. Each dispatch makes a fresh object that every
// listener shares (and may keep), so they travel as std::shared_ptr.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/util/multi_value.h"

namespace qv {

class AppEventBase {
 public:
  explicit AppEventBase(std::string type) : type_(std::move(type)) {}
  virtual ~AppEventBase() = default;

  // The name the event is dispatched under.
  const std::string& type() const { return type_; }
  void set_type(std::string type) { type_ = std::move(type); }

 private:
  std::string type_;
};

// One value (AppEvent<T>) or two to five values in a MultiValue (AppEvent<T1, ..., Tn>).
template <class... Ts>
class AppEvent;

template <class T>
class AppEvent<T> : public AppEventBase {
 public:
  AppEvent(std::string type, T data) : AppEventBase(std::move(type)), data_(std::move(data)) {}
  T& data() { return data_; }
  const T& data() const { return data_; }
  void set_data(T data) { data_ = std::move(data); }

 private:
  T data_;
};

template <class T1, class T2, class... Rest>
class AppEvent<T1, T2, Rest...> : public AppEventBase {
 public:
  static_assert(sizeof...(Rest) <= 3, "an event carries at most five values");
  using ValueType = MultiValue<T1, T2, Rest...>;

  AppEvent(std::string type, T1 a, T2 b, Rest... rest)
      : AppEventBase(std::move(type)), value_(std::move(a), std::move(b), std::move(rest)...) {}
  ValueType& Value() { return value_; }
  const ValueType& Value() const { return value_; }
  void SetValue(ValueType value) { value_ = std::move(value); }

 private:
  ValueType value_;
};

namespace app_event_detail {
// A list shared by reference between the sender and every listener.
template <class T>
class SharedListEvent : public AppEventBase {
 public:
  SharedListEvent(std::string type, std::shared_ptr<std::vector<T>> data)
      : AppEventBase(std::move(type)),
        data_(data ? std::move(data) : std::make_shared<std::vector<T>>()) {}
  SharedListEvent(std::string type, std::vector<T> data)
      : SharedListEvent(std::move(type), std::make_shared<std::vector<T>>(std::move(data))) {}

  std::vector<T>& data() { return *data_; }
  const std::vector<T>& data() const { return *data_; }
  const std::shared_ptr<std::vector<T>>& shared_data() const { return data_; }
  void set_data(std::shared_ptr<std::vector<T>> data) {
    data_ = data ? std::move(data) : std::make_shared<std::vector<T>>();
  }

 private:
  std::shared_ptr<std::vector<T>> data_;
};
}  // namespace app_event_detail

// Carries a list. A distinct class from AppArrayEvent: a listener hears only the class it declared.
template <class T>
class AppListEvent : public app_event_detail::SharedListEvent<T> {
 public:
  using app_event_detail::SharedListEvent<T>::SharedListEvent;
};

template <class T>
class AppArrayEvent : public app_event_detail::SharedListEvent<T> {
 public:
  using app_event_detail::SharedListEvent<T>::SharedListEvent;
};

}  // namespace qv
