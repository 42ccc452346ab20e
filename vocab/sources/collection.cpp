// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a collection database through SQLite: the older schema keeps note types and decks as
// JSON in the col table, the newer one in tables of their own.
#include "vocab/sources/collection.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <string_view>

#include "vocab/list/text.h"
#include "vocab/sources/source.h"

namespace vocab {
namespace {

// Bytes 18 and 19 of a database file: 1 for a rollback journal, 2 for a write-ahead log,
// which an in-memory copy cannot have.
constexpr size_t kWriteVersionAt = 18, kReadVersionAt = 19;
// The smallest page size SQLite allows, so a whole database is at least this long; checking it
// first also keeps the reads of the 16-byte signature and of header bytes 18 and 19 within the
// buffer.
constexpr size_t kSmallestDatabase = 512;
// Far more than reading a collection of any real size needs; a crafted one stops here.
constexpr int kProgressStep = 1000;
// 200000 steps of 1000 come to about 200 million virtual machine instructions, shared by all the
// statements run on one database.
constexpr int kMostSteps = 200000;  // of kProgressStep instructions each
// 1 << 24 is 16 MiB. SQLite refuses a longer string, blob or row with an error, so in the older
// schema a col row whose JSON passes this fails the whole read.
constexpr int kLongestValue = 1 << 24;

constexpr char kFieldSeparator = '\x1f';

// sqlite3_close refuses to close while a statement is still open, so statements must be finalized
// first; Run does that before it returns.
struct DatabaseCloser {
  void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct StatementCloser {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Database = std::unique_ptr<sqlite3, DatabaseCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementCloser>;

// SQLite calls this every kProgressStep instructions, and a nonzero result interrupts the running
// statement. The count goes on rising across statements, so once it is past kMostSteps each later
// call interrupts too.
int CountSteps(void* steps) { return ++*static_cast<int*>(steps) > kMostSteps ? 1 : 0; }

// One in-memory connection with the collection as its main database. Open must succeed before Run
// or HasTable is called; all reading goes through Run, which keeps the step budget and the wording
// of errors in one place.
class CollectionDatabase {
 public:
  // The database is read in place from `bytes`, which must outlive this object:
  // a collection is held once, not copied for SQLite.
  bool Open(std::vector<uint8_t>& bytes, std::string& error) {
    // The signature is 15 characters and a zero byte, so comparing 16 bytes takes in the literal's
    // terminator.
    if (bytes.size() < kSmallestDatabase || std::memcmp(bytes.data(), "SQLite format 3", 16) != 0) {
      error = "the collection is no SQLite database";
      return false;
    }
    sqlite3* opened = nullptr;
    if (sqlite3_open_v2(":memory:", &opened, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
      // A failed open can still hand back a connection, which has to be closed; closing null does
      // nothing.
      sqlite3_close(opened);
      error = "out of memory";
      return false;
    }
    db_.reset(opened);
    // Set before the file's content is attached, so they already hold when its schema is first
    // read. The schema's triggers do not fire, and a view standing where a table is expected gives
    // an error instead of running its own query.
    sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
    sqlite3_limit(db_.get(), SQLITE_LIMIT_LENGTH, kLongestValue);
    sqlite3_progress_handler(db_.get(), kProgressStep, CountSteps, &steps_);
    uint8_t* in = bytes.data();
    // Only the value 2 is changed, and it is changed in the caller's buffer; any other value is
    // left for SQLite to judge.
    in[kWriteVersionAt] = in[kWriteVersionAt] == 2 ? 1 : in[kWriteVersionAt];
    in[kReadVersionAt] = in[kReadVersionAt] == 2 ? 1 : in[kReadVersionAt];
    const auto size = static_cast<sqlite3_int64>(bytes.size());
    // The database size and the buffer size are the same, as a read-only database needs no room to
    // grow.
    if (sqlite3_deserialize(db_.get(), "main", in, size, size, SQLITE_DESERIALIZE_READONLY) != SQLITE_OK) {
      error = std::string("the collection cannot be opened: ") + sqlite3_errmsg(db_.get());
      return false;
    }
    // Sorting spills to memory, never to a temporary file.
    return Run("PRAGMA cell_size_check=ON", error, [](sqlite3_stmt*) { return true; }) &&
           Run("PRAGMA temp_store=MEMORY", error, [](sqlite3_stmt*) { return true; });
  }

  // The name is put into the SQL as it stands, so it must hold no single quote. A failed query
  // counts as no such table, and its reason is dropped.
  bool HasTable(std::string_view name) {
    std::string ignored;
    bool found = false;
    const std::string sql = "SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = '" + std::string(name) + "'";
    // The assignment sets found, and its negation returns false, which stops Run at the first row.
    return Run(sql.c_str(), ignored, [&](sqlite3_stmt*) { return !(found = true); }) && found;
  }

  // Runs sql and calls onRow for each row; false with the reason on a fault.
  template <typename OnRow>
  bool Run(const char* sql, std::string& error, OnRow onRow) {
    sqlite3_stmt* prepared = nullptr;
    // The length -1 makes SQLite read sql up to its terminating zero. Only the first statement in
    // the text is run.
    if (sqlite3_prepare_v2(db_.get(), sql, -1, &prepared, nullptr) != SQLITE_OK) {
      sqlite3_finalize(prepared);
      return Fail(error);
    }
    const Statement statement(prepared);
    for (;;) {
      const int status = sqlite3_step(prepared);
      if (status == SQLITE_DONE) return true;
      if (status != SQLITE_ROW) return Fail(error);
      // A callback that returns false ends the reading early, which still counts as success. Row
      // values belong to the statement and last only until the next step, so a callback must copy
      // what it keeps.
      if (!onRow(prepared)) return true;
    }
  }

 private:
  bool Fail(std::string& error) {
    // When the step budget ran out, SQLite's own message would only say that it was interrupted,
    // so the cause is named here.
    error = std::string("the collection cannot be read: ") +
            (steps_ > kMostSteps ? "it takes too long" : sqlite3_errmsg(db_.get()));
    return false;
  }

  Database db_;
  int steps_ = 0;
};

std::string Text(sqlite3_stmt* statement, int column) {
  // The text is asked for before its length, since this call may convert the value to UTF-8 and
  // the byte count must be that of the converted text. SQL NULL becomes an empty string.
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  return text == nullptr ? std::string() : std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column)));
}

// A field is kept to its first kMaxNoteFieldBytes, cut before a UTF-8
// continuation byte, so that no note's huge field is copied and cleaned whole.
std::string_view KeptField(std::string_view field) {
  if (field.size() <= kMaxNoteFieldBytes) return field;
  // The field is longer than the limit here, so field[end] exists. If it is a continuation byte,
  // end moves back to the character's first byte and the character is dropped whole: with a
  // two-byte character across the limit, one byte less is kept.
  size_t end = kMaxNoteFieldBytes;
  while (end > 0 && (static_cast<uint8_t>(field[end]) & 0xC0) == 0x80) --end;
  return field.substr(0, end);
}

// The first `count` fields: a note keeps only the fields its type names, so that
// one of millions of empty fields does not take a string for each.
std::vector<std::string> SplitFields(std::string_view fields, size_t count) {
  std::vector<std::string> split;
  // With count 2, "a", "b" and "c" between separators give "a" and "b". Empty text gives one empty
  // field, and count 0 gives none. The result may be shorter than count when the note holds fewer
  // fields.
  for (size_t start = 0; split.size() < count;) {
    const size_t at = fields.find(kFieldSeparator, start);
    split.emplace_back(KeptField(fields.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start)));
    if (at == std::string_view::npos) break;
    start = at + 1;
  }
  return split;
}

// The newer schema keeps a note type's kind in field 1 of its configuration
// message (protocol buffers): 1 is a cloze note type.
bool VarintAt(const uint8_t*& at, const uint8_t* end, uint64_t& value) {
  value = 0;
  // Each byte carries seven bits, lowest group first, and its top bit says that more follow: AC 02
  // is 0x2C + (2 << 7) = 300. The shift limit allows at most ten bytes; input that ends too soon
  // returns false.
  for (int shift = 0; at < end && shift < 64; shift += 7) {
    const uint8_t byte = *at++;
    value |= static_cast<uint64_t>(byte & 0x7F) << shift;
    if ((byte & 0x80) == 0) return true;
  }
  return false;
}

// Walks the message field by field until field 1 turns up as a varint: the bytes 08 01 give key 8,
// so field 1 of wire type 0, with value 1, a cloze type. A missing field 1 or a malformed message
// gives false, not an error.
bool ClozeConfig(const void* blob, int size) {
  const auto* at = static_cast<const uint8_t*>(blob);
  if (at == nullptr || size <= 0) return false;
  const uint8_t* end = at + size;
  while (at < end) {
    uint64_t key = 0, value = 0;
    if (!VarintAt(at, end, key)) return false;
    switch (key & 7) {
      case 0:
        if (!VarintAt(at, end, value)) return false;
        if (key >> 3 == 1) return value == 1;
        break;
      case 1:
        if (end - at < 8) return false;
        at += 8;
        break;
      case 2:
        // The length is compared with the bytes left before at moves, so a huge length cannot
        // carry it past end.
        if (!VarintAt(at, end, value) || value > static_cast<uint64_t>(end - at)) return false;
        at += value;
        break;
      case 5:
        if (end - at < 4) return false;
        at += 4;
        break;
      default:
        return false;
    }
  }
  return false;
}

// Must agree with the queries below, which name columns that only one of the two schemas has.
bool NewerSchema(CollectionDatabase& db) { return db.HasTable("notetypes"); }

bool ReadTypes(CollectionDatabase& db, bool newer, std::vector<NoteType>& types, std::string& error) {
  // Holds indexes into types, not pointers, because the vector may move its elements as it grows.
  std::map<int64_t, size_t> byId;
  auto addType = [&](sqlite3_stmt* row, bool cloze) {
    byId[sqlite3_column_int64(row, 0)] = types.size();
    types.push_back({sqlite3_column_int64(row, 0), Text(row, 1), cloze, {}});
    return true;
  };
  auto addField = [&](sqlite3_stmt* row) {
    const auto type = byId.find(sqlite3_column_int64(row, 0));
    // Types are read before fields, so a field whose type is not found belongs to none and is
    // skipped.
    if (type != byId.end()) types[type->second].fieldNames.push_back(Text(row, 1));
    return true;
  };
  if (newer)
    return db.Run("SELECT id, name, config FROM notetypes", error,
                  [&](sqlite3_stmt* row) {
                    return addType(row, ClozeConfig(sqlite3_column_blob(row, 2), sqlite3_column_bytes(row, 2)));
                  }) &&
           db.Run("SELECT ntid, name FROM fields ORDER BY ntid, ord", error, addField);
  // Fields are sorted by their ord, or by their place in the array when they have none, so that
  // fieldNames follows the order of the values in a note's flds.
  return db.Run("SELECT CAST(m.key AS INTEGER), json_extract(m.value, '$.name'), json_extract(m.value, '$.type') "
                "FROM (SELECT models FROM col LIMIT 1) AS c, json_each(c.models) AS m",
                error, [&](sqlite3_stmt* row) { return addType(row, sqlite3_column_int64(row, 2) == 1); }) &&
         db.Run("SELECT CAST(m.key AS INTEGER), json_extract(f.value, '$.name') "
                "FROM (SELECT models FROM col LIMIT 1) AS c, json_each(c.models) AS m, json_each(m.value, '$.flds') AS f "
                "ORDER BY 1, coalesce(json_extract(f.value, '$.ord'), f.key)",
                error, addField);
}

bool ReadDeckTable(CollectionDatabase& db, bool newer, std::vector<Deck>& decks, std::string& error) {
  auto addDeck = [&](sqlite3_stmt* row) {
    std::string name = Text(row, 1);
    // The newer schema separates a subdeck from its parent with the field separator.
    for (size_t at = name.find(kFieldSeparator); at != std::string::npos; at = name.find(kFieldSeparator, at))
      name.replace(at, 1, "::");
    decks.push_back({sqlite3_column_int64(row, 0), std::move(name)});
    return true;
  };
  if (newer) return db.Run("SELECT id, name FROM decks ORDER BY id", error, addDeck);
  return db.Run("SELECT CAST(d.key AS INTEGER), json_extract(d.value, '$.name') "
                "FROM (SELECT decks FROM col LIMIT 1) AS c, json_each(c.decks) AS d ORDER BY 1",
                error, addDeck);
}

// The deck of that name and its subdecks.
std::set<int64_t> DecksNamed(const std::vector<Deck>& decks, std::string_view name) {
  std::set<int64_t> chosen;
  for (const Deck& deck : decks)
    if (IsDeckOrSubdeck(deck.name, name)) chosen.insert(deck.id);
  return chosen;
}

}  // namespace

