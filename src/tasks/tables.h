// The tasks' tables: the givens and the goal of the current task
// (taskgiven_facts), the tutored student's steps (tutorstep_facts), the student
// record (studentrecord_facts, .SMK/.SMB), the learning sequence (lsq_facts,
// .LSK/.LSB) and its current task (lsqtask_facts).
#pragma once

#include "common/facts.h"

namespace fact {
// taskgiven_facts
struct given { TARVEK_KIND(given, N, ty::sobj(), ty::str()) Term rel; string text; TARVEK_FIELDS(rel, text) };
struct goalobj { TARVEK_KIND(goalobj, One, ty::sobj(), ty::str()) Term rel; string text; TARVEK_FIELDS(rel, text) };
// tutorstep_facts
struct k_student { TARVEK_KIND(k_student, N, ty::str(), ty::slist(), ty::slist()) string kind_; strings codes, extra; TARVEK_FIELDS(kind_, codes, extra) };
struct b_student { TARVEK_KIND(b_student, N, ty::str(), ty::slist()) string kind_; strings codes; TARVEK_FIELDS(kind_, codes) };
// A construction step recorded right in this attempt, by its definition.
struct k_right { TARVEK_KIND(k_right, N, ty::sobj()) Term def; TARVEK_FIELDS(def) };
// studentrecord_facts
struct lsm {
  TARVEK_KIND(lsm, N, ty::str(), ty::str(), ty::str(), ty::str(), ty::str(), ty::i32(), ty::i32(), ty::i32(), ty::pacelist(), ty::i32())
  string s1, s2, s3, s4, s5; int i1 = 0, i2 = 0, i3 = 0; terms steps; int i4 = 0;
  TARVEK_FIELDS(s1, s2, s3, s4, s5, i1, i2, i3, steps, i4)
};
struct gsm { TARVEK_KIND(gsm, N, ty::str(), ty::str()) string task, score; TARVEK_FIELDS(task, score) };
struct bewsum3 { TARVEK_KIND(bewsum3, One, ty::str(), ty::i32(), ty::i32()) string file; int a = 0, b = 0; TARVEK_FIELDS(file, a, b) };
// lsq_facts
struct lsq { TARVEK_KIND(lsq, N, ty::i32(), ty::slist(), ty::slist()) int level = 0; strings new_ops, tasks; TARVEK_FIELDS(level, new_ops, tasks) };
struct deactivated { TARVEK_KIND(deactivated, N, ty::str()) string task; TARVEK_FIELDS(task) };
struct bewsum { TARVEK_KIND(bewsum, One, ty::str(), ty::i32(), ty::i32()) string file; int a = 0, b = 0; TARVEK_FIELDS(file, a, b) };
// lsqtask_facts
struct le_aufg { TARVEK_KIND(le_aufg, One, ty::i32(), ty::str(), ty::slist()) int level = 0; string task_file; strings ops; TARVEK_FIELDS(level, task_file, ops) };
}  // namespace fact

struct TaskgivenFacts {
  static constexpr std::string_view name = "taskgiven_facts";
  static constexpr bool saved = false;
  FactTable<fact::given> given;
  FactTable<fact::goalobj> goalobj;
  TARVEK_SECTION(given, goalobj)
};

struct TutorstepFacts {
  static constexpr std::string_view name = "tutorstep_facts";
  static constexpr bool saved = false;
  FactTable<fact::k_student> k_student;
  FactTable<fact::b_student> b_student;
  FactTable<fact::k_right> k_right;
  TARVEK_SECTION(k_student, b_student, k_right)
};

struct StudentrecordFacts {
  static constexpr std::string_view name = "studentrecord_facts";
  static constexpr bool saved = true;
  FactTable<fact::lsm> lsm;
  FactTable<fact::gsm> gsm;
  FactTable<fact::bewsum3> bewsum3;
  TARVEK_SECTION(lsm, gsm, bewsum3)
};

struct LsqFacts {
  static constexpr std::string_view name = "lsq_facts";
  static constexpr bool saved = true;
  FactTable<fact::lsq> lsq;
  FactTable<fact::deactivated> deactivated;
  FactTable<fact::bewsum> bewsum;
  TARVEK_SECTION(lsq, deactivated, bewsum)
};

struct LsqtaskFacts {
  static constexpr std::string_view name = "lsqtask_facts";
  static constexpr bool saved = false;
  FactTable<fact::le_aufg> le_aufg;
  TARVEK_SECTION(le_aufg)
};

namespace tasks {
inline TaskgivenFacts& taskgiven_facts() { return layer_section<TaskgivenFacts>(); }
// The goal of the current task (a proof task, or the goal a proof is demonstrated for).
inline void set_goal(fact::goalobj goal) { taskgiven_facts().goalobj.set(std::move(goal)); }
inline TutorstepFacts& tutorstep_facts() { return layer_section<TutorstepFacts>(); }
// The tutors record each step of the student for the record.
inline void record_step(fact::k_student step) { tutorstep_facts().k_student.add(std::move(step)); }
inline void record_step(fact::b_student step) { tutorstep_facts().b_student.add(std::move(step)); }
inline StudentrecordFacts& studentrecord_facts() { return layer_section<StudentrecordFacts>(); }
inline LsqFacts& lsq_facts() { return layer_section<LsqFacts>(); }
inline LsqtaskFacts& lsqtask_facts() { return layer_section<LsqtaskFacts>(); }
}  // namespace tasks
