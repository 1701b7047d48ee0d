// The configuration file: whatever it holds is read without harm, and once
// the program has written it, reading and writing it again changes nothing.
// (The first write may differ: keys missing from the input keep their values
// from before any reading, which the reader would put right on the way in.)
#include "FuzzPlatform.h"

#include "core/Config.h"
#include "core/SharedState.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    UseFuzzPlatform();
    ResetSharedState();
    const std::string path = CfgPath();
    WriteFuzzFile(path, FuzzText(data, size));
    ReadCfg(path);
    WriteCfg();
    ReadCfg(path);
    WriteCfg();
    const std::string written = ReadFuzzFile(path);
    ReadCfg(path);
    WriteCfg();
    FUZZ_CHECK_SAME(ReadFuzzFile(path), written);
    return 0;
}
