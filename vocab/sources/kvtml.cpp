// SPDX-License-Identifier: GPL-3.0-or-later
// KVTML through libxml2: identifiers, entries and word types of version 2; entries of version 1.
#include "vocab/sources/kvtml.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <array>
#include <limits>
#include <map>
#include <memory>
#include <string>

#include "vocab/list/fields.h"
#include "vocab/list/language_codes.h"
#include "vocab/list/text.h"
#include "vocab/list/word_builder.h"

namespace vocab {
namespace {

// Parses a KVTML document into a libxml2 tree, measures what its entity references would expand
// to, and has one of two readers, chosen by the root's version attribute, turn the entries into
// rows that BuildWords makes into words. Both readers first settle which side is foreign and which
// is English, since that decides the cell a text goes to. The helpers pass bare node pointers into
// the tree, which Document owns and frees when ReadKvtml returns. Errors collect in the list's
// faults, and if there is one no words are built.
struct DocumentFreer {
  void operator()(xmlDoc* document) const { xmlFreeDoc(document); }
};
using Document = std::unique_ptr<xmlDoc, DocumentFreer>;

// Word types longer than the class field, by their usual short forms.
struct ShortType {
  std::string_view name;  // in lower case
  std::string_view shortName;
};
// Works in both directions: long names are shortened ("adverb" to "adv.") and bare abbreviations
// get their usual form ("n" to "noun"). The keys must stay in lower case, because ClassFor lowers
// the type before comparing.
constexpr std::array<ShortType, 14> kShortTypes{{
    {"adjective", "adj."},      {"adverb", "adv."},     {"preposition", "prep."}, {"conjunction", "conj."},
    {"interjection", "interj."}, {"pronoun", "pron."},  {"numeral", "num."},      {"article", "art."},
    {"n", "noun"},              {"v", "verb"},          {"adj", "adj."},          {"adv", "adv."},
    {"con", "conj."},           {"prep", "prep."},
}};

// Blanks and letter case matter only for the lookup: " Adverb " gives "adv.", while an unlisted
// type such as "Idiom" comes back exactly as given.
std::string ClassFor(const std::string& type) {
  const std::string lower = LowerCase(TrimBlanks(type));
  for (const ShortType& known : kShortTypes)
    if (known.name == lower) return std::string(known.shortName);
  return type;
}

// The node type is tested before the name, so text and comment nodes between elements do not
// match. Null gives false.
bool Named(const xmlNode* node, std::string_view name) {
  return node != nullptr && node->type == XML_ELEMENT_NODE &&
         std::string_view(reinterpret_cast<const char*>(node->name)) == name;
}

// The element children of node with that name.
std::vector<const xmlNode*> Children(const xmlNode* node, std::string_view name) {
  std::vector<const xmlNode*> found;
  if (node == nullptr) return found;
  for (const xmlNode* child = node->children; child != nullptr; child = child->next)
    if (Named(child, name)) found.push_back(child);
  return found;
}

// The first match in document order, or null. A null parent also gives null, so calls can be
// nested without a check at each level.
const xmlNode* Child(const xmlNode* node, std::string_view name) {
  const std::vector<const xmlNode*> found = Children(node, name);
  return found.empty() ? nullptr : found.front();
}

// libxml2 returns an allocated copy that must go back through xmlFree, hence the copy into a
// string first. Entity references below the node are expanded here, so this may run only after
// ReadKvtml has checked the expansion limit.
std::string Content(const xmlNode* node) {
  if (node == nullptr) return {};
  xmlChar* content = xmlNodeGetContent(node);
  std::string text = content == nullptr ? std::string() : std::string(reinterpret_cast<const char*>(content));
  xmlFree(content);
  return text;
}

// XML text as a reader sees it: line breaks and indentation are blanks, runs of them one blank.
std::string TrimmedContent(const xmlNode* node) {
  std::string text;
  bool blank = false;
  for (const char c : Content(node)) {
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
      // Blanks before the first character are dropped because the text is still empty, and those
      // at the end because a blank is written only ahead of a following character: "\n  to   go
      // \n" gives "to go".
      blank = !text.empty();
      continue;
    }
    if (blank) text.push_back(' ');
    blank = false;
    text.push_back(c);
  }
  return text;
}

// A missing attribute and an empty one both give an empty string, so callers cannot tell them
// apart.
std::string Attribute(const xmlNode* node, const char* name) {
  if (node == nullptr) return {};
  xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
  std::string text = value == nullptr ? std::string() : std::string(reinterpret_cast<const char*>(value));
  xmlFree(value);
  return text;
}

Position At(const xmlNode* node) {
  const long line = node == nullptr ? 0 : xmlGetLineNo(node);
  return {line > 0 && line < 0x7FFFFFFF ? static_cast<int>(line) : 1, 1};
}

// The mark after "en" is required, so "en_GB" and "en-US" match but "enm" does not.
bool IsEnglishLocale(std::string_view locale) {
  const std::string lower = LowerCase(locale);
  return lower == "en" || lower.starts_with("en_") || lower.starts_with("en-");
}

// A row of the seven fields, each cell placed where its text stands.
struct RowMaker {
  // Starts with an empty cell for each entry of kFields, placed at the XML entry, so a field that
  // is not set still has a position to report.
  Row row;
  explicit RowMaker(Position at) {
    row.cells.resize(kFields.size(), Cell{"", at});
    row.end = at;
  }
  void Set(storage::WordField field, std::string text, Position at) {
    for (size_t k = 0; k < kFields.size(); ++k)
      if (kFields[k].field == field) row.cells[k] = {std::move(text), at};
  }
};

// The id is what ties an identifier to the translations of an entry, which carry the same value in
// their id attribute.
struct Identifier {
  std::string id, name, locale;
  Position at;
};

// The identifier that --foreign-id or --english-id names: by id, name or locale.
const Identifier* IdentifierNamed(const std::vector<Identifier>& identifiers, std::string_view wanted) {
  // The id must match exactly, name and locale in any letter case. File order decides: an earlier
  // identifier whose name matches wins over a later one whose id does. The result points into the
  // vector, which must not change while it is in use.
  for (const Identifier& identifier : identifiers)
    if (identifier.id == wanted || LowerCase(identifier.name) == LowerCase(wanted) || LowerCase(identifier.locale) == LowerCase(wanted))
      return &identifier;
  return nullptr;
}

std::string IdentifierList(const std::vector<Identifier>& identifiers) {
  std::string text;
  for (const Identifier& identifier : identifiers)
    text += (text.empty() ? "" : ", ") + identifier.id + " \"" + identifier.name + "\" (" + identifier.locale + ")";
  return text.empty() ? "none" : text;
}

std::string IdentifierPicked(const Identifier& identifier) {
  return identifier.id + " \"" + identifier.name + "\" (" + identifier.locale + ")";
}

// The language of a code, when its name fits the vocabulary's header.
std::optional<std::string> ShortLanguageOf(std::string_view code) {
  // Counted in bytes, not characters. A longer name gives no language at all rather than a cut
  // one.
  constexpr size_t kLongestName = 15;
  std::optional<std::string> name = LanguageOfCode(code);
  if (name && name->size() > kLongestName) return std::nullopt;
  return name;
}

// Word types of version 2: containers of entries (and of their translations), nested.
void CollectTypes(const xmlNode* container, const std::string& topName, std::map<std::string, std::string>& types) {
  // The first container to list an entry keeps it. Nested containers pass topName on unchanged, so
  // an entry under "Noun" and then "Masculine" is recorded as "Noun".
  for (const xmlNode* entry : Children(container, "entry")) {
    const std::string id = Attribute(entry, "id");
    if (!types.contains(id)) types[id] = topName;
  }
  for (const xmlNode* inner : Children(container, "container")) CollectTypes(inner, topName, types);
}

void ReadVersion2(const xmlNode* root, const ListSettings& settings, WordList& list, std::vector<Row>& rows) {
  std::vector<Identifier> identifiers;
  for (const xmlNode* node : Children(Child(root, "identifiers"), "identifier"))
    identifiers.push_back(
        {Attribute(node, "id"), TrimmedContent(Child(node, "name")), TrimmedContent(Child(node, "locale")), At(node)});
  const Position identifiersAt = At(Child(root, "identifiers"));
  const Identifier* english = nullptr;
  const Identifier* foreign = nullptr;
  // Identifiers named in the settings are resolved before anything is guessed, so that the guesses
  // below can step around them.
  if (!settings.englishId.empty()) {
    english = IdentifierNamed(identifiers, settings.englishId);
    if (english == nullptr) {
      list.faults.Error(identifiersAt, "--english-id: no identifier \"" + settings.englishId +
                                           "\"; the file has " + IdentifierList(identifiers));
      return;
    }
  }
  if (!settings.foreignId.empty()) {
    foreign = IdentifierNamed(identifiers, settings.foreignId);
    if (foreign == nullptr) {
      list.faults.Error(identifiersAt, "--foreign-id: no identifier \"" + settings.foreignId +
                                           "\"; the file has " + IdentifierList(identifiers));
      return;
    }
  }
  if (identifiers.size() < 2) {
    list.faults.Error(identifiersAt, "the file holds one language (" + IdentifierList(identifiers) +
                                         "); a vocabulary needs two, the foreign words and their English");
    return;
  }
  // Without a setting, the first identifier with an English locale or name becomes the English,
  // and the first other one the foreign. With "German" (de) and then "English" (en), the second is
  // the English and the first the foreign.
  for (const Identifier& identifier : identifiers) {
    if (english == nullptr && &identifier != foreign &&
        (IsEnglishLocale(identifier.locale) || LowerCase(identifier.name) == "english"))
      english = &identifier;
  }
  for (const Identifier& identifier : identifiers)
    if (foreign == nullptr && &identifier != english) foreign = &identifier;
  // Both pointers can be equal only when the two settings name the same identifier. A missing
  // English has two causes with different messages: nothing in the file looks English, or
  // --foreign-id has already claimed the one that does.
  if (english == nullptr || foreign == nullptr || english == foreign) {
    const bool takenByForeign = english == nullptr && foreign != nullptr &&
                                (IsEnglishLocale(foreign->locale) || LowerCase(foreign->name) == "english");
    list.faults.Error(identifiersAt,
                      takenByForeign ? "--foreign-id " + settings.foreignId + " takes the English identifier " +
                                           foreign->id + " \"" + foreign->name + "\"; name the English with --english-id (the file has " +
                                           IdentifierList(identifiers) + ")"
                                     : std::string(english == nullptr ? "no identifier has the locale en"
                                                                      : "no identifier besides the English") +
                                           "; name them with --english-id and --foreign-id (the file has " +
                                           IdentifierList(identifiers) + ")");
    return;
  }
  // From here on both pointers are set. The warning is given when at least one side was guessed
  // among more than two languages.
  if (identifiers.size() > 2 && (settings.foreignId.empty() || settings.englishId.empty()))
    list.faults.Warning(identifiersAt, "the file holds " + std::to_string(identifiers.size()) + " languages: " +
                                           IdentifierPicked(*foreign) + " taken as the foreign words and " +
                                           IdentifierPicked(*english) +
                                           " as their English; --foreign-id and --english-id choose others");
  if (!foreign->name.empty())
    list.language = foreign->name;
  else
    list.language = ShortLanguageOf(foreign->locale);

  // Entries do not carry their word type; the containers list entry ids instead. The map from id
  // to type name is therefore filled before the entries are read.
  std::map<std::string, std::string> types;
  for (const xmlNode* container : Children(Child(root, "wordtypes"), "container"))
    CollectTypes(container, TrimmedContent(Child(container, "name")), types);

  for (const xmlNode* entry : Children(Child(root, "entries"), "entry")) {
    const xmlNode* foreignNode = nullptr;
    const xmlNode* englishNode = nullptr;
    // If an entry repeats a translation id, the last one wins. An entry that has neither chosen
    // language is skipped below without a fault.
    for (const xmlNode* translation : Children(entry, "translation")) {
      const std::string id = Attribute(translation, "id");
      if (id == foreign->id) foreignNode = translation;
      if (id == english->id) englishNode = translation;
    }
    if (foreignNode == nullptr && englishNode == nullptr) continue;
    RowMaker maker(At(entry));
    const xmlNode* foreignText = Child(foreignNode, "text");
    const xmlNode* englishText = Child(englishNode, "text");
    maker.Set(storage::WordField::Foreign, TrimmedContent(foreignText), At(foreignText ? foreignText : entry));
    maker.Set(storage::WordField::English, TrimmedContent(englishText), At(englishText ? englishText : entry));
    // There is one clue cell, so the comment on the foreign side is preferred and the English one
    // is used only when the foreign side has no comment element.
    const xmlNode* comment = Child(foreignNode, "comment");
    if (comment == nullptr) comment = Child(englishNode, "comment");
    if (comment != nullptr) maker.Set(storage::WordField::Clue, TrimmedContent(comment), At(comment));
    const auto type = types.find(Attribute(entry, "id"));
    if (type != types.end() && !type->second.empty())
      maker.Set(storage::WordField::WordClass, ClassFor(type->second), At(entry));
    if (IsBlankRow(maker.row)) continue;
    rows.push_back(std::move(maker.row));
  }
}

// In version 1 an entry is an "e" element with an original "o" and a translation "t", and either
// may be the English side. One decision, originalIsEnglish, is made for the whole file and applied
// to all entries.
void ReadVersion1(const xmlNode* root, const ListSettings& settings, WordList& list, std::vector<Row>& rows) {
  const std::vector<const xmlNode*> entries = Children(root, "e");
  // The languages are usually named on the first entry only.
  std::string originalLanguage;
  for (const xmlNode* entry : entries)
    if (originalLanguage.empty()) originalLanguage = Attribute(Child(entry, "o"), "l");
  // The language code gives the default, --english-id overrides it, and --foreign-id counts only
  // when --english-id is empty. Both accept the code or "o" for the original side; any other value
  // points to the translation. With originals in "de", --foreign-id de makes the original the
  // foreign side.
  bool originalIsEnglish = IsEnglishLocale(originalLanguage);
  if (!settings.englishId.empty()) originalIsEnglish = LowerCase(settings.englishId) == LowerCase(originalLanguage) ||
                                                       LowerCase(settings.englishId) == "o";
  else if (!settings.foreignId.empty())
    originalIsEnglish = !(LowerCase(settings.foreignId) == LowerCase(originalLanguage) || LowerCase(settings.foreignId) == "o");
  // The foreign language is named by its code ("de"), the first one given.
  for (const xmlNode* entry : entries) {
    // The first code found on the foreign side settles the matter, even if it yields no language
    // name.
    const std::string code = Attribute(Child(entry, originalIsEnglish ? "t" : "o"), "l");
    if (!code.empty()) {
      list.language = ShortLanguageOf(code);
      break;
    }
  }
  for (const xmlNode* entry : entries) {
    const xmlNode* original = Child(entry, "o");
    const xmlNode* translation = Child(entry, "t");
    const xmlNode* foreignNode = originalIsEnglish ? translation : original;
    const xmlNode* englishNode = originalIsEnglish ? original : translation;
    RowMaker maker(At(entry));
    maker.Set(storage::WordField::Foreign, TrimmedContent(foreignNode), At(foreignNode ? foreignNode : entry));
    maker.Set(storage::WordField::English, TrimmedContent(englishNode), At(englishNode ? englishNode : entry));
    // The type is read from the original element whichever language it holds, while the remark
    // below is looked for on the foreign side first.
    const std::string type = Attribute(original, "t");
    if (!type.empty()) maker.Set(storage::WordField::WordClass, ClassFor(type), At(original));
    std::string remark = Attribute(foreignNode, "r");
    if (remark.empty()) remark = Attribute(englishNode, "r");
    if (!remark.empty()) maker.Set(storage::WordField::Clue, remark, At(entry));
    if (IsBlankRow(maker.row)) continue;
    rows.push_back(std::move(maker.row));
  }
}

// The document is parsed with its entity references kept as references; what
// they would expand to, all together, is counted before any text is taken
// (which expands them), and a document past the limit is refused: one large
// entity used thousands of times would otherwise take gigabytes.
constexpr size_t kMaxEntityExpansion = size_t{1} << 20;
// Deeper nesting is counted as past the limit, which also ends a chain of entities that leads back
// to itself.
constexpr int kMaxEntityDepth = 16;

// Declared ahead because it and EntityBytes call each other.
size_t ExpandedBytes(const xmlNode* first, int depth, size_t total);

// Returns the new running total, not the entity's own share. An entity with parsed content is
// measured through its nodes, so references inside it count too; otherwise its stored length is
// added, and an unresolved reference adds nothing.
size_t EntityBytes(const xmlEntity* entity, int depth, size_t total) {
  if (entity == nullptr) return total;
  if (depth > kMaxEntityDepth) return kMaxEntityExpansion + 1;
  if (entity->children != nullptr) return ExpandedBytes(entity->children, depth + 1, total);
  return total + static_cast<size_t>(std::max(entity->length, 0));
}

// `total` plus the bytes the entity references among `first`, its siblings and
// their descendants expand to (depth > 0: `first` is an entity's own content);
// stops counting once past the limit.
size_t ExpandedBytes(const xmlNode* first, int depth, size_t total) {
  // The same entity is counted again at each reference, as it would be repeated in the text. With
  // 1000 bytes per reference, the 1049th takes the total to 1049000, past the limit of 1048576,
  // and the loop stops there.
  for (const xmlNode* node = first; node != nullptr && total <= kMaxEntityExpansion; node = node->next) {
    if (node->type == XML_ENTITY_REF_NODE) {
      total = EntityBytes(reinterpret_cast<const xmlEntity*>(node->children), depth, total);
    } else if (node->type == XML_ELEMENT_NODE) {
      // Elements pass the depth on unchanged, since it measures nesting of entities, not of
      // elements. At depth 0 plain text is not counted, because it is already in memory once.
      total = ExpandedBytes(node->children, depth, total);
    } else if (depth > 0 && (node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE) &&
               node->content != nullptr) {
      // Inside an entity: its text is what each reference repeats.
      total += std::char_traits<char>::length(reinterpret_cast<const char*>(node->content));
    }
  }
  return total;
}

}  // namespace

