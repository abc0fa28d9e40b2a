// The callbacks through which the prover's queries deliver their solutions one
// after another. A callback returns true to stop the enumeration; every
// enumerating query returns true when its callback stopped it, false when its
// solutions ran out. The callback is referenced, not copied: it must outlive
// the call, as a lambda passed in the call itself does.
#pragma once

#include <type_traits>
#include <utility>

namespace prover {

template <class... A>
class Each {
 public:
  template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, Each> && std::is_invocable_r_v<bool, F&, A...>)
  Each(F&& f) : obj_(const_cast<void*>(static_cast<const void*>(&f))), call_(&invoke<std::remove_reference_t<F>>) {}

  bool operator()(A... a) const { return call_(obj_, std::forward<A>(a)...); }

 private:
  template <class F>
  static bool invoke(void* o, A... a) {
    return (*static_cast<F*>(o))(std::forward<A>(a)...);
  }
  void* obj_;
  bool (*call_)(void*, A...);
};

}  // namespace prover
