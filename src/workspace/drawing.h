// The construction workspace's drawing window (winname::drawing) with its
// measuring strip (winname::measure), the two drawing contexts, the general
// commands on the whole construction, dragging, the keyboard commands and the
// start of a replay.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "common/facts.h"
#include "platform/events.h"

// ---- drawing window and measuring strip ----------------------------------------
bool win_zeichnung_Create(Win parent);
bool win_messen_Create(Win parent);
bool win_zeichnung_eh(Win w, const Event& e);
bool win_messen_eh(Win w, const Event& e);
void zeichnung_flags(std::string& title, unsigned& flags);
bool zeichnrct(int num, int den, Rct& rect);
void letter_out();
void reset_letter();
// The measure under a pointer position of the strip.
bool selgroesse(Pnt p, std::string& name, std::string& text);

// ---- drawing contexts and general commands ----------------------------------------
// The exchange file of a drawing context in the working folder ("ZEICHNUN.HHH",
// "AUFGABE.HHH", or names of its own while another copy of the program works
// in that folder: shell::exchange_name); empty for any other name or without a
// working folder.
std::filesystem::path exchange_file(std::string_view context);
bool change_DrawWin(const std::string& old_ctx, const std::string& new_ctx);
void set_drawWin(const std::string& name);
void del_help_files();
bool window_RCT(Rct& rect);
bool delall();
bool dellast();
bool repeat_last();
void saveCfg();
bool exittarvek();

// ---- dragging -----------------------------------------------------------------------
// Phase "down", "move" or "up"; fails for every event it does not handle.
bool mouseEv(Win w, const std::string& phase, Pnt p, int button);

// ---- keyboard commands -------------------------------------------------------------
bool runChar(int key);

// ---- program replay start ------------------------------------------------------------
bool run_prog();

// Installs the workspace's services in the kernel's and the shell's registries.
void workspace_install();
