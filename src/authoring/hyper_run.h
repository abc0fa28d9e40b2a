// What one compile run shares between the RTF generation and the project
// check: the page titles, the page list and the page being translated. Built
// at the run's start and cleared at its end; nothing is kept between runs.
#pragma once

#include <string>
#include <string_view>

#include "authoring/hyper.h"

namespace authoring::run {

// The project of the run (its real folder); empty outside a run.
const fs::path& project();
// The title entry of the page being translated (null when none).
const PageEntry* actual_entry();
const PageEntry* entry_of_key(const std::string& key);
bool in_page_list(const std::string& key);

// The check's steps (hyper_check.cpp); each does nothing while the check is off.
void clear_check();
bool test_error(int kind, std::string_view text);
void files_not_used();
void bitmaps_not_used(const fs::path& project);
bool demo_protocol();

}  // namespace authoring::run
