#pragma once
// StringList: the token array of the statement readers. A growable array of
// owned texts whose used part ends at the first empty entry; entries keep
// their storage between lines, so a list reused for every line of a file
// allocates only for tokens longer than any before.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct StringListEntry {
  std::string text;

  // Copies the text in.
  void Set(std::string_view value);
  // Room for at least n characters; when the storage is smaller the entry is
  // emptied and given new storage. 0, or 15002 when out of memory.
  int Reserve(std::size_t n);
  // The first n characters of the text (a negative n gives an empty text).
  void SetPrefix(std::string_view value, int n);
  void Append(std::string_view value);
};

// Mode bits of StringList::Tokenize.
constexpr int kTokenizeSkipBlanks = 1;  // skip white space, ';' comments and continuations before each token
constexpr int kTokenizeWords = 2;       // a token that starts with a CC_WORD_DOT character is a word

class StringList {
 public:
  // Grows the array to n entries (never shrinks). 0, or 15002.
  int Reserve(std::size_t n);
  // Reserves 100 entries and empties the first 10.
  void Init();
  // Inserts a copy of the text at the index; the used entries from there move
  // up by one. An index past the used part appends.
  void InsertAt(std::size_t index, std::string_view text);
  // Removes the entry at the index; the used entries behind it move down.
  void RemoveAt(std::size_t index);
  // Gives up the storage of every entry larger than 100 characters; an entry's
  // text is kept (in storage of its own size).
  void ShrinkLong();

  // Cuts a line into tokens (mode bits above). 0, or 15002.
  int Tokenize(std::string_view line, int mode);
  // Init, then Tokenize with mode kTokenizeWords when wordMode is set, else 0.
  int TokenizeLine(std::string_view line, bool wordMode);

  // The number of used entries.
  std::size_t UsedCount() const;
  // The text of an entry; an empty text for an index past the array.
  const std::string& operator[](std::size_t index) const;
  // The entry at the index, growing the array to reach it.
  StringListEntry& Entry(std::size_t index);
  std::size_t EntryCount() const { return entries_.size(); }

 private:
  // Stores the next token at index count, keeping at least 10 free entries.
  void StoreToken(std::size_t& count, std::string_view token);
  void EndTokens(std::size_t count);

  std::vector<StringListEntry> entries_;
  // No entry at or past it holds text, so ending a line's tokens empties
  // only the entries an earlier, longer line filled.
  std::size_t filledEnd_ = 0;
};

// True when the entry's text is non-empty and all digits.
bool IsDigitToken(const StringList& list, std::size_t index);
