#pragma once

#include <string>
#include <vector>

// The selectors that the converter's output uses, per kind of stylesheet, in
// the order in which a stylesheet lists their rules first.

// The page stylesheet of every page kind but "magazine": game viewer pages
// and crosstable pages.
const std::vector<std::string>& ViewerPageSelectors();
// The page stylesheet of a magazine page.
const std::vector<std::string>& MagazinePageSelectors();
// The crosstable stylesheet.
const std::vector<std::string>& CrossTableSelectors();
// The stylesheet of the page shown in the I-frame.
const std::vector<std::string>& IframeSelectors();
