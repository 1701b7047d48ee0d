// A style's settings file: whatever it holds is read without harm, and once
// the program has written it, reading and writing it again changes nothing.
// (The first write may differ: keys missing from the input keep the values a
// new style starts with, which the reader would put right on the way in.)
#include "FuzzPlatform.h"

#include "core/SharedState.h"
#include "styles/Layout.h"

namespace {

// The settings file text a layout writes after reading text.
std::string ReadThenWrite(const std::string& text) {
    Layout layout;
    layout.SetKey("fuzz");
    layout.ReadIniValues(text);
    layout.WriteNewIni();
    return layout.NewIni();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzPlatform& fuzz = UseFuzzPlatform();
    ResetSharedState();
    const std::string written = ReadThenWrite(ReadThenWrite(FuzzText(data, size)));
    fuzz.TakeBoxes();
    FUZZ_CHECK_SAME(ReadThenWrite(written), written);
    FUZZ_CHECK(fuzz.TakeBoxes().empty());
    return 0;
}
