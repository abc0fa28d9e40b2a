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

// A run never makes more passes than this, whatever its values: a step too
// small to move the point or the number on would otherwise loop for ever.
inline constexpr int kMaxRunSteps = 100000;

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
