// Creation of QUAF's four table files (with their memo files) in the data
// directory, used at start-up for each table file that is missing.
#pragma once

// Each clears the kit's field definition list, defines its table's fields in file
// order and creates QUAFPath + the table's file name, replacing any file of that
// name. Failures follow the kit's error rule.
void CreateQUAFRCP();
void CreateQUAFLOG();
void CreateQUAFHOP();
void CreateQUAFTST();
