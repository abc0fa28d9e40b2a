// Printing: the print set-up, and print jobs whose drawing window takes the
// draw_* operations (with win_SetMapMode / win_SetMapScale for the mapping).
//
// Until the first print set-up, jobs go to the default printer, or, when the
// system has none, to a PDF file named after the job in the current folder.
#pragma once

#include <string>

#include "platform/events.h"

// The print set-up dialog; false when it is cancelled.
bool dlg_PrintSetup();
// Sends the following jobs to this PDF file (empty: back to the printer).
void print_SetOutputFile(const std::string& pdf_path);
// The PDF file that the last job started went to because the system has no
// printer and none was set up; empty when a printer or a chosen file took it.
std::string print_FallbackFile();
// Starts a job and gives its print window (0 when it cannot be started).
Win print_StartJob(const std::string& job_name);
void print_StartPage(Win job);
void print_EndPage(Win job);
// Ends the job (the file is complete) and destroys the print window.
void print_EndJob(Win job);
void print_AbortJob(Win job);
