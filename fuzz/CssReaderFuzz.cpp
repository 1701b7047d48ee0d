// The stylesheet reader on any text. Whatever it reads without refusing,
// written and read again, gives the same rules, at-rules and declarations,
// and the second write is the text of the first.
#include "FuzzPlatform.h"

#include "CssHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzPlatform& platform = UseFuzzPlatform();
    static const bool open = (OpenStyleForReading("Fuzz"), true);
    (void)open;
    const std::string path = platform.AppPath() + "/IframCss/fuzz.css";
    WriteFuzzFile(path, FuzzText(data, size));

    Iframe first;
    first.HandleCss(path);
    if (first.ReadFailed()) {
        platform.TakeBoxes();
        return 0;
    }
    FUZZ_CHECK(first.WriteNewCss());
    const std::string written = first.NewCss();

    WriteFuzzFile(path, written);
    Iframe second;
    second.HandleCss(path);
    FUZZ_CHECK(!second.ReadFailed());
    FUZZ_CHECK(SheetSnapshot(second) == SheetSnapshot(first));
    FUZZ_CHECK(second.WriteNewCss());
    FUZZ_CHECK(second.NewCss() == written);
    platform.TakeBoxes();
    return 0;
}
