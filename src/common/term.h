// Term: the one value type of the geometry language. It carries both the
// symbolic definitions (sobj) and the computed values (aobj), and every record
// inside a fact (pen, brush, obj, kschr, pace, menu items).
//
// A term is an integer, a real, a string, a list, or a compound name(args...);
// a bare name is a compound of arity 0. Terms are immutable values that share
// their nodes, compare by structure (reals exactly, strings byte for byte) and hash.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// An interned functor name: comparing two atoms is an integer compare.
class Atom {
 public:
  constexpr Atom() = default;
  constexpr explicit Atom(std::uint32_t id) : id_(id) {}
  static Atom intern(std::string_view name);
  // The atom of NAME when it has been interned already, else a null atom.
  static Atom lookup(std::string_view name);
  std::string_view name() const;
  constexpr std::uint32_t id() const { return id_; }
  constexpr bool valid() const { return id_ != kNone; }
  friend constexpr bool operator==(Atom a, Atom b) { return a.id_ == b.id_; }

  static constexpr std::uint32_t kNone = 0xFFFFFFFFu;

 private:
  std::uint32_t id_ = kNone;
};

// The predefined atoms, at::punkt, at::schnp, ...: see atoms.def.
namespace at {
namespace detail {
enum : std::uint32_t {
#define ATOM(x) x,
#include "common/atoms.def"
#undef ATOM
  count_
};
}  // namespace detail
#define ATOM(x) inline constexpr Atom x{detail::x};
#include "common/atoms.def"
#undef ATOM
}  // namespace at

class Term {
 public:
  enum class Type : std::uint8_t { Int, Real, Str, List, Comp };

  Term();  // the bare name nil
  static Term integer(std::int64_t v);
  static Term real(double v);
  static Term string(std::string v);
  static Term list(std::vector<Term> items = {});
  static Term compound(Atom functor, std::vector<Term> args = {});
  static Term atom(Atom functor) { return compound(functor); }

  inline Type type() const;
  bool is_int() const { return type() == Type::Int; }
  bool is_real() const { return type() == Type::Real; }
  bool is_string() const { return type() == Type::Str; }
  bool is_list() const { return type() == Type::List; }
  bool is_compound() const { return type() == Type::Comp; }

  // Accessors; calling one for the wrong type is a program error (std::logic_error).
  std::int64_t as_int() const;
  double as_real() const;
  const std::string& as_string() const;
  // The elements of a list or the arguments of a compound.
  inline const std::vector<Term>& items() const;
  inline Atom functor() const;  // compounds only; a null atom otherwise
  inline std::size_t arity() const;
  inline const Term& operator[](std::size_t i) const;
  const Term& arg(std::size_t i) const { return (*this)[i]; }

  bool is(Atom f) const { return is_compound() && functor() == f; }
  bool is(Atom f, std::size_t n) const { return is(f) && arity() == n; }

  // The same node: equal without a look inside.
  bool shares_node(const Term& o) const { return node_ == o.node_; }

  std::size_t hash() const;  // worked out when first asked for
  friend bool operator==(const Term& a, const Term& b);
  friend bool operator!=(const Term& a, const Term& b) { return !(a == b); }

  // A readable form for tests and diagnostics (not the file form).
  std::string debug() const;

  struct Node;

 private:
  explicit Term(std::shared_ptr<const Node> n) : node_(std::move(n)) {}
  [[noreturn]] void wrong_type(const char* what) const;
  std::shared_ptr<const Node> node_;
};

// A term's node: its type, and the one field that type uses (built in term.cpp).
struct Term::Node {
  explicit Node(std::int64_t v) : type(Type::Int), i(v) {}
  explicit Node(double v) : type(Type::Real), r(v) {}
  explicit Node(std::string v) : type(Type::Str), s(std::move(v)) {}
  Node(Type t, Atom f, std::vector<Term> k) : type(t), functor(f), kids(std::move(k)) {}
  ~Node() {
    if (type == Type::Str) s.~basic_string();
    else if (type == Type::List || type == Type::Comp) kids.~vector();
  }
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  const Type type;
  mutable bool hashed = false;
  Atom functor;  // compounds only
  mutable std::size_t hash = 0;
  union {
    std::int64_t i;
    double r;
    std::string s;
    std::vector<Term> kids;  // lists and compounds
  };
};

inline Term::Type Term::type() const { return node_->type; }
inline const std::vector<Term>& Term::items() const {
  if (node_->type != Type::List && node_->type != Type::Comp) wrong_type("term has no items: ");
  return node_->kids;
}
inline Atom Term::functor() const { return node_->type == Type::Comp ? node_->functor : Atom(); }
inline std::size_t Term::arity() const {
  return node_->type == Type::Comp || node_->type == Type::List ? node_->kids.size() : 0;
}
inline const Term& Term::operator[](std::size_t i) const {
  const auto& k = items();
  if (i >= k.size()) wrong_type("term argument out of range: ");
  return k[i];
}

struct TermHash {
  std::size_t operator()(const Term& t) const { return t.hash(); }
};

std::vector<Term> terms_of(const std::vector<std::string>& strings);  // list of string terms
std::vector<std::string> strings_of(const Term& list);                // strings of a list term
std::vector<double> reals_of(const Term& list);                       // reals of a list term

