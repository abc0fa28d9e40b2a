// The calls from the kernel up to the layers above it.
//
// A lower layer never links against an upper one. Where the kernel must reach
// a service of an upper layer, it calls the hook of that service here; the
// upper layer installs its function at start-up. A hook nobody has installed
// does nothing; where its caller needs an answer it gives the one noted with
// the member.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/term.h"

struct KernelHooks {
  // The help service of the shell for a help number (the "?" button of a
  // message, the help button of a question). Fails when the help cannot be
  // shown. Not installed: succeeds (there is no help to show).
  std::function<bool(int help_nr)> helpMp;
  // The keyboard commands of the drawing window, for a key code (331 is F1:
  // the help of the current mode). Not installed: succeeds.
  std::function<bool(int key)> runChar;
  // Reads a token list as an object term. Not installed: nothing reads, fails.
  std::function<std::optional<Term>(const std::vector<std::string>& tokens)> parse;
  // Offers to prove the consequences of the figure not yet among the givens.
  // Not installed: succeeds.
  std::function<bool()> prove_rels;
  // Appends a line to the program window (the step of a new object,
  // add_object in objtable.h).
  std::function<void(const std::string& line)> prog_addLine;
  // Records an object made during the running construction dialogue.
  std::function<void(const Term& term, const std::string& name)> add_list;
};

// The one registry; assign a member to install a hook, assign {} to remove it.
KernelHooks& kernel_hooks();

// The hooks as the kernel calls them.
bool call_helpMp(int help_nr);
bool call_runChar(int key);
std::optional<Term> call_parse(const std::vector<std::string>& tokens);
bool call_prove_rels();
void call_prog_addLine(const std::string& line);
void call_add_list(const Term& term, const std::string& name);
