// SPDX-License-Identifier: GPL-3.0-or-later
// Word lists in Latin-1 or Windows-1252 through iconv; UTF-8 lists checked byte for byte.
#include "vocab/list/encoding.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <cstdio>

#include "platform/text/cp437.h"
#include "vocab/list/text.h"

namespace vocab {
namespace {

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

std::string ByteName(uint8_t byte) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%02X", byte);
  return text;
}

std::optional<std::string> CheckUtf8(std::string_view bytes, FaultList& faults) {
  for (size_t i = 0; i < bytes.size();) {
    char32_t c = 0;
    const size_t length = platform::DecodeUtf8(bytes, i, c);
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

// glibc's iconv; each byte of these encodings is one character, so columns are byte counts.
std::optional<std::string> ConvertToUtf8(std::string_view bytes, const char* from, std::string_view encodingName,
                                         FaultList& faults) {
  const iconv_t converter = iconv_open("UTF-8", from);
  if (converter == reinterpret_cast<iconv_t>(-1)) {
    faults.Error({1, 1}, "this system cannot convert from " + std::string(encodingName));
    return std::nullopt;
  }
  std::string out(bytes.size() * 3 + 4, '\0');
  char* in = const_cast<char*>(bytes.data());
  size_t inLeft = bytes.size();
  char* outAt = out.data();
  size_t outLeft = out.size();
  const size_t result = iconv(converter, &in, &inLeft, &outAt, &outLeft);
  iconv_close(converter);
  if (result == static_cast<size_t>(-1)) {
    const size_t offset = static_cast<size_t>(in - bytes.data());
    const size_t lineStart = bytes.rfind('\n', offset == 0 ? 0 : offset - 1);
    const Position at{1 + static_cast<int>(std::count(bytes.begin(), bytes.begin() + static_cast<long>(offset), '\n')),
                      static_cast<int>(lineStart == std::string_view::npos || offset == 0 ? offset : offset - lineStart - 1) + 1};
    faults.Error(at, "byte " + ByteName(static_cast<uint8_t>(bytes[offset])) +
                                                " is no character in " + std::string(encodingName));
    return std::nullopt;
  }
  out.resize(out.size() - outLeft);
  return out;
}

}  // namespace

std::optional<TextEncoding> ParseEncoding(std::string_view name) {
  return ValueNamed(kEncodingNames, name);
}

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

std::optional<std::string> DecodeList(std::string_view bytes, TextEncoding encoding, FaultList& faults) {
  switch (encoding) {
    case TextEncoding::Utf8:
      return CheckUtf8(bytes, faults);
    case TextEncoding::Latin1:
      return ConvertToUtf8(bytes, "ISO-8859-1", "Latin-1", faults);
    case TextEncoding::Cp1252:
      return ConvertToUtf8(bytes, "CP1252", "Windows-1252", faults);
  }
  return std::nullopt;
}

}  // namespace vocab
