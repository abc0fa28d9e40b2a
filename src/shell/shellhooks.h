// The calls from the shell up to the layers above it that are no menu
// command: the construction input's menus and entries, the switch of drawing
// context, the question before a construction is forgotten, the help note of
// a user procedure or macro file, and what the menu enabling asks of the task
// and the proof graph.
//
// A lower layer never links against an upper one: the upper layer installs its
// function at start-up. A hook nobody has installed does nothing, and where
// its caller needs an answer it fails (the caller says what that means).
// Commands, the windows of the modes and the layers' parts of a mode's start
// go through the registries of shell/commands.h, not here.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/facts.h"

struct ShellHooks {
  // The construction input: the construction or procedure of a menu entry (by
  // its command word), the user macro NAME, the command words of a
  // construction menu (nothing when the menu cannot be built), the
  // demonstration window of a rule section.
  std::function<bool(const std::string& word)> runFig;
  std::function<bool(const std::string& name)> runMac;
  std::function<std::optional<std::vector<std::string>>(int menu_id)> zul_ops;
  std::function<void(const std::string& key)> demowin;
  // Ends the tutorial editor (offering to save a changed page) as the mode is
  // reset or the program ends: false when the author chose to save the page
  // and it could not be written, so that the editor stays open with it and the
  // caller stops before it changes anything. Ends the learning sequence as the
  // mode is reset.
  std::function<bool()> quit_tutor;
  std::function<void()> reset_lsqmod;
  // The tutorial editor: places the mode's windows beside it while a page is
  // open (the proof window calls it as it opens); takes a press of its bar's
  // button ID (true: the press is the editor's, never the task window's).
  std::function<bool()> moveWin;
  // The tutorial editor has a page open. Not installed: no.
  std::function<bool()> tutorial_open;
  std::function<bool(int id)> tutorial_bar;

  // The construction workspace: switches the drawing context (the exchange
  // files of the drawing and task windows), asks before unsaved steps are
  // forgotten (false: the user kept them), starts a new picture.
  std::function<bool(const std::string& from, const std::string& to)> change_DrawWin;
  std::function<bool()> save_unsaved;
  // The tasks: before the program ends, asks what a new task asks: the
  // tutored student's attempt, the teacher's changed task, and outside the
  // full mode each construction with unsaved work (false: the user stays).
  // The tasks' save_unsaved asks the same first.
  std::function<bool()> leave_task;
  // The way out that asked leave_task or save_unsaved is certain (nothing it
  // asks later can call it off): the answers about the student's attempt are
  // carried out. False: a record was put off and the user stays.
  std::function<bool()> settle_leaving;
  std::function<bool()> newpict;
  // Takes the open notebook out of the drawing window before the mode's
  // windows close, its text stored in no construction; the drawing window of
  // the next mode start shows it again.
  std::function<void()> hold_notebook;
  // Reads a user macro or procedure file and gives the help note of its
  // definition NAME; nothing when the file does not read or holds no NAME.
  std::function<std::optional<std::string>(const std::string& file, const std::string& name)> macro_note,
      procedure_note;

  // The learning sequence's next task (its button).
  std::function<bool()> loadLsqTask;
  // The proof tutor: the graded help of the current proof step, taking back
  // the last proof step.
  std::function<bool()> prf_help, del_laststep;

  // What the menu enabling asks of the layers above: the current task has
  // givens, it has a goal (the tasks), the proof graph holds a node that a
  // rule gave (the proof window). Not installed: no.
  std::function<bool()> has_givens, has_goal, proof_has_steps;
};

namespace shell {

// The one set; assign a member to install a hook, assign {} to remove it.
ShellHooks& hooks();

// Runs HOOK when it is installed; false when it is not or when it fails.
inline bool call(const std::function<bool()>& hook) { return hook && hook(); }
inline bool call(const std::function<bool(const std::string&)>& hook, const std::string& a) { return hook && hook(a); }
// Runs a hook that gives no answer, when it is installed.
inline void call(const std::function<void()>& hook) {
  if (hook) hook();
}

}  // namespace shell
