// The style catalogue: whatever layouts.lst holds is read without harm, and
// in every catalogue the reader accepts, saving or deleting one style leaves
// every other style as it was.
#include "FuzzPlatform.h"

#include "core/Files.h"
#include "core/SharedState.h"
#include "core/Text.h"
#include "styles/CatalogueText.h"
#include "styles/Layout.h"
#include "styles/LayoutList.h"
#include "styles/StyleFiles.h"
#include "styles/Styles.h"

namespace {

using Record = std::vector<std::string>;   // the 22 values

// The catalogue as the reader takes it from the file, or nothing when the
// reading showed a box.
std::optional<std::vector<Record>> ReadCatalogue(FuzzPlatform& fuzz) {
    cStyles = std::make_shared<Styles>();
    cStyles->ReadLayoutList();
    bAbort = false;
    if (!fuzz.TakeBoxes().empty()) return std::nullopt;
    std::vector<Record> records;
    for (const Style& style : *cStyles) {
        Record record;
        for (int field = 0; field < Style::kFieldCount; ++field) record.push_back(style.Value(field));
        records.push_back(record);
    }
    return records;
}

// A value as it reads back: empty unless it begins with a letter, a digit or "/".
std::string AsRead(const std::string& value) {
    if (value.empty() || !(dhIsCharAlphanumeric(value) || value[0] == '/'))
        return std::string();
    return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzPlatform& fuzz = UseFuzzPlatform();
    ResetSharedState();
    const std::string path = ResourcePath("layouts.lst");
    const std::string original = FuzzText(data, size);
    WriteFuzzFile(path, original);
    const std::optional<std::vector<Record>> before = ReadCatalogue(fuzz);
    if (!before) return 0;

    for (size_t i = 0; i < before->size(); ++i) {
        const std::string name = (*before)[i][Style::kKey];
        // A style without a name has no record to find; a name with a line
        // break is saved on one line, so under another name.
        if (name.empty() || OneLine(name) != name) continue;

        WriteFuzzFile(path, original);
        Layout layout;
        layout.SetKey(name);
        layout.SetDescription("Saved description");
        layout.SetPathHtml("/saved/html");
        FUZZ_CHECK(layout.WriteNewLst(name));
        std::vector<Record> expected = *before;
        for (int field = 0; field < Style::kFieldCount; ++field)
            expected[i][field] = AsRead(OneLine(RecordValue(layout, field, name)));   // as written
        const std::optional<std::vector<Record>> saved = ReadCatalogue(fuzz);
        FUZZ_CHECK(saved && *saved == expected);

        const std::optional<std::string> rest = CatalogueText(original).Without(name);
        FUZZ_CHECK(rest.has_value());
        const std::string text = CatalogueText::WithoutTrailingBlankLines(*rest);
        FUZZ_CHECK(SaveFile(path, text, true, true) == SaveResult::Written);
        expected = *before;
        expected.erase(expected.begin() + static_cast<long>(i));
        const std::optional<std::vector<Record>> deleted = ReadCatalogue(fuzz);
        FUZZ_CHECK(deleted && *deleted == expected);
    }
    ResetSharedState();
    return 0;
}
