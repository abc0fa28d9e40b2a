// The command language: typed texts and the exact terms they read as.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "common/factio.h"
#include "construct/parser.h"
#include "kernel/hooks.h"
#include "platform/testhooks.h"
#include "kernel/language.h"
#include "kernel/termtext.h"
#include "typed_facts.h"
#include "workspace/tables.h"

namespace {

Term N(const char* s) { return so::n(s); }
Term Z(double x) { return so::z(x); }

// The result depends on global facts as well as on the text: the vocabulary decides which words
// are commands, and the comma setting decides how digits are joined. No value means that the text
// has no reading as a whole.
std::optional<Term> P(const std::string& text) { return parse(ty_tokens(text)); }

// The facts are shared by the whole process, so they are reset on both sides of a test; otherwise
// a comma setting or a loaded procedure would reach the next one. In the plain vocabulary the
// typed words are the keys themselves, such as g or krmp.
class TyParser : public ::testing::Test {
 protected:
  void SetUp() override {
    ty_reset_facts();
    ty_plain_vocabulary();
  }
  void TearDown() override { ty_reset_facts(); }
};

struct Case {
  const char* text;
  std::optional<Term> term;  // none: no term
};

TEST_F(TyParser, TypedTextsReadAsTheirTerms) {
  // Some rows look alike but take different paths. A single token that is neither number nor kind
  // falls back to a name, so "(" and "1e400" are read alone, yet fail inside a list. An
  // intersection is written with & only, and two in a row fail unless one is enclosed, as in k(A &
  // B, r). In k(M,3,5) the digits are joined first, which leaves the two arguments M and 3.5.
  const Case cases[] = {
      // single tokens
      {"A", N("A")},
      {"5", Z(5)},
      {"(", N("(")},
      {"-", N("-")},
      // kinds: only as the whole input
      {"punkt", so::punkt()},
      {"zahl", so::zahl()},
      {"punkt(A)", std::nullopt},
      {"g(A,punkt)", std::nullopt},
      // every command word with its arity
      {"krmp(k)", so::krmp(N("k"))},
      {"anfp(h)", so::anfp(N("h"))},
      {"punktauf(k)", so::punktauf(N("k"))},
      {"g(A,B)", so::g(N("A"), N("B"))},
      {"l(A,B)", so::l(N("A"), N("B"))},
      {"w2(a,b)", so::w2(N("a"), N("b"))},
      {"s(A,B)", so::s(N("A"), N("B"))},
      {"k(M,P)", so::k(N("M"), N("P"))},
      {"kr(M,3)", so::kr(N("M"), Z(3))},
      {"ortho(P,g)", so::ortho(N("P"), N("g"))},
      {"par(P,g)", so::par(N("P"), N("g"))},
      {"h(A,B)", so::h(N("A"), N("B"))},
      {"pt(h,2)", so::pt(N("h"), Z(2))},
      {"hg(h,30)", so::hg(N("h"), Z(30))},
      {"thales(A,B)", so::thales(N("A"), N("B"))},
      {"ms(A,B)", so::ms(N("A"), N("B"))},
      {"mp(A,B)", so::mp(N("A"), N("B"))},
      {"ps(Z,P)", so::ps(N("Z"), N("P"))},
      {"w(A,B,C)", so::w(N("A"), N("B"), N("C"))},
      {"norm(A,B,5)", so::norm(N("A"), N("B"), Z(5))},
      {"fasskr(A,B,60)", so::fasskr(N("A"), N("B"), Z(60))},
      {"paral(A,B,2)", so::paral(N("A"), N("B"), Z(2))},
      {"poly(A,B,C,D)", so::poly({N("A"), N("B"), N("C"), N("D")})},
      {"poly(A)", so::poly({N("A")})},
      // wrong number of arguments, empty lists, brackets
      {"g(A)", std::nullopt},
      {"g(A,B,C)", std::nullopt},
      {"poly()", std::nullopt},
      {"g(A,B", std::nullopt},
      {"g A,B)", std::nullopt},
      // intersections
      {"A  & B", so::schnp(N("A"), N("B"))},
      {"g(A,B)  & k(M,r)", so::schnp(so::g(N("A"), N("B")), so::k(N("M"), N("r")))},
      {"A  & B  & C", std::nullopt},
      {"k(A  & B, r)", so::k(so::schnp(N("A"), N("B")), N("r"))},
      {"schnp(A,B)", std::nullopt},
      // arithmetic: precedence, grouping from the left, unary minus, sqrt
      {"2*r+1", so::sum(so::prod(Z(2), N("r")), Z(1))},
      {"-5", so::neg(Z(5))},
      {"--a", so::neg(so::neg(N("a")))},
      {"-a*b", so::prod(so::neg(N("a")), N("b"))},
      {"a-b-c", so::dif(so::dif(N("a"), N("b")), N("c"))},
      {"a/b*c", so::prod(so::quot(N("a"), N("b")), N("c"))},
      {"a+b*c", so::sum(N("a"), so::prod(N("b"), N("c")))},
      {"(a+b)*c", so::prod(so::sum(N("a"), N("b")), N("c"))},
      {"sqrt(2)*3", so::prod(so::sqrt(Z(2)), Z(3))},
      {"-a-b", so::dif(so::neg(N("a")), N("b"))},
      // "sqrt" is a name too: the first reading that uses every token wins
      {"sqrt-x", so::dif(N("sqrt"), N("x"))},
      {"(sqrt-x-sqrt-x)*sqrt-x", so::dif(so::prod(so::dif(so::dif(so::dif(N("sqrt"), N("x")), N("sqrt")), N("x")), N("sqrt")), N("x"))},
      {"sqrt(-x)-sqrt(2)", so::dif(so::sqrt(so::neg(N("x"))), so::sqrt(Z(2)))},
      {"(sqrt-x-sqrt-x-sqrt-x", std::nullopt},
      {"mp(-,A)", std::nullopt},
      {"(A)", N("A")},
      {"l(A,B)/2", so::quot(so::l(N("A"), N("B")), Z(2))},
      {"g(A,B)*2", so::prod(so::g(N("A"), N("B")), Z(2))},
      {"k(M,2*r)", so::k(N("M"), so::prod(Z(2), N("r")))},
      {"2(3)", std::nullopt},
      {"a+", std::nullopt},
      {"(a", std::nullopt},
      // primes and the decimal comma (on by default)
      {"A'", std::nullopt},
      {"g(A',B)", so::g(N("A'"), N("B"))},
      {"g(A'',B')", so::g(N("A''"), N("B'"))},
      {"3,5", Z(3.5)},
      {"k(M,3,5)", so::k(N("M"), Z(3.5))},
      {"kr(M,2,5)", so::kr(N("M"), Z(2.5))},
      {"g(A B,C)", so::g(N("AB"), N("C"))},
      // number tokens
      {"2.5", Z(2.5)},
      {"1e3", Z(1000)},
      {"1e400", N("1e400")},  // one token: the fallback name
      {"kr(M,1e400)", std::nullopt},
      // the empty input
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    std::optional<Term> got = P(c.text);
    if (c.term) {
      // The assertion has to come before the dereference. It ends the test at the first text
      // without a reading, while a wrong term is only noted and the loop goes on.
      ASSERT_TRUE(got) << c.text;
      EXPECT_EQ(*got, *c.term) << c.text << " gave " << got->debug();
    } else {
      EXPECT_FALSE(got) << c.text << " gave " << got->debug();
    }
  }
}

// The number is taken out of the term and tested with isnan, because a NaN is unequal even to
// itself and a comparison of whole terms could not succeed.
TEST_F(TyParser, NanAndInfAreNumbersNotNames) {
  std::optional<Term> t = P("kr(M,NAN)");
  ASSERT_TRUE(t);
  double r = 0;
  ASSERT_TRUE(so::match_z(t->arg(1), r));
  EXPECT_TRUE(std::isnan(r));
  t = P("kr(M,inf)");
  ASSERT_TRUE(t);
  ASSERT_TRUE(so::match_z(t->arg(1), r));
  EXPECT_TRUE(std::isinf(r));
}

TEST_F(TyParser, DecimalCommaOff) {
  // A value of 0 switches the rewriting off. The comma then only separates arguments, so 3,5 has
  // no reading, and neighbouring names such as A B are no longer joined either.
  facts().config.checkbstate.add({"comma", 0});
  EXPECT_FALSE(P("3,5"));
  EXPECT_EQ(*P("k(M,3)"), so::k(N("M"), Z(3)));
  EXPECT_FALSE(P("g(A B,C)"));
}

// What decides is the next token: a command word with no argument list after it is an ordinary
// name, so g & k intersects two objects. A kind word such as punkt never becomes a name inside a
// term.
TEST_F(TyParser, KindWordsAreNoNamesButCommandWordsAre) {
  // "g" is the word of a command: a name wherever no argument list follows.
  EXPECT_EQ(*P("g  & k"), so::schnp(N("g"), N("k")));
  EXPECT_EQ(*P("mp(g,k)"), so::mp(N("g"), N("k")));
  EXPECT_FALSE(P("mp(punkt,k)"));
}

TEST_F(TyParser, AWordOfTwoRulesIsTriedWithEachKey) {
  // The plain vocabulary has to go first, or its own words for g, w and w2 would stand beside the
  // shared ones set here.
  ty_reset_facts();
  ty_con("gerade", "line");
  ty_con("g", "line");
  ty_con("w2", "angle");
  ty_con("w", "angle");
  EXPECT_EQ(*P("line"), so::gerade());
  // The same word carries two keys, and the shape of the input picks one. Alone, line is the kind;
  // with two arguments it is g. For angle the count decides: two arguments fit w2, three fit w.
  EXPECT_EQ(*P("line(A,B)"), so::g(N("A"), N("B")));
  EXPECT_EQ(*P("angle(a,b)"), so::w2(N("a"), N("b")));
  EXPECT_EQ(*P("angle(A,B,C)"), so::w(N("A"), N("B"), N("C")));
}

TEST_F(TyParser, TokenRewritings) {
  // Primes attach to the token before them, so A ' ' becomes the one name A''. At the start there
  // is nothing to attach to: the prime stays a token, though a run of primes is still merged.
  EXPECT_EQ(concat2({"A", "'", "'", "B"}), (Tokens{"A''", "B"}));
  EXPECT_EQ(concat2({"'", "A"}), (Tokens{"'", "A"}));
  EXPECT_EQ(concat2({"'", "'"}), (Tokens{"''"}));
  // The joining goes from left to right and does not use its own result again: 3 , 5 becomes 3.5,
  // and the comma before 7 remains a separator.
  EXPECT_EQ(substkomma({"3", ",", "5", ",", "7"}), (Tokens{"3.5", ",", "7"}));
  EXPECT_EQ(substkomma({"A", "B"}), (Tokens{"AB"}));
  EXPECT_EQ(substkomma({"."}), (Tokens{","}));
}

TEST_F(TyParser, MacroArgumentLists) {
  EXPECT_EQ(*arglisteM(ty_tokens("(A,B)")), (std::vector<Term>{N("A"), N("B")}));
  // Here 3,5 stays two arguments even with the decimal comma on. The joining belongs to parse()
  // and is not done for a macro's list, so the same characters mean 3.5 in one place and 3 and 5
  // in the other.
  EXPECT_EQ(*arglisteM(ty_tokens("(3,5)")), (std::vector<Term>{Z(3), Z(5)}));
  EXPECT_EQ(*arglisteM(ty_tokens("(g(A,B), A  & B)")),
            (std::vector<Term>{so::g(N("A"), N("B")), so::schnp(N("A"), N("B"))}));
  EXPECT_FALSE(arglisteM(ty_tokens("()")));
  EXPECT_FALSE(arglisteM(ty_tokens("(A,B) C")));
  // Tokens after the closing bracket make the list fail, as in the line above, unless the second
  // argument names them as the expected remainder.
  EXPECT_EQ(arglisteM(ty_tokens("(A,B) C"), {"C"})->size(), 2u);
  EXPECT_FALSE(arglisteM({}));
}

// White space is treated unevenly: a space may stand on either side, a tab only in front. A digit
// must come before the point, so 5. is a number and .5 is not.
TEST_F(TyParser, NumberTexts) {
  EXPECT_EQ(str_real2(" 2.5 "), 2.5);
  EXPECT_EQ(str_real2("5."), 5.0);
  EXPECT_EQ(str_real2("-3"), -3.0);
  EXPECT_EQ(str_real2("2,5"), 2.5);
  EXPECT_EQ(str_real2("\t2.5"), 2.5);
  EXPECT_FALSE(str_real2(".5"));
  EXPECT_FALSE(str_real2("2.5\t"));
  EXPECT_FALSE(str_real2(""));
  // Both are beyond the range of a double, one too large and one too small. They give no value
  // instead of infinity or zero.
  EXPECT_FALSE(str_real2("1e309"));
  EXPECT_FALSE(str_real2("1e-400"));
  EXPECT_TRUE(std::isnan(*str_real2("nan")));
  facts().config.checkbstate.add({"comma", 0});
  EXPECT_FALSE(str_real2("2,5"));
}

// A procedure file in the working folder, as the definition writes it.
void write_procedure(const std::filesystem::path& folder, const std::string& file, const std::string& name,
                     std::vector<std::string> params, Term compiled) {
  // The record goes into a section of its own and from there to the file. The global procedure
  // facts stay empty, so a later parse has to load the file to know the procedure.
  ProcedureFacts sec;
  fact::proz8 r;
  r.name = name;
  for (std::size_t i = 0; i < params.size(); ++i) r.param_kinds.push_back(so::punkt());
  // The names are moved away only after the loop above has used their count.
  r.param_names = std::move(params);
  r.result = std::move(compiled);
  r.header = name + "(...)";
  sec.proz8.add(r);
  // A failed assertion in a helper leaves only the helper; the calling test carries on without the
  // file.
  ASSERT_TRUE(save_section(sec, folder / file).ok());
}

TEST_F(TyParser, ProcedureCalls) {
  TyFolder dir;
  write_procedure(dir.path(), "P.PRZ", "p", {"X", "Y"}, so::mp(N("X"), N("Y")));
  struct PCase {
    const char* text;
    std::optional<Term> term;
  };
  // A call is expanded while it is read: X and Y in the stored result are replaced by the
  // arguments, so p(A,B) gives mp(A,B) and no trace of p. The place of the call matters too:
  // 2*p(A,B) is read, but p(A,B)*2 and a second call after & are not.
  const PCase cases[] = {
      {"p(A,B)", so::mp(N("A"), N("B"))},
      {"p(A)", std::nullopt},      // an argument too few
      {"p(A,B,C)", std::nullopt},  // and too many
      {"p(g(A,B),C)", so::mp(so::g(N("A"), N("B")), N("C"))},
      {"p(A,B)  & p(C,D)", std::nullopt},
      {"2*p(A,B)", so::prod(Z(2), so::mp(N("A"), N("B")))},
      {"p(A,B)*2", std::nullopt},
      {"P(A,B)", std::nullopt},  // the file loads, but the record is named p
      {"q(A,B)", std::nullopt},
  };
  for (const PCase& c : cases) {
    // A record left from the row before would keep the next call from being recognised, and the
    // rows that expect a term would fail.
    procedure_facts().proz8.clear();
    std::optional<Term> got = P(c.text);
    if (c.term) {
      ASSERT_TRUE(got) << c.text;
      EXPECT_EQ(*got, *c.term) << c.text;
    } else {
      EXPECT_FALSE(got) << c.text << " gave " << got->debug();
    }
  }
  // The procedure stays loaded, so a second parse does not see the call.
  procedure_facts().proz8.clear();
  ASSERT_TRUE(P("p(A,B)"));
  // The successful call has left its record behind, and that record makes the same text fail in
  // the next line.
  EXPECT_EQ(procedure_facts().proz8.size(), 1u);
  EXPECT_FALSE(P("p(A,B)"));
}

TEST_F(TyParser, ADamagedProcedureFileGivesNoCall) {
  TyFolder dir;
  {
    std::FILE* f = std::fopen((dir.path() / "P.PRZ").c_str(), "wb");
    // The text breaks off inside the parameter list, so the record cannot be read to its end.
    // Closing the file writes the text out before the parser looks for it.
    std::fputs("proz8(\"p\",[punkt", f);
    std::fclose(f);
  }
  // The reader offers to delete the damaged file; the answer here is no.
  int offers = 0;
  // The hook holds a reference to the local counter, so it is cleared before the test ends.
  // Closing the dialog without pressing a button counts as no.
  test_SetModalHook([&](Win dlg) {
    ++offers;
    test_Close(dlg);
  });
  EXPECT_FALSE(P("p(A,B)"));
  test_ClearModalHooks();
  // One parse must ask exactly once, and the refusal must leave the file where it was.
  EXPECT_EQ(offers, 1);
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "P.PRZ"));
}