WordList ReadKvtml(std::string_view bytes, const ListSettings& settings) {
  WordList list;
  // xmlReadMemory takes the size as an int, so a larger input must be turned away before the cast
  // below.
  if (bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
    list.faults.Error({0, 0}, "too large for a KVTML file");
    return list;
  }
  // The last error outlives a parse, so it is cleared to keep an old message from being reported
  // for this document.
  xmlResetLastError();
  // No network, no external entities or DTDs loaded, the parser's own bounds on
  // entity expansion kept; references are not replaced (counted above before use).
  const Document document(xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), "kvtml", nullptr,
                                        XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
  if (!document) {
    const xmlError* error = xmlGetLastError();
    std::string message = error != nullptr && error->message != nullptr ? error->message : "not XML";
    while (!message.empty() && message.back() == '\n') message.pop_back();
    // libxml2 ends its messages with a line feed; that one is removed above and any inside become
    // blanks, so the fault stays on one line.
    for (char& c : message)
      if (c == '\n') c = ' ';
    list.faults.Error({error != nullptr && error->line > 0 ? error->line : 1, 1}, "not well-formed XML: " + message);
    return list;
  }
  const xmlNode* root = xmlDocGetRootElement(document.get());
  // Must come before the readers, whose text helpers expand the references. Nothing has been
  // copied out of the tree at this point.
  if (ExpandedBytes(root, 0, 0) > kMaxEntityExpansion) {
    list.faults.Error({1, 1}, "its entities would expand to more than " + std::to_string(kMaxEntityExpansion >> 20) +
                                  " MB: not read");
    return list;
  }
  if (!Named(root, "kvtml")) {
    list.faults.Error(At(root), "not a KVTML file: its root element is not <kvtml>");
    return list;
  }
  std::vector<Row> rows;
  // Any version starting with "2" takes the newer reader; everything else, a missing attribute
  // included, is read as version 1.
  if (Attribute(root, "version").starts_with("2"))
    ReadVersion2(root, settings, list, rows);
  else
    ReadVersion1(root, settings, list, rows);
  // Warnings do not stop the reading, but after an error the rows are dropped and the list goes
  // back with its faults and no words.
  if (list.faults.Errors() > 0) return list;
  // The rows come from XML entries rather than lines of text, so the list names its units
  // accordingly.
  list.unit = "entry";
  list.units = "entries";
  BuildWords(rows, Columns{SevenColumns(), true}, {false, settings.fit, false, settings.first, settings.language}, list);
  return list;
}

}  // namespace vocab
