// SPDX-License-Identifier: GPL-3.0-or-later
// The notes, note types and decks of a flashcard collection: a SQLite database of either schema.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace vocab {

struct NoteType {
  int64_t id = 0;
  std::string name;
  bool cloze = false;
  std::vector<std::string> fieldNames;  // in field order
};

struct Deck {
  int64_t id = 0;
  std::string name;  // subdecks as "Parent::Child"
};

struct Note {
  int64_t id = 0;  // the time of its creation in milliseconds, so notes in id order are in the order made
  int64_t typeId = 0;
  std::vector<std::string> fields;  // HTML, as stored; at most as many as its type names
};

struct Collection {
  std::vector<NoteType> types;
  std::vector<Deck> decks;
  std::set<int64_t> decksWithCards;
  std::vector<Note> notes;  // in order of creation
  bool moreNotes = false;   // notes past maxNotes were left unread
};

// Reads the collection from the bytes of its database file, taken as read-only
// and untrusted: in memory, without views or triggers, within a bound of work.
// With a deck name only the notes with a card in that deck or its subdecks are
// read (any letter case); at most maxNotes notes. Nullopt with the reason in
// `error` on any fault, or when no deck has the name.
std::optional<Collection> ReadCollection(std::vector<uint8_t> database, std::string_view deckName, size_t maxNotes,
                                         std::string& error);

// Whether a deck of that name is the deck named or one of its subdecks ("Verbs::Regular"
// of "verbs"), the names compared in Unicode's full case folding.
bool IsDeckOrSubdeck(std::string_view deckName, std::string_view name);

// "A", "B" and "C": the decks' names for a message.
std::string DeckNames(const std::vector<Deck>& decks);

}  // namespace vocab