// Program lines as the display texts write them read back as the terms they
// came from, in the words of each shipped language.
class TyShippedParser : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    ty_reset_facts();
    // The parameter names the language whose words are loaded, so each test of the suite runs with
    // real display words instead of the bare keys.
    ty_shipped_language(GetParam());
  }
  void TearDown() override { ty_reset_facts(); }
};

TEST_P(TyShippedParser, DisplayTextsReadBack) {
  // The list covers the kinds, the command words, intersections at the top and inside an argument,
  // decimals and primed names. A language may use one word for two keys, and the text must still
  // lead back to the same term.
  const std::vector<Term> terms = {
      so::punkt(), so::gerade(), so::halbgerade(), so::kreis(), so::zahl(),
      so::punktauf(N("k")), so::krmp(N("k")), so::anfp(N("h")),
      so::l(N("A"), N("B")), so::w2(N("a"), N("b")), so::s(N("A"), N("B")), so::k(N("M"), N("P")),
      so::kr(N("M"), Z(2.5)), so::g(N("A"), N("B")), so::ortho(N("P"), N("g")), so::par(N("P"), N("g")),
      so::h(N("A"), N("B")), so::pt(N("h"), Z(3)), so::hg(N("h"), Z(30)), so::thales(N("A"), N("B")),
      so::ms(N("A"), N("B")), so::mp(N("A"), N("B")), so::ps(N("Z"), N("P")),
      so::w(N("A"), N("B"), N("C")), so::norm(N("A"), N("B"), Z(5)), so::fasskr(N("A"), N("B"), Z(60)),
      so::paral(N("A"), N("B"), Z(0.25)), so::poly({N("A"), N("B"), N("C")}),
      so::schnp(N("g"), N("k")), so::schnp(so::g(N("A"), N("B")), so::k(N("M"), N("P"))),
      so::k(so::schnp(N("g"), N("h")), N("P")), so::mp(N("A'"), N("B''")),
  };
  for (const Term& t : terms) {
    const std::string text = term_string(t);
    std::optional<Term> back = P(text);
    ASSERT_TRUE(back) << t.debug() << " shown as " << text;
    EXPECT_EQ(*back, t) << t.debug() << " shown as " << text;
  }
}

