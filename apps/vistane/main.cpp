// The drawing program: its main window (or a headless run) and the message loop.
#include "drawing/app/vs_program.h"

int main(int argc, char** argv) { return vt::drawing::runvistane(argc, argv); }
