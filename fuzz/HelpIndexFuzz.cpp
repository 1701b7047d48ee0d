// The help index file: whatever it holds is read, built into a tree and
// searched without harm, and the tree only ever points back to earlier nodes.
#include "FuzzPlatform.h"

#include "main/HelpIndex.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    UseFuzzPlatform();
    const std::string text = FuzzText(data, size);
    HelpIndex index("/app/help", "/", false);
    index.Read(text);
    const std::vector<HelpNode> tree = index.BuildTree();
    FUZZ_CHECK(tree.size() <= index.Topics().size());
    for (size_t n = 0; n < tree.size(); ++n)
        FUZZ_CHECK(tree[n].parent < static_cast<int>(n) && tree[n].parent >= -1);
    const std::string wanted = text.substr(0, std::min<size_t>(text.size(), 3));
    for (const HelpTopic& topic : index.Search(wanted)) FUZZ_CHECK(!topic.title.empty());
    return 0;
}
