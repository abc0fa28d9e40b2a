#include "platform/app.h"

#include <QApplication>
#include <QMainWindow>

#include "platform/detail.h"

int platform_run(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow main;
  main.setWindowTitle("TARVEK");
  main.resize(1024, 720);
  main.show();
  return app.exec();
}

int platform_main(int argc, char** argv, int (*program)()) {
  QApplication app(argc, argv);
  platform_setup();
  return program();
}

void platform_setup() {
  // Qt's own dialogs (the print dialog's file choice) are the widget ones, which can be made read-only.
  QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
  pd::keep_file_dialogs_read_only();
}
