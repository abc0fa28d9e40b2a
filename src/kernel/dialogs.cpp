#include "kernel/dialogs.h"

// Until the windowing layer's dialogs land, questions are cancelled and lists
// are left at once.
std::optional<std::string> get_string(std::string_view, int, int, int, int, int, EditStyle, std::string_view,
                                      std::string_view) {
  return std::string("esc");
}
std::optional<std::vector<std::string>> wahlbox(int, int, int, int, int, int, std::string_view, std::string_view,
                                                const std::vector<std::string>&) {
  return std::vector<std::string>{"esc"};
}
void dialog_stringlist(int, int, int, int, std::string_view, const std::vector<std::string>&) {}
bool print_list(const std::vector<std::string>&) { return false; }
bool printStrlist(std::string_view, const std::vector<std::string>&) { return true; }
