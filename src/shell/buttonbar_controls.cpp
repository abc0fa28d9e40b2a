/*
 * Decides which buttons the bar shows in each mode. full_toolbar builds one complete list with
 * ids, faces and translated texts, and gettbmenu picks from it by id in the order fixed for the
 * mode. toolbarMenu joins the two and builds the list afresh on each call, so the texts follow the
 * current mode.
 */
#include "shell/setup.h"
#include "kernel/winnames.h"
#include "shell/text.h"
#include "shell/buttonbar.h"

namespace shell {

int dropdown_menu_of(int button) {
  switch (button) {
    case 185: return 800;
    case 186: return 900;
    case 187: return 300;
    case 188: return 400;
    case 189: return 600;
    case 160: return 500;
    case 161: return 700;
    default: return 0;
  }
}

// The load text comes first and the save text second, because full_toolbar reads them by index.
// With no current mode the comparison is false and the task texts are taken.
std::vector<std::string> translmp() {
  if (mode() == modename::full) return {transl("open_pict"), transl("savepict")};
  return {transl("loadtask"), transl("savetask")};
}

std::vector<TbButton> full_toolbar() {
  auto lm = translmp();
  struct Row {
    int id;
    bool toggle;
    int up, down;
    const char* key;  // nullptr: the load or save text of the mode
  };
  static const Row rows[] = {
      {182, false, 171, 170, "help"},         {185, false, 153, 152, "points"},
      {186, false, 169, 168, "lines"},        {187, false, 149, 148, "rays"},
      {188, false, 177, 176, "circles"},      {189, false, 143, 142, "segments"},
      {160, false, 159, 158, "numbers"},      {161, false, 165, 164, "macros"},
      {162, false, 175, 174, "del_program"},  {163, false, 151, 150, "program"},
      {164, false, 161, 160, "notes"},        {165, false, 173, 172, "exit_task"},
      {166, false, 141, 140, "prf_step"},     {167, false, 155, 154, "adm_ops"},
      {168, false, 163, 162, "deleteall"},    {180, false, 157, 156, nullptr},
      {181, false, 145, 144, nullptr},        {183, false, 139, 139, "del_laststep"},
      {184, false, 147, 146, "repeat_last"},  {169, false, 167, 166, "lsq_menu"},
      {170, true, 137, 136, "autoname"},      {171, true, 134, 133, "infomod"},
      {172, false, 132, 131, "cutpict"},      {173, false, 130, 129, "run_prog"},
      {174, false, 128, 127, "setlocus"},
  };
  // Index 0 must stay the separator, since gettbmenu copies full[0] for each 0 in its order. With
  // the 25 rows this makes the 26 entries it insists on.
  std::vector<TbButton> full{TbButton{}};
  for (const Row& r : rows) {
    TbButton b;
    b.id = r.id;
    b.toggle = r.toggle;
    b.up = r.up;
    b.down = r.down;
    b.text = r.key ? transl(r.key) : (r.id == 180 ? lm[0] : lm[1]);
    full.push_back(b);
  }
  return full;
}

// Two zeros in a row give two separators, as after 169 in expert mode. An id that FULL lacks is
// dropped without an error, so a new button needs its row in full_toolbar, its place in the orders
// and a new length in this check.
std::optional<std::vector<TbButton>> gettbmenu(const std::vector<TbButton>& full) {
  if (full.size() != 26) return std::nullopt;
  auto m = mode();
  if (!m) return std::nullopt;
  std::vector<int> order;  // 0: a separator
  if (*m == modename::full)
    order = {168, 180, 181, 172, 0, 0, 162, 163, 183, 185, 186, 187, 188, 189, 160, 161, 184, 0, 173, 174, 0, 164,
             0, 170, 0, 171, 0, 182};
  else if (*m == modename::expert)
    order = {168, 180, 181, 172, 0, 169, 0, 0, 162, 163, 183, 185, 186, 187, 188, 189, 160, 0, 184, 0, 170, 0, 0,
             171, 0, 182};
  else if (*m == modename::construction_tutor)
    order = {0, 168, 0, 169, 0, 165, 0, 0, 0, 0, 162, 163, 183, 185, 186, 187, 188, 189, 160, 0, 184, 0, 0, 0, 167,
             0, 171, 0, 182};
  else if (*m == modename::proof_tutor)
    order = {0, 168, 0, 169, 0, 165, 0, 0, 0, 0, 0, 0, 0, 0, 0, 166, 0, 0, 183, 0, 0, 0, 171, 0, 182};
  else
    return std::nullopt;
  std::vector<TbButton> out;
  for (int id : order) {
    if (id == 0) {
      out.push_back(full[0]);
      continue;
    }
    for (const auto& b : full)
      if (b.id == id) out.push_back(b);
  }
  return out;
}

std::optional<std::vector<TbButton>> toolbarMenu() { return gettbmenu(full_toolbar()); }

}  // namespace shell
