// The recipe list on its own: the list text in both sort orders and the name it
// gives back, the order of the entries (duplicates and names alike in their first
// characters included), and taking entries out.
#include "recipes/recipe_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/text_utils.h"
#include "recipes/templates.h"

namespace {

QUAFRCP_Record Recipe(std::string_view category, std::string_view name) {
  QUAFRCP_Record recipe;
  recipe._CAT_RCP = Fill(category, 15);
  recipe._NAM_RCP = Fill(name, 50);
  return recipe;
}

// Each case is checked in both directions: the record gives the list text, and the list text gives
// back the name. In category order the name is found by its column, so a name's own leading blanks
// have to survive, as in "  Lead blanks".
TEST(RecipeList, ListTextsInBothSortOrdersAndTheNameTheyGiveBack) {
  struct Case {
    std::string Category;
    std::string Name;
    std::string ByCategory;
    std::string ByName;
  };
  const std::string fifty(50, 'n');
  // The category column is 15 characters and two blanks follow it, so "Stout" is followed by 12
  // blanks and an empty category by 17. The longest text is 15 + 2 + 50 = 67. The NUL case has two
  // NUL bytes after each value, and neither may reach the list text.
  const Case cases[] = {
      {"Stout", "Dry Irish", "Stout            Dry Irish", "Dry Irish"},
      {"", "No Category", "                 No Category", "No Category"},
      {"Barleywine Ales", fifty, "Barleywine Ales  " + fifty, fifty},  // 67: the longest, never cut
      {"Ale", "  Lead blanks", "Ale                Lead blanks", "  Lead blanks"},
      {std::string("Porter\0\0", 8), std::string("Nul end\0\0", 9), "Porter           Nul end", "Nul end"},
  };
  for (const Case& c : cases) {
    const QUAFRCP_Record recipe = Recipe(c.Category, c.Name);
    EXPECT_EQ(ListText(recipe, 0), c.ByCategory) << c.Name;
    EXPECT_EQ(ListText(recipe, 1), c.ByName) << c.Name;
    EXPECT_EQ(RecipeNameOfListText(c.ByCategory, 0), c.ByName) << c.Name;
    // The two blanks added here must come off again, so the name matches even when the text
    // arrives padded.
    EXPECT_EQ(RecipeNameOfListText(c.ByName + "  ", 1), c.ByName) << c.Name;
  }
  EXPECT_EQ(ListText(Recipe("Stout", "Dry Irish"), 0).find("Dry Irish"), 17u)
      << "the name starts at character 18";
  // "Category" has 8 characters and 9 blanks after it, which puts "Name" at index 17, right above
  // the names.
  EXPECT_EQ(RecipeListHeading(0), "Category         Name");
  EXPECT_EQ(RecipeListHeading(1), "Name");
}

TEST(RecipeList, EntriesSortByTextThenIdentifierSoEveryRecipeHasOne) {
  struct Entry {
    std::int32_t Id;
    std::string Text;
  };
  const std::string shared = "Imperial Stout Batch Numb";  // the 25 characters a name key holds
  const std::vector<Entry> added{
      {7, "pale ale"},        {3, "Pale Ale"},        {12, "Pale Ale"}, {2, "Pale Ale"}, {5, "Pale"},
      {9, shared + "er Two"}, {8, shared + "er One"}, {4, "Amber"},     {3, "Pale Ale"},  // the same again
  };
  // Nine entries go in and eight are expected, because identifier 3 with "Pale Ale" is added
  // twice. Capitals sort before small letters, so "pale ale" comes last, and equal texts sort by
  // identifier as a number: 2, 3, 12.
  const std::vector<std::pair<std::int32_t, std::string>> sorted{
      {4, "Amber"},    {8, shared + "er One"}, {9, shared + "er Two"}, {5, "Pale"},
      {2, "Pale Ale"}, {3, "Pale Ale"},        {12, "Pale Ale"},       {7, "pale ale"},
  };
  auto check = [&](const TRcpList& list, const char* how) {
    std::vector<std::pair<std::int32_t, std::string>> listed;
    for (int i = 0; i < list.GetCount(); ++i) {
      listed.emplace_back(list.Entry(i)->RcpID, std::string(list.Entry(i)->RcpName()));
      // The 5 is a length limit that must not cut the text: "Pale Ale" has to come back with all 8
      // characters.
      EXPECT_EQ(list.GetItemText(list.At(i), 5), listed.back().second) << "the text whole";
    }
    EXPECT_EQ(listed, sorted) << how;
  };

  TRcpList oneByOne(10, 5);
  for (const Entry& entry : added) oneByOne.AddEntry(entry.Id, entry.Text);
  check(oneByOne, "added one by one");

  // Handing over all entries at once must sort and drop the duplicate just as AddEntry does.
  TRcpList filled(10, 5);
  std::vector<std::unique_ptr<TRcpRecords>> entries;
  for (const Entry& entry : added) entries.push_back(std::make_unique<TRcpRecords>(entry.Id, entry.Text));
  filled.Fill(std::move(entries));
  check(filled, "filled at once");

  // Type-ahead lands where the framework's search puts it: the first text not less.
  int index = -1;
  // "Pale" at index 3 is less than "Pale A", so the first of the three "Pale Ale" entries, index
  // 4, is found. "Pb" is greater than all of those but less than "pale ale", which is index 7.
  filled.Search("Pale A", index);
  EXPECT_EQ(index, 4);
  filled.Search("Pb", index);
  EXPECT_EQ(index, 7);

  // Text and identifier must both match for an entry to go. Only identifier 3 leaves, so the count
  // falls from 8 to 7 and 12 moves up from index 6 to 5.
  filled.EraseItem("Pale Ale", 3);
  filled.EraseItem("Pale Ale", 99);  // no such entry: nothing
  filled.EraseItem("Amber ", 4);     // not this text: nothing
  EXPECT_EQ(filled.GetCount(), 7);
  EXPECT_EQ(filled.Entry(4)->RcpID, 2);
  EXPECT_EQ(filled.Entry(5)->RcpID, 12);
}

TEST(RecipeList, ATemplateIsANameBeginningWithTemplateInThatCase) {
  struct Case {
    std::string Name;
    bool IsTemplate;
  };
  const Case cases[] = {
      {"Template Stout", true}, {"Template - IPA", true}, {"Templates", true},  {"Template", true},
      {"template ale", false},  {"My Template", false},   {" Template", false}, {"Templat", false},
  };
  // The names are filled to 50 as in a record, so "Template" alone has to pass and "Templat", one
  // letter short, must not.
  for (const Case& c : cases) EXPECT_EQ(IsTemplateName(Fill(c.Name, 50)), c.IsTemplate) << c.Name;
}

}  // namespace
