// Byte layout of word records and of the word file header.
#include "storage/word_record.h"

#include "storage/bytes.h"

namespace storage {

WordRecord DecodeWordRecord(std::span<const uint8_t> b) {
  return WordRecord{GetString(b, 0, 9),   GetString(b, 10, 8),  GetString(b, 19, 20), GetString(b, 40, 20),
                    GetString(b, 61, 50), GetString(b, 112, 52), GetString(b, 165, 2)};
}

void EncodeWordRecord(const WordRecord& w, std::span<uint8_t> b) {
  PutString(b, 0, 9, w.Foreign);
  PutString(b, 10, 8, w.WordClass);
  PutString(b, 19, 20, w.English);
  PutString(b, 40, 20, w.Clue);
  PutString(b, 61, 50, w.Definition1);
  PutString(b, 112, 52, w.Definition2);
  PutString(b, 165, 2, w.Tag);
}

WordFileHeader DecodeWordFileHeader(std::span<const uint8_t> block) {
  return WordFileHeader{GetString(block, 0, 15), GetInt16(block, 16), GetString(block, 20, 59)};
}

void EncodeWordFileHeader(const WordFileHeader& h, std::span<uint8_t> block) {
  PutString(block, 0, 15, h.LanguageName);
  PutInt16(block, 16, h.WordCount);
  PutString(block, 20, 59, h.Description);
}

}  // namespace storage
