#pragma once
// While a BuildScope is open, components added to objects wait for their Awake/OnEnable until the
// outermost scope closes, so that Awake sees the whole tree and the fields the builder wired (like
// a scene or template loaded in one go). Scene and template builders and Instantiate open one.
namespace qv {

class BuildScope {
 public:
  BuildScope();
  ~BuildScope();
  BuildScope(const BuildScope&) = delete;
  BuildScope& operator=(const BuildScope&) = delete;

  static bool Open();
};

}  // namespace qv
