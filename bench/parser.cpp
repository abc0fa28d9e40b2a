// Reading typed definitions: nested commands that read, and nested inputs
// that fail only at their very end, so that every reading of every argument
// is tried before the parse gives up; and an unclosed chain whose pieces
// each read in two ways, of 100 to 10,000 characters.
#include <benchmark/benchmark.h>

#include <string>

#include "common/facts.h"
#include "construct/parser.h"
#include "kernel/tools.h"

namespace {

void vocabulary() {
  facts().language.rule.clear();
  for (const char* k : {"punkt", "gerade", "halbgerade", "kreis", "zahl", "g", "k", "kr", "mp", "l"})
    facts().language.rule.add(fact::rule{"con", k, k, "", "", ""});
  facts().language.rule.add(fact::rule{"con", "schnp", "&", "", "", ""});
}

// mp(mp(...mp(A,B)...,B),B) with DEPTH levels; BROKEN leaves out the last bracket.
std::vector<std::string> nested(int depth, bool broken) {
  std::string s;
  for (int i = 0; i < depth; ++i) s += "mp(";
  s += "A & B";
  for (int i = 0; i < depth; ++i) s += ", kr(M, 2*l(A,B)-1))";
  if (broken) s.pop_back();
  return *tokl(s);
}

void BM_ParseNested(benchmark::State& state) {
  vocabulary();
  auto tokens = nested(static_cast<int>(state.range(0)), false);
  for (auto _ : state) benchmark::DoNotOptimize(parse(tokens));
}
BENCHMARK(BM_ParseNested)->Arg(1)->Arg(5)->Arg(10);

void BM_ParseNestedFailing(benchmark::State& state) {
  vocabulary();
  auto tokens = nested(static_cast<int>(state.range(0)), true);
  for (auto _ : state) benchmark::DoNotOptimize(parse(tokens));
}
BENCHMARK(BM_ParseNestedFailing)->Arg(1)->Arg(5)->Arg(10);

// Brackets of arithmetic ten deep around a sum that ends in an operator.
void BM_ParseArithmeticFailing(benchmark::State& state) {
  vocabulary();
  std::string s;
  for (int i = 0; i < 10; ++i) s += "(a+2*";
  s += "b";
  for (int i = 0; i < 10; ++i) s += "-c)";
  s += "*";
  auto tokens = *tokl(s);
  for (auto _ : state) benchmark::DoNotOptimize(parse(tokens));
}
BENCHMARK(BM_ParseArithmeticFailing);

// "(sqrt-x-sqrt-x-..." of LENGTH characters: "sqrt-x" is sqrt(-x) and also
// the difference of a name "sqrt" and x, and the bracket never closes.
void BM_ParseUnclosedChain(benchmark::State& state) {
  vocabulary();
  std::string s = "(";
  while (s.size() < static_cast<std::size_t>(state.range(0))) s += "sqrt-x-";
  s.resize(static_cast<std::size_t>(state.range(0)));
  auto tokens = *tokl(s);
  for (auto _ : state) benchmark::DoNotOptimize(parse(tokens));
}
BENCHMARK(BM_ParseUnclosedChain)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
