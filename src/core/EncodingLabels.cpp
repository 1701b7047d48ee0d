/*
 * Tells which encoding a label names by looking it up in a table made from groups of labels.
 * EncodingOfLabel trims and lower-cases the label, then searches the map that Labels builds on its
 * first call and keeps for the rest of the run. The table is written in lower case, so a new label
 * must be too, or it is never found. The map's keys are views that own no text and rely on the
 * string literals behind them.
 */
#include "core/EncodingLabels.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <unordered_map>

namespace {

using E = LabelledEncoding;

// Every label of the web's encoding table, with what it names.
const std::unordered_map<std::string_view, LabelledEncoding>& Labels() {
    // The lambda runs once, during the first call; if several threads arrive together, C++ lets
    // one build the map while the others wait.
    static const std::unordered_map<std::string_view, LabelledEncoding> labels = [] {
        // Listed by encoding for the reader, then turned into one map entry for each label. The
        // array is gone when the lambda returns, but the views point to literals, which last as
        // long as the program. As in the web's table, "ascii" and "iso-8859-1" mean Windows1252;
        // Utf16 covers both byte orders.
        const struct Group {
            LabelledEncoding encoding;
            std::initializer_list<std::string_view> labels;
        } groups[] = {
            {E::Utf8, {"unicode-1-1-utf-8", "unicode11utf8", "unicode20utf8", "utf-8", "utf8", "x-unicode20utf8"}},
            {E::Windows1252, {"ansi_x3.4-1968", "ascii", "cp1252", "cp819", "csisolatin1", "ibm819", "iso-8859-1",
                              "iso-ir-100", "iso8859-1", "iso88591", "iso_8859-1", "iso_8859-1:1987", "l1", "latin1",
                              "us-ascii", "windows-1252", "x-cp1252"}},
            {E::Utf16, {"unicodefffe", "utf-16be", "csunicode", "iso-10646-ucs-2", "ucs-2", "unicode", "unicodefeff",
                        "utf-16", "utf-16le"}},
            {E::UserDefined, {"x-user-defined"}},
            {E::Other,
             {// single-byte code pages
              "866", "cp866", "csibm866", "ibm866", "csisolatin2", "iso-8859-2", "iso-ir-101", "iso8859-2", "iso88592",
              "iso_8859-2", "iso_8859-2:1987", "l2", "latin2", "csisolatin3", "iso-8859-3", "iso-ir-109", "iso8859-3",
              "iso88593", "iso_8859-3", "iso_8859-3:1988", "l3", "latin3", "csisolatin4", "iso-8859-4", "iso-ir-110",
              "iso8859-4", "iso88594", "iso_8859-4", "iso_8859-4:1988", "l4", "latin4", "csisolatincyrillic",
              "cyrillic", "iso-8859-5", "iso-ir-144", "iso8859-5", "iso88595", "iso_8859-5", "iso_8859-5:1988",
              "arabic", "asmo-708", "csiso88596e", "csiso88596i", "csisolatinarabic", "ecma-114", "iso-8859-6",
              "iso-8859-6-e", "iso-8859-6-i", "iso-ir-127", "iso8859-6", "iso88596", "iso_8859-6", "iso_8859-6:1987",
              "csisolatingreek", "ecma-118", "elot_928", "greek", "greek8", "iso-8859-7", "iso-ir-126", "iso8859-7",
              "iso88597", "iso_8859-7", "iso_8859-7:1987", "sun_eu_greek", "csiso88598e", "csisolatinhebrew",
              "hebrew", "iso-8859-8", "iso-8859-8-e", "iso-ir-138", "iso8859-8", "iso88598", "iso_8859-8",
              "iso_8859-8:1988", "visual", "csiso88598i", "iso-8859-8-i", "logical", "csisolatin6", "iso-8859-10",
              "iso-ir-157", "iso8859-10", "iso885910", "l6", "latin6", "iso-8859-13", "iso8859-13", "iso885913",
              "iso-8859-14", "iso8859-14", "iso885914", "csisolatin9", "iso-8859-15", "iso8859-15", "iso885915",
              "iso_8859-15", "l9", "iso-8859-16", "cskoi8r", "koi", "koi8", "koi8-r", "koi8_r", "koi8-ru", "koi8-u",
              "csmacintosh", "mac", "macintosh", "x-mac-roman", "dos-874", "iso-8859-11", "iso8859-11", "iso885911",
              "tis-620", "windows-874", "cp1250", "windows-1250", "x-cp1250", "cp1251", "windows-1251", "x-cp1251",
              "cp1253", "windows-1253", "x-cp1253", "cp1254", "csisolatin5", "iso-8859-9", "iso-ir-148", "iso8859-9",
              "iso88599", "iso_8859-9", "iso_8859-9:1989", "l5", "latin5", "windows-1254", "x-cp1254", "cp1255",
              "windows-1255", "x-cp1255", "cp1256", "windows-1256", "x-cp1256", "cp1257", "windows-1257", "x-cp1257",
              "cp1258", "windows-1258", "x-cp1258", "x-mac-cyrillic", "x-mac-ukrainian",
              // multi-byte encodings
              "chinese", "csgb2312", "csiso58gb231280", "gb2312", "gb_2312", "gb_2312-80", "gbk", "iso-ir-58", "x-gbk",
              "gb18030", "big5", "big5-hkscs", "cn-big5", "csbig5", "x-x-big5", "cseucpkdfmtjapanese", "euc-jp",
              "x-euc-jp", "csiso2022jp", "iso-2022-jp", "csshiftjis", "ms932", "ms_kanji", "shift-jis", "shift_jis",
              "sjis", "windows-31j", "x-sjis", "cseuckr", "csksc56011987", "euc-kr", "iso-ir-149", "korean",
              "ks_c_5601-1987", "ks_c_5601-1989", "ksc5601", "ksc_5601", "windows-949",
              // encodings a browser refuses to decode
              "csiso2022kr", "hz-gb-2312", "iso-2022-cn", "iso-2022-cn-ext", "iso-2022-kr", "replacement"}},
        };
        std::unordered_map<std::string_view, LabelledEncoding> table;
        // emplace leaves an existing entry alone, so a label listed twice would keep the encoding
        // of the earlier group.
        for (const Group& group : groups)
            for (std::string_view label : group.labels) table.emplace(label, group.encoding);
        return table;
    }();
    return labels;
}

// These five are HTML's ASCII whitespace. std::isspace would also accept a vertical tab and
// depends on the locale.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r'; }

}  // namespace

LabelledEncoding EncodingOfLabel(std::string_view label) {
    while (!label.empty() && IsBlank(label.front())) label.remove_prefix(1);
    while (!label.empty() && IsBlank(label.back())) label.remove_suffix(1);
    // A view cannot be changed, so lowering needs a copy. Only A to Z are converted, whatever the
    // locale; other bytes pass unchanged. " UTF-8 " has lost its blanks by now, becomes "utf-8"
    // and gives Utf8.
    std::string lowered(label);
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; });
    // The map's key type is a view, so lowered is only viewed for the search, and the result keeps
    // no link to this local string.
    const auto found = Labels().find(lowered);
    return found == Labels().end() ? LabelledEncoding::Unknown : found->second;
}
