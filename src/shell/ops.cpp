#include "shell/ops.h"

namespace shell {

Ops& ops() {
  static Ops o;
  return o;
}

}  // namespace shell
