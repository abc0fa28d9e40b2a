// Services: tones through one sound service, and outside programs.
#pragma once

#include <string>
#include <vector>

// A tone of the frequency for the duration. Played where the platform can,
// and always recorded (see test_Tones).
void sound_Tone(int freq_hz, int duration_ms);

// Starts an outside program with an argument list (never through a shell), in
// the folder (empty: the current folder). Its end arrives as e_endapplication
// at the task window. False when it cannot be started.
bool vpi_CreateProcess(const std::string& program, const std::vector<std::string>& args,
                       const std::string& folder = {});
