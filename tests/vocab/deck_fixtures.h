// SPDX-License-Identifier: GPL-3.0-or-later
// Deck packages made by the tests themselves: collections of either schema written with SQLite,
// compressed with zstd where the newest kind has it, zipped with libzip.
#pragma once

#include <sqlite3.h>
#include <zip.h>
#include <zstd.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "vocab_runner.h"

namespace vocab_test {

// A note type: its id is what the notes refer to, and the order of its field names gives each
// field its number, starting at 0.
struct FixtureNoteType {
  int64_t id;
  std::string name;
  std::vector<std::string> fields;
  // Written as "type" 1 in the older schema's JSON and inside the configuration blob in the newer
  // one.
  bool cloze = false;
};

// A deck that notes refer to by its id. The name keeps "::" between its levels here, and
// WriteNewerSchema turns it into the separator that schema stores.
struct FixtureDeck {
  int64_t id;
  std::string name;  // subdecks as "Parent::Child"
};

// A note, with its field values in the order of its type's field names. Nothing checks that typeId
// and deckId exist or that the number of values fits the type, so a test can also describe a
// broken collection.
struct FixtureNote {
  int64_t id;
  int64_t typeId;
  std::vector<std::string> fields;
  // Notes that leave this out go to deck 1, so the collection should normally list a deck with
  // that id.
  int64_t deckId = 1;
};

// Tests fill this by position in nested braces, so changing the order of the members here, or in
// the structs above, changes what those braces mean.
struct FixtureCollection {
  std::vector<FixtureNoteType> types;
  std::vector<FixtureDeck> decks;
  std::vector<FixtureNote> notes;
};

// Picks the layout that CollectionFile writes: Older stores version 11 in col, Newer stores 18.
enum class Schema { Older, Newer };

// Makes an SQL text literal by doubling each single quote: it's becomes 'it''s'. The text must not
// hold a zero byte, as Execute passes the statement on as a C string and would cut it there.
inline std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("''") : std::string(1, c);
  return quoted + "'";
}

// Makes a JSON string by putting a backslash before quotes and backslashes. Control characters go
// through as they are, which JSON does not allow, so names must not contain a newline or a tab.
inline std::string JsonString(const std::string& text) {
  std::string json = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') json += '\\';
    json += c;
  }
  return json + "\"";
}

// Runs one statement and, on failure, reports SQLite's message with the SQL. The ASSERT leaves
// only this function, so the caller carries on with its next statement and later failures may
// follow from the first.
inline void Execute(sqlite3* db, const std::string& sql) {
  char* message = nullptr;
  ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK) << (message ? message : "") << sql;
}

// Puts the byte 0x1F between the values, as the flds column holds them. Two values get one
// separator and one value gets none; an empty value still keeps its place between separators.
inline std::string JoinedFields(const std::vector<std::string>& fields) {
  std::string joined;
  for (size_t k = 0; k < fields.size(); ++k) joined += (k ? "\x1f" : "") + fields[k];
  return joined;
}

// The notes and their cards (one card a note, in the note's deck).
inline void InsertNotes(sqlite3* db, const FixtureCollection& collection) {
  Execute(db,
          "CREATE TABLE notes (id integer primary key, guid text not null, mid integer not null, mod integer not "
          "null, usn integer not null, tags text not null, flds text not null, sfld integer not null, csum integer "
          "not null, flags integer not null, data text not null)");
  Execute(db,
          "CREATE TABLE cards (id integer primary key, nid integer not null, did integer not null, ord integer not "
          "null, mod integer not null, usn integer not null, type integer not null, queue integer not null, due "
          "integer not null, ivl integer not null, factor integer not null, reps integer not null, lapses integer "
          "not null, left integer not null, odue integer not null, odid integer not null, flags integer not null, "
          "data text not null)");
  // Cards are numbered from 1 in the order of the notes, whatever the ids of the notes are.
  int64_t card = 1;
  for (const FixtureNote& note : collection.notes) {
    // The guid is the letter g and the note's id, which keeps it unique as long as the ids are.
    // Columns the tests do not vary are zero or empty.
    Execute(db, "INSERT INTO notes VALUES (" + std::to_string(note.id) + ", 'g" + std::to_string(note.id) + "', " +
                    std::to_string(note.typeId) + ", 0, 0, '', " + Quoted(JoinedFields(note.fields)) + ", 0, 0, 0, '')");
    Execute(db, "INSERT INTO cards VALUES (" + std::to_string(card++) + ", " + std::to_string(note.id) + ", " +
                    std::to_string(note.deckId) + ", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '')");
  }
}

