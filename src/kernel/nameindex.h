// The first fact of each name in a fact table whose kind keeps no index of
// its names, kept beside the table and made again after every change of it,
// so that drawing a large figure looks each object up without a search.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "common/facts.h"

template <class T>
class FirstByName {
 public:
  // The first fact of TABLE whose name is NAME; nullptr when none is.
  const T* find(const FactTable<T>& table, const std::string& name) {
    if (table_ != &table || stamp_ != table.stamp()) {
      first_.clear();
      for (std::size_t i = 0; i < table.size(); ++i) first_.emplace(table[i].name, i);
      table_ = &table;
      stamp_ = table.stamp();
    }
    if (first_.empty()) return nullptr;
    auto it = first_.find(name);
    return it == first_.end() ? nullptr : &table[it->second];
  }

 private:
  const FactTable<T>* table_ = nullptr;
  std::uint64_t stamp_ = 0;
  std::unordered_map<std::string, std::size_t> first_;
};
