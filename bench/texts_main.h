// The main of a benchmark whose code shows texts of the language file: the
// shipped English file is read first, and with QT the application object is
// made on the offscreen platform.
#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "common/factio.h"
#include "common/facts.h"

inline int bench_main_with_texts(int argc, char** argv, bool qt) {
  std::unique_ptr<QApplication> app;
  if (qt) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    app = std::make_unique<QApplication>(argc, argv);
  }
  const auto texts = std::filesystem::path(TARVEK_DATA) / "LANGUS" / "TARVEK.MES";
  if (!consult_section(facts().language, texts).ok()) return 1;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