// The older schema: note types and decks as JSON in the one row of col.
inline void WriteOlderSchema(sqlite3* db, const FixtureCollection& collection) {
  // Both objects start with their opening brace only, so a size above 1 means that an entry is
  // already there and a comma is due. The closing braces are added in the INSERT below.
  std::string models = "{", decks = "{";
  for (const FixtureNoteType& type : collection.types) {
    std::string fields = "[";
    for (size_t k = 0; k < type.fields.size(); ++k)
      fields += (k ? "," : "") + std::string("{\"name\":") + JsonString(type.fields[k]) + ",\"ord\":" +
                std::to_string(k) + ",\"sticky\":false}";
    // Each entry has the id twice, as the key in quotes and as a number inside.
    models += (models.size() > 1 ? "," : "") + JsonString(std::to_string(type.id)) + ":{\"id\":" +
              std::to_string(type.id) + ",\"name\":" + JsonString(type.name) + ",\"type\":" +
              (type.cloze ? "1" : "0") + ",\"flds\":" + fields + "]}";
  }
  for (const FixtureDeck& deck : collection.decks)
    decks += (decks.size() > 1 ? "," : "") + JsonString(std::to_string(deck.id)) + ":{\"id\":" +
             std::to_string(deck.id) + ",\"name\":" + JsonString(deck.name) + "}";
  Execute(db,
          "CREATE TABLE col (id integer primary key, crt integer not null, mod integer not null, scm integer not "
          "null, ver integer not null, dty integer not null, usn integer not null, ls integer not null, conf text "
          "not null, models text not null, decks text not null, dconf text not null, tags text not null)");
  // The finished JSON goes through Quoted as a whole, so an apostrophe in a name is doubled for
  // SQL after JsonString has done its own escaping.
  Execute(db, "INSERT INTO col VALUES (1, 0, 0, 0, 11, 0, 0, 0, '{}', " + Quoted(models + "}") + ", " +
                  Quoted(decks + "}") + ", '{}', '{}')");
  InsertNotes(db, collection);
}

// The newer schema: tables of note types, fields and decks; a cloze note type says
// so in field 1 of its configuration message.
inline void WriteNewerSchema(sqlite3* db, const FixtureCollection& collection) {
  Execute(db,
          "CREATE TABLE col (id integer primary key, crt integer not null, mod integer not null, scm integer not "
          "null, ver integer not null, dty integer not null, usn integer not null, ls integer not null, conf text "
          "not null, models text not null, decks text not null, dconf text not null, tags text not null)");
  // The models and decks columns stay empty here, because the tables below hold the note types and
  // decks.
  Execute(db, "INSERT INTO col VALUES (1, 0, 0, 0, 18, 0, 0, 0, '', '', '', '', '')");
  Execute(db,
          "CREATE TABLE notetypes (id integer not null primary key, name text not null, mtime_secs integer not "
          "null, usn integer not null, config blob not null)");
  Execute(db,
          "CREATE TABLE fields (ntid integer not null, ord integer not null, name text not null, config blob not "
          "null, primary key (ntid, ord))");
  Execute(db,
          "CREATE TABLE decks (id integer primary key not null, name text not null, mtime_secs integer not null, "
          "usn integer not null, common blob not null, kind blob not null)");
  // The inner loop tests k before lowering it, so with three fields the unsigned counter runs 2,
  // 1, 0 and then stops.
  for (const FixtureNoteType& type : collection.types) {
    // Field 3 (a text) before field 1, as an encoder may order them.
    const std::string config = type.cloze ? "X'1a0278780801'" : "X'1a027878'";
    Execute(db, "INSERT INTO notetypes VALUES (" + std::to_string(type.id) + ", " + Quoted(type.name) + ", 0, 0, " +
                    config + ")");
    // Stored out of order: the reader sorts them by ord.
    for (size_t k = type.fields.size(); k-- > 0;)
      Execute(db, "INSERT INTO fields VALUES (" + std::to_string(type.id) + ", " + std::to_string(k) + ", " +
                      Quoted(type.fields[k]) + ", X'')");
  }
  for (const FixtureDeck& deck : collection.decks) {
    std::string name = deck.name;
    // Each "::" becomes the single byte 0x1F and the search goes on from that place, so "A::B::C"
    // is changed at 1 and then at 3, and every level is separated.
    for (size_t at = name.find("::"); at != std::string::npos; at = name.find("::", at)) name.replace(at, 2, "\x1f");
    Execute(db, "INSERT INTO decks VALUES (" + std::to_string(deck.id) + ", " + Quoted(name) + ", 0, 0, X'', X'')");
  }
  // Notes and cards have the same tables in both schemas.
  InsertNotes(db, collection);
}

