// Qt's offscreen platform, for the fuzz targets that render.
#pragma once

#include <QApplication>
#include <cstdlib>

// The application object on the offscreen platform, made once and never
// destroyed: at the exit, Qt's own statics may be gone before it.
inline void fuzz_offscreen_app(int* argc, char*** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static QApplication* app = new QApplication(*argc, *argv);
  (void)app;
}

// Fontconfig keeps caches it never frees: no leak of ours (as in scripts/lsan.supp).
#define FUZZ_FONTCONFIG_IS_NO_LEAK \
  extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }
