// SPDX-License-Identifier: GPL-3.0-or-later
// Languages by their ISO 639 codes ("de", "deu", "ger"), as KVTML files and locales name them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vocab {

// The English name of the language of an ISO 639 code or of a locale ("de",
// "pt_BR", "en-GB"), in any case; nullopt for none.
std::optional<std::string> LanguageOfCode(std::string_view code);

}  // namespace vocab
