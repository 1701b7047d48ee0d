#pragma once

#include <array>
#include <string>

// A country offered for a player or an annotator: the name shown in the lists
// and the three-letter code written into player lines and flag file names.
struct Country {
    const char* name;
    const char* code;
};

// The 162 countries in the order the lists show them: by name, with the
// Soviet Union last. A name and its code belong together only by their row.
const std::array<Country, 162>& CountryList();

// The row (from 0) of the first code equal to code, letter case ignored; -1 when none.
int CountryCodeRow(const std::string& code);
