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

// Converts UTF-8 text to cp437. On a character that code page 437 lacks, or on
// malformed UTF-8, returns nullopt and sets badOffset to the byte offset where it starts.
std::optional<std::string> Utf8ToCp437(std::string_view utf8, size_t& badOffset);

}  // namespace platform
