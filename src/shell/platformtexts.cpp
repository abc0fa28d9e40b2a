#include "shell/platformtexts.h"

#include <string>

#include "kernel/language.h"
#include "platform/texts.h"

namespace shell {

void platform_texts_install() {
  platform_SetTextLookup([](std::string_view key) -> std::optional<std::string> {
    std::string t = transl(key);
    if (t == key) return std::nullopt;  // no text in the language file
    return t;
  });
}

}  // namespace shell
