// The ego-network program: its main window and the message loop.
#include "egonet/orb_mainform.h"

int main(int argc, char** argv) { return vt::egonet::runorbita(argc, argv); }
