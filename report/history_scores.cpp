// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the fixed columns of a lesson line of the history log.
#include "report/history_scores.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "model/learning_model.h"
#include "report/line_splitter.h"

namespace report {
namespace {

enum class LessonLine { None, Drill, ErrorPractice };

// 1-based columns of the event lines.
constexpr size_t kDateColumn = 1, kSessionColumn = 17, kPileColumn = 25, kCorrectColumn = 40, kWordsColumn = 46,
                 kPercentColumn = 52, kNoteColumn = 60;
constexpr size_t kNumberWidth = 6, kPileNameWidth = 15;

std::string_view Columns(std::string_view line, size_t column, size_t width) {
  if (line.size() < column - 1) return {};
  // Built directly: substr's check for a start past the end is the one above.
  return {line.data() + (column - 1), std::min(width, line.size() - (column - 1))};
}

std::string_view Trim(std::string_view t) {
  while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
  while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
  return t;
}

constexpr int kNoNumber = -1;

// A right-aligned number of up to six digits; kNoNumber for anything else:
// blanks, then digits, then blanks only. One pass, and a plain int back
// rather than an optional.
int Number(std::string_view field) {
  if (field.size() > kNumberWidth) return kNoNumber;
  const size_t size = field.size();
  size_t i = 0;
  while (i < size && field[i] == ' ') ++i;
  const size_t first = i;
  int n = 0;
  for (; i < size && static_cast<unsigned char>(field[i] - '0') < 10; ++i) n = n * 10 + (field[i] - '0');
  if (i == first) return kNoNumber;
  while (i < size && field[i] == ' ') ++i;
  return i == size ? n : kNoNumber;
}

// Texts compared in place of a library call: a log line makes several of
// these comparisons, most of them of texts that are equal.
bool Same(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  size_t i = 0;
  for (; i + 8 <= a.size(); i += 8) {
    uint64_t x = 0, y = 0;
    std::memcpy(&x, a.data() + i, 8);
    std::memcpy(&y, b.data() + i, 8);
    if (x != y) return false;
  }
  for (; i < a.size(); ++i)
    if (a[i] != b[i]) return false;
  return true;
}

// A comparison of a known length, which the compiler writes out.
template <size_t N>
bool StartsWith(std::string_view text, const char (&start)[N]) {
  return text.size() >= N - 1 && std::memcmp(text.data(), start, N - 1) == 0;
}

// The ten date columns of two lines alike.
[[gnu::always_inline]] inline bool SameDate(std::string_view a, std::string_view b) {
  if (a.size() != 10 || b.size() != 10) return a == b;
  uint64_t x = 0, y = 0;
  uint16_t u = 0, v = 0;
  std::memcpy(&x, a.data(), 8);
  std::memcpy(&y, b.data(), 8);
  std::memcpy(&u, a.data() + 8, 2);
  std::memcpy(&v, b.data() + 8, 2);
  return x == y && u == v;
}

// The odd lesson pile numbers' names, each padded with blanks to the width of
// its column as the log writes it.
struct PaddedPileName {
  int pile = 0;
  uint64_t head = 0, tail = 0;  // columns 1 to 8 and 8 to 15
};

constexpr std::array<PaddedPileName, 7> PaddedPileNames() {
  std::array<PaddedPileName, 7> names{};
  for (int pile = 1; pile <= 13; pile += 2) {
    std::array<char, kPileNameWidth> padded{};
    padded.fill(' ');
    const std::string_view name = model::PileNames[static_cast<size_t>(pile)];
    for (size_t i = 0; i < name.size(); ++i) padded[i] = name[i];
    PaddedPileName& n = names[static_cast<size_t>(pile / 2)];
    n.pile = pile;
    for (size_t i = 0; i < 8; ++i) {
      n.head |= uint64_t{static_cast<unsigned char>(padded[i])} << (8 * i);
      n.tail |= uint64_t{static_cast<unsigned char>(padded[7 + i])} << (8 * i);
    }
  }
  return names;
}
constexpr std::array<PaddedPileName, 7> kPaddedPileNames = PaddedPileNames();

// The place of a padded name in a table of eight, by one multiplication: the
// multiplier is the first of a sequence that gives the seven names places of
// their own.
constexpr uint64_t PlaceKey(uint64_t head, uint64_t tail) { return head ^ (tail << 1); }
constexpr size_t Place(uint64_t key, uint64_t multiplier) { return static_cast<size_t>((key * multiplier) >> 61); }

constexpr uint64_t PlaceMultiplier() {
  // Odd multipliers from a linear congruential sequence, tried in turn.
  for (uint64_t step = 1;; step = step * 6364136223846793005ULL + 1442695040888963407ULL) {
    const uint64_t multiplier = step | 1;
    unsigned taken = 0;
    bool apart = true;
    for (const PaddedPileName& name : kPaddedPileNames) {
      const unsigned bit = 1u << Place(PlaceKey(name.head, name.tail), multiplier);
      apart = apart && (taken & bit) == 0;
      taken |= bit;
    }
    if (apart) return multiplier;
  }
}
constexpr uint64_t kPlaceMultiplier = PlaceMultiplier();

constexpr std::array<PaddedPileName, 8> PlacedPileNames() {
  std::array<PaddedPileName, 8> places{};
  for (const PaddedPileName& name : kPaddedPileNames) places[Place(PlaceKey(name.head, name.tail), kPlaceMultiplier)] = name;
  return places;
}
constexpr std::array<PaddedPileName, 8> kPlacedPileNames = PlacedPileNames();

// The odd lesson pile number of a whole pile name column that starts with the
// name, as the log writes it; 0 for any other text.
[[gnu::always_inline]] inline int PileOfPaddedName(const char* column) {
  uint64_t head = 0, tail = 0;
  std::memcpy(&head, column, 8);
  std::memcpy(&tail, column + 7, 8);
  const PaddedPileName& name = kPlacedPileNames[Place(PlaceKey(head, tail), kPlaceMultiplier)];
  return name.head == head && name.tail == tail ? name.pile : 0;
}

// The odd lesson pile number of a pile name column; blanks around the name do
// not count.
int PileOfName(std::string_view column) {
  const std::string_view name = Trim(column);
  for (int pile = 1; pile <= 13; pile += 2)
    if (Same(model::PileNames[static_cast<size_t>(pile)], name)) return pile;
  return 0;
}

LessonLine KindOfLine(std::string_view note, DrillKind& kind) {
  if (StartsWith(note, "Recognition")) {
    kind = DrillKind::Recognition;
    return LessonLine::Drill;
  }
  if (StartsWith(note, "Recall")) {
    kind = DrillKind::Recall;
    return LessonLine::Drill;
  }
  return StartsWith(note, "Error Practice done") ? LessonLine::ErrorPractice : LessonLine::None;
}

#if defined(__SSE2__)
// The log's own lines are copies of an 80-column blank line.
constexpr size_t kLogLineWidth = 80;

// Up to eight bytes of a text as one word, the first in the lowest byte (the
// order of every machine with SSE2).
consteval uint64_t BytesOf(std::string_view text) {
  uint64_t word = 0;
  for (size_t i = 0; i < text.size(); ++i) word |= uint64_t{static_cast<unsigned char>(text[i])} << (8 * i);
  return word;
}

uint64_t EightBytesAt(const char* line, size_t column) {
  uint64_t word = 0;
  std::memcpy(&word, line + column - 1, 8);
  return word;
}

struct WrittenNumbers {
  int session = 0, correct = 0, words = 0, percent = 0;
};

// The four number columns of a drill line as the drills write them: blanks,
// then one to six digits, right-aligned. A log has millions of these, so all
// four are read at once: each column with the two bytes before it as one half
// of a vector, checked and added up there. Nothing when any column is written
// otherwise; the column rules read such a line.
[[gnu::always_inline]] inline std::optional<WrittenNumbers> ReadWrittenNumbers(const char* line) {
  const auto halves = [line](size_t low, size_t high) {
    const auto eight = [line](size_t column) {
      return static_cast<long long>(EightBytesAt(line, column + kNumberWidth - 8));
    };
    return _mm_set_epi64x(eight(high), eight(low));
  };
  const __m128i sessionAndCorrect = halves(kSessionColumn, kCorrectColumn);
  const __m128i wordsAndPercent = halves(kWordsColumn, kPercentColumn);

  // One bit per byte of the two vectors: the columns are bytes 2 to 7 of each half.
  const auto mask = [](__m128i is) { return static_cast<uint32_t>(_mm_movemask_epi8(is)); };
  const auto digitsIn = [&mask](__m128i bytes) {
    const __m128i value = _mm_sub_epi8(bytes, _mm_set1_epi8('0'));
    return mask(_mm_cmpeq_epi8(_mm_min_epu8(value, _mm_set1_epi8(9)), value));
  };
  const auto blanksIn = [&mask](__m128i bytes) { return mask(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(' '))); };
  const uint32_t digits = digitsIn(sessionAndCorrect) | digitsIn(wordsAndPercent) << 16;
  const uint32_t blanks = blanksIn(sessionAndCorrect) | blanksIn(wordsAndPercent) << 16;
  constexpr uint32_t kColumns = 0xfcfcfcfc, kFirstColumns = 0x04040404, kLastColumns = 0x80808080;
  const uint32_t unsound = (~(digits | blanks) & kColumns)               // neither a digit nor a blank
                           | (~digits & kLastColumns)                     // no digit at the end
                           | ((digits << 1) & blanks & (kColumns & ~kFirstColumns));  // a blank after a digit
  if (unsound != 0) return std::nullopt;