// Builders and matchers of the sobj alternatives. A matcher succeeds when the
// term is that alternative and then gives its arguments.
namespace so {
inline Term mk0(Atom f) { return Term::atom(f); }
inline Term mk(Atom f, std::initializer_list<Term> a) { return Term::compound(f, std::vector<Term>(a)); }

#define SO0(x) \
  inline Term x() { return mk0(at::x); }
SO0(nil) SO0(gross) SO0(klein) SO0(locus) SO0(punkt) SO0(gerade) SO0(halbgerade) SO0(kreis) SO0(zahl)
SO0(figur) SO0(endmarke)
#undef SO0

#define SO1(x)                                                        \
  inline Term x(Term a) { return mk(at::x, {std::move(a)}); }         \
  inline bool match_##x(const Term& t, Term& a) {                     \
    if (!t.is(at::x, 1)) return false;                                \
    a = t[0];                                                         \
    return true;                                                      \
  }
SO1(wurzel) SO1(punktauf) SO1(anfp) SO1(krmp) SO1(neg) SO1(sqrt)
#undef SO1

#define SO2(x)                                                               \
  inline Term x(Term a, Term b) { return mk(at::x, {std::move(a), std::move(b)}); } \
  inline bool match_##x(const Term& t, Term& a, Term& b) {                   \
    if (!t.is(at::x, 2)) return false;                                       \
    a = t[0];                                                                \
    b = t[1];                                                                \
    return true;                                                             \
  }
SO2(l) SO2(w2) SO2(s) SO2(k) SO2(kr) SO2(g) SO2(ortho) SO2(par) SO2(h) SO2(pt) SO2(hg) SO2(schnp)
SO2(sum) SO2(dif) SO2(quot) SO2(prod) SO2(thales) SO2(mp) SO2(ms) SO2(ps) SO2(ortho_rel) SO2(par_rel)
SO2(kgr) SO2(splw) SO2(swpaar) SO2(wwpaar) SO2(stwpaar) SO2(whalb) SO2(equ) SO2(abst)
#undef SO2

#define SO3(x)                                                                          \
  inline Term x(Term a, Term b, Term c) { return mk(at::x, {std::move(a), std::move(b), std::move(c)}); } \
  inline bool match_##x(const Term& t, Term& a, Term& b, Term& c) {                     \
    if (!t.is(at::x, 3)) return false;                                                  \
    a = t[0];                                                                           \
    b = t[1];                                                                           \
    c = t[2];                                                                           \
    return true;                                                                        \
  }
SO3(w) SO3(dr) SO3(norm) SO3(paral) SO3(fasskr)
#undef SO3

inline Term parallelogramm(Term a, Term b, Term c, Term d) {
  return mk(at::parallelogramm, {std::move(a), std::move(b), std::move(c), std::move(d)});
}
bool match_parallelogramm(const Term& t, Term& a, Term& b, Term& c, Term& d);

Term n(std::string name);
bool match_n(const Term& t, std::string& name);
bool is_n(const Term& t);
const std::string& name_of(const Term& t);  // the Name of n(Name); program error otherwise
Term z(double x);
bool match_z(const Term& t, double& x);
Term poly(std::vector<Term> points);
bool match_poly(const Term& t, std::vector<Term>& points);
Term neuz(std::vector<Term> items);
bool match_neuz(const Term& t, std::vector<Term>& items);
Term strl(const std::vector<std::string>& names);
bool match_strl(const Term& t, std::vector<std::string>& names);
Term kon(std::string rule, Term rel, std::vector<Term> premises);
bool match_kon(const Term& t, std::string& rule, Term& rel, std::vector<Term>& premises);
Term zeile(std::int64_t level, std::string rule, Term statement, std::vector<Term> premises, Term aux, Term value);
bool match_zeile(const Term& t, std::int64_t& level, std::string& rule, Term& statement, std::vector<Term>& premises,
                 Term& aux, Term& value);
Term pr(double factor, std::string name);
bool match_pr(const Term& t, double& factor, std::string& name);
}  // namespace so

// Builders and matchers of the aobj alternatives.
namespace ao {
Term r(double x);
bool match_r(const Term& t, double& x);
Term p(double x, double y);
bool match_p(const Term& t, double& x, double& y);
Term v(double dx, double dy);
bool match_v(const Term& t, double& dx, double& dy);
Term s(Term p, Term v);
Term h(Term p, Term v);
Term g(Term p, Term v);
// s, h and g with their two value terms, whatever they hold.
bool match_s(const Term& t, Term& p, Term& v);
bool match_h(const Term& t, Term& p, Term& v);
bool match_g(const Term& t, Term& p, Term& v);
// h and g with their base point and direction read out as reals.
Term h(double x, double y, double dx, double dy);
Term g(double x, double y, double dx, double dy);
bool match_h(const Term& t, double& x, double& y, double& dx, double& dy);
bool match_g(const Term& t, double& x, double& y, double& dx, double& dy);
Term k(Term centre, double radius);
Term k(double mx, double my, double radius);
bool match_k(const Term& t, double& mx, double& my, double& radius);
Term strf(double f);
bool match_strf(const Term& t, double& f);
Term polya(const std::vector<double>& coords);
bool match_polya(const Term& t, std::vector<double>& coords);
Term nil();
Term tr(double dx, double dy);
bool match_tr(const Term& t, double& dx, double& dy);
Term str(double cx, double cy, double f);
bool match_str(const Term& t, double& cx, double& cy, double& f);
Term rot(double cx, double cy, double a);
bool match_rot(const Term& t, double& cx, double& cy, double& a);
Term ps(double cx, double cy);
bool match_ps(const Term& t, double& cx, double& cy);
Term gs(double x, double y, double dx, double dy);
bool match_gs(const Term& t, double& x, double& y, double& dx, double& dy);
Term str_tr(double cx, double cy, double f, double dx, double dy);
bool match_str_tr(const Term& t, double& cx, double& cy, double& f, double& dx, double& dy);
}  // namespace ao
