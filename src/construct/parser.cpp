#include "construct/parser.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <set>
#include <unordered_map>

#include "common/facts.h"
#include "common/numtext.h"
#include "construct/procedur.h"
#include "kernel/decimaltext.h"
#include "kernel/hooks.h"
#include "kernel/subst.h"
#include "kernel/tools.h"
#include "workspace/tables.h"

NumText number_text_kind(std::string_view token, double* value) {
  RealText r = parse_real_text(token);
  if (r.status == RealText::Ok) {
    if (value) *value = r.value;
    return NumText::Yes;
  }
  return r.status == RealText::OutOfRange ? NumText::Overflow : NumText::No;
}

namespace {

bool comma_on() {
  if (const auto on = DecimalCommaAs::now()) return *on;
  const auto* f = facts().config.checkbstate.find([](const fact::checkbstate& c) { return c.name == "comma"; });
  return !(f && f->state == 0);
}

// The first code point of a UTF-8 text (0 for the empty text or a broken byte).
char32_t first_code_point(std::string_view s) {
  if (s.empty()) return 0;
  auto b = static_cast<unsigned char>(s[0]);
  if (b < 0x80) return b;
  int len = (b >= 0xF0) ? 4 : (b >= 0xE0) ? 3 : (b >= 0xC0) ? 2 : 0;
  if (len == 0 || s.size() < static_cast<std::size_t>(len)) return 0;
  char32_t c = b & (0x3F >> (len - 1));
  for (int i = 1; i < len; ++i) c = (c << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
  return c;
}

bool is_word_token(std::string_view t) { return is_letter(first_code_point(t)); }

// Terms nested deeper than this are not read, so that no input exhausts the stack.
constexpr int kMaxDepth = 400;

// One reading of a rule: where it ends and the term it read.
struct Reading {
  std::size_t end;
  Term term;
};

// A rule's continuation: called with each reading in order; true stops the
// enumeration (the whole reading has been found).
using K = std::function<bool(std::size_t, const Term&)>;

// No continuation looks at more of a reading than where it ends: whether the
// rest of the input reads from there. So once a continuation has refused a
// reading ending at E, it refuses every other reading ending at E, and need
// not be asked again. Without this, a chain like "(sqrt-x-sqrt-x-..." whose
// pieces read in two ways was tried once for each combination of the readings
// of its pieces, a time that doubled with every piece. A refusal counts while
// the procedure section stays as it was; one that the depth bound decided
// counts only where as little room or less is left.
class Refusals {
 public:
  bool has(std::size_t end, std::uint64_t gen, int depth) const {
    auto it = ends_.find(end);
    return it != ends_.end() && it->second.gen == gen && depth >= it->second.depth;
  }
  void note(std::size_t end, std::uint64_t gen, int depth) {
    auto [it, added] = ends_.try_emplace(end, Refusal{gen, depth});
    if (!added && (it->second.gen != gen || depth < it->second.depth)) it->second = Refusal{gen, depth};
  }

 private:
  struct Refusal {
    std::uint64_t gen;
    int depth;  // the least depth at which it holds
  };
  std::unordered_map<std::size_t, Refusal> ends_;
};

enum Rule : std::uint64_t { R_term, R_prterm, R_arg, R_ariterm, R_produkt, R_naechstes, R_count };

// The construction vocabulary of the language facts, read once per parse.
struct Vocabulary {
  std::unordered_map<std::string, std::vector<std::string>> keys_of_text;  // in fact order
  std::set<std::string> kind_texts;    // texts of zahl, punkt, gerade, halbgerade, kreis
  std::set<std::string> schnp_texts;   // texts of the intersection word
  Vocabulary() {
    for (const auto& r : facts().language.rule) {
      if (r.a != "con") continue;
      keys_of_text[r.c].push_back(r.b);
      if (r.b == "zahl" || r.b == "punkt" || r.b == "gerade" || r.b == "halbgerade" || r.b == "kreis")
        kind_texts.insert(r.c);
      if (r.b == "schnp") schnp_texts.insert(r.c);
    }
  }
};

int command_arity(const std::string& key, Atom& f) {
  static const std::unordered_map<std::string, std::pair<Atom, int>> table = {
      {"zahl", {at::zahl, 0}},     {"punkt", {at::punkt, 0}},   {"gerade", {at::gerade, 0}},
      {"halbgerade", {at::halbgerade, 0}}, {"kreis", {at::kreis, 0}},
      {"krmp", {at::krmp, 1}},     {"anfp", {at::anfp, 1}},     {"punktauf", {at::punktauf, 1}},
      {"l", {at::l, 2}},           {"w2", {at::w2, 2}},         {"s", {at::s, 2}},
      {"k", {at::k, 2}},           {"kr", {at::kr, 2}},         {"g", {at::g, 2}},
      {"ortho", {at::ortho, 2}},   {"par", {at::par, 2}},       {"h", {at::h, 2}},
      {"pt", {at::pt, 2}},         {"hg", {at::hg, 2}},         {"thales", {at::thales, 2}},
      {"ms", {at::ms, 2}},         {"mp", {at::mp, 2}},         {"ps", {at::ps, 2}},
      {"w", {at::w, 3}},           {"norm", {at::norm, 3}},     {"fasskr", {at::fasskr, 3}},
      {"paral", {at::paral, 3}},   {"poly", {at::poly, -1}},
  };
  auto it = table.find(key);
  if (it == table.end()) return -2;
  f = it->second.first;
  return it->second.second;
}

class Grammar {
 public:
  Grammar(const Tokens& toks, const Vocabulary& voc) : t_(toks), n_(toks.size()), voc_(voc) {}

  // The whole input as one term (parse2).
  std::optional<Term> whole() {
    std::optional<Term> found;
    term(0, [&](std::size_t e, const Term& t) {
      if (e != n_) return false;
      found = t;
      return true;
    });
    if (found) {
      if (so::is_n(*found)) return std::nullopt;
      return found;
    }
    ariterm(0, [&](std::size_t e, const Term& t) {
      if (e != n_) return false;
      found = t;
      return true;
    });
    return found;
  }

  // One argument that uses all tokens.
  std::optional<Term> whole_argument() {
    std::optional<Term> found;
    arg(0, [&](std::size_t e, const Term& t) {
      if (e != n_) return false;
      found = t;
      return true;
    });
    return found;
  }

  void no_procedures() { procedures_ = false; }

  // An open argument list at P followed by exactly the tokens from END on.
  std::optional<std::vector<Term>> macro_args(std::size_t end) {
    std::optional<std::vector<Term>> found;
    argliste(0, 0, [&](std::size_t e, const std::vector<Term>& args) {
      if (e != end) return false;
      found = args;
      return true;
    });
    return found;
  }

 private:
  using KL = std::function<bool(std::size_t, const std::vector<Term>&)>;

  bool is(std::size_t p, std::string_view s) const { return p < n_ && t_[p] == s; }

  // The state the readings depend on besides the tokens: the procedure section.
  std::uint64_t gen() const { return procedure_facts().proz8.stamp(); }

  struct Entry {
    std::uint64_t gen = 0;
    std::vector<Reading> readings;
  };

  // K asked about a reading ending at E, unless it refused that end before.
  template <class Ask>
  bool ask(Refusals& refused, std::size_t e, Ask&& k) {
    if (refused.has(e, gen(), depth_)) return false;
    const std::uint64_t g0 = gen();
    const std::uint64_t cut0 = cutoffs_;
    const int d0 = depth_;
    if (k()) return true;
    if (gen() == g0) refused.note(e, g0, cutoffs_ == cut0 ? std::numeric_limits<int>::min() : d0);
    return false;
  }

  // The readings of RULE at P in order, each handed to K; a complete
  // enumeration is remembered and replayed while the procedure section stays
  // as it was. A reading equal to an earlier one is not handed on again, nor
  // one whose end K has refused.
  template <class Compute>
  bool memo(Rule rule, std::size_t p, const K& k, Compute&& compute) {
    if (depth_ > kMaxDepth) {
      ++cutoffs_;
      return false;
    }
    std::uint64_t key = static_cast<std::uint64_t>(p) * R_count + rule;
    std::vector<Reading> delivered;
    Refusals refused;
    auto deliver = [&](std::size_t e, const Term& t) {
      for (const auto& r : delivered)
        if (r.end == e && r.term == t) return false;
      delivered.push_back({e, t});
      return ask(refused, e, [&] { return k(e, t); });
    };
    auto it = memo_.find(key);
    if (it != memo_.end() && it->second.gen == gen()) {
      std::uint64_t g0 = gen();
      std::vector<Reading> cached = it->second.readings;
      for (const auto& r : cached) {
        if (deliver(r.end, r.term)) return true;
        if (gen() != g0) break;  // the rest must be read again under the new state
      }
      if (gen() == g0) return false;
    }
    std::uint64_t g0 = gen();
    std::vector<Reading> got;
    bool stopped = false;
    ++depth_;
    compute(p, K([&](std::size_t e, const Term& t) {
      for (const auto& r : got)
        if (r.end == e && r.term == t) return false;
      got.push_back({e, t});
      if (deliver(e, t)) {
        stopped = true;
        return true;
      }
      return false;
    }));
    --depth_;
    if (!stopped && gen() == g0) memo_[key] = Entry{g0, std::move(got)};
    return stopped;
  }

  // Token rules.
  bool num(std::size_t p, double& v) const { return p < n_ && number_text_kind(t_[p], &v) == NumText::Yes; }
  bool at(std::size_t p) const {
    if (p >= n_) return false;
    const std::string& s = t_[p];
    if (number_text_kind(s) != NumText::No) return false;
    if (voc_.kind_texts.count(s)) return false;
    // The arithmetic operators are no names either: otherwise "--a" would read
    // as the difference of a name "-" and a.
    return !(s == "(" || s == ")" || s == "," || s == "+" || s == "-" || s == "*" || s == "/");
  }

  // term: a prterm, then nothing or the intersection word and a prterm.
  bool term(std::size_t p, const K& k) {
    return memo(R_term, p, k, [this](std::size_t q, const K& kk) {
      return prterm(q, [&](std::size_t e1, const Term& t1) {
        if (kk(e1, t1)) return true;
        if (e1 < n_ && voc_.schnp_texts.count(t_[e1]))
          return prterm(e1 + 1, [&](std::size_t e2, const Term& t2) { return kk(e2, so::schnp(t1, t2)); });
        return false;
      });
    });
  }

  bool prterm(std::size_t p, const K& k) {
    return memo(R_prterm, p, k, [this](std::size_t q, const K& kk) {
      if (q >= n_) return false;
      if (at(q) && kk(q + 1, so::n(t_[q]))) return true;
      if (auto it = voc_.keys_of_text.find(t_[q]); it != voc_.keys_of_text.end()) {
        for (const std::string& key : it->second) {
          std::optional<Reading> r = prterm1(key, q);
          if (r && kk(r->end, r->term)) return true;
        }
      }
      if (std::optional<Reading> r = procedure_call(q)) return kk(r->end, r->term);
      return false;
    });
  }

  // A command whose internal word is KEY at P; its first reading is final.
  std::optional<Reading> prterm1(const std::string& key, std::size_t p) {
    Atom f;
    int arity = command_arity(key, f);
    if (arity == -2) return std::nullopt;
    if (arity == 0) {
      if (p + 1 == n_) return Reading{p + 1, Term::atom(f)};
      return std::nullopt;
    }
    std::optional<Reading> found;
    auto take = [&](std::size_t e, const std::vector<Term>& args) {
      found = Reading{e, arity < 0 ? so::poly(args) : Term::compound(f, args)};
      return true;
    };
    argliste(p + 1, arity < 0 ? 0 : static_cast<std::size_t>(arity), take);
    return found;
  }

  // A call of a user procedure, tried only while no procedure is in memory.
  std::optional<Reading> procedure_call(std::size_t p) {
    if (!procedures_ || !procedure_facts().proz8.empty()) return std::nullopt;
    const std::string& name = t_[p];
    if (!is_word_token(name) || missed_.count(name)) return std::nullopt;
    if (!loadProcedure(name)) {
      missed_.insert(name);
      return std::nullopt;
    }
    const auto* rec = procedure_facts().proz8.find([&](const fact::proz8& r) { return r.name == name; });
    if (!rec) return std::nullopt;
    std::vector<std::string> params = rec->param_names;
    Term compiled = rec->result;
    std::optional<Reading> found;
    argliste(p + 1, 0, [&](std::size_t e, const std::vector<Term>& args) {
      // One argument for each parameter of the header, no more and no less.
      if (args.size() != params.size()) return false;
      found = Reading{e, substterm(compiled, params, args)};
      return true;
    });
    return found;
  }

  // "(" arg, then COUNT-1 times "," arg, then ")"; with COUNT 0 any number
  // of arguments, trying ")" before "," at each step.
  // An argument list that has refused to go on after the argument ending at
  // E refuses alike whichever earlier arguments led there, as long as it may
  // end and go on there as before (the same number of arguments read, when
  // COUNT fixes it).
  bool argliste(std::size_t p, std::size_t count, const KL& k) {
    if (!is(p, "(")) return false;
    std::vector<Term> args;
    std::vector<Refusals> refused(count == 0 ? 1 : count);
    std::function<bool(std::size_t)> next = [&](std::size_t q) -> bool {
      return arg(q, [&](std::size_t e, const Term& a) {
        Refusals& at_e = refused[count == 0 ? 0 : args.size()];
        return ask(at_e, e, [&] {
          args.push_back(a);
          const bool may_end = count == 0 || args.size() == count;
          bool stop = may_end && is(e, ")") && k(e + 1, args);
          if (!stop && (count == 0 || args.size() < count) && is(e, ",")) stop = next(e + 1);
          args.pop_back();
          return stop;
        });
      });
    };
    ++depth_;
    bool r = false;
    if (depth_ <= kMaxDepth) r = next(p + 1);
    else ++cutoffs_;
    --depth_;
    return r;
  }

  // arg: a name, a term, a number, an arithmetic term, in this order.
  bool arg(std::size_t p, const K& k) {
    return memo(R_arg, p, k, [this](std::size_t q, const K& kk) {
      if (at(q) && kk(q + 1, so::n(t_[q]))) return true;
      if (term(q, kk)) return true;
      double v;
      if (num(q, v) && kk(q + 1, so::z(v))) return true;
      return ariterm(q, kk);
    });
  }

  // Arithmetic: sums of products of factors, grouped from the left.
  bool ariterm(std::size_t p, const K& k) {
    return memo(R_ariterm, p, k, [this](std::size_t q, const K& kk) {
      Refusals refused;
      return produkt(q, [&](std::size_t e, const Term& acc) { return summenrest(acc, e, kk, refused); });
    });
  }

  // One level of operators grouped from the left: after ACC, an operator of
  // LEVEL and the next operand (read by LEVEL's operand rule) make the new
  // ACC; the chain ends where no operator follows or the rest does not read.
  // A chain that has refused to go on from P, with K, refuses alike after any
  // other ACC: REFUSED holds those places for one K.
  struct Chain {
    bool (Grammar::*operand)(std::size_t, const K&);
    std::string_view op1, op2;
    Term (*make1)(Term, Term);
    Term (*make2)(Term, Term);
  };
  bool chainrest(const Chain& level, const Term& acc, std::size_t p, const K& k, Refusals& refused) {
    if (depth_ > kMaxDepth) {
      ++cutoffs_;
      return false;
    }
    return ask(refused, p, [&] {
      ++depth_;
      bool r = false;
      for (const auto& step : {std::pair{level.op1, level.make1}, std::pair{level.op2, level.make2}}) {
        if (r || !is(p, step.first)) continue;
        const auto make = step.second;
        r = (this->*level.operand)(
            p + 1, [&](std::size_t e, const Term& f) { return chainrest(level, make(acc, f), e, k, refused); });
      }
      --depth_;
      return r || k(p, acc);
    });
  }
  bool summenrest(const Term& acc, std::size_t p, const K& k, Refusals& refused) {
    static constexpr Chain sums{&Grammar::produkt, "+", "-", &so::sum, &so::dif};
    return chainrest(sums, acc, p, k, refused);
  }

  bool produkt(std::size_t p, const K& k) {
    return memo(R_produkt, p, k, [this](std::size_t q, const K& kk) {
      Refusals refused;
      return naechstes(q, [&](std::size_t e, const Term& acc) { return produktrest(acc, e, kk, refused); });
    });
  }

  bool produktrest(const Term& acc, std::size_t p, const K& k, Refusals& refused) {
    static constexpr Chain products{&Grammar::naechstes, "*", "/", &so::prod, &so::quot};
    return chainrest(products, acc, p, k, refused);
  }

  bool naechstes(std::size_t p, const K& k) {
    return memo(R_naechstes, p, k, [this](std::size_t q, const K& kk) {
      double v;
      if (num(q, v) && kk(q + 1, so::z(v))) return true;
      if (at(q) && kk(q + 1, so::n(t_[q]))) return true;
      if (prterm(q, kk)) return true;
      if (is(q, "-") && naechstes(q + 1, [&](std::size_t e, const Term& f) { return kk(e, so::neg(f)); }))
        return true;
      if (is(q, "sqrt") && naechstes(q + 1, [&](std::size_t e, const Term& f) { return kk(e, so::sqrt(f)); }))
        return true;
      if (is(q, "("))
        return ariterm(q + 1, [&](std::size_t e, const Term& t) { return is(e, ")") && kk(e + 1, t); });
      return false;
    });
  }

  const Tokens& t_;
  std::size_t n_;
  const Vocabulary& voc_;
  std::unordered_map<std::uint64_t, Entry> memo_;
  std::set<std::string> missed_;  // procedure names without a file, within this parse
  int depth_ = 0;
  std::uint64_t cutoffs_ = 0;  // how often the depth bound refused a reading
  bool procedures_ = true;
};

}  // namespace

Tokens substkomma(const Tokens& tokens) {
  if (!comma_on()) return tokens;
  std::string joined;
  for (const std::string& t : tokens) joined += (t == "," ? std::string(".") : t);
  std::optional<Tokens> again = tokl(joined);
  if (!again) return tokens;
  for (std::string& t : *again)
    if (t == ".") t = ",";
  return *again;
}

Tokens concat2(const Tokens& tokens) {
  Tokens out;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    std::string cur = tokens[i];
    while (i + 1 < tokens.size() && tokens[i + 1] == "'") {
      cur += "'";
      ++i;
    }
    out.push_back(std::move(cur));
  }
  return out;
}