// For the name "Spanish", the deck "Spanish::Verbs" matches but "Spanish2" does not, as "::" must
// follow the name. The size check also wants at least one character after the "::".
bool IsDeckOrSubdeck(std::string_view deckName, std::string_view name) {
  const std::string deck = FoldCase(deckName), wanted = FoldCase(name);
  return deck == wanted || (deck.size() > wanted.size() + 2 && deck.starts_with(wanted) &&
                            deck.compare(wanted.size(), 2, "::") == 0);
}

std::string DeckNames(const std::vector<Deck>& decks) {
  std::string names;
  for (size_t k = 0; k < decks.size(); ++k) {
    // Three decks read "A", "B" and "C", each name in quotes.
    if (k > 0) names += k + 1 == decks.size() ? " and " : ", ";
    names += "\"" + decks[k].name + "\"";
  }
  return names;
}

std::optional<Collection> ReadCollection(std::vector<uint8_t> database, std::string_view deckName, size_t maxNotes,
                                         std::string& error) {
  CollectionDatabase db;
  if (!db.Open(database, error)) return std::nullopt;
  database = {};
  Collection collection;
  const bool newer = NewerSchema(db);
  if (!ReadTypes(db, newer, collection.types, error) || !ReadDeckTable(db, newer, collection.decks, error))
    return std::nullopt;
  std::set<int64_t> chosenDecks;
  if (!deckName.empty()) {
    chosenDecks = DecksNamed(collection.decks, deckName);
    if (chosenDecks.empty()) {
      error = "--deck: no deck is named \"" + std::string(deckName) + "\"; the package holds " +
              DeckNames(collection.decks);
      return std::nullopt;
    }
  }
  int64_t notes = 0;
  // Counted before the cards and notes are gone through, so an oversized collection is refused
  // early. The one row is all that is needed, hence false.
  if (!db.Run("SELECT count(*) FROM notes", error, [&](sqlite3_stmt* row) {
        notes = sqlite3_column_int64(row, 0);
        return false;
      }))
    return std::nullopt;
  if (notes > static_cast<int64_t>(kMaxPackageNotes)) {
    error = "the collection holds " + std::to_string(notes) + " notes, more than " +
            std::to_string(kMaxPackageNotes) + ": not read; export a smaller deck";
    return std::nullopt;
  }
  std::map<int64_t, size_t> fieldCounts;
  for (const NoteType& type : collection.types) fieldCounts[type.id] = type.fieldNames.size();
  const std::set<int64_t>* decks = deckName.empty() ? nullptr : &chosenDecks;
  std::map<int64_t, std::set<int64_t>> noteDecks;
  if (!db.Run("SELECT nid, did FROM cards", error, [&](sqlite3_stmt* row) {
        const int64_t deck = sqlite3_column_int64(row, 1);
        // Gathers the decks of all cards, also when one deck was asked for; the note-to-deck map
        // is filled only in that case.
        collection.decksWithCards.insert(deck);
        if (decks != nullptr) noteDecks[sqlite3_column_int64(row, 0)].insert(deck);
        return true;
      }))
    return std::nullopt;
  auto inChosenDecks = [&](int64_t note) {
    if (decks == nullptr) return true;
    const auto found = noteDecks.find(note);
    // A note without cards is in no deck, so it is left out when a deck was named but kept
    // otherwise.
    if (found == noteDecks.end()) return false;
    for (const int64_t deck : found->second)
      if (decks->contains(deck)) return true;
    return false;
  };
  if (!db.Run("SELECT id, mid, flds FROM notes ORDER BY id", error, [&](sqlite3_stmt* row) {
        const int64_t id = sqlite3_column_int64(row, 0);
        if (!inChosenDecks(id)) return true;
        // Tested after the deck filter, so moreNotes is set only when one more note that would
        // have been taken exists. Stopping here is no error.
        if (collection.notes.size() >= maxNotes) {
          collection.moreNotes = true;
          return false;
        }
        // Split straight from SQLite's value: a huge field is never copied whole.
        const auto* fields = reinterpret_cast<const char*>(sqlite3_column_text(row, 2));
        const std::string_view view = fields == nullptr ? std::string_view()
                                                        : std::string_view(fields, static_cast<size_t>(sqlite3_column_bytes(row, 2)));
        const int64_t type = sqlite3_column_int64(row, 1);
        const auto count = fieldCounts.find(type);
        // A note whose type is unknown is kept with no fields. SplitFields copies the parts into
        // strings, as the view ends with this row.
        collection.notes.push_back({id, type, SplitFields(view, count == fieldCounts.end() ? 0 : count->second)});
        return true;
      }))
    return std::nullopt;
  return collection;
}

}  // namespace vocab
