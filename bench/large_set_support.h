// The large data set of the benchmarks: 20,000 recipes with texts of 10 to 60 lines,
// 50,000 log entries with notes, 150,000 hop records (the hop list of 100 varieties
// and the additions of the log entries) and 25,000 tastings, each table starting with
// its placeholder record. Every record is a function of its number alone, so the set
// is the same on every run and any part of it can be made again.
#pragma once

#include <string>
#include <vector>

struct LargeSetSize {
  int Recipes = 20000;
  int LogEntries = 50000;
  int HopVarieties = 100;
  int HopRecords = 150000;  // the placeholder and the hop list included
  int Tastings = 25000;
};

// Fills the recipe buffer QUAFRCP (cleared first) with recipe `id` (1 and up), without
// its text.
void FillRecipe(int id);
// The lines of recipe `id`'s text: 10 to 60 lines of up to about 70 characters.
std::vector<std::string> RecipeText(int id);
// The name of recipe `id`; names are distinct in their first 25 characters.
std::string RecipeName(int id);

// Appends the recipe in the buffer with `lines` as its text, through a memo stream
// assigned to the recipe table in work area 1 (which must be current).
void AppendRecipeWithText(const std::vector<std::string>& lines);

// Creates the four QUAF tables in QUAFPath (which must be set), fills them with the
// set of `size` through the kit and builds the seven indexes. Fatal halting stays on:
// any kit error ends the program.
void WriteLargeSet(const LargeSetSize& size = {});

// WriteLargeSet in a child process, so that writing leaves nothing open or allocated
// in the benchmark itself; says so on standard error and returns false when it failed.
bool WriteLargeSetInChild(const LargeSetSize& size = {});

// Opens the four tables of QUAFPath in work areas 1 to 4, without indexes.
void UseLargeSetTables();

// Opens the four tables of QUAFPath in work areas 1 to 4 with their indexes by the
// program's start-up (OpenQUAF: an index that does not open is rebuilt), deleted
// records hidden, each table at its top in order 1; then makes work area 1 current.
void OpenLargeSet();
