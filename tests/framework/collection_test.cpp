// Collections: ownership of items (freed, deleted, refused), the sorted search as a
// lower bound with the argument order of Compare, duplicates, and packing.
#include "framework/collection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// An item that counts its destruction, so a test sees who freed what.
class TCounted : public TObject {
 public:
  TCounted(std::string key, int* freed) : Key(std::move(key)), Freed(freed) {}
  ~TCounted() override { ++*Freed; }
  std::string Key;
  int* Freed;
};

class TCountedList : public TSortedCollection {
 public:
  using TSortedCollection::TSortedCollection;
  std::string_view KeyOf(const TObject* item) const override {
    return static_cast<const TCounted*>(item)->Key;
  }
};

std::vector<std::string> Keys(const TSortedCollection& list) {
  std::vector<std::string> keys;
  for (int i = 0; i < list.GetCount(); ++i) keys.emplace_back(list.KeyOf(list.At(i)));
  return keys;
}

TEST(Collection, KeepsInsertionOrderAndFreesOnlyWhatItIsToldTo) {
  int freed = 0;
  auto* a = new TCounted("a", &freed);
  auto* b = new TCounted("b", &freed);
  auto* c = new TCounted("c", &freed);
  auto* d = new TCounted("d", &freed);
  {
    TCollection list(9, 0);
    for (TCounted* item : {a, b, c, d}) EXPECT_TRUE(list.Insert(item));
    EXPECT_EQ(list.GetCount(), 4);
    EXPECT_EQ(list.At(2), c);
    EXPECT_EQ(list.At(4), nullptr);
    EXPECT_EQ(list.At(-1), nullptr);
    EXPECT_EQ(list.IndexOf(d), 3);

    list.Delete(b);  // removed, not freed: the caller keeps it
    EXPECT_EQ(freed, 0);
    EXPECT_EQ(list.IndexOf(b), -1);
    EXPECT_EQ(list.IndexOf(c), 1);
    list.AtFree(0);  // a
    EXPECT_EQ(freed, 1);
    list.Free(d);
    EXPECT_EQ(freed, 2);
    list.Delete(d);  // no longer there: nothing happens
    EXPECT_EQ(list.GetCount(), 1);
    list.AtInsert(0, b);
    EXPECT_EQ(list.At(0), b);
  }
  EXPECT_EQ(freed, 4);  // b and c with the collection
}

TEST(Collection, AListThatDoesNotOwnItsItemsNeverFreesThem) {
  int freed = 0;
  TCounted a("a", &freed);
  TCounted b("b", &freed);
  {
    TCollection list;
    list.OwnsItems = false;
    list.Insert(&a);
    list.Insert(&b);
    list.AtFree(0);
    list.FreeAll();
    EXPECT_EQ(list.GetCount(), 0);
  }
  EXPECT_EQ(freed, 0);
}

TEST(Collection, PackClosesTheGapsAtPutLeft) {
  int freed = 0;
  TCollection list;
  std::vector<TCounted*> items;
  for (const char* key : {"a", "b", "c"}) {
    items.push_back(new TCounted(key, &freed));
    list.Insert(items.back());
  }
  list.AtPut(1, nullptr);
  delete items[1];
  list.Pack();
  ASSERT_EQ(list.GetCount(), 2);
  EXPECT_EQ(list.At(0), items[0]);
  EXPECT_EQ(list.At(1), items[2]);
  list.DeleteAll();
  EXPECT_EQ(freed, 1);
  delete items[0];
  delete items[2];
}

TEST(SortedCollection, SearchIsALowerBound) {
  TStringCollection list;
  for (const char* text : {"Pale", "Amber", "Stout", "Porter", "Bock"}) EXPECT_TRUE(list.Insert(text));
  EXPECT_EQ(Keys(list), (std::vector<std::string>{"Amber", "Bock", "Pale", "Porter", "Stout"}));
  struct Case {
    const char* Key;
    int Index;
    bool Found;
  };
  for (Case c : std::vector<Case>{{"", 0, false},
                                  {"Amber", 0, true},
                                  {"P", 2, false},
                                  {"Pa", 2, false},
                                  {"Pale", 2, true},
                                  {"Pale Ale", 3, false},
                                  {"Zz", 5, false},
                                  {"amber", 5, false}}) {  // lower case sorts after every capital
    int index = -1;
    EXPECT_EQ(list.Search(c.Key, index), c.Found) << c.Key;
    EXPECT_EQ(index, c.Index) << c.Key;
  }
  EXPECT_EQ(list.TextAt(4), "Stout");
  EXPECT_EQ(list.TextAt(5), "");
}

TEST(SortedCollection, AnEqualKeyIsRefusedAndStaysTheCallersUnlessDuplicatesAreOn) {
  int freed = 0;
  TCountedList list;
  auto* first = new TCounted("IPA", &freed);
  auto* again = new TCounted("IPA", &freed);
  EXPECT_TRUE(list.Insert(first));
  EXPECT_FALSE(list.Insert(again));
  EXPECT_EQ(list.GetCount(), 1);
  EXPECT_EQ(freed, 0);
  delete again;  // refused: the caller frees it

  list.Duplicates = true;
  auto* duplicate = new TCounted("IPA", &freed);
  EXPECT_TRUE(list.Insert(duplicate));
  EXPECT_EQ(list.At(0), duplicate);  // before the equal one already there
  EXPECT_EQ(list.At(1), first);
  EXPECT_FALSE(list.Insert(nullptr));
}

// An order that is not symmetric, like the log list's: a key marked '!' sorts before
// everything, including another marked key.
class TFirstMarked : public TCountedList {
 public:
  using TCountedList::TCountedList;
  int Compare(std::string_view key1, std::string_view key2) const override {
    Calls.emplace_back(std::string(key1) + "|" + std::string(key2));
    if (!key1.empty() && key1[0] == '!') return -1;
    return TCountedList::Compare(key1, key2);
  }
  mutable std::vector<std::string> Calls;
};

TEST(SortedCollection, CompareIsCalledWithTheItemsKeyFirst) {
  int freed = 0;
  TFirstMarked list;
  list.Insert(new TCounted("b", &freed));
  list.Insert(new TCounted("!new", &freed));
  list.Insert(new TCounted("a", &freed));
  EXPECT_EQ(Keys(list), (std::vector<std::string>{"!new", "a", "b"}));
  list.Calls.clear();
  int index = -1;
  EXPECT_TRUE(list.Search("b", index));
  EXPECT_EQ(index, 2);
  ASSERT_FALSE(list.Calls.empty());
  for (const std::string& call : list.Calls) EXPECT_EQ(call.substr(call.find('|')), "|b") << call;
  EXPECT_FALSE(list.Search("!new", index));  // a marked item never equals the key
  EXPECT_EQ(index, 1);
  // The marked key never compares equal, so a second one is taken.
  EXPECT_TRUE(list.Insert(new TCounted("!new", &freed)));
}

}  // namespace