std::optional<Term> parse(const Tokens& tokens) {
  Tokens prepared = concat2(substkomma(tokens));
  Vocabulary voc;
  Grammar g(prepared, voc);
  if (std::optional<Term> t = g.whole()) return t;
  if (tokens.size() == 1) return so::n(tokens.front());
  return std::nullopt;
}

std::optional<Term> parse_argument(const Tokens& tokens) {
  Tokens prepared = concat2(substkomma(tokens));
  Vocabulary voc;
  Grammar g(prepared, voc);
  g.no_procedures();
  return g.whole_argument();
}

std::optional<std::vector<Term>> arglisteM(const Tokens& tokens, const Tokens& rest) {
  if (rest.size() > tokens.size()) return std::nullopt;
  std::size_t end = tokens.size() - rest.size();
  for (std::size_t i = 0; i < rest.size(); ++i)
    if (tokens[end + i] != rest[i]) return std::nullopt;
  Vocabulary voc;
  Grammar g(tokens, voc);
  return g.macro_args(end);
}

std::optional<double> str_real2(std::string_view text) {
  double v = 0;
  if (number_text_kind(text, &v) == NumText::Yes) return v;
  std::optional<Tokens> toks = tokl(text);
  if (!toks) return std::nullopt;
  Tokens t = substkomma(*toks);
  if (t.size() == 1 && number_text_kind(t.front(), &v) == NumText::Yes) return v;
  return std::nullopt;
}

void parser_install() {
  kernel_hooks().parse = [](const std::vector<std::string>& tokens) { return parse(tokens); };
}
