// Every text of the language file that the program asks for: numbered texts by
// kind, number and the number of objects their callers pass; keys of menus,
// buttons, captions and titles; the construction vocabulary and the proof
// rules; and the help numbers that only a dialog fact answers.
//
// The test of the shipped language files checks each of them against every
// language. Code that starts to use a new text adds it here.
#pragma once

#include <string_view>

namespace langreg {

// A numbered text: kind "n" box, "a" help-line instruction, "f" question with
// an answer field, "w" question answered by a button, "z" fixed text.
struct TextUse {
  // Part of the identity of a text, because the same number is used again under other letters.
  // Number 1104 is a box about a name already taken under "n", a question for a number's value
  // under "f" and an instruction for a point under "a". A lookup or a comparison that leaves out
  // the kind would mix up these three. When a caller moves from a box to a question, the entry
  // needs the new letter even if the number stays.
  char kind;
  // Unique only together with the kind: 1030 stands in the table under "n", "a" and "w" with three
  // different uses. The numbers have gaps and do not rise through the table, so neither a range
  // nor a position can be derived from them. A new number has to be compared with the entries of
  // its own kind, wherever they stand.
  int no;
  // Must agree with what the callers really pass, as it is written by hand and not derived from
  // them. Instruction 1202, a click on a free point, takes one object, while 1203, a point on an
  // object, takes two. A text with 0 has nothing filled in. If a caller begins to pass one more
  // object, this count and the text in every language have to change together.
  int objects;  // the number of objects the callers fill in
  // Words for the reader that say where or why the text appears; they are not the text itself,
  // which comes from the language file. They help to find the caller when an entry has to be
  // changed or dropped. The views point at string literals, which live as long as the program, so
  // entries can be copied freely. A view on a temporary string would not be valid here.
  std::string_view use;
};

// menu: the help service reads the key's help keyword from its menu fact, so a
// lexicon text does not do. any: menu or lexicon.
enum class Fact { menu, any };
// plain: shown as a menu entry, caption, title or button text, where a ";"
// would show. button: only a button of the button bar, whose text is
// "tooltip;status text".
enum class Shown { plain, button };

// The two requirements are independent, and all four combinations occur: "open_pict" needs a menu
// fact and a plain text, "file" may come from either place, "points" is a button text from either
// place, and "del_program" needs a menu fact with a button text. A key used in several places
// takes the strictest demand of them. So "adm_ops" is plain although it is listed with the bar,
// since a semicolon would show in the window title.
struct KeyUse {
  std::string_view key;
  Fact fact;
  Shown shown;
};

// A construction operation: its key and the number of arguments its typed
// form takes (0 a free-object word, -1 no typed form, kList one or more).
inline constexpr int kList = 100;
// Ties a word of the command language to the number of arguments it is typed with. Each operation
// has one entry and therefore one count; forms that differ in their count have keys of their own,
// as "w" with 3 and "w2" with 2. The count needs a signed type because -1 is one of its values.
struct ConUse {
  // The word is used in more than one place. The tests' figures build terms with the same names
  // and counts, such as punkt without arguments and schnp with two, and the drop-down menus of the
  // construction buttons are filled with the same words. A changed spelling therefore has to be
  // followed in the terms, in the menus and in every language file.
  std::string_view key;
  // Two values are marks and not counts, so they must be tested before the number is used to build
  // or check a term. -1 stands only at "dr" and kList only at "poly". The largest real count in
  // the table is 3, as for "norm", so the 100 of kList cannot be confused with one. A real count
  // of 100 would break this. With kList at least one argument is required, so an empty list is not
  // a valid form.
  int args;
};

// Pairs a help number with the place that passes it. Some numbers equal that of the question they
// belong to, such as 1101 and 1210, but this is no rule: the question for the value of a free
// number is text 1302, while its help number is 4000. The help number can therefore not be worked
// out from the text number and has to be entered separately.
struct HelpUse {
  // Belongs here only while no menu command has the same help number. The entry 1012, for example,
  // asks for help under its own id, and button 162 under its command 3002, so neither is listed.
  // If a command later takes over one of these numbers, the entry loses its reason and should move
  // out of this table.
  int nr;
  // Names the box, question or window that passes the number, which is where to look when the
  // number changes. It is a description and not a key, so its wording can be altered freely.
  std::string_view use;
};

// Grouped by the part of the program that asks, not sorted by kind or number, so a search has to
// run through the whole table. Each pair of kind and number stands once; a text with several
// callers gets one entry that covers them all, as question 1107 does for a line, ray, circle or
// number. The size comes from the list itself, so a new entry needs no other change here. An entry
// whose last caller has gone still demands a text in every language until it is removed.
inline constexpr TextUse texts[] = {
    // names of new objects
    {'n', 1104, 1, "name already taken"},
    {'n', 1112, 1, "rename: a name the command language cannot read back"},
    {'n', 1105, 1, "point name without a capital first letter"},
    {'n', 1106, 1, "other name without a small first letter"},
    {'n', 1110, 1, "name of a given of the task"},
    {'f', 1106, 0, "name of a new point"},
    {'f', 1107, 0, "name of a new line, ray, circle or number"},
    {'f', 1016, 1, "rename: new name of an object"},
    // evaluation of definitions
    {'f', 1302, 0, "value of a free number"},
    {'n', 1302, 1, "name without an object of the needed kind"},
    {'n', 1306, 0, "division by zero or an operand without a number"},
    {'f', 1104, 1, "value of a number that has no object yet"},
    {'n', 8007, 0, "unit of length on points that are not free"},
    {'n', 1107, 1, "answer names an object that is no number"},
    // help and language files
    {'n', 1007, 1, "missing help file"},
    {'n', 1008, 1, "no help for a number"},
    {'f', 9110, 1, "new help keyword"},
    {'w', 1008, 1, "replace an existing file"},
    {'w', 1050, 0, "save the changed language texts"},
    {'n', 1030, 1, "language without a language file"},
    // shell and files
    {'n', 1005, 1, "new working folder"},
    {'n', 1400, 0, "no macros"},
    {'n', 1401, 0, "no procedures"},
    {'w', 1002, 1, "delete a damaged file"},
    {'w', 1010, 1, "delete a file or a menu entry"},
    {'w', 1063, 1, "save the picture before it is replaced"},
    {'w', 1062, 0, "save the changed tutorial page"},
    {'n', 1025, 0, "empty figure"},
    {'n', 1240, 1, "a file that cannot be read"},
    {'n', 1241, 1, "a folder, pipe or device where a file should be"},
    {'n', 1242, 1, "a file too large to be one of the program's"},
    {'n', 1243, 1, "a damaged file of the program folder"},
    {'n', 1244, 1, "a file that was not found"},
    {'n', 1245, 1, "a file without permission to read it"},
    {'n', 1246, 1, "a file name with a wildcard"},
    {'n', 1247, 1, "a note too long to be shown whole"},
    // drawing window, loci and number stepping
    {'z', 1002, 0, "help line of an Alt-drag"},
    {'n', 1020, 0, "nothing hidden"},
    {'n', 1208, 0, "locus: selection that does not fit"},
    {'n', 1210, 0, "locus: nothing selected"},
    {'a', 1022, 0, "locus or variation running"},
    {'a', 1270, 0, "number armed for stepping"},
    {'n', 1029, 0, "locus run along the object impossible"},
    {'n', 1212, 0, "variation values that are no numbers"},
    {'n', 1213, 0, "variation step with which the run never ends"},
    {'n', 1214, 1, "printing without a printer: the PDF file it went to"},
    {'f', 1210, 0, "step of a number"},
    // replay and region
    {'a', 1202, 1, "click a free point"},
    {'a', 1203, 2, "click a point on an object"},
    {'a', 1204, 1, "two clicks for a free line"},
    {'a', 1206, 1, "two clicks for a free ray"},
    {'a', 1208, 1, "two clicks for a free circle"},
    {'a', 1210, 0, "second click"},
    {'a', 1211, 0, "replay ended by Esc"},
    {'w', 1019, 1, "make a new working folder"},
    {'a', 1214, 1, "click a point on the given figure"},
    {'n', 1202, 1, "replay: object cannot be computed"},
    {'w', 1006, 0, "replay: answer was no number"},
    {'a', 1030, 0, "region selection"},
    {'w', 1030, 0, "region: clipboard, print or file"},
    // typed commands, procedures and macros
    {'n', 8006, 0, "second unit of length"},
    {'n', 1108, 2, "intersection already constructed"},
    {'n', 1111, 1, "new name inside its own term"},
    {'n', 1109, 1, "name of an existing object"},
    {'n', 1205, 0, "program edited in the construction tutor"},
    {'n', 1206, 0, "program edited: rebuild"},
    {'n', 1304, 2, "figures that do not meet"},
    {'f', 1202, 1, "value of a new number"},
    {'n', 1010, 2, "procedure saved"},
    {'n', 1012, 2, "macro saved"},
    {'n', 1406, 0, "procedure with a unit of length"},
    {'n', 1408, 0, "procedure with a point on an object"},
    {'n', 1410, 0, "macro with a unit of length"},
    {'n', 1412, 0, "macro with a point on an object"},
    {'n', 1414, 0, "procedure or macro without a free object"},
    {'n', 1416, 0, "procedure without a constructed object"},
    {'n', 1418, 1, "procedure whose result has no construction menu"},
    // constructing by pointing
    {'a', 1102, 0, "free point"},
    {'a', 1103, 0, "existing point"},
    {'a', 1104, 0, "point, quick mode"},
    {'a', 1105, 0, "free line"},
    {'a', 1106, 0, "existing line"},
    {'a', 1107, 0, "line, quick mode"},
    {'a', 1108, 0, "free ray"},
    {'a', 1109, 0, "existing ray"},
    {'a', 1110, 0, "ray, quick mode"},
    {'a', 1111, 0, "free circle"},
    {'a', 1112, 0, "existing circle"},
    {'a', 1113, 0, "circle, quick mode"},
    {'a', 1115, 0, "figure of a point on an object"},
    {'a', 1117, 0, "figure of an intersection"},
    {'n', 1102, 0, "click on empty ground outside quick mode"},
    {'f', 1101, 0, "number of the unit of length"},
    {'f', 1102, 0, "number argument or free number"},
    {'n', 1103, 1, "value of a new number is no plain number"},
    {'n', 5125, 1, "rule without an example figure"},
    // tutors and learning sequences
    {'n', 3110, 0, "F1 in the proof tutor"},
    {'n', 3100, 0, "proof step without a task"},
    {'a', 3108, 0, "choose a proof rule"},
    {'n', 8105, 0, "construction help: nothing left"},
    {'n', 8216, 0, "nothing left to prove"},
    {'a', 5270, 0, "learning sequence opened in the expert mode"},
    {'a', 5271, 0, "learning sequence window"},
};

// Keys must be compared exactly, including capitals: "syspatcolor" is a menu entry and
// "SysPatColor" a title of the picker, and each needs its own text. Choosing Fact::any for a key
// that the help service reads would let a lexicon text satisfy the check although no help keyword
// can be found there. The four mode names "tarvek", "zivexpert", "zivcon" and "zivproof" are menu
// entries whose translation also becomes the title of the task window, so a semicolon in them
// would show twice.
inline constexpr KeyUse keys[] = {
    // menu bars; those the help service reaches by command id are menu facts
    {"file", Fact::any, Shown::plain},
    {"workingdir", Fact::menu, Shown::plain},
    {"open_pict", Fact::menu, Shown::plain},
    {"savepict", Fact::menu, Shown::plain},
    {"savepict_as", Fact::menu, Shown::plain},
    {"delpict", Fact::any, Shown::plain},
    {"cutpict", Fact::menu, Shown::plain},
    {"printpict", Fact::menu, Shown::plain},
    {"exitzivexpert", Fact::menu, Shown::plain},
    {"loadtask", Fact::menu, Shown::plain},
    {"savetask", Fact::menu, Shown::plain},
    {"savetask_as", Fact::menu, Shown::plain},
    {"loadlsq", Fact::menu, Shown::plain},
    {"edit", Fact::any, Shown::plain},
    {"delobj", Fact::menu, Shown::plain},
    {"hideobj", Fact::menu, Shown::plain},
    {"delhide", Fact::any, Shown::plain},
    {"hidename", Fact::menu, Shown::plain},
    {"renameobj", Fact::menu, Shown::plain},
    {"setpencol", Fact::menu, Shown::plain},
    {"setpenstyle", Fact::menu, Shown::plain},
    {"setpatcolor", Fact::menu, Shown::plain},
    {"setpatstyle", Fact::menu, Shown::plain},
    {"setpntshape", Fact::menu, Shown::plain},
    {"circular_arc", Fact::menu, Shown::plain},
    {"resetdrawtools", Fact::menu, Shown::plain},
    {"procedures", Fact::any, Shown::plain},
    {"defprocedure", Fact::menu, Shown::plain},
    {"editprocedure", Fact::menu, Shown::plain},
    {"delprocedure", Fact::menu, Shown::plain},
    {"defmacro", Fact::menu, Shown::plain},
    {"editmacro", Fact::menu, Shown::plain},
    {"delmacro", Fact::menu, Shown::plain},
    {"options", Fact::any, Shown::plain},
    {"input_output", Fact::menu, Shown::plain},
    {"wincolor", Fact::any, Shown::plain},
    {"win_color", Fact::menu, Shown::plain},
    {"zeichnung", Fact::any, Shown::plain},
    {"messen", Fact::any, Shown::plain},
    {"prfwin", Fact::any, Shown::plain},
    {"lsq_win", Fact::any, Shown::plain},
    {"planfigur", Fact::any, Shown::plain},
    {"relations", Fact::any, Shown::plain},
    {"helpline", Fact::any, Shown::plain},
    {"toolbar", Fact::any, Shown::plain},
    {"textcolor", Fact::menu, Shown::plain},
    {"pen1", Fact::menu, Shown::plain},
    {"pen2", Fact::menu, Shown::plain},
    {"syspencolor", Fact::any, Shown::plain},
    {"syspenstyle", Fact::any, Shown::plain},
    {"sysbrush", Fact::menu, Shown::plain},
    {"syspatcolor", Fact::any, Shown::plain},
    {"syspatstyle", Fact::any, Shown::plain},
    {"syspntshape", Fact::menu, Shown::plain},
    {"editmess", Fact::menu, Shown::plain},
    {"edmenu", Fact::any, Shown::plain},
    {"edlexicon", Fact::any, Shown::plain},
    {"edmessage", Fact::any, Shown::plain},
    {"editstatement", Fact::any, Shown::plain},
    {"edconrule", Fact::any, Shown::plain},
    {"edprfrule", Fact::any, Shown::plain},
    {"edit_hlp", Fact::any, Shown::plain},
    {"open_rtf", Fact::menu, Shown::plain},
    {"compile_rtf", Fact::menu, Shown::plain},
    {"savesetup", Fact::menu, Shown::plain},
    {"resetsetup", Fact::menu, Shown::plain},
    {"help", Fact::any, Shown::plain},
    {"helpfile", Fact::menu, Shown::plain},
    {"tutorial_open", Fact::menu, Shown::plain},
    {"hlp_open", Fact::menu, Shown::plain},
    {"edithelp_open", Fact::any, Shown::plain},
    {"project_open", Fact::menu, Shown::plain},
    {"project_new", Fact::menu, Shown::plain},
    {"rearrange", Fact::menu, Shown::plain},
    {"system", Fact::any, Shown::plain},
    {"tarvek", Fact::menu, Shown::plain},
    {"zivexpert", Fact::menu, Shown::plain},
    {"zivcon", Fact::menu, Shown::plain},
    {"zivproof", Fact::menu, Shown::plain},
    {"rules", Fact::any, Shown::plain},
    {"demo_prfrules", Fact::menu, Shown::plain},
    {"del_prfrules", Fact::menu, Shown::plain},
    {"reset_prfrules", Fact::menu, Shown::plain},
    {"demo_konrules", Fact::menu, Shown::plain},
    {"del_konrules", Fact::menu, Shown::plain},
    {"reset_konrules", Fact::menu, Shown::plain},
    {"expert", Fact::any, Shown::plain},
    {"deduce_all", Fact::menu, Shown::plain},
    {"prf_demo", Fact::menu, Shown::plain},
    {"constr_demo", Fact::menu, Shown::plain},
    {"correctness", Fact::menu, Shown::plain},
    {"display_proof", Fact::any, Shown::plain},
    {"proof", Fact::any, Shown::plain},
    {"proof_box", Fact::menu, Shown::plain},
    {"del_proof", Fact::menu, Shown::plain},
    {"print_proof", Fact::menu, Shown::plain},
    {"lsq", Fact::any, Shown::plain},
    {"actualize_lsq", Fact::menu, Shown::plain},
    {"def_lsq", Fact::menu, Shown::plain},
    {"student", Fact::any, Shown::plain},
    {"demostud", Fact::menu, Shown::plain},
    {"printstud", Fact::menu, Shown::plain},
    // button bar; adm_ops is also a title of the demonstration window
    {"points", Fact::any, Shown::button},
    {"lines", Fact::any, Shown::button},
    {"rays", Fact::any, Shown::button},
    {"circles", Fact::any, Shown::button},
    {"segments", Fact::any, Shown::button},
    {"numbers", Fact::any, Shown::button},
    {"macros", Fact::any, Shown::button},
    {"del_program", Fact::menu, Shown::button},
    {"program", Fact::menu, Shown::button},
    {"notes", Fact::menu, Shown::button},
    {"exit_task", Fact::menu, Shown::button},
    {"prf_step", Fact::menu, Shown::button},
    {"adm_ops", Fact::menu, Shown::plain},
    {"deleteall", Fact::menu, Shown::button},
    {"del_laststep", Fact::menu, Shown::button},
    {"repeat_last", Fact::menu, Shown::button},
    {"lsq_menu", Fact::any, Shown::button},
    {"autoname", Fact::any, Shown::button},
    {"infomod", Fact::any, Shown::button},
    {"run_prog", Fact::menu, Shown::button},
    {"setlocus", Fact::menu, Shown::button},
    // titles of boxes, buttons, dialogs, lists and windows
    {"hint", Fact::any, Shown::plain},
    {"error", Fact::any, Shown::plain},
    {"errormess", Fact::any, Shown::plain},
    {"ari_error", Fact::any, Shown::plain},
    {"enter_number", Fact::any, Shown::plain},
    {"yes", Fact::any, Shown::plain},
    {"no", Fact::any, Shown::plain},
    {"ok", Fact::any, Shown::plain},
    {"cancel", Fact::any, Shown::plain},
    {"print", Fact::any, Shown::plain},
    {"proofgoals", Fact::any, Shown::plain},
    {"consequences", Fact::any, Shown::plain},
    {"select", Fact::any, Shown::plain},
    {"change_text", Fact::any, Shown::plain},
    {"lang_help", Fact::any, Shown::plain},
    {"in_output", Fact::any, Shown::plain},
    {"quickmodus", Fact::any, Shown::plain},
    {"program_readonly", Fact::any, Shown::plain},
    {"tutorial_readonly", Fact::any, Shown::plain},
    {"helpfiles_readonly", Fact::any, Shown::plain},
    {"capital_letters", Fact::any, Shown::plain},
    {"lower_letters", Fact::any, Shown::plain},
    {"magnitudes", Fact::any, Shown::plain},
    {"nothing", Fact::any, Shown::plain},
    {"measures", Fact::any, Shown::plain},
    {"names", Fact::any, Shown::plain},
    {"comma", Fact::any, Shown::plain},
    {"constrmenu_on", Fact::any, Shown::plain},
    {"decimals", Fact::any, Shown::plain},
    {"lang", Fact::any, Shown::plain},
    {"editors", Fact::any, Shown::plain},
    {"modi", Fact::any, Shown::plain},
    {"sel_directory", Fact::any, Shown::plain},
    {"sel_filename", Fact::any, Shown::plain},
    {"loadpict", Fact::any, Shown::plain},
    {"picture", Fact::any, Shown::plain},
    {"print_pict", Fact::any, Shown::plain},
    {"title_save_as", Fact::any, Shown::plain},
    {"filename", Fact::any, Shown::plain},
    {"pnt_shape", Fact::any, Shown::plain},
    // titles of the colour, pattern and pen picker
    {"Farben", Fact::any, Shown::plain},
    {"BasisFarben", Fact::any, Shown::plain},
    {"BasisStyle", Fact::any, Shown::plain},
    {"KonFarben", Fact::any, Shown::plain},
    {"SysPatColor", Fact::any, Shown::plain},
    {"SysPatstyle", Fact::any, Shown::plain},
    {"Linien", Fact::any, Shown::plain},
    {"Pattern", Fact::any, Shown::plain},
    {"del_procedure", Fact::any, Shown::plain},
    {"del_macro", Fact::any, Shown::plain},
    {"user_defined_mac", Fact::any, Shown::plain},
    {"user_defined_proc", Fact::any, Shown::plain},
    {"noname", Fact::any, Shown::plain},
    {"drawing", Fact::any, Shown::plain},
    {"prog", Fact::any, Shown::plain},
    {"graph", Fact::any, Shown::plain},
    {"goalconfig", Fact::any, Shown::plain},
    {"presup", Fact::any, Shown::plain},
    {"prf_rules", Fact::any, Shown::plain},
    {"con_rules", Fact::any, Shown::plain},
    {"operatoren", Fact::any, Shown::plain},
    // number variation dialog
    {"var_values", Fact::any, Shown::plain},
    {"start_value", Fact::any, Shown::plain},
    {"stop_value", Fact::any, Shown::plain},
    {"difference", Fact::any, Shown::plain},
    {"quickdraw", Fact::any, Shown::plain},
    {"delay", Fact::any, Shown::plain},
    {"vary_rate", Fact::any, Shown::plain},
    // pop-up menu of the learning-sequence window
    {"task_deactivate", Fact::any, Shown::plain},
    {"task_reactivate", Fact::any, Shown::plain},
    {"deltask", Fact::any, Shown::plain},
    // pop-up menu of the text windows
    {"undo", Fact::any, Shown::plain},
    {"redo", Fact::any, Shown::plain},
    {"cut", Fact::any, Shown::plain},
    {"copy", Fact::any, Shown::plain},
    {"paste", Fact::any, Shown::plain},
    {"delete", Fact::any, Shown::plain},
    {"search", Fact::any, Shown::plain},
    {"search_again", Fact::any, Shown::plain},
    {"replace", Fact::any, Shown::plain},
    {"setfont", Fact::any, Shown::plain},
    // point shapes
    {"circle", Fact::any, Shown::plain},
    {"cross", Fact::any, Shown::plain},
    {"square", Fact::any, Shown::plain},
    {"pixel", Fact::any, Shown::plain},
    // fixed texts of the windowing layer
    {"box_note", Fact::any, Shown::plain},
    {"program_error", Fact::any, Shown::plain},
    {"replace_file", Fact::any, Shown::plain},
    {"help_unreadable", Fact::any, Shown::plain},
};

// The key of separators in menu key lists: it must have no text of its own.
inline constexpr std::string_view separator_key = "separator";

// The first five words take no argument, because each stands for an object that is chosen freely;
// the others build on objects that exist already. The order carries no meaning: counts of 2 and 3
// are mixed, so the count must be read from the entry and not from its position. A new operation
// needs its line here with the count of its typed form, or -1 if it cannot be typed, or else its
// text is not checked in the language files.
inline constexpr ConUse constructions[] = {
    {"zahl", 0},   {"punkt", 0}, {"gerade", 0}, {"halbgerade", 0}, {"kreis", 0},  {"punktauf", 1},
    {"krmp", 1},   {"anfp", 1},  {"l", 2},      {"w2", 2},         {"w", 3},      {"g", 2},
    {"h", 2},      {"k", 2},     {"kr", 2},     {"ortho", 2},      {"par", 2},    {"hg", 2},
    {"pt", 2},     {"schnp", 2}, {"norm", 3},   {"s", 2},          {"poly", kList}, {"mp", 2},
    {"ps", 2},     {"paral", 3}, {"ms", 2},     {"thales", 2},     {"fasskr", 3}, {"dr", -1},
};

// Holds only the keys, since the rules have no count to check. Whole names have to be compared,
// because some are the beginning of others: "sk_pgr" also starts "sk_pgrmp", and "pgr_sk" starts
// "pgr_skp" and "pgr_skd". The order of the parts matters too, as "sk_wk" and "wk_sk" are two
// rules, each with its own text. Like the other tables it takes its size from the list, so a rule
// is added or removed by its name alone.
inline constexpr std::string_view proof_rules[] = {
    "s_sk",    "s_mp",    "s_sz",    "s_schwp", "s_abst",   "w_wk",    "w_wh",    "w_orth",  "w_sw",
    "w_glsdr", "w_nw",    "w_gw",    "w_dr",    "w_wz",     "w_glschd", "w_pgr",  "par_orth", "par_pgr",
    "sk_pgr",  "wk_pgr",  "sk_pgrmp", "par_ww", "par_stw",  "pgr_par", "pgr_sk",  "pgr_skp", "pgr_skd",
    "orth_par", "orth_w", "orth_wk", "dk_sss",  "dk_sws",   "dk_wsw",  "dk_ssw",  "sk_dk",   "wk_dk",
    "sk_wk",   "sk_sz",   "sk_sgl",  "sk_sk",   "wk_sw",    "wk_sk",   "wk_ww",   "wk_stw",  "wk_dr",
    "wk_nw",   "wk_orth", "wk_wz",   "wk_wgl",  "wk_wk",
};

// Help numbers passed with boxes, questions and windows that no command of
// the menus carries: the language file's dialog facts answer them.
inline constexpr HelpUse help_numbers[] = {
    {1074, "about box in help mode"},
    {1101, "question of the unit of length"},
    {1102, "question of a number argument"},
    {1202, "question of a new number"},
    {1210, "question of the step of a number"},
    {3014, "names and clicks outside quick mode"},
    {3040, "names of numbers outside quick mode"},
    {3050, "F1 in the proof tutor"},
    {3105, "help entry of the learning-sequence pop-up"},
    {4000, "question of a free number"},
    {4011, "help button of the relations window"},
};

}  // namespace langreg