  // The digits' values (a blank's is 0) added up in pairs: one multiplication
  // puts ten times a pair's first digit plus its second in the pair's high
  // byte. Then in fours, each below 10,000, those of both vectors side by side
  // in sixteen bits, and in sixes: the four numbers in one vector.
  const auto foursOf = [](__m128i bytes) {
    const __m128i digitValues = _mm_and_si128(bytes, _mm_set1_epi64x(0x0f0f0f0f0f0f0000));
    const __m128i pairs = _mm_srli_epi16(_mm_mullo_epi16(digitValues, _mm_set1_epi16(0x0a01)), 8);
    return _mm_madd_epi16(pairs, _mm_set1_epi32(0x00010064));  // 100 × the first pair + the second
  };
  const __m128i fours = _mm_packs_epi32(foursOf(sessionAndCorrect), foursOf(wordsAndPercent));
  const __m128i sixes = _mm_madd_epi16(fours, _mm_set1_epi32(0x00012710));  // 10,000 × the first four + the second
  std::array<int32_t, 4> numbers{};
  _mm_storeu_si128(reinterpret_cast<__m128i*>(numbers.data()), sixes);
  return WrittenNumbers{numbers[0], numbers[1], numbers[2], numbers[3]};
}
#endif

}  // namespace

[[gnu::always_inline]] inline const std::optional<LogDate>& HistoryLessonReader::DateOf(
    std::string_view dateText) {
  // A day's lessons stand together: its date is read once.
  if (!SameDate(dateText, std::string_view(lastDateText_.data(), lastDateLength_))) [[unlikely]]
    ReadNewDate(dateText);
  return lastDate_;
}

