/*
 * The tests pin the content and order of two fixed tables, countries with their codes and names,
 * and chess titles. The order matters as much as the content, because CountryCodeRow gives a row
 * number that indexes CountryList, and the annotators' titles are a leading part of PlayerTitles.
 * A row added, moved or renamed therefore has to be changed here too.
 */
#include "project/Countries.h"
#include "project/Titles.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// The codes of all rows, in row order, written out independently of the table.
const char* const kCodesInOrder =
        "AFG ALB ALG AND ANG ANT ARG ARM ARU AUS AUT AZE BAH BRN BAN BAR "
        "BLR BEL BLZ BER BOL BIH BOT BRA BRU BUL BDI KHM CMR CAN CYM TCD "
        "CHI CHN COL COM CRC CRO CUB CYP CZE DEN DOM ECU EGY ESA ERI EST "
        "ETH FAI FIJ FIN FRA GAM GEO GER GHA GRE GRD GUA GUY HAI HON HKG "
        "HUN ISL IND INA IRI IRQ IRL ISR ITA JAM JPN JOR KAZ KEN PRK KOR "
        "KUW KGZ LAO LAT LIB LBR LBA LIE LTU LUX MKD MAD MAS MLI MLT MAU "
        "MRI MEX MDA MNC MGL MAR MOZ MYA NEP NED AHO NZL NCA NGR NOR OMN "
        "PAK PAN PNG PAR PER PHI POL POR PUR QAT QUE ROM RUS SMR SAU SEN "
        "SEY SLE SIN SVK SLO RSA ESP SRI SUD SUR SWE SUI SYR TWN TJK THA "
        "TRI TUN TUR TKM UGA UKR UAE ENG USA URU UZB VEN VIE YEM YUG ZAM "
        "ZIM SUN";

TEST(CountryListTest, CodesAreTheListedOnesInOrderAndUnique) {
    std::string codes;
    std::set<std::string> seen;
    for (const Country& c : CountryList()) {
        if (!codes.empty()) codes += ' ';
        codes += c.code;
        seen.insert(c.code);
    }
    EXPECT_EQ(codes, kCodesInOrder);
    // The joined string fixes the order, and the set's size shows that none of the 162 codes
    // occurs twice.
    EXPECT_EQ(seen.size(), 162u);
}

TEST(CountryListTest, NamesAscendByCharacterCodeButTheSovietUnionComesLast) {
    const auto& list = CountryList();
    // The bound i + 1 < size leaves out the last row: with 162 rows the last pair compared is 159
    // and 160, and row 161 stands outside the order.
    for (std::size_t i = 1; i + 1 < list.size(); ++i)
        EXPECT_LT(std::string(list[i - 1].name), std::string(list[i].name)) << i;
    EXPECT_STREQ(list[160].name, "Zimbabwe");
    EXPECT_STREQ(list[161].name, "Soviet Union (USSR)");
}

TEST(CountryListTest, NamesBelongToTheirCodesByRow) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Afghanistan", "AFG"}, {"United Kingdom (England)", "ENG"},
        {"Korea, People's Republic of", "PRK"}, {"Korea, Republic of", "KOR"},
        {"Lao People's Democratic Republic", "LAO"}, {"Netherlands Antilles", "AHO"},
        {"Norway", "NOR"}, {"Quebec", "QUE"}, {"Zimbabwe", "ZIM"}, {"Soviet Union (USSR)", "SUN"},
    };
    for (const auto& [name, code] : cases) {
        const int row = CountryCodeRow(code);
        // An unknown code gives -1, which must stop the test before it is used as an index.
        ASSERT_GE(row, 0) << code;
        EXPECT_EQ(CountryList()[row].name, name);
    }
}

TEST(CountryListTest, CodeLookupIgnoresCaseAndAnswersMinusOneForUnknownCodes) {
    EXPECT_EQ(CountryCodeRow("nor"), CountryCodeRow("NOR"));
    // Rows count from 0, so the last of 162 is 161.
    EXPECT_EQ(CountryCodeRow("sun"), 161);
    EXPECT_EQ(CountryCodeRow("XYZ"), -1);
    EXPECT_EQ(CountryCodeRow(""), -1);
}

TEST(TitleListTest, TwelvePlayerTitlesOfWhichTheFirstFiveAreForAnnotators) {
    const std::vector<std::string> titles(PlayerTitles().begin(), PlayerTitles().end());
    EXPECT_EQ(titles, (std::vector<std::string>{"GM", "IM", "FM", "WGM", "WIM", "WFM", "M", "WM",
                                                "CC-GM", "CC-LGM", "CC-SIM", "CC-LM"}));
    // The annotators' titles are the first AnnotatorTitleCount entries of the same list, so a
    // title inserted among the first five would change both lists.
    EXPECT_EQ(std::vector<std::string>(titles.begin(), titles.begin() + AnnotatorTitleCount),
              (std::vector<std::string>{"GM", "IM", "FM", "WGM", "WIM"}));
}

}  // namespace
