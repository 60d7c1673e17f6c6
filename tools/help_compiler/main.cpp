// The help compiler: `help_compiler SOURCE OUTPUT` checks the help text source and
// writes the compiled help file. The build runs it to make QUAFHELP.HLP.
#include <cstdio>
#include <iostream>

#include "help_compiler/help_source.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s SOURCE OUTPUT\n", argv[0]);
    return 2;
  }
  return CompileHelpFile(argv[1], argv[2], std::cerr) ? 0 : 1;
}
