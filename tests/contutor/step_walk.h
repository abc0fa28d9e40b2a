// A construction judged object after object, as a student would build it:
// each object and its program step go in, JUDGE runs (the tutor's step
// judgement), and AFTER hears whether the judgement undid the step. An undone
// step comes back, with the objects up to it, so the rest of the
// construction can follow. Shared by the judgement's tests and its benchmark.
#pragma once

#include <functional>
#include <vector>

#include "common/facts.h"

namespace ktest {

inline void judge_step_by_step(const std::vector<fact::obj>& construction, const std::function<void()>& judge,
                               const std::function<void(const fact::obj&, bool undone)>& after) {
  auto& f = facts();
  auto put = [&](const fact::obj& o) {
    f.picture.obj.add(o);
    f.picture.kschr.add({o.name + " = step", o.name, {o.name}});
  };
  for (const fact::obj& o : construction) {
    put(o);
    judge();
    const bool undone = !f.picture.obj.any([&](const fact::obj& x) { return x.name == o.name; });
    after(o, undone);
    if (!undone) continue;
    f.picture.obj.clear();
    f.picture.kschr.clear();
    for (const fact::obj& p : construction) {
      put(p);
      if (p.name == o.name) break;
    }
  }
}

}  // namespace ktest
