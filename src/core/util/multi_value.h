#pragma once
// Small mutable tuples carried by events with two to five values. Listeners share one tuple per
// dispatch, so a change made by one listener is seen by the next.
#include <any>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace qv {

template <class... Ts>
class MultiValue;

namespace multi_value_detail {
[[noreturn]] inline void OutOfRange(int index, int size) {
  throw std::out_of_range("MultiValue index " + std::to_string(index) + " outside 0.." +
                          std::to_string(size - 1));
}
}  // namespace multi_value_detail

template <class T1>
class MultiValue<T1> {
 public:
  MultiValue() = default;
  explicit MultiValue(T1 i1) : Item1(std::move(i1)) {}
  // Untyped view of one item (index 0 is Item1); other indexes throw std::out_of_range.
  std::any operator[](int index) const {
    if (index == 0) return Item1;
    multi_value_detail::OutOfRange(index, 1);
  }
  T1 Item1{};
};

template <class T1, class T2>
class MultiValue<T1, T2> {
 public:
  MultiValue() = default;
  MultiValue(T1 i1, T2 i2) : Item1(std::move(i1)), Item2(std::move(i2)) {}
  std::any operator[](int index) const {
    switch (index) {
      case 0:
        return Item1;
      case 1:
        return Item2;
    }
    multi_value_detail::OutOfRange(index, 2);
  }
  T1 Item1{};
  T2 Item2{};
};

template <class T1, class T2, class T3>
class MultiValue<T1, T2, T3> {
 public:
  MultiValue() = default;
  MultiValue(T1 i1, T2 i2, T3 i3)
      : Item1(std::move(i1)), Item2(std::move(i2)), Item3(std::move(i3)) {}
  std::any operator[](int index) const {
    switch (index) {
      case 0:
        return Item1;
      case 1:
        return Item2;
      case 2:
        return Item3;
    }
    multi_value_detail::OutOfRange(index, 3);
  }
  T1 Item1{};
  T2 Item2{};
  T3 Item3{};
};

template <class T1, class T2, class T3, class T4>
class MultiValue<T1, T2, T3, T4> {
 public:
  MultiValue() = default;
  MultiValue(T1 i1, T2 i2, T3 i3, T4 i4)
      : Item1(std::move(i1)), Item2(std::move(i2)), Item3(std::move(i3)), Item4(std::move(i4)) {}
  std::any operator[](int index) const {
    switch (index) {
      case 0:
        return Item1;
      case 1:
        return Item2;
      case 2:
        return Item3;
      case 3:
        return Item4;
    }
    multi_value_detail::OutOfRange(index, 4);
  }
  T1 Item1{};
  T2 Item2{};
  T3 Item3{};
  T4 Item4{};
};

template <class T1, class T2, class T3, class T4, class T5>
class MultiValue<T1, T2, T3, T4, T5> {
 public:
  MultiValue() = default;
  MultiValue(T1 i1, T2 i2, T3 i3, T4 i4, T5 i5)
      : Item1(std::move(i1)),
        Item2(std::move(i2)),
        Item3(std::move(i3)),
        Item4(std::move(i4)),
        Item5(std::move(i5)) {}
  std::any operator[](int index) const {
    switch (index) {
      case 0:
        return Item1;
      case 1:
        return Item2;
      case 2:
        return Item3;
      case 3:
        return Item4;
      case 4:
        return Item5;
    }
    multi_value_detail::OutOfRange(index, 5);
  }
  T1 Item1{};
  T2 Item2{};
  T3 Item3{};
  T4 Item4{};
  T5 Item5{};
};

// The stored type of a value given by a caller: text of any form is kept as std::string, so that a
// literal and a std::string make the same tuple (and reach the same listeners).
template <class T>
struct StoredValue {
  using type = std::decay_t<T>;
};
template <class T>
requires std::is_convertible_v<T, std::string_view> &&
    (!std::is_same_v<std::decay_t<T>, std::nullptr_t>)struct StoredValue<T> {
  using type = std::string;
};
template <class T>
using StoredValueT = typename StoredValue<T>::type;

// Makes a tuple with its item types taken from the values.
class MultiValueBuilder {
 public:
  template <class... Ts>
  static MultiValue<StoredValueT<Ts>...> Create(Ts&&... values) {
    static_assert(sizeof...(Ts) >= 1 && sizeof...(Ts) <= 5, "MultiValue holds one to five items");
    return MultiValue<StoredValueT<Ts>...>(StoredValueT<Ts>(std::forward<Ts>(values))...);
  }
};

}  // namespace qv
