// SPDX-License-Identifier: GPL-3.0-or-later
// From a package's newest collection to rows of the word's seven fields, one per note.
#include "vocab/sources/package.h"

#include <zstd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <span>

#include "vocab/list/fields.h"
#include "vocab/list/header_row.h"
#include "vocab/list/word_builder.h"
#include "vocab/sources/collection.h"
#include "vocab/sources/zip_archive.h"

namespace vocab {
namespace {

// Larger than any collection of a few thousand notes with their review history.
constexpr size_t kLargestCollection = size_t{512} << 20;

// Pairs a member's name in the zip with whether its bytes are a zstd stream. CollectionBytes tries
// the entries in array order and stops at the first one found, so a newer kind has to stand before
// the ones it replaces.
struct CollectionMember {
  std::string_view name;
  bool compressed;
};

// Newest first: a package of the newest kind also holds an older collection
// that only tells an old program to update.
constexpr std::array<CollectionMember, 3> kCollections{{
    {"collection.anki21b", true},
    {"collection.anki21", false},
    {"collection.anki2", false},
}};

// Lets unique_ptr free the zstd context on each way out of Decompress, the early error returns
// included.
struct DecompressorFreer {
  void operator()(ZSTD_DCtx* context) const { ZSTD_freeDCtx(context); }
};

// Streams the data through a buffer of fixed size instead of sizing the output from the frame
// header, so the limit on the result holds whatever size the data states. On failure it returns
// nullopt and sets error.
std::optional<std::vector<uint8_t>> Decompress(std::span<const uint8_t> compressed, std::string_view name,
                                               std::string& error) {
  const std::unique_ptr<ZSTD_DCtx, DecompressorFreer> context(ZSTD_createDCtx());
  if (!context) {
    error = "out of memory";
    return std::nullopt;
  }
  std::vector<uint8_t> out;
  std::vector<uint8_t> chunk(ZSTD_DStreamOutSize());
  ZSTD_inBuffer in{compressed.data(), compressed.size(), 0};
  size_t status = 0;
  for (;;) {
    ZSTD_outBuffer piece{chunk.data(), chunk.size(), 0};
    status = ZSTD_decompressStream(context.get(), &piece, &in);
    if (ZSTD_isError(status)) {
      error = std::string(name) + ": " + ZSTD_getErrorName(status);
      return std::nullopt;
    }
    // Tested before the copy, so out never grows past the limit: a total of exactly 512 MB passes,
    // one byte more is refused.
    if (out.size() + piece.pos > kLargestCollection) {
      error = std::string(name) + ": larger than " + std::to_string(kLargestCollection >> 20) + " MB";
      return std::nullopt;
    }
    out.insert(out.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(piece.pos));
    // A full piece may leave more to flush; otherwise the input is all that can move it on.
    if (in.pos == in.size && piece.pos < piece.size) break;
  }
  if (status != 0) {
    error = std::string(name) + ": the compressed data ends early";
    return std::nullopt;
  }
  return out;
}

// The bytes of the package's newest collection database.
std::optional<std::vector<uint8_t>> CollectionBytes(std::span<const uint8_t> package, std::string& error) {
  for (const CollectionMember& member : kCollections) {
    std::optional<ZipMember> read = ReadZipMember(package, member.name, kLargestCollection, error);
    // A failed read ends the search, since going on could settle for an older collection that only
    // asks for an update. Only a member that is absent leads to the next one.
    if (!read) return std::nullopt;
    if (!read->found) continue;
    if (!member.compressed) return std::move(read->bytes);
    return Decompress(read->bytes, member.name, error);
  }
  error = "no collection in the package (collection.anki21b, collection.anki21 or collection.anki2)";
  return std::nullopt;
}

// Which of the word's fields each field of a note type fills, by the field names.
ColumnMap FieldsByName(const NoteType& type, const ListSettings& settings) {
  // A map from the user is taken as it stands for each note type, whatever its field names. It may
  // be shorter or longer than the type's fields, so the loops over it test both sizes.
  if (settings.columns) return *settings.columns;
  ColumnMap map;
  for (const std::string& name : type.fieldNames) {
    const std::optional<ColumnName> known = NameOfColumn(name);
    const bool taken = known && std::find(map.begin(), map.end(), std::optional(known->field)) != map.end();
    map.push_back(known && !taken ? std::optional(known->field) : std::nullopt);
  }
  // Without names it knows, the first free fields are the front (the foreign word) and the back.
  for (const storage::WordField required : {storage::WordField::Foreign, storage::WordField::English}) {
    // With three unknown names, Foreign takes field 0, English finds that one filled and takes
    // field 1, and field 2 stays unmapped. A field whose known name came second is not used here,
    // as its name already says what it holds.
    if (std::find(map.begin(), map.end(), std::optional(required)) != map.end()) continue;
    for (size_t k = 0; k < map.size(); ++k)
      if (!map[k] && !NameOfColumn(type.fieldNames[k])) {
        map[k] = required;
        break;
      }
  }
  return map;
}

// Gives a field's place in kFields, which is also the order of the cells in the rows built below.
size_t FieldIndex(storage::WordField field) {
  for (size_t k = 0; k < kFields.size(); ++k)
    if (kFields[k].field == field) return k;
  return 0;
}

// The language a note type's foreign field is named after ("German"), if it is.
std::optional<std::string> ForeignLanguage(const NoteType& type) {
  for (const std::string& name : type.fieldNames) {
    const std::optional<ColumnName> known = NameOfColumn(name);
    // The first field known as the foreign word decides, the same one FieldsByName maps; a
    // language name on a later field is not looked at.
    if (known && known->field == storage::WordField::Foreign) {
      if (known->language) return name;
      break;
    }
  }
  return std::nullopt;
}

// A cloze deletion: "{{c1::" and on.
bool HoldsCloze(const std::string& field) {
  // A "{{c" that leads to nothing does not end the search: in "{{cat}} {{c2::dog}}" the first has
  // no digit after it, the second has "2" and "::", so the result is true.
  for (size_t at = field.find("{{c"); at != std::string::npos; at = field.find("{{c", at + 1)) {
    size_t digit = at + 3;
    while (digit < field.size() && std::isdigit(static_cast<unsigned char>(field[digit]))) ++digit;
    if (digit > at + 3 && field.compare(digit, 2, "::") == 0) return true;
  }
  return false;
}

// The top of a deck's name: "French" for "French::Food".
std::string TopDeck(const std::string& name) { return name.substr(0, name.find("::")); }

// Decks are compared by their top names: "French::Food" and "French::Verbs" share "French" and
// give no warning, "French::Food" and "German" do. The message still counts and names the full
// decks.
void WarnOfSeveralDecks(const Collection& collection, FaultList& faults) {
  std::vector<Deck> used;
  std::set<std::string> tops;
  for (const Deck& deck : collection.decks)
    if (collection.decksWithCards.contains(deck.id)) {
      used.push_back(deck);
      tops.insert(TopDeck(deck.name));
    }
  if (tops.size() > 1)
    faults.Warning({0, 0}, "the package holds cards of " + std::to_string(used.size()) + " decks, " + DeckNames(used) +
                               ": the notes of all are read; --deck NAME reads one");
}

// The fields no field of a word takes, named once for the note types the notes have.
void WarnOfFieldsLeftOut(const std::vector<NoteType>& types, const std::set<int64_t>& used,
                         std::map<int64_t, ColumnMap>& maps, FaultList& faults) {
  std::string names;
  for (const NoteType& type : types) {
    if (!used.contains(type.id)) continue;
    std::string fields;
    const ColumnMap& map = maps[type.id];
    for (size_t k = 0; k < type.fieldNames.size() && k < map.size(); ++k)
      if (!map[k] && !IsLeftOutHeading(type.fieldNames[k]))
        fields += (fields.empty() ? "\"" : ", \"") + type.fieldNames[k] + "\"";
    if (!fields.empty()) names += (names.empty() ? "" : "; ") + fields + " of note type \"" + type.name + "\"";
  }
  if (!names.empty())
    faults.Warning({0, 0}, "fields left out, as no field of a word takes them: " + names +
                               "; --columns names the fields in their order");
}

// What the fault places name: each note's id and its type's field names, kept
// beyond the collection for the messages.
struct NotePlaces {
  // The notes point into this vector, so it must not grow or be replaced once the first note is
  // recorded.
  std::vector<NoteType> types;
  // Entry k belongs to fault line k + 1. The pointer is null when the package lacks the note's
  // type.
  std::vector<std::pair<int64_t, const NoteType*>> notes;
};

}  // namespace

WordList ReadPackage(std::string_view bytes, const ListSettings& settings) {
  std::string error;
  const std::span<const uint8_t> package(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  std::optional<std::vector<uint8_t>> database = CollectionBytes(package, error);
  if (!database) {
    WordList list;
    list.faults.Error({0, 0}, error);
    return list;
  }
  return ReadCollectionWords(std::move(*database), settings);
}

// Gives each note a row with one cell per entry of kFields, so that notes of differing types can
// go through a single BuildWords call. A fault's line is the note's position and its column the
// field's, both counted from 1; list.place turns them into ids and names.
WordList ReadCollectionWords(std::vector<uint8_t> database, const ListSettings& settings) {
  WordList list;
  std::string error;
  std::optional<Collection> collection =
      ReadCollection(std::move(database), settings.deck, std::numeric_limits<size_t>::max(), error);
  if (!collection) {
    list.faults.Error({0, 0}, error);
    return list;
  }
  if (settings.deck.empty()) WarnOfSeveralDecks(*collection, list.faults);

  // Shared with the list.place lambda, which leaves with the returned list when the collection is
  // already gone.
  auto places = std::make_shared<NotePlaces>();
  places->types = std::move(collection->types);
  std::map<int64_t, const NoteType*> types;
  std::map<int64_t, ColumnMap> maps;
  for (const NoteType& type : places->types) {
    types[type.id] = &type;
    maps[type.id] = FieldsByName(type, settings);
  }
  std::set<int64_t> typesUsed;
  std::vector<Row> rows;
  for (Note& note : collection->notes) {
    if (list.faults.Full()) break;
    const int line = static_cast<int>(places->notes.size()) + 1;
    const auto type = types.find(note.typeId);
    // Recorded before the type is checked, so that a note of a missing type still takes up its
    // number and later lines keep pointing at the right entry.
    places->notes.emplace_back(note.id, type == types.end() ? nullptr : type->second);
    if (type == types.end()) {
      list.faults.Error({line, 0}, "its note type " + std::to_string(note.typeId) + " is not in the package");
      continue;
    }
    Row row;
    row.cells.resize(kFields.size(), Cell{"", {line, 0}});
    row.end = {line, 0};
    if (type->second->cloze || std::any_of(note.fields.begin(), note.fields.end(), HoldsCloze)) {
      // The row is marked, not skipped: its cells are still filled below, and BuildWords receives
      // it with the reason.
      row.refusedAs = RejectReason::Cloze;
      row.refusal = "a cloze note (note type \"" + type->second->name +
                    "\"): a text with gaps has no word and meaning to drill";
    }
    typesUsed.insert(note.typeId);
    // The first note whose type names a language settles it. With --columns the field names no
    // longer say which field is foreign, so they are not asked.
    if (!list.language && !settings.columns) list.language = ForeignLanguage(*type->second);
    const ColumnMap& map = maps[note.typeId];
    for (size_t k = 0; k < note.fields.size() && k < map.size(); ++k) {
      if (!map[k]) continue;
      // The text is moved out of the note, so the cloze check above has to come first.
      row.cells[FieldIndex(*map[k])] = {std::move(note.fields[k]), {line, static_cast<int>(k) + 1}};
    }
    rows.push_back(std::move(row));
  }
  // Position {3, 2} gives the id in notes[2] and the name in fieldNames[1]. Column 0, a null type
  // or a column past the names gives the id alone.
  list.place = [places](Position at) {
    const size_t note = static_cast<size_t>(at.line) - 1;
    if (note >= places->notes.size()) return "note " + std::to_string(at.line);
    const auto& [id, type] = places->notes[note];
    std::string text = "note " + std::to_string(id);
    const size_t field = static_cast<size_t>(at.column) - 1;
    if (at.column > 0 && type != nullptr && field < type->fieldNames.size()) text += ":" + type->fieldNames[field];
    return text;
  };
  if (!settings.columns) WarnOfFieldsLeftOut(places->types, typesUsed, maps, list.faults);
  list.unit = "note";
  list.units = "notes";
  list.html = true;
  // The cells already stand in the word's own order, so one fixed column map serves all note
  // types.
  BuildWords(rows, Columns{SevenColumns(), true}, {true, settings.fit, false, settings.first, settings.language}, list);
  return list;
}

}  // namespace vocab
