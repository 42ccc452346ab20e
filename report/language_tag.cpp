// SPDX-License-Identifier: GPL-3.0-or-later
// Finding a language's code in the iso-codes table: a list of flat objects of
// string fields, read field by field, not as JSON in general.
#include "report/language_tag.h"

#include <fstream>
#include <sstream>

namespace report {
namespace {

bool SameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if ((a[i] | 0x20) != (b[i] | 0x20)) return false;
  return true;
}

// The string value of `field` in one object's text; empty when it has none.
std::string_view FieldOf(std::string_view object, std::string_view field) {
  const std::string key = "\"" + std::string(field) + "\"";
  size_t at = object.find(key);
  if (at == std::string_view::npos) return {};
  at = object.find('"', object.find(':', at + key.size()));
  if (at == std::string_view::npos) return {};
  const size_t end = object.find('"', at + 1);
  return end == std::string_view::npos ? std::string_view{} : object.substr(at + 1, end - at - 1);
}

}  // namespace

std::string LanguageTagIn(std::string_view json, std::string_view name) {
  if (name.empty()) return {};
  for (size_t open = json.find('{', 1); open != std::string_view::npos; open = json.find('{', open + 1)) {
    const size_t close = json.find('}', open);
    if (close == std::string_view::npos) break;
    const std::string_view object = json.substr(open, close - open);
    if (!SameLetters(FieldOf(object, "name"), name)) continue;
    const std::string_view two = FieldOf(object, "alpha_2");
    return std::string(two.empty() ? FieldOf(object, "alpha_3") : two);
  }
  return {};
}

std::string LanguageTag(std::string_view name, std::string_view path) {
  std::ifstream file{std::string(path)};
  if (!file) return {};
  std::ostringstream text;
  text << file.rdbuf();
  return LanguageTagIn(text.str(), name);
}

}  // namespace report
