// The names of the program's windows and of its four modes.
//
// A window is found by the name it is registered under in the w_handle table
// (kernel/winutil.h, w_handle_of); the same name keys its place (w_rect), its
// colours in the settings (wincol, textcol) and, for the drawing window and
// the task-figure window, the drawing context (draw_window). A mode is the
// mode field of the sys setting. The texts are stored in the settings, in
// pictures and in learning sequences: they never change.
//
// Each name is a character array, so that it takes the place of a literal
// anywhere: it converts to std::string and std::string_view and compares
// with them by its text (against a plain const char* it would compare
// addresses, as a literal would).
#pragma once

namespace winname {

// The task window, the program's main window (shell/taskwin.cpp).
inline constexpr char task[] = "task";
// Its start logo, its button bar and the help line below the bar.
inline constexpr char logo[] = "logo";
inline constexpr char toolbar[] = "toolbar";
inline constexpr char help_line[] = "helpline";
// The drawing window (a drawing context) and its measuring strip.
inline constexpr char drawing[] = "zeichnung";
inline constexpr char measure[] = "messen";
// The task-figure window of the task modes (the other drawing context).
inline constexpr char task_figure[] = "aufgabe";
// The givens window of a task.
inline constexpr char givens[] = "konfiguration";
// The program window and the notebook.
inline constexpr char program[] = "prog";
inline constexpr char notebook[] = "notebook";
// The window of a rule demonstration.
inline constexpr char demonstration[] = "demowin";
// The proof window and its relations dialog.
inline constexpr char proof[] = "graph";
inline constexpr char relations[] = "relationen";
// The learning sequence's window.
inline constexpr char sequence[] = "lsq";
// The window of a student's protocol (the report).
inline constexpr char writebox[] = "writebox";
// The tutorial editor and its button bar.
inline constexpr char tutorial_editor[] = "editor";
inline constexpr char tutorial_bar[] = "tb";

}  // namespace winname

namespace modename {

// The full construction environment, the expert mode, the construction tutor
// and the proof tutor. Each name is also the language key of the mode's title
// and of its entry in the system menu.
inline constexpr char full[] = "tarvek";
inline constexpr char expert[] = "zivexpert";
inline constexpr char construction_tutor[] = "zivcon";
inline constexpr char proof_tutor[] = "zivproof";

}  // namespace modename
