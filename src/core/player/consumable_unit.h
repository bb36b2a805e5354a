#pragma once
// A persisted, observable item amount under its own preferences key (credits, stars, hints ...).
// The amount is read from the store once and cached; writes go to the cache and the store without
// saving. Change every amount through its unit while the game runs, never through the key.
//
// Listeners receive (old, new). A listener made from an object and one of its operations is
// removed by a fresh one made from the same pair, and a component listener that is gone is
// skipped. Plain callables added with AddListener are removed by the id it returns.
#include <functional>
#include <string>

#include "core/events/bound_callback.h"

namespace qv {

class ConsumableUnit {
 public:
  using Callback = BoundCallback<int, int>;
  using Handler = std::function<void(int old_amount, int new_amount)>;
  using HandlerId = int;

  virtual ~ConsumableUnit() = default;

  virtual std::string PrefKey() const = 0;
  virtual int DefaultValue() const { return 0; }

  int Amount();
  void SetAmount(int value);  // cache and store, no save
  void Save();
  // Tells the listeners, in the order they were added; nothing when none is attached.
  void Fire(int old_amount, int new_amount);

  // The change event: add and remove by identity.
  CallbackList<int, int> OnValueChanged;

  HandlerId AddListener(Handler handler);
  bool RemoveListener(HandlerId id);
  // Forgets the cached amount (the next read goes to the store again).
  void Reload() { loaded_ = false; }

 private:
  bool loaded_ = false;
  int amount_ = 0;
};

class CreditUnit : public ConsumableUnit {
 public:
  std::string PrefKey() const override { return "usr_credit_amount"; }
  int DefaultValue() const override { return 60; }
};
class StarUnit : public ConsumableUnit {
 public:
  std::string PrefKey() const override { return "usr_star_amount"; }
};
class WordUnit : public ConsumableUnit {
 public:
  std::string PrefKey() const override { return "usr_word_amount"; }
};
class ScoreUnit : public ConsumableUnit {
 public:
  std::string PrefKey() const override { return "usr_score_amount"; }
  // 3, 2, 1 or 0 stars for a score at 0.8, 0.6 or 0.3 of the total (thresholds truncated).
  static int GetStars(int total, int score);
};
class Hint : public ConsumableUnit {
 public:
  std::string PrefKey() const override { return "usr_hint_amount"; }
};
class BombUnit : public ConsumableUnit {
 public:
  std::string PrefKey() const override { return "usr_bomb_amount"; }
};
// Declared for the club's tickets, which the ticket store keeps under its own keys.
class TicketUnit : public ConsumableUnit {
 public:
  std::string PrefKey() const override { return "ticket_amount"; }
  int DefaultValue() const override { return 5; }
};
class BigHint : public ConsumableUnit {
 public:
  std::string PrefKey() const override { return "usr_big_hint_amount"; }
};

}  // namespace qv
