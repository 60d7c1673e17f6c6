// Collections: growable lists of objects that the list views show and the
// program's lists (recipes, log entries, hops, pick lists, window numbers) are
// made of. TCollection keeps items in insertion order; TSortedCollection keeps
// them ordered by a text key with its own comparison; TStringCollection is a
// sorted collection of plain texts.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The base of objects that collections hold and free.
class TObject {
 public:
  // Objects are not copied: collections hold them by pointer.
  TObject() = default;
  virtual ~TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
};

class TCollection {
 public:
  // An empty collection with room for `limit` items; it grows as needed (`delta`,
  // the classic growth step, is accepted and not needed). It owns its items: they
  // are freed by FreeAll, AtFree, Free and the destructor, unless OwnsItems is false.
  explicit TCollection(int limit = 10, int delta = 5);
  // Frees the items when OwnsItems, else only forgets them.
  virtual ~TCollection();
  TCollection(const TCollection&) = delete;
  TCollection& operator=(const TCollection&) = delete;

  // Whether the collection frees its items (true unless the creator says otherwise).
  bool OwnsItems = true;

  int GetCount() const { return static_cast<int>(items_.size()); }
  // The item at `index` (0-based); null when `index` lies outside the collection.
  TObject* At(int index) const;
  // The position of `item` (the very object, not an equal one); -1 when absent.
  int IndexOf(const TObject* item) const;

  // Adds `item` and reports whether it was taken. TCollection appends it; a sorted
  // collection puts it in order and may refuse it (then the caller keeps it).
  virtual bool Insert(TObject* item);
  // Puts `item` at `index` (0 to GetCount()), moving the later items up.
  void AtInsert(int index, TObject* item);
  // Replaces the item at `index` without freeing the old one.
  void AtPut(int index, TObject* item);
  // Removes the item at `index` without freeing it.
  void AtDelete(int index);
  // Removes the item at `index` and frees it (when OwnsItems).
  void AtFree(int index);
  // Removes `item` without freeing it; nothing when it is absent.
  void Delete(const TObject* item);
  // Removes `item` and frees it (when OwnsItems); nothing when it is absent.
  void Free(TObject* item);
  // Removes every item without freeing any.
  void DeleteAll();
  // Removes and frees every item (when OwnsItems).
  void FreeAll();
  // Removes the null entries AtPut may have left, closing the gaps.
  void Pack();

  // Frees one item leaving the collection. The default deletes it.
  virtual void FreeItem(TObject* item);

 private:
  std::vector<TObject*> items_;
};

// Keys are texts: every list of the program is ordered by one.
class TSortedCollection : public TCollection {
 public:
  // An empty collection that refuses equal keys (Duplicates false).
  explicit TSortedCollection(int limit = 10, int delta = 5);

  // Whether items with equal keys may both be kept; a new one then goes before the
  // equal ones already there.
  bool Duplicates = false;

  // The sort key of `item`: a view of text that `item` owns.
  virtual std::string_view KeyOf(const TObject* item) const = 0;
  // Negative, zero or positive as `key1` sorts before, with or after `key2`. Called
  // as Compare(KeyOf(item), key), so an order that is not symmetric is honoured.
  // The default compares the bytes (a text that begins another sorts first).
  virtual int Compare(std::string_view key1, std::string_view key2) const;
  // Sets `index` to the first position whose key is not less than `key` (the lower
  // bound; GetCount() when every key is less) and reports whether the key there
  // equals `key`.
  virtual bool Search(std::string_view key, int& index) const;
  // Puts `item` at its sorted position. With Duplicates off an item whose key is
  // present already is refused: false, and the collection does not take it.
  bool Insert(TObject* item) override;
};

// One text of a TStringCollection (and the item a plain list box shows).
class TStringItem : public TObject {
 public:
  // An item holding `text`.
  explicit TStringItem(std::string text) : Text(std::move(text)) {}
  std::string Text;
};

// A sorted collection of TStringItem texts in byte order (other items sort as
// empty texts).
class TStringCollection : public TSortedCollection {
 public:
  using TSortedCollection::TSortedCollection;

  // The item's text.
  std::string_view KeyOf(const TObject* item) const override;
  // Makes a TStringItem of `text` and inserts it; false when an equal text is
  // present and Duplicates is off (then nothing is added).
  bool Insert(std::string_view text);
  using TSortedCollection::Insert;
  // The text at `index`; empty outside the collection.
  std::string_view TextAt(int index) const;
};
