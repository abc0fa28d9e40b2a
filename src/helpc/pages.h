// The help files of one language from their page sources.
//
// Every folder NAME inside the source folder except "shared" becomes the help
// file NAME.HLP in the target folder: the mark line, then the text of NAME's
// *.txt files in the order of their file names (pages in the help file format).
// A line "@use ID" in them stands for the page ID of the folder "shared" (the
// pages that several help files hold). Each file is checked before it is
// written: every page has an ID, no ID is used twice, no name (ID or keyword,
// without regard to case) finds two pages, every link names a page of the same
// file and every "@use" names a shared page.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace helpc {

// Builds the help files; the reasons of failed checks go to REPORT, one a line.
// False when a file could not be built or written.
bool compile_pages(const std::filesystem::path& source, const std::filesystem::path& target,
                   std::vector<std::string>& report);

}  // namespace helpc
