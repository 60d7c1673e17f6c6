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

// Creates table `fileName` (and its memo file) with exactly the fields of
// QUAFLOG.DBF, replacing any file of that name. Failures follow the kit's error rule.
void CreateLogTable(const std::string& fileName);
