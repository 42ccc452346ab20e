// SPDX-License-Identifier: GPL-3.0-or-later
// Word lists in Latin-1 or Windows-1252 through iconv; UTF-8 lists checked byte for byte.
#include "vocab/list/encoding.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>

#include "platform/text/cp437.h"
#include "vocab/list/text.h"

namespace vocab {
namespace {

// Brings the bytes of a word list to UTF-8, or reports an error and returns nothing. DecodeList
// chooses the path: a list taken for UTF-8 is checked and copied unchanged by CheckUtf8, while
// UTF-16 and the 8-bit encodings go through iconv in ConvertToUtf8. Either path stops at the first
// bad place and turns its byte offset into a line and column, with PositionOf for UTF-8 and
// UnitPosition for the rest.
constexpr std::array<NamedValue<TextEncoding>, 9> kEncodingNames{{
    {"utf-8", TextEncoding::Utf8},
    {"utf8", TextEncoding::Utf8},
    {"latin1", TextEncoding::Latin1},
    {"latin-1", TextEncoding::Latin1},
    {"iso-8859-1", TextEncoding::Latin1},
    {"iso8859-1", TextEncoding::Latin1},
    {"cp1252", TextEncoding::Cp1252},
    {"windows-1252", TextEncoding::Cp1252},
    {"win1252", TextEncoding::Cp1252},
}};

constexpr std::string_view kUtf16LittleEndianMark = "\xFF\xFE", kUtf16BigEndianMark = "\xFE\xFF";

std::string ByteName(uint8_t byte) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%02X", byte);
  return text;
}

std::optional<std::string> CheckUtf8(std::string_view bytes, FaultList& faults) {
  for (size_t i = 0; i < bytes.size();) {
    char32_t c = 0;
    const size_t length = platform::DecodeUtf8(bytes, i, c);
    // NUL is valid UTF-8, so it needs a test of its own. ASCII text in UTF-16 has a zero in every
    // other byte, which is how such a list is noticed here.
    if (length == 1 && c == 0) {
      faults.Error(PositionOf(bytes, i), "a NUL byte, as in UTF-16 without a byte order mark; save the list as UTF-8, "
                                         "or as UTF-16 with a byte order mark");
      return std::nullopt;
    }
    // Length 0 means nothing could be decoded at i. The return is needed for more than the
    // message: adding 0 to i would repeat the loop forever.
    if (length == 0) {
      faults.Error(PositionOf(bytes, i),
                   "not UTF-8 (byte " + ByteName(static_cast<uint8_t>(bytes[i])) +
                       "); for a Latin-1 or Windows-1252 list give --encoding latin1 or --encoding cp1252");
      return std::nullopt;
    }
    i += length;
  }
  return std::string(bytes);
}

// Where the code unit at offset lies, counting code units of `width` bytes: in these
// encodings a line end is the one code unit 10.
Position UnitPosition(std::string_view bytes, size_t offset, size_t width, bool bigEndian) {
  Position at{1, 1};
  for (size_t i = 0; i + width <= offset && i + width <= bytes.size(); i += width) {
    const auto unit = static_cast<uint8_t>(bytes[i + (bigEndian ? width - 1 : 0)]);
    // The other byte must be zero for a line end: U+010A has the low byte 0x0A too, but its high
    // byte is 0x01.
    const bool high = width == 2 && bytes[i + (bigEndian ? 0 : 1)] != 0;
    if (unit == '\n' && !high) {
      ++at.line;
      at.column = 1;
    } else {
      ++at.column;
    }
  }
  return at;
}

// glibc's iconv. Columns count code units: a byte of the 8-bit encodings, two of UTF-16.
std::optional<std::string> ConvertToUtf8(std::string_view bytes, const char* from, std::string_view encodingName,
                                         FaultList& faults, size_t width = 1, bool bigEndian = false) {
  const iconv_t converter = iconv_open("UTF-8", from);
  if (converter == reinterpret_cast<iconv_t>(-1)) {
    faults.Error({1, 1}, "this system cannot convert from " + std::string(encodingName));
    return std::nullopt;
  }
  // Room for the worst growth, so one call of iconv is enough: the euro sign is one byte in
  // Windows-1252 and three in UTF-8, and a UTF-16 unit of two bytes gives at most three.
  std::string out(bytes.size() * 3 + 4, '\0');
  char* in = const_cast<char*>(bytes.data());
  size_t inLeft = bytes.size();
  char* outAt = out.data();
  size_t outLeft = out.size();
  const size_t result = iconv(converter, &in, &inLeft, &outAt, &outLeft);
  // errno is read before iconv_close, which may change it. EINVAL means the input ended in the
  // middle of a character, such as an odd last byte in UTF-16.
  const bool cutShort = result == static_cast<size_t>(-1) && errno == EINVAL;
  iconv_close(converter);
  if (result == static_cast<size_t>(-1)) {
    // On a fault iconv leaves `in` at the start of the sequence it could not convert.
    const size_t offset = static_cast<size_t>(in - bytes.data());
    const Position at = UnitPosition(bytes, offset, width, bigEndian);
    if (width == 2)
      faults.Error(at, cutShort ? "the list ends inside a character in " + std::string(encodingName)
                                : "a half of a character pair alone in " + std::string(encodingName));
    else
      faults.Error(at, "byte " + ByteName(static_cast<uint8_t>(bytes[offset])) + " is no character in " +
                           std::string(encodingName));
    return std::nullopt;
  }
  // outLeft is the unused room. Four Latin-1 bytes for "café" get a buffer of 16, fill 5 and leave
  // 11, so the text is cut to 5.
  out.resize(out.size() - outLeft);
  return out;
}

}  // namespace

std::optional<TextEncoding> ParseEncoding(std::string_view name) {
  return ValueNamed(kEncodingNames, name);
}

// The walk starts at the first byte on each call, so its cost grows with the offset; CheckUtf8
// calls it only once, for the fault that ends the check.
Position PositionOf(std::string_view text, size_t offset) {
  Position at{1, 1};
  for (size_t i = 0; i < offset && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++at.line;
      at.column = 1;
    } else if ((static_cast<uint8_t>(text[i]) & 0xC0) != 0x80) {
      ++at.column;
    }
  }
  return at;
}

bool OpensAsUtf16(std::string_view bytes) {
  return bytes.starts_with(kUtf16LittleEndianMark) || bytes.starts_with(kUtf16BigEndianMark);
}

std::optional<std::string> DecodeList(std::string_view bytes, TextEncoding encoding, FaultList& faults) {
  switch (encoding) {
    case TextEncoding::Utf8:
      // A list saved as "Unicode text" opens with the byte order mark of UTF-16.
      if (bytes.starts_with(kUtf16LittleEndianMark))
        return ConvertToUtf8(bytes.substr(2), "UTF-16LE", "UTF-16", faults, 2, false);
      // The mark is cut off first because iconv, given a name with a fixed byte order, would
      // convert it as a character of the text.
      if (bytes.starts_with(kUtf16BigEndianMark))
        return ConvertToUtf8(bytes.substr(2), "UTF-16BE", "UTF-16", faults, 2, true);
      return CheckUtf8(bytes, faults);
    case TextEncoding::Latin1:
      // No mark is looked for here: in Latin-1 the bytes FF FE are the letters ÿ and þ.
      return ConvertToUtf8(bytes, "ISO-8859-1", "Latin-1", faults);
    case TextEncoding::Cp1252:
      return ConvertToUtf8(bytes, "CP1252", "Windows-1252", faults);
  }
  return std::nullopt;
}

}  // namespace vocab