// With the decimal comma a shown argument list keeps its arguments apart from
// the decimals ("circle_r(A, 5,5)", not "circle_r(A,5,5)"), and reads back as
// the same term; without it the texts stay as they were.
TEST_P(TyShippedParser, WithTheDecimalCommaArgumentsStandApartFromDecimals) {
  struct Shown {
    Term term;
    const char* key;
    const char* with_comma;   // after the construction word
    const char* without;
  };
  // The construction word is left out because it differs between languages. One decimal in the
  // list is enough to put a space after every separating comma, as in (A, C, 5,5). A list of whole
  // numbers stays closed up, (A,5), even with the decimal comma on.
  const Shown cases[] = {
      {so::kr(N("A"), Z(5.5)), "kr", "(A, 5,5)", "(A,5.5)"},
      {so::norm(N("A"), N("C"), Z(5.5)), "norm", "(A, C, 5,5)", "(A,C,5.5)"},
      {so::kr(N("M"), so::sum(Z(2.5), Z(1))), "kr", "(M, 2,5+1)", "(M,2.5+1)"},
      {so::kr(N("A"), Z(5)), "kr", "(A,5)", "(A,5)"},  // no decimal: as it was
      {so::pt(N("h"), Z(3.5)), "pt", "(h, 3,5)", "(h,3.5)"},
      {so::hg(N("h"), so::neg(Z(37.5))), "hg", "(h, -37,5)", "(h,-37.5)"},
      {so::fasskr(N("A"), N("B"), Z(22.5)), "fasskr", "(A, B, 22,5)", "(A,B,22.5)"},
      {so::paral(N("A"), N("B"), Z(0.25)), "paral", "(A, B, 0,25)", "(A,B,0.25)"},
  };
  for (int comma : {1, 0}) {
    // The old record is removed first. Otherwise the second pass would have two comma records, one
    // with 1 and one with 0.
    facts().config.checkbstate.remove_all([](const fact::checkbstate& c) { return c.name == "comma"; });
    facts().config.checkbstate.add({"comma", comma});
    for (const Shown& c : cases) {
      std::string word;
      ASSERT_TRUE(construction_word(c.key, word));
      const std::string text = term_string(c.term);
      EXPECT_EQ(text, word + (comma ? c.with_comma : c.without));
      // The shown text is read under the same comma setting that produced it. In (A, 5,5) the
      // comma between the digits must become a decimal point again, and the one after A must not.
      std::optional<Term> back = P(text);
      ASSERT_TRUE(back) << text;
      EXPECT_EQ(*back, c.term) << text << " read as " << back->debug();
    }
  }
}

// Two tests with two languages each make four runs.
INSTANTIATE_TEST_SUITE_P(Shipped, TyShippedParser, ::testing::Values("LANGUS", "LANGDE"));

// There is no fixture here, so the test sets up the facts and clears them itself. The call goes
// through the kernel's hook and not through parse(), which shows that parser_install() has
// connected the two.
TEST(TyParserHook, InstalledParserServesTheKernel) {
  ty_reset_facts();
  ty_plain_vocabulary();
  parser_install();
  std::optional<Term> t = kernel_hooks().parse(ty_tokens("2*r"));
  ASSERT_TRUE(t);
  EXPECT_EQ(*t, so::prod(Z(2), N("r")));
  // The hook table is global like the facts; emptied again, it does not pass the installed parser
  // on to later tests in the process.
  kernel_hooks().parse = {};
  ty_reset_facts();
}

}  // namespace
