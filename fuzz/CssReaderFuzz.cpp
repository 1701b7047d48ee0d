// The stylesheet reader on any text. Whatever it reads without refusing is
// written with the meaning it had: a second, separate reading of the input
// and of the written text finds every declaration (inside at-rules too) with
// its values in their order, and for each property of each rule the
// declaration that a page applies, also where a block nested in the rule
// applies; and read as a page reads, where a "(" or "[" left open takes in
// all after it, each value that a page applied is still applied and still
// wins. Written and read again, it gives the same rules (those that
// leave a "(" or "[" open come after the others), at-rules and
// declarations, and the second write is the text of the first.
#include "FuzzPlatform.h"

#include "CssHarness.h"
#include "CssReference.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzPlatform& platform = UseFuzzPlatform();
    static const bool open = (OpenStyleForReading("Fuzz"), true);
    (void)open;
    const std::string path = platform.AppPath() + "/IframCss/fuzz.css";
    const std::string input = FuzzText(data, size);
    WriteFuzzFile(path, input);

    Iframe first;
    first.HandleCss(path);
    if (first.ReadFailed()) {
        platform.TakeBoxes();
        return 0;
    }
    FUZZ_CHECK(first.WriteNewCss());
    const std::string written = first.NewCss();
    FUZZ_CHECK_SAME(cssref::MeaningDifference(input, written), "");
    FUZZ_CHECK_SAME(cssref::LostToOpenGroup(input, written), "");

    WriteFuzzFile(path, written);
    Iframe second;
    second.HandleCss(path);
    FUZZ_CHECK(!second.ReadFailed());
    FUZZ_CHECK(SheetSnapshot(second, true) == SheetSnapshot(first, true));
    FUZZ_CHECK(second.WriteNewCss());
    FUZZ_CHECK(second.NewCss() == written);
    platform.TakeBoxes();
    return 0;
}
