#include "db/quaf_path.h"

std::string QUAFPath;
