// Entry point of the executable. Reads the command line, builds the engine
// and runs the starting scene.
#include "app/Options.h"

int main(int argc, char** argv) { return zivad::RunApp(argc, argv); }