// Out of line, as the day's first lesson is rare: the lines of the day after
// it need no registers kept for it.
[[gnu::noinline]] void HistoryLessonReader::ReadNewDate(std::string_view dateText) {
  lastDate_ = ParseLogDate(dateText);
  lastDateLength_ = dateText.size();
  std::copy(dateText.begin(), dateText.end(), lastDateText_.begin());
  lastDateCounted_ = false;
}

[[gnu::always_inline]] inline void HistoryLessonReader::CountLessonOn(const LogDate& date) {
  if (!lastDateCounted_) [[unlikely]]
    CountNewLessonDay(date);
}

[[gnu::noinline]] void HistoryLessonReader::CountNewLessonDay(const LogDate& date) {
  if (!firstLesson || date < *firstLesson) firstLesson = date;
  if (!lastLesson || date > *lastLesson) lastLesson = date;
  lastDateCounted_ = true;
}

bool HistoryLessonReader::Read(std::string_view line, LessonScore& score) {
  if (ReadWrittenDrillLine(line, score)) [[likely]]
    return true;
  return ReadByColumns(line, score);
}

[[gnu::always_inline]] inline bool HistoryLessonReader::ReadWrittenDrillLine(std::string_view line, LessonScore& score) {
#if defined(__SSE2__)
  if (line.size() != kLogLineWidth) return false;
  const char* const text = line.data();
  const uint64_t note = EightBytesAt(text, kNoteColumn);
  uint32_t noteEnd = 0;
  std::memcpy(&noteEnd, text + kNoteColumn - 1 + 8, 4);
  if (note == BytesOf("Recognit") && (noteEnd & 0xffffff) == BytesOf("ion"))
    score.kind = DrillKind::Recognition;
  else if ((note & 0xffffffffffff) == BytesOf("Recall"))
    score.kind = DrillKind::Recall;
  else
    return false;
  const std::optional<WrittenNumbers> numbers = ReadWrittenNumbers(text);
  if (!numbers || numbers->correct > numbers->words || numbers->percent > 100) return false;
  // A name after a blank is read by the column rules.
  score.pile = PileOfPaddedName(text + kPileColumn - 1);
  if (score.pile == 0) return false;
  const std::optional<LogDate>& date = DateOf(Columns(line, kDateColumn, 10));
  if (!date) return false;
  score.date = *date;
  score.session = numbers->session;
  score.correct = numbers->correct;
  score.words = numbers->words;
  score.percent = numbers->percent;
  CountLessonOn(*date);
  return true;
#else
  (void)line;
  (void)score;
  return false;
#endif
}

