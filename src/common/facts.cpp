#include "common/facts.h"

Facts& facts() {
  static Facts store;
  return store;
}
