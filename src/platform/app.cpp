#include "platform/app.h"

#include <QApplication>
#include <QMainWindow>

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
  return program();
}
