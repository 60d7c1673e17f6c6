/*
 * Creates the four DBF tables, with each layout written once in the function that takes a file
 * name. The functions without arguments only add the data directory and the fixed name, so a table
 * made under another name gets the same fields. Everything ends in CreateTable, which fills the
 * kit's single field list and then creates the file from it, so one creation must finish before
 * the next begins.
 */
#include "db/create_tables.h"

#include <initializer_list>

#include "db/kit/kit.h"
#include "db/quaf_path.h"

namespace {

void CreateTable(const std::string& fileName, std::initializer_list<kit::FieldDefinition> fields) {
  kit::ClearFieldList();
  for (const kit::FieldDefinition& field : fields) {
    kit::DefineField(field.Name, field.Type, field.Width, field.Decimals);
    // Stops before CreateDbf, so a field list cut short by an error never becomes a file; the
    // caller finds the error in DBFError.
    if (kit::DBFError != 0) return;
  }
  kit::CreateDbf(fileName, kit::FieldCount(), kit::FieldList());
}

}  // namespace

void CreateQUAFRCP() {
  CreateRecipeTable(QUAFPath + "QUAFRCP.DBF");
}

void CreateQUAFLOG() {
  CreateLogTable(QUAFPath + "QUAFLOG.DBF");
}

void CreateQUAFHOP() {
  CreateHopTable(QUAFPath + "QUAFHOP.DBF");
}

void CreateQUAFTST() {
  CreateTastingTable(QUAFPath + "QUAFTST.DBF");
}

void CreateRecipeTable(const std::string& fileName) {
  CreateTable(fileName, {{"ID_RCP", 'N', 5, 0},
                         {"NAM_RCP", 'C', 50, 0},
                         {"CAT_RCP", 'C', 15, 0},
                         {"QTY_RCP", 'N', 4, 1},
                         {"TME_AGE_WK", 'N', 2, 0},
                         {"TXT_METHOD", 'C', 15, 0},
                         {"AVG_SG", 'N', 5, 3},
                         {"AVG_FG", 'N', 5, 3},
                         {"TXT_RCP", 'M', 10, 0}});
}

void CreateLogTable(const std::string& fileName) {
  // The identifiers are 5 wide to hold up to 99999, the limit in identifiers.h, and to match the 5
  // characters they take in index keys.
  CreateTable(fileName, {{"ID_LOG", 'N', 5, 0},
                         {"ID_RCP", 'N', 5, 0},
                         {"DTE_ST", 'D', 8, 0},
                         {"ST_GRAV", 'N', 5, 3},
                         {"DTE_END", 'D', 8, 0},
                         {"END_GRAV", 'N', 5, 3},
                         {"QTY_HOP_IB", 'N', 5, 1},
                         {"TXT_LOG", 'M', 10, 0}});
}

void CreateHopTable(const std::string& fileName) {
  CreateTable(fileName, {{"ID_LOG", 'N', 5, 0},
                         {"NAM_HOP", 'C', 15, 0},
                         {"QTY_AAU", 'N', 4, 1},
                         {"QTY_OZ", 'N', 4, 2},
                         {"TME_BOIL", 'N', 2, 0}});
}

void CreateTastingTable(const std::string& fileName) {
  // NUM_TASTE has 2 digits, so numbering ends at 99, as it does in NextTasteNum.
  CreateTable(fileName, {{"ID_LOG", 'N', 5, 0},
                         {"NUM_TASTE", 'N', 2, 0},
                         {"NAM_JUDGE", 'C', 25, 0},
                         {"DTE_TASTE", 'D', 8, 0},
                         {"CDE_CLAR", 'N', 1, 0},
                         {"CDE_HEAD", 'N', 1, 0},
                         {"CDE_AROMA", 'N', 1, 0},
                         {"CDE_BAL", 'N', 2, 0},
                         {"CDE_AFTER", 'N', 1, 0},
                         {"CDE_BUBBLE", 'N', 1, 0},
                         {"CDE_BODY", 'N', 1, 0},
                         {"CDE_DRINK", 'N', 2, 0},
                         {"TXT_NOTES", 'M', 10, 0}});
}
