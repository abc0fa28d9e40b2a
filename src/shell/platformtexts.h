// The windowing layer's fixed texts from the language file.
#pragma once

namespace shell {

// Installs the lookup of the layer's texts: the menu or lexicon text of each
// key in the current language facts, the layer's English word without one.
void platform_texts_install();

}  // namespace shell
