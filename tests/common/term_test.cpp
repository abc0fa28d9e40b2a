/*
 * Checks equality, hashing and type conformance of terms, then the ordering, single-value and flag
 * behaviour of the fact tables built on them. The table and flag tests work on local sections, so
 * they leave no state behind. The last two go through the shared store reached by facts() and
 * layer_section; only the final one writes there, and its clear_all_facts call also empties what
 * it added.
 */
#include <gtest/gtest.h>

#include <unordered_set>

#include "common/facts.h"
#include "common/schema.h"
#include "common/term.h"
// The sections of the layers: their headers declare them, the store makes them.
#include "authoring/tables.h"
#include "conexpert/tables.h"
#include "construct/tables.h"
#include "contutor/tables.h"
#include "prooftutor/tables.h"
#include "prover/tables.h"
#include "shell/tables.h"
#include "tasks/tables.h"
#include "workspace/tables.h"

TEST(Term, ComparesByStructureAndHashes) {
  Term a = so::mp(so::n("A"), so::n("B"));
  Term b = so::mp(so::n("A"), so::n("B"));
  EXPECT_EQ(a, b);
  EXPECT_EQ(a.hash(), b.hash());
  EXPECT_NE(a, so::mp(so::n("B"), so::n("A")));
  EXPECT_NE(so::n("a"), so::n("A"));  // case counts
  // The two zeros differ in their bits, so equality has to compare numeric values.
  EXPECT_EQ(Term::real(0.0), Term::real(-0.0));
  EXPECT_NE(Term::real(1.0), Term::integer(1));
  // a and b are equal and hash alike, so three inserted terms leave two entries.
  std::unordered_set<Term, TermHash> set{a, b, so::z(2.5)};
  EXPECT_EQ(set.size(), 2u);
}

TEST(Term, SameNameMeansDifferentAlternativesByPlace) {
  // k of sobj (centre, point) and k of aobj (centre value, radius) share a functor.
  Term def = so::k(so::n("M"), so::n("A"));
  // The functor alone cannot tell the two apart: def holds two names, val three numbers, and
  // conforms decides by the type it is given.
  Term val = ao::k(100, 100, 52.5);
  EXPECT_TRUE(conforms(def, types::sobj()));
  EXPECT_FALSE(conforms(def, types::aobj()));
  EXPECT_TRUE(conforms(val, types::aobj()));
  EXPECT_FALSE(conforms(val, types::sobj()));
  double mx, my, r;
  // ASSERT stops the test here on a failed match, since r has no initial value to compare.
  ASSERT_TRUE(ao::match_k(val, mx, my, r));
  EXPECT_EQ(r, 52.5);
}

TEST(Term, DeclaresEveryAlternative) {
  // 61 sobj and 16 aobj alternatives, in declaration order.
  EXPECT_EQ(types::sobj().comp->alts.size(), 61u);
  EXPECT_EQ(types::aobj().comp->alts.size(), 16u);
  EXPECT_EQ(types::sobj().comp->alts.front().name(), "nil");
  // Indices start at 0, so this pins the thirtieth alternative; inserting one ahead of it breaks
  // the check.
  EXPECT_EQ(types::sobj().comp->alts[29].name(), "schnp");
  EXPECT_EQ(types::sobj().comp->alts.back().name(), "pr");
  EXPECT_EQ(types::aobj().comp->alts.back().name(), "str_tr");
  EXPECT_TRUE(conforms(so::zeile(0, "vor", so::par_rel(so::g(so::n("A"), so::n("B")), so::n("c")), {}, so::nil(), so::nil()),
                       types::sobj()));
}

TEST(Facts, TablesKeepOrderAndOneRule) {
  PictureFacts pic;
  pic.obj.add({"A", so::punkt(), ao::p(1, 2)});
  pic.obj.add({"B", so::punkt(), ao::p(3, 4)});
  pic.obj.add_front({"x", so::zahl(), ao::r(5)});
  ASSERT_EQ(pic.obj.size(), 3u);
  EXPECT_EQ(pic.obj[0].name, "x");
  EXPECT_EQ(pic.obj[2].name, "B");
  // x is passed over because its def is a zahl; A and B both match, and only the earlier one goes.
  auto gone = pic.obj.remove_first([](const fact::obj& o) { return o.def == so::punkt(); });
  ASSERT_TRUE(gone);
  EXPECT_EQ(gone->name, "A");
  pic.streckfaktor.add({26.0});
  // add refuses a second value while 26.0 is held, whereas set replaces it.
  EXPECT_THROW(pic.streckfaktor.add({13.0}), std::logic_error);
  pic.streckfaktor.set({13.0});
  EXPECT_EQ(pic.streckfaktor.get()->f, 13.0);
  pic.clear();
  EXPECT_TRUE(pic.empty());
}

TEST(Facts, FlagsAreOnWhileHeld) {
  SessionFacts s;
  EXPECT_FALSE(s.escape.on());
  s.escape.raise();
  EXPECT_TRUE(s.escape.on());
  // consume reports whether the flag was up and lowers it, so a second call returns false.
  EXPECT_TRUE(s.escape.consume());
  EXPECT_FALSE(s.escape.consume());
}

TEST(Facts, EveryKindsFieldsMatchItsDeclaration) {
  auto check = [](auto&& section) {
    section.each([](auto& table) {
      using T = typename std::decay_t<decltype(table)>::value_type;
      // The fields() call sits inside decltype and is never run; only its tuple's length is
      // compared with the declared argument count.
      EXPECT_EQ(std::tuple_size_v<decltype(T{}.fields())>, T::arg_types().size()) << T::kind;
    });
  };
  facts().each_section(check);
  // The sections the layers declare.
  check(ConmenuFacts{});
  check(ProcedureFacts{});
  check(MacroFacts{});
  check(FileFacts{});
  check(ConrulesFacts{});
  check(PrfrulesFacts{});
  check(ConfigurationFacts{});
  check(TaskgivenFacts{});
  check(TutorstepFacts{});
  check(StudentrecordFacts{});
  check(LsqFacts{});
  check(LsqtaskFacts{});
  check(LocusFacts{});
  check(ConhelpFacts{});
  check(ProofgraphFacts{});
  check(HelpwinFacts{});
  check(TextfileFacts{});
}

TEST(Facts, ClearingEveryFactReachesTheLayersSections) {
  facts().picture.note.set({"n"});
  LsqFacts& sequence = layer_section<LsqFacts>();
  sequence.lsq.add({1, {}, {}});
  // Compares addresses, not contents.
  ASSERT_EQ(&sequence, &layer_section<LsqFacts>());  // one section of a kind
  clear_all_facts();
  EXPECT_TRUE(facts().picture.empty());
  EXPECT_TRUE(sequence.empty());
}