// The bytes of a collection database of the schema given.
inline std::string CollectionFile(const FixtureCollection& collection, Schema schema) {
  TempDir dir;
  const std::string path = dir / "collection";
  sqlite3* db = nullptr;
  // EXPECT and not ASSERT, which returns without a value and so does not compile in a function
  // that returns a string.
  EXPECT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  // Has to come before BEGIN: SQLite refuses to change this setting inside a transaction.
  Execute(db, "PRAGMA synchronous = OFF");
  // One transaction around all statements, so that SQLite does not commit after each of them.
  Execute(db, "BEGIN");
  if (schema == Schema::Older)
    WriteOlderSchema(db, collection);
  else
    WriteNewerSchema(db, collection);
  Execute(db, "COMMIT");
  // The database is committed and closed before its bytes are read, so the file is complete by
  // then.
  sqlite3_close(db);
  return ReadFile(path);
}

// Compresses into a buffer of the largest size zstd can need for this input, then cuts it to the
// size really used; without the cut, zero bytes would trail the frame.
inline std::string Zstd(const std::string& bytes) {
  std::string compressed(ZSTD_compressBound(bytes.size()), '\0');
  const size_t size = ZSTD_compress(compressed.data(), compressed.size(), bytes.data(), bytes.size(), 3);
  EXPECT_FALSE(ZSTD_isError(size));
  compressed.resize(size);
  return compressed;
}

// Writes a zip archive of the members (name, bytes) to path.
inline void WriteZip(const std::string& path, const std::vector<std::pair<std::string, std::string>>& members) {
  int error = 0;
  // Makes the file if there is none and drops the content of one that exists.
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  ASSERT_NE(archive, nullptr) << error;
  for (const auto& [name, bytes] : members) {
    // The 0 leaves the bytes with the caller, and libzip reads them only when the archive is
    // closed. The loop must therefore go over references to members: a copy made in the loop would
    // be gone by then.
    zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
    ASSERT_NE(source, nullptr);
    // Returns the index of the new entry, or -1 on failure, so the first member's 0 is a success.
    // Once added, the source belongs to the archive.
    ASSERT_GE(zip_file_add(archive, name.c_str(), source, ZIP_FL_OVERWRITE), 0);
  }
  // The archive is written here and not when members are added, so a write error shows up at this
  // point.
  ASSERT_EQ(zip_close(archive), 0);
}

// The collection the newest programs put beside a compressed one, for programs too old to read it.
inline FixtureCollection UpdateNotice() {
  // A complete collection with a single note, so a reader that opens it by mistake gets one
  // plausible word and no error.
  return {{{1, "Basic", {"Front", "Back"}}},
          {{1, "Default"}},
          {{1, 1, {"Please update to the latest version", "to read this deck"}}}};
}

}  // namespace vocab_test
