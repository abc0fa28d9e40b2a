#include "prover/identity.h"

namespace prover {

int id_each(const Term& x, const Term& y, const std::function<bool()>& on_success) {
  if (x == y && x.is_compound() && x.arity() > 0) {
    on_success();
    return 1;
  }
  return 0;
}

bool id(const Term& x, const Term& y) {
  return id_each(x, y, [] { return true; }) > 0;
}

}  // namespace prover
