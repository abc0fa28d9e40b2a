// Talking to the user with the numbered texts of the language file.
//
// Kinds of numbered texts: "n" message boxes (nachricht), "a" help-line
// instructions (anweisung), "f" questions with an answer field (anfrage), "w"
// questions answered by a button (auswahl), "z" fixed texts read directly
// (message_text). A text's placeholders are filled in order with the display
// texts (term_string) of the objects passed; a text that is missing, or whose
// placeholders do not fit, is reported in the note "<Kind> <Nr> fehlt oder
// fehlerhaft".
//
// Help numbers: 0 no help, -1 the F1 help of the current mode, any other a
// number of the help service.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/term.h"

// The first text of kind KIND and number NR whose placeholders can be filled
// with OBJECTS, filled; none when there is no such text. Shows nothing.
std::optional<std::string> message_text(std::string_view kind, int nr, const std::vector<Term>& objects);
// The placeholders filled left to right, each with the display text of its
// object, each replacing the first occurrence in the text as it stands; none
// when the lists differ in length or a placeholder is not found.
std::optional<std::string> substobjl(const std::vector<std::string>& placeholders, const std::vector<Term>& objects,
                                     std::string_view text);
// TEXT with the first occurrence of P replaced by INSERT; none without one.
std::optional<std::string> subststring(std::string_view p, std::string_view insert, std::string_view text);

// Message NR of kind "n" in a box titled with the translation of TITLE_KEY:
// with help number 0 a box with OK alone, otherwise with the buttons "OK" and
// "?", where "?" (or Esc) opens the help after the box has closed. Fails only
// when that help fails. A missing text shows the note instead of the box.
// The box with OK alone warns, the one with "?" asks, unless ICON says
// otherwise (the construction tutor informs of a right step, asks with a hint
// and warns of a wrong step).
enum class BoxIcon { usual, warning, information, question };
bool nachricht(int nr, int help_nr, std::string_view title_key, const std::vector<Term>& objects = {},
               BoxIcon icon = BoxIcon::usual);
// Instruction NR of kind "a" in the help line of the task window.
void anweisung(int nr, const std::vector<Term>& objects = {});
// A finished text in the help line; fails when no task window is registered.
bool kurzanweisung(std::string_view text);
// Empties the help line; fails when no task window is registered.
bool clear_helpline();

// Why a question gave no answer.
enum class AskFailure {
  missing,  // its text is missing or faulty; no dialog was shown
  help,     // the user left it by its help button; the help is showing
};
// Question NR of kind "f" with an answer field that starts with DEFAULT,
// selected. The answer is the typed text, or "esc" when the user cancels.
// A loop that asks again until the answer fits must treat `missing` as a
// cancel: asking again would only show the note again.
std::optional<std::string> anfrage(int nr, std::string_view title, int help_nr, const std::vector<Term>& objects,
                                   std::string_view default_text, AskFailure* why = nullptr);
// Question NR of kind "w" answered by one of two or three buttons with the
// translated BUTTON_KEYS (an empty third key hides the third button), the one
// at DEFAULT_BUTTON the default: the 0-based position of the button; Esc gives
// the last one shown, the close box the safe answer, "cancel", else "no", else
// "ok". Fails only when the text is missing.
std::optional<int> auswahl(int nr, std::string_view title, const std::vector<Term>& objects,
                           const std::vector<std::string>& button_keys, int default_button = 0);
// As auswahl, but the box left by its close box or by Esc gives no answer,
// as a missing text does: for a question that every button answers with
// something done, so that leaving it does nothing.
std::optional<int> auswahl_or_leave(int nr, std::string_view title, const std::vector<Term>& objects,
                                    const std::vector<std::string>& button_keys, int default_button = 0);

// The answer of the box with the buttons "OK" (0) and "?" (1).
bool react(int button, int help_nr);
