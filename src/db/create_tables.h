// Creation of QUAF's four table files (with their memo files) in the data
// directory, used at start-up for each table file that is missing, and of a log
// table under another name for the log converter.
#pragma once

#include <string>

// Each clears the kit's field definition list, defines its table's fields in file
// order and creates QUAFPath + the table's file name, replacing any file of that
// name. Failures follow the kit's error rule.
void CreateQUAFRCP();
void CreateQUAFLOG();
void CreateQUAFHOP();
void CreateQUAFTST();

// Each creates table `fileName` (and its memo file, named after it) with exactly the
// fields of its QUAF table, replacing any file of that name: start-up creates a missing
// table under a temporary name first, the log converter its new log table. Failures
// follow the kit's error rule.
void CreateRecipeTable(const std::string& fileName);
void CreateLogTable(const std::string& fileName);
void CreateHopTable(const std::string& fileName);
void CreateTastingTable(const std::string& fileName);
