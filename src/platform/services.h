// Services: tones through one sound service, and outside programs.
#pragma once

#include <string>
#include <vector>

// A tone of the frequency for the duration. Played where the platform can,
// and always recorded (see test_Tones).
void sound_Tone(int freq_hz, int duration_ms);

// Starts an outside program with an argument list (never through a shell), in
// the folder (empty: the current folder). Gives the process's number (counted
// from 1), 0 when it cannot be started. Its end arrives as e_endapplication at
// the task window, the event's data the number, its id the exit code (-1 when
// it crashed or was stopped) and its text the first 64 KiB of what it wrote
// to its standard output and error. A program still running after LIMIT_MS
// milliseconds (0: no limit) is stopped.
long vpi_CreateProcess(const std::string& program, const std::vector<std::string>& args,
                       const std::string& folder = {}, int limit_ms = 0);
