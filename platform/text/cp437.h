// SPDX-License-Identifier: GPL-3.0-or-later
// Code page 437: the PC character set of every stored and shown text, and its
// conversion to and from Unicode at the terminal and the vocabulary tool.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The glyph of each code; code 0 is shown as a blank by the terminal.
char32_t Cp437ToUnicode(uint8_t code);
std::optional<uint8_t> UnicodeToCp437(char32_t glyph);

std::string Cp437ToUtf8(std::string_view cp437);
void AppendUtf8(std::string& out, char32_t glyph);

// The length of the UTF-8 character a byte starts, 1 to 4; 0 for a byte that
// starts none (a continuation byte, or a lead of no shortest form).
int Utf8Length(uint8_t lead);
// Whether a value put together from `length` bytes is a character: not an
// over-long form, not a surrogate half, not above U+10FFFF.
bool IsUtf8Character(char32_t value, int length);
// Decodes the UTF-8 character at text[at]; returns its length, 0 when malformed.
size_t DecodeUtf8(std::string_view text, size_t at, char32_t& ch);

// Converts UTF-8 text to cp437. On a character that code page 437 lacks, or on
// malformed UTF-8, returns nullopt and sets badOffset to the byte offset where it starts.
std::optional<std::string> Utf8ToCp437(std::string_view utf8, size_t& badOffset);

}  // namespace platform
