// SPDX-License-Identifier: GPL-3.0-or-later
// The character encodings a word list may come in, and their conversion to UTF-8.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "vocab/list/fault.h"

namespace vocab {

enum class TextEncoding { Utf8, Latin1, Cp1252 };

// "utf-8", "latin1", "cp1252" and their usual other spellings, in any case.
std::optional<TextEncoding> ParseEncoding(std::string_view name);

// The position of byte `offset` of text, its column counted in UTF-8 characters
// (a byte that starts none counts as one).
Position PositionOf(std::string_view text, size_t offset);

// Whether the bytes open with the byte order mark of UTF-16, little or big endian.
bool OpensAsUtf16(std::string_view bytes);

// The list as UTF-8. A byte that does not belong to the encoding is an error at
// its place, with the hint to give --encoding when the list was taken for UTF-8.
// A list taken for UTF-8 that opens with a UTF-16 byte order mark is UTF-16.
std::optional<std::string> DecodeList(std::string_view bytes, TextEncoding encoding, FaultList& faults);

}  // namespace vocab
