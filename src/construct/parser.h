// The command language: the text form of an object definition, as the user
// types it into the program window and into text questions.
//
// A caller splits its text with tokl and hands the whole token list over; the
// parser gives one definition term or fails without a message. The command
// words are the typed words of the language file's construction rules; the
// operators "+", "-", "*", "/", the word "sqrt", the brackets and the comma
// are fixed. A call of a user procedure is recognised by loading the
// procedure of that name from the working folder.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/term.h"

using Tokens = std::vector<std::string>;

// The definition term of TOKENS. The decimal comma and primes are rewritten
// first; an input the grammar does not read gives n(Token) when it is one
// token, and fails otherwise. A bare name is never read by the grammar itself.
std::optional<Term> parse(const Tokens& tokens);

// The arguments of a typed macro call: TOKENS must be "(" Arg {"," Arg} ")"
// followed by exactly REST. No decimal comma or prime is rewritten: a comma
// always separates two arguments.
std::optional<std::vector<Term>> arglisteM(const Tokens& tokens, const Tokens& rest = {});

// A number the user typed: the whole text, or its one token after the decimal
// comma is rewritten. NAN and INF are numbers; an exponent beyond the range of
// a real is no number.
std::optional<double> str_real2(std::string_view text);

// The decimal comma: unless the settings turn it off (checkbstate "comma" 0)
// or a DecimalCommaAs in force says otherwise, a comma between two digit runs
// becomes a decimal point, and tokens that only blanks separated run together.
Tokens substkomma(const Tokens& tokens);
// Every token followed by primes absorbs them: A ' ' gives A''.
Tokens concat2(const Tokens& tokens);

// TOKENS, rewritten as parse rewrites them, read as one argument of a command
// (the first reading that uses them all); no procedure is loaded for it.
std::optional<Term> parse_argument(const Tokens& tokens);

// The whole-text number test of the token rules; an overflowing exponent
// counts as a number text whose value cannot be used.
enum class NumText { No, Yes, Overflow };
NumText number_text_kind(std::string_view token, double* value = nullptr);

// Installs the parser as the kernel's reading of typed answers.
void parser_install();
