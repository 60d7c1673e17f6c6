// The help compiler: `help_compiler SOURCE OUTPUT` checks the help text source and
// writes the compiled help file with QUAF's signature. The build runs it to make
// QUAFHELP.HLP.
#include <cstdio>
#include <iostream>

#include "app/help_contexts.h"
#include "help_compiler/help_source.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s SOURCE OUTPUT\n", argv[0]);
    return 2;
  }
  return CompileHelpFile(argv[1], argv[2], kQuafHelpSignature, std::cerr) ? 0 : 1;
}
