#include "platform/app.h"
#include "shell/startup.h"

int main(int argc, char** argv) { return platform_main(argc, argv, shell::tarvek_main); }
