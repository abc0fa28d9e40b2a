// Loci and number variation: the recorded driver of a locus, the runs that
// move it step by step while the recomputation leaves traced points behind,
// and the variation dialog that asks for the step and the drawing options.
//
// The definition lives in this module's own fact section (at most one fact of
// each kind). A run reads no input: its pauses dispatch no events, and the stop
// flag `escape` set before it ends it at its first test.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/facts.h"
#include "common/term.h"

namespace wsfact {
struct vary_values {
  TARVEK_KIND(vary_values, fact::One, ty::real(), ty::real(), ty::real())
  double start = 0, stop = 0, step = 0;
  TARVEK_FIELDS(start, stop, step)
};
struct namelist {
  TARVEK_KIND(namelist, fact::One, ty::slist())
  std::vector<std::string> names;
  TARVEK_FIELDS(names)
};
TARVEK_FLAG(locus_running)
}  // namespace wsfact

struct LociFacts {
  FactTable<wsfact::vary_values> vary_values;
  FactTable<wsfact::namelist> namelist;
  FactTable<wsfact::locus_running> locus_running;
  void clear() {
    vary_values.clear();
    namelist.clear();
    locus_running.clear();
  }
};
LociFacts& loci_facts();

// The most steps a run may make, and the longest it may pause in all: no input
// is read while a run lasts, so a longer one is refused before it starts
// (message 1214) rather than freezing the program or being cut off.
inline constexpr int kMaxRunSteps = 10000;
inline constexpr int kMaxRunPauseUnits = 6000;  // in 10 ms: about a minute

// ---- the locus definition -------------------------------------------------
void setlocus();          // menu 1043, button 174
bool repeatlocus();       // runs the recorded driver again
void removeloci();        // deletes the traced points
void resetloci();         // forgets the definition
// The recorded driver follows a renamed object.
void rename_locus_driver(const std::string& old_name, const std::string& new_name);

// ---- the runs ---------------------------------------------------------------
bool fig(const Term& value);
std::optional<std::string> figname(const Term& figure);
void min_max(int a, int b, int& min, int& max);
bool varpoint3(const std::string& point, const std::string& figure);
bool varpoint2();
bool varnumber(const std::string& name, double start, double stop, double step);
void var_line(const std::string& point, double step, double dir_x, double dir_y, double x, double y, int xmin,
              int ymin, int xmax, int ymax);
void var_circle(const std::string& point, double start_angle, double angle, double angle_step, double cx, double cy,
                double r);
void var_num(const std::string& name, double current, double stop, double step, int delay);
void terminated();
// Whether a run with this step reaches its end: a step of 0 never does, nor a
// negative step on a circle or for a number whose start is not above its stop.
bool step_ends(double step, bool circle);
bool number_step_ends(double start, double stop, double step);
// How many steps the recorded driver's run makes with these values in the
// figure as it stands; none when the run has no steps to count (no driver, or
// one that cannot run).
std::optional<double> run_steps(double start, double stop, double step);
// Whether that run keeps within kMaxRunSteps and, with DELAY (10 ms units)
// after each step, within kMaxRunPauseUnits. Shows message 1214 when not.
bool run_fits(double start, double stop, double step, int delay);

// ---- the variation dialog ----------------------------------------------------
bool getvardates(int kind);
bool dlg_variieren_einer_zahl_create(int kind, Win parent);
// 0 and 0 without a locus_data fact.
void get_locus_data(int& quick_draw, int& delay_index);
// A real typed by the user; with the decimal-comma setting on, 2,5 too.
std::optional<double> read_real(const std::string& text);
std::optional<double> conv_vary(const std::string& text);
// Converts the three texts; shows message 1212 and fails when one is no number.
bool convert_varyvalues(const std::string& start, const std::string& stop, const std::string& step, double& v1,
                        double& v2, double& v3);
// The OK of the dialog with the texts of its fields, the quick-draw box and the
// chosen delay entry (-1: none). Stores the values and runs the driver.
bool vary_ok(const std::string& start, const std::string& stop, const std::string& step, int quick_draw,
             int delay_index, const std::string& delay_text);
// The Cancel of the dialog. Gives whether the dialog is to close.
bool vary_cancel();