size_t HistoryLessonReader::ReadWrittenLines(const char*& from, const char* end, std::span<LessonScore> scores) {
#if defined(__SSE2__)
  // The line, its CR and its LF.
  constexpr ptrdiff_t kWrittenLine = kLogLineWidth + 2;
  const char* line = from;
  size_t read = 0;
  while (read < scores.size() && end - line >= kWrittenLine && line[kLogLineWidth] == '\r' &&
         line[kLogLineWidth + 1] == '\n' && NoLineEndIn(line, kLogLineWidth) &&
         ReadWrittenDrillLine(std::string_view(line, kLogLineWidth), scores[read])) {
    ++read;
    line += kWrittenLine;
  }
  from = line;
  return read;
#else
  (void)end;
  (void)scores;
  (void)from;
  return 0;
#endif
}

// Out of the quick reading's way: most lines never come here.
[[gnu::noinline]] bool HistoryLessonReader::ReadByColumns(std::string_view line, LessonScore& score) {
  const LessonLine kind = KindOfLine(Columns(line, kNoteColumn, std::string_view::npos), score.kind);
  if (kind == LessonLine::None) return false;
  const std::optional<LogDate> date = DateOf(Columns(line, kDateColumn, 10));
  const int session = Number(Columns(line, kSessionColumn, kNumberWidth));
  score.pile = PileOfName(Columns(line, kPileColumn, kPileNameWidth));
  if (!date || session == kNoNumber || score.pile == 0) return false;
  if (kind == LessonLine::Drill) {
    const int correct = Number(Columns(line, kCorrectColumn, kNumberWidth));
    const int words = Number(Columns(line, kWordsColumn, kNumberWidth));
    const int percent = Number(Columns(line, kPercentColumn, kNumberWidth));
    if (correct == kNoNumber || words == kNoNumber || percent == kNoNumber || correct > words || percent > 100)
      return false;
    score.date = *date;
    score.session = session;
    score.correct = correct;
    score.words = words;
    score.percent = percent;
  }
  CountLessonOn(*date);
  return kind == LessonLine::Drill;
}

HistoryLessons ReadHistoryLessons(std::span<const std::string> lines) {
  HistoryLessons result;
  HistoryLessonReader reader;
  for (const std::string& line : lines)
    if (LessonScore score; reader.Read(line, score)) result.scores.push_back(score);
  result.firstLesson = reader.firstLesson;
  result.lastLesson = reader.lastLesson;
  return result;
}

}  // namespace report
