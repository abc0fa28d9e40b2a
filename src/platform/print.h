// Printing: the print set-up, and print jobs whose drawing window takes the
// draw_* operations (with win_SetMapMode / win_SetMapScale for the mapping).
//
// Until the first print set-up, jobs go to the default printer; without one
// a job cannot start before the print set-up has chosen where it goes.
#pragma once

#include <string>

#include "platform/events.h"

// The platform's print dialog, which also offers printing to a PDF file (and
// asks before it replaces one); false when it is cancelled. Where the pages
// are to go to a file, it proposes PROPOSED_PDF.
bool dlg_PrintSetup(const std::string& proposed_pdf = {});
// Sends the following jobs to this PDF file (empty: back to the printer).
void print_SetOutputFile(const std::string& pdf_path);
// Starts a job and gives its print window (0 when it cannot be started).
Win print_StartJob(const std::string& job_name);
void print_StartPage(Win job);
// Draws nothing of the job outside RECT, in printer pixels (an empty RECT: everywhere).
void print_SetClip(Win job, Rct device);
void print_EndPage(Win job);
// Ends the job (the file is complete) and destroys the print window.
void print_EndJob(Win job);
void print_AbortJob(Win job);
