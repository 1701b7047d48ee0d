/*
 * Checks that a stylesheet survives being read into a StyleSheet, written out and read back, using
 * a folder of small CSS files and a table keyed by file name. The fixture test reads each file,
 * runs its table check on both the parsed sheet and the written text, then compares meaning with a
 * separate reader, cssref, so a mistake shared by the sheet's reader and writer does not cancel
 * itself out. The message boxes recorded by the scripted platform are part of the expected result.
 * The last two tests turn to cssref itself and feed it pairs of input and written text, good and
 * bad, because the fixture test is worth no more than the reader it leans on.
 */
#include "CssReference.h"
#include "CssTestSupport.h"
#include "core/Files.h"

#include <filesystem>
#include <functional>
#include <map>

namespace {

// The UTF-8 byte order mark. It is a plain char pointer, so one side of a concatenation has to be
// a std::string, as in the bom-charset-import entry.
const char* const kBom = "\xEF\xBB\xBF";

// One small stylesheet per way in which a real file used to be changed or
// cut on reading, what its first reading must give, and the title of the
// one box that reading shows ("" for none).
struct Fixture {
    // Compared for exact equality with the title of the box. An empty string demands no box at all
    // and any other value demands exactly one, so an entry cannot ask for two.
    std::string box;
    // Runs after the first sheet has been written, so it can look at the parsed rules and the text
    // together. An ASSERT in it returns from the lambda alone; the test then still goes on to the
    // meaning comparison and the second reading.
    std::function<void(const StyleSheet&, const std::string& written)> check;
};

// The reference points into the sheet and is good only as long as that sheet lives. The key is
// matched by the sheet's own lookup, so element names may be given in either letter case while
// class and id names may not.
const CssBlock& Rule(const StyleSheet& sheet, const std::string& key) { return sheet.Item(key); }

// The table is built on the first call and the same map is returned afterwards. The test depends
// on this: it compares an iterator from one call with end() from another, which is valid only
// within one container.
const std::map<std::string, Fixture>& Fixtures() {
    static const std::map<std::string, Fixture> table = {
        {"media-nested.css",
         {"",
          [](const StyleSheet& sheet, const std::string&) {
              // A block at-rule is kept as one piece of text and its inner rules do not reach the
              // sheet. The block holds p {color:red} and .pm {margin:0}, yet there is no rule for
              // p and the margin of .pm stays empty.
              EXPECT_FALSE(sheet.Contains("p"));
              EXPECT_EQ(Rule(sheet, ".pm").Property(CssProperty::Margin), "");
              EXPECT_EQ(Rule(sheet, ".pm").Color(), "navy");
              ASSERT_EQ(sheet.AtRules().size(), 1u);
              EXPECT_EQ(sheet.AtRules()[0].text, "@media print { p {color:red} .pm {margin:0} }");
              // The key of the rule that the at-rule stands behind, which is how the writer can
              // find its place again.
              EXPECT_EQ(sheet.AtRules()[0].after, "BODY");
              // Rule numbers start at 1, so Count() is the number of the last rule.
              EXPECT_EQ(sheet.Item(sheet.Count()).Key(), "DIV.note");
          }}},
        {"many-unknown.css",
         {"Unknown CSS Property",
          [](const StyleSheet& sheet, const std::string& written) {
              // The first three unknown declarations go to the numbered slots and the fourth
              // onwards to the overflow list, in file order. Four entries in the overflow
              // therefore mean that seven were read. Each is stored as name, " :" and value, and
              // is written in that form, whereas known properties are written with a space on both
              // sides of the colon.
              const CssBlock& panel = Rule(sheet, ".panel");
              EXPECT_EQ(panel.Unknown3(), "-webkit-border-radius :4px");
              EXPECT_EQ(panel.UnknownOverflow(),
                        (std::vector<std::string>{"-moz-border-radius :4px", "border-radius :4px", "box-shadow :0 1px 2px rgba(0,0,0,.2)",
                                                  "transition :opacity .2s"}));
              EXPECT_NE(written.find("\t-moz-border-radius :4px;\r\n\tborder-radius :4px;\r\n"
                                     "\tbox-shadow :0 1px 2px rgba(0,0,0,.2);\r\n\ttransition :opacity .2s;\r\n"),
                        std::string::npos);
          }}},
        {"colour-functions.css",
         {"Unknown CSS Property",   // --accent only; no colour message
          [](const StyleSheet& sheet, const std::string&) {
              // Functions and keywords are accepted as colours and kept letter for letter,
              // including the capital in currentColor and the missing zero in .05. The custom
              // property itself is not a known property, so it lands in an unknown slot and causes
              // the box.
              EXPECT_EQ(Rule(sheet, "BODY").Color(), "var(--accent)");
              EXPECT_EQ(Rule(sheet, "BODY").BackgroundColor(), "rgba(0, 0, 0, .05)");
              EXPECT_EQ(Rule(sheet, ".pm").Color(), "currentColor");
              EXPECT_EQ(Rule(sheet, ".pc").BackgroundColor(), "hsl(120 40% 90%)");
              EXPECT_EQ(Rule(sheet, ":root").Unknown1(), "--accent :#0a6");
          }}},
        {"bom-charset-import.css",
         {"",
          [](const StyleSheet& sheet, const std::string& written) {
              // The mark is remembered as a flag and not as text. Were it left in the text, it
              // would stick to the first thing read. The count equals that of an empty file, so
              // neither the mark nor the two at-rules turned into a rule.
              EXPECT_TRUE(sheet.ByteOrderMark());
              EXPECT_EQ(sheet.Count(), 45);
              EXPECT_EQ(Rule(sheet, "BODY").Property(CssProperty::Margin), "0");
              // The order matters: @charset has an effect only at the very start of a file, and
              // @import only ahead of ordinary rules, so both must be written before BODY.
              EXPECT_TRUE(written.starts_with(std::string(kBom) + "@charset \"utf-8\";\r\n\r\n"
                                              "@import url(\"print.css\") print;\r\n\r\nBODY {\r\n"));
          }}},
        {"comments.css",
         {"",
          [](const StyleSheet& sheet, const std::string&) {
              EXPECT_EQ(Rule(sheet, "P").Property(CssProperty::Top), "0");
              EXPECT_EQ(Rule(sheet, "*").Property(CssProperty::Margin), "0");
              EXPECT_EQ(Rule(sheet, ".q::before").Property(CssProperty::Content), "\"/*\"");
              EXPECT_EQ(Rule(sheet, ".r").Property(CssProperty::Top), "2px");
              // A comment keeps the two lengths apart.
              EXPECT_EQ(Rule(sheet, ".s").Property(CssProperty::Margin), "1px 2px");
          }}},
        {"brace-in-string.css",
         {"",
          [](const StyleSheet& sheet, const std::string&) {
              // A brace in a string neither opens nor closes a block. The colour after it shows
              // that the rule went on, and .z shows that the next rule was still found. The .y
              // value adds escaped quotes, which must not end the string early.
              EXPECT_EQ(Rule(sheet, ".x::after").Property(CssProperty::Content), "\"}\"");
              EXPECT_EQ(Rule(sheet, ".x::after").Color(), "red");
              EXPECT_EQ(Rule(sheet, ".y::after").Property(CssProperty::Content), "'{ \\'a\\' }'");
              EXPECT_EQ(Rule(sheet, ".z").Property(CssProperty::Top), "0");
          }}},
        {"font-open-parenthesis.css",
         {"",
          [](const StyleSheet& sheet, const std::string&) {
              // The group takes in the rest of the rule and the rule after it:
              // they stay after it as they stand.
              const CssBlock& f = Rule(sheet, ".f");
              // Text caught by the open parenthesis is stored as it stood, with its colon
              // unchanged, and not in the usual "name :value" form. It brings no box either,
              // unlike an ordinary unknown property.
              EXPECT_EQ(f.Unknown1(), "font-family: var(--x, serif");
              EXPECT_EQ(f.Unknown2(), "color: red");
              // The second .f rule is not merged into the first as a repeated selector normally
              // is. Merging could move its font ahead of the open parenthesis, where a page would
              // suddenly apply it.
              EXPECT_EQ(sheet.RepeatsKeptApart().size(), 1u);
              EXPECT_EQ(sheet.RepeatsKeptApart()[0].second, ".f { font-family: Arial }");
          }}},
        {"important.css",
         {"",
          [](const StyleSheet& sheet, const std::string& written) {
              // Fonts and colours carry "!important" differently: the font list has a separate
              // flag and holds bare names, while a colour keeps the words in its value. The red
              // component is still 255, so the suffix is left out when the colour is worked out.
              const CssBlock& body = Rule(sheet, "BODY");
              EXPECT_EQ(*body.FontFamily(), (FontList{"Georgia", "serif"}));
              EXPECT_TRUE(body.FontFamilyImportant());
              EXPECT_EQ(body.Color(), "red !important");
              EXPECT_EQ(body.ColorRr(), 255);
              EXPECT_NE(written.find("\tfont-family : Georgia, serif !important;\r\n"), std::string::npos);
              EXPECT_NE(written.find("\tfont-family : \"Courier New\", monospace !important;\r\n"),
                        std::string::npos);
          }}},
        // A plain declaration after an "!important" one of the same property
        // cannot override it: it stays after it, and the important one counts.
        {"important-then-plain.css",
         {"",
          [](const StyleSheet& sheet, const std::string& written) {
              EXPECT_EQ(Rule(sheet, ".x").Color(), "red !important");
              EXPECT_EQ(Rule(sheet, ".x").ColorRr(), 255);
              EXPECT_NE(written.find(".x {\r\n\tcolor : red !important;\r\n\tcolor : blue;\r\n\t}"),
                        std::string::npos);
              // Three margins in a row: 0 !important, 1px, 2px !important. The plain one cannot
              // beat the first, but the later important one can, so the property holds 2px. All
              // three are written in their original order.
              EXPECT_EQ(Rule(sheet, ".y").Property(CssProperty::Margin), "2px !important");
              EXPECT_NE(written.find("\tmargin : 0 !important;\r\n\tmargin : 1px;\r\n"
                                     "\tmargin : 2px !important;\r\n"),
                        std::string::npos);
              EXPECT_EQ(*Rule(sheet, "BODY").FontFamily(), FontList{"Georgia"});
              EXPECT_TRUE(Rule(sheet, "BODY").FontFamilyImportant());
              EXPECT_NE(written.find("\tfont-family : Georgia !important;\r\n\tfont-family : Arial;\r\n"),
                        std::string::npos);
          }}},
        // Vendor and syntax fallbacks: every declaration of a property stays
        // in its place, and the property holds the last one.
        {"fallbacks.css",
         {"",
          [](const StyleSheet& sheet, const std::string& written) {
              EXPECT_EQ(Rule(sheet, ".x").Property(CssProperty::Position), "sticky");
              EXPECT_NE(written.find("\tposition : -webkit-sticky;\r\n\tposition : sticky;\r\n"),
                        std::string::npos);
              // The property and the font list hold just the winning declaration. The earlier
              // ones, such as the plain colour for browsers without gradients, show up in the
              // written text, which is why the text is checked as well.
              const CssBlock& banner = Rule(sheet, ".banner");
              EXPECT_EQ(banner.Property(CssProperty::Background),
                        "linear-gradient(to bottom, #2d5d7b, #1b3a4f)");
              EXPECT_NE(written.find("\tbackground : #2d5d7b;\r\n"
                                     "\tbackground : -webkit-linear-gradient(top, #2d5d7b, #1b3a4f);\r\n"
                                     "\tbackground : linear-gradient(to bottom, #2d5d7b, #1b3a4f);\r\n"),
                        std::string::npos);
              EXPECT_EQ(*banner.FontFamily(), (FontList{"\"Open Sans\"", "Arial"}));
              EXPECT_NE(written.find("\tfont-family : Arial;\r\n\tfont-family : \"Open Sans\", Arial;\r\n"),
                        std::string::npos);
          }}},
        {"odd-declarations.css",
         {"Unknown CSS Property",
          [](const StyleSheet& sheet, const std::string&) {
              const CssBlock& a = Rule(sheet, "a");
              EXPECT_EQ(a.Unknown1(), "x :y");
              // A declaration with nothing before its colon has an empty name, so the stored form
              // begins with the space that normally follows the name. It still takes a slot of its
              // own, and w comes third.
              EXPECT_EQ(a.Unknown2(), " :z");
              EXPECT_EQ(a.Unknown3(), "w :v");
          }}},
        {"empty.css",
         {"",
          [](const StyleSheet& sheet, const std::string& written) {
              // Reading a file without content leaves 45 rules, the base that the other counts
              // here are measured from.
              EXPECT_EQ(sheet.Count(), 45);
              // Eleven characters cover "BODY {", a line break, the tab, the closing brace and the
              // carriage return after it: 6 + 2 + 1 + 1 + 1. A declaration inside BODY would
              // change them.
              EXPECT_EQ(written.substr(0, 11), "BODY {\r\n\t}\r");
          }}},
        {"at-rules.css",
         {"",
          [](const StyleSheet& sheet, const std::string& written) {
              std::vector<std::string> texts, after;
              // The comma joins both calls into a single loop body, which keeps the two lists in
              // step.
              for (const CssAtRule& at : sheet.AtRules()) texts.push_back(at.text), after.push_back(at.after);
              EXPECT_EQ(texts, (std::vector<std::string>{
                                   "@supports (display: grid) { .grid { display: grid } }",
                                   "@font-face { font-family: \"Club Serif\"; src: url(club.woff2) format(\"woff2\"); }",
                                   "@keyframes pulse { from { opacity: 1 } to { opacity: .5 } }",
                                   "@page :first { margin: 2cm; }", "@custom-media --narrow (max-width: 30em);",
                                   "@import \"late.css\""}));
              // An empty key has two readings: the first at-rule stands ahead of every rule, while
              // the last stands at the end of the sheet. The atEnd flag tells them apart, and
              // without it the late import would be written at the top, where it would start to
              // take effect.
              EXPECT_EQ(after, (std::vector<std::string>{"", ".grid", ".grid", ".grid", ".grid", ""}));
              EXPECT_TRUE(sheet.AtRules().back().atEnd);
              // Outside the @supports block .grid is set to block, and the grid value inside must
              // not overwrite it. The count of 46 is the base of 45 plus one, so the inner .grid
              // did not add a second rule.
              EXPECT_EQ(Rule(sheet, ".grid").Property(CssProperty::Display), "block");
              EXPECT_EQ(Rule(sheet, ".pm").Property(CssProperty::Margin), "0");
              EXPECT_EQ(sheet.Count(), 46);
              EXPECT_TRUE(written.ends_with(";\r\n\r\n@import \"late.css\""));
          }}},
        // Declarations that set the same thing keep their order, so the
        // last one still counts; the others follow the fixed order.
        {"overlapping-declarations.css",
         {"Unknown CSS Property",
          [](const StyleSheet& sheet, const std::string& written) {
              // In .w, margin resets the margin-left before it, and margin-top then changes one
              // side again. Moving margin to the front would bring back 5px on the left, and
              // moving it to the end would lose the 2px on top. In .x the same holds between an
              // unknown property, border-top, and a known one, border, although the two are stored
              // in different places.
              for (const char* rule : {
                       "body::before {\r\n\tbackground-color : #f8f8f8;\r\n"
                       "\tbackground : url(../img/grid.png) repeat-x;\r\n\tcontent : \"\";\r\n\t}",
                       ".x {\r\n\tcolor : red;\r\n\ttop : 0;\r\n\tborder-top :1px solid;\r\n\tborder : 0;\r\n\t}",
                       ".y {\r\n\tborder-left :1px solid;\r\n\tborder-color : red;\r\n\t}",
                       ".z {\r\n\tfont-family : Arial;\r\n\tfont : 12px serif;\r\n\tfont-weight : bold;\r\n\t}",
                       ".w {\r\n\tmargin-left : 5px;\r\n\tmargin : 0;\r\n\tmargin-top : 2px;\r\n\t}"})
                  EXPECT_NE(written.find(rule), std::string::npos) << rule;
              EXPECT_EQ(Rule(sheet, ".x").Unknown1(), "border-top :1px solid");
              // inset before top and left; margin after the prefixed logical margin.
              const std::string v = written.substr(written.find(".v {"));
              EXPECT_LT(v.find("inset :0"), v.find("top : 5px"));
              EXPECT_LT(v.find("inset :0"), v.find("left : 1px"));
              EXPECT_LT(v.find("-webkit-margin-start :3px"), v.find("margin : 0"));
          }}},
        // Class and id names are told apart by letter case, element names not.
        {"selector-case.css",
         {"",
          [](const StyleSheet& sheet, const std::string& written) {
              EXPECT_EQ(Rule(sheet, "ol.A > li").Property(CssProperty::ListStyleType), "upper-alpha");
              EXPECT_EQ(Rule(sheet, "ol.a > li").Property(CssProperty::ListStyleType), "lower-alpha");
              // A lookup with other capitals in the element names finds the rule, and the key it
              // returns is the stored spelling, not the one asked for.
              EXPECT_EQ(Rule(sheet, "OL.a > LI").Key(), "ol.a > li");
              EXPECT_EQ(Rule(sheet, "#Main").Property(CssProperty::Width), "50%");
              EXPECT_EQ(Rule(sheet, "#main").Property(CssProperty::Width), "100%");
              EXPECT_EQ(Rule(sheet, "p").Key(), "P");
              EXPECT_EQ(Rule(sheet, "P").Property(CssProperty::Margin), "0");
              EXPECT_EQ(Rule(sheet, "P").Color(), "navy");
              EXPECT_EQ(Rule(sheet, "DIV.pgm P").Color(), "");
              EXPECT_EQ(Rule(sheet, "DIV.PGM P").Color(), "red");
              // Six rules come on top of the 45 of an empty file. A split of p and P would raise
              // the number, and a merge of #Main with #main or of the two ol rules would lower it.
              EXPECT_EQ(sheet.Count(), 45 + 6);
              EXPECT_NE(written.find("ol.a > li {\r\n\tlist-style-type : lower-alpha;"), std::string::npos);
          }}},
        // A quoted font name that is a generic family or a keyword keeps its
        // quotes; so does the name "default".
        {"quoted-keyword-fonts.css",
         {"",
          [](const StyleSheet& sheet, const std::string& written) {
              // Without quotes, serif means whatever serif font the browser picks; with them, it
              // is a font of that name. The list therefore keeps the quotes on such names,
              // whatever their capitals, but holds Times New Roman bare, since its quotes can be
              // put back on writing without changing the meaning.
              EXPECT_EQ(*Rule(sheet, ".s").FontFamily(), FontList{"'serif'"});
              EXPECT_EQ(*Rule(sheet, ".i").FontFamily(), (FontList{"'inherit'", "Arial"}));
              EXPECT_EQ(*Rule(sheet, ".m").FontFamily(),
                        (FontList{"'Sans-Serif'", "Times New Roman", "Georgia", "monospace", "'default'"}));
              EXPECT_NE(written.find("\tfont-family : 'serif';\r\n"), std::string::npos);
              EXPECT_NE(written.find("\tfont-family : 'inherit', Arial;\r\n"), std::string::npos);
              EXPECT_NE(written.find("\tfont-family : 'Sans-Serif', \"Times New Roman\", Georgia, monospace, 'default';"),
                        std::string::npos);
          }}},
        // The licence header and every "/*!" comment head the sheet, byte
        // for byte and in order; the @media block keeps its own comment; the
        // others go. The repeated selector is one rule.
        {"licence-comments.css",
         {"",
          [](const StyleSheet& sheet, const std::string& written) {
              const std::vector<std::string> kept = {
                  "/*! Club Theme v2.1 | MIT License | example.org/licence */",
                  "/* Colours: navy on white.\r\n   Keep this header with the sheet. */",
                  "/*! grid helpers (c) 2024 A. Author, MIT */", "/*! checked for contrast */"};
              EXPECT_EQ(sheet.KeptComments(), kept);
              std::string head;
              // Each kept comment is followed by an empty line. Building the expected head in one
              // string checks their order and their exact bytes, and that nothing stands between
              // them or before BODY.
              for (const std::string& comment : kept) head += comment + "\r\n\r\n";
              EXPECT_TRUE(written.starts_with(head + "BODY {\r\n")) << written;
              EXPECT_EQ(written.find("of no use"), std::string::npos);
              EXPECT_NE(written.find("@media print {\r\n  /* print only */\r\n  BODY { color: black }\r\n}"),
                        std::string::npos);
              // The first and the last match being at the same place means the comment occurs
              // once: it stayed in its @media block and was not also copied to the head of the
              // sheet.
              EXPECT_EQ(written.find("/* print only */"), written.rfind("/* print only */"));
              EXPECT_EQ(Rule(sheet, ".pm").Color(), "#333");
              EXPECT_EQ(Rule(sheet, ".pm").Property(CssProperty::FontWeight), "bold");
          }}},
        {"nested-and-urls.css",
         {"Unknown CSS Property",
          [](const StyleSheet& sheet, const std::string&) {
              EXPECT_EQ(Rule(sheet, ".card").Color(), "red");
              EXPECT_EQ(Rule(sheet, ".card").Unknown1(), "&:hover { color: blue }");
              // In an unquoted url the ";" and the braces are part of the address. Ending the
              // declaration at the ";" would cut the image off, and the width after it shows that
              // reading resumed at the right place.
              EXPECT_EQ(Rule(sheet, ".i").BackgroundImage(), "url(data:image/png;base64,iVBOR{w0K}Ggo=)");
              EXPECT_EQ(Rule(sheet, ".i").Property(CssProperty::Width), "1px");
              // Outside a block a ";" does not end an ordinary rule's selector, so the stray word
              // becomes part of the key. Text in the block that has no colon is kept word for word
              // as an unknown declaration.
              EXPECT_EQ(Rule(sheet, "junk; .j").Unknown1(), "not a declaration");
              EXPECT_EQ(Rule(sheet, "junk; .j").Property(CssProperty::Top), "0");
              // A nested block ends at its "}"; what follows belongs to the rule.
              EXPECT_EQ(Rule(sheet, ".menu").Color(), "red");
              EXPECT_EQ(Rule(sheet, ".menu").Unknown1(), "@media print { color: green }");
              EXPECT_EQ(Rule(sheet, ".menu").Unknown2(), "& li { margin: 0 }");
              EXPECT_EQ(Rule(sheet, ".menu").Property(CssProperty::MarginLeft), "2px");
          }}},
    };
    return table;
}

class CssFixturesTest : public CssTest {
protected:
    // Reads a file and returns the boxes it raised. Five answers are queued so that a reading with
    // more boxes than expected can still finish and be judged by the caller's count; unused
    // answers are then dropped so that they cannot serve a later reading. The result is a copy,
    // because the next call empties the shared list while the test still needs the first one.
    std::vector<ScriptedPlatform::Box> ReadAnswering(CssSheet& sheet, const std::string& path) {
        p.boxes.clear();
        for (int i = 0; i < 5; ++i) p.ExpectBox(MsgResult::OK);
        sheet.HandleCss(path);
        p.ClearQueues();
        return p.boxes;
    }
};

// Each fixture reads to what it says, is written with the meaning it had
// (a separate reading finds every declaration), and writing it and reading that back
// gives the same rules, at-rules and declarations; the second write is the
// same text as the first.
TEST_F(CssFixturesTest, EachFixtureReadsAsWrittenAndSurvivesWriteAndReadAgain) {
    const std::string folder = FixturesDir() + "/css/roundtrip";
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        SCOPED_TRACE(name);
        ++files;
        const auto fixture = Fixtures().find(name);
        // Leaves the whole test at the first file without an entry, since the iterator is used
        // below. Together with the file count at the end this ties folder and table both ways: an
        // entry whose file is gone makes the count too small.
        ASSERT_NE(fixture, Fixtures().end()) << "a fixture without its table entry";

        StyleSheet first;
        const auto boxes = ReadAnswering(first, entry.path().string());
        EXPECT_FALSE(first.ReadFailed());
        // Has to be an ASSERT, as the title check that follows looks at the first box.
        ASSERT_EQ(boxes.size(), fixture->second.box.empty() ? 0u : 1u);
        if (!boxes.empty()) {
            EXPECT_EQ(boxes[0].title, fixture->second.box) << boxes[0].text;
        }
        // NewCss() hands out the text that this call builds, so the call must come first.
        ASSERT_TRUE(first.WriteNewCss());
        const std::string written = first.NewCss();
        fixture->second.check(first, written);
        std::string input;
        ASSERT_TRUE(LoadTextFile(entry.path().string(), input));
        // The file is loaded afresh and compared as raw text, so the check does not rest on what
        // the sheet made of it. An empty answer means no difference; otherwise the string
        // describes what was lost or changed.
        EXPECT_EQ(cssref::MeaningDifference(input, written), "");

        // The copy goes into the test's own folder under the same name, which leaves the fixture
        // as it is.
        WriteBytes(dir / name, written);
        StyleSheet second;
        EXPECT_EQ(ReadAnswering(second, dir / name).size(), boxes.size());
        // Equal snapshots show that nothing was lost on the way out and in. The comparison of the
        // two texts below adds that writing has settled: without it, a sheet could change a little
        // with every save.
        EXPECT_EQ(SheetSnapshot(second), SheetSnapshot(first));
        ASSERT_TRUE(second.WriteNewCss());
        EXPECT_EQ(second.NewCss(), written);
    }
    EXPECT_EQ(files, Fixtures().size());
}

}  // namespace

namespace {

// The separate reading sees a lost or reordered declaration, a changed
// value and a lost at-rule, and lets pass what the writer changes on purpose.
TEST(CssReferenceTest, FindsChangedMeaningAndLetsTheWritersOwnFormPass) {
    struct Case {
        std::string input, written;
        bool same;
    };
    // The long P case shows how much may change freely: two rules for one element are joined,
    // colour moves ahead of top, the margin without a value goes and an empty BODY appears. The
    // two tops must stay in order, though, as the second one counts. An empty comment between 1px
    // and 2px still separates them, so 1px2px is a different value.
    for (const Case& c : std::vector<Case>{
             {".x{color: red !important; color: blue}", ".x {\r\n\tcolor : blue;\r\n\t}", false},
             {".x{position:-webkit-sticky;position:sticky}", ".x {\r\n\tposition : sticky;\r\n\t}", false},
             {".x{top:0;top:1px}", ".x {\r\n\ttop : 1px;\r\n\ttop : 0;\r\n\t}", false},
             {".x{margin:1px/**/2px}", ".x {\r\n\tmargin : 1px2px;\r\n\t}", false},
             {"@media print{.x{top:0}}", "", false},
             {"@media print{.x{top:0}}", "@media print{.x{top:1px}}", false},
             {"p{font-family:'Segoe UI',serif}", "P {\r\n\tfont-family : \"Segoe UI\", serif;\r\n\t}", true},
             {"p{TOP:0 ;color:red} P{top:1px; margin:}",
              "BODY {\r\n\t}\r\n\r\nP {\r\n\tcolor : red;\r\n\ttop : 0;\r\n\ttop : 1px;\r\n\t}", true},
             // What a page applies: of declarations that set the same thing the last counts.
             {".x{margin-left:5px;margin:0}", ".x {\r\n\tmargin : 0;\r\n\tmargin-left : 5px;\r\n\t}", false},
             {".x{margin-left:5px;margin:0}", ".x {\r\n\tmargin-left : 5px;\r\n\tmargin : 0;\r\n\t}", true},
             {".x{border-top:1px solid;border:0}", ".x {\r\n\tborder : 0;\r\n\tborder-top :1px solid;\r\n\t}", false},
             {".x{margin:0 !important;margin-left:5px}",
              ".x {\r\n\tmargin-left : 5px;\r\n\tmargin : 0 !important;\r\n\t}", true},
             // Class names are told apart by letter case, element names not.
             {"ol.A{top:0} ol.a{top:1px}", "ol.A {\r\n\ttop : 0;\r\n\ttop : 1px;\r\n\t}", false},
             {"#Main{top:0}", "#main {\r\n\ttop : 0;\r\n\t}", false},
             {"DIV.Note{top:0}", "div.Note {\r\n\ttop : 0;\r\n\t}", true},
             // A nested block ends at its "}" and keeps its place: where it
             // applies, a declaration after it overrides it.
             {"a{@media print{color:green} color:blue}", "a {\r\n\t@media print{color:green};\r\n\tcolor : blue;\r\n\t}",
              true},
             {"a{@media print{color:green} color:blue}", "a {\r\n\tcolor : blue;\r\n\t@media print{color:green};\r\n\t}",
              false},
             {"a{color:red; & b{top:0} top:1px}", "a {\r\n\tcolor : red;\r\n\ttop : 1px;\r\n\t& b{top:0};\r\n\t}", false},
             {"a{& b{top:0} color:red}", "a {\r\n\tcolor : red;\r\n\t& b{top:0};\r\n\t}", true},
             {"a{& b{top:0} color:red}", "a {\r\n\t& b{top:0} color:red;\r\n\t}", true},
             {"a{& b{top:0} color:red}", "a {\r\n\t& b{top:0 color:red};\r\n\t}", false},
             // A custom property's value runs to its ";", blocks and all.
             {"a{--x:{top:0} b; top:1px}", "a {\r\n\ttop : 1px;\r\n\t--x:{top:0} b;\r\n\t}", true},
             {"a{--x:{top:0} b; top:1px}", "a {\r\n\ttop : 1px;\r\n\t--x:{top:0};\r\n\tb;\r\n\t}", false},
             // A generic family in quotes is a font of that name.
             {".s{font-family:'serif'}", ".s {\r\n\tfont-family : serif;\r\n\t}", false},
             {".s{font-family:'serif'}", ".s {\r\n\tfont-family : 'serif';\r\n\t}", true},
         }) {
        SCOPED_TRACE(c.input + " / " + c.written);
        // The comparison in the message is evaluated only when the check fails, and then prints
        // the difference that was found.
        EXPECT_EQ(cssref::MeaningDifference(c.input, c.written).empty(), c.same)
            << cssref::MeaningDifference(c.input, c.written);
    }
}

// Read as a page reads, a "(" or "[" left open takes in all the text after
// it: what a page applied before it must still be applied in the written
// text, what it took in may come back.
TEST(CssReferenceTest, FindsWhatAGroupLeftOpenTakesIn) {
    // Here the flag is not about equal meaning. The comparison runs one way: it is true when
    // everything a page applied before the open group is still applied, even if more is applied
    // than before.
    struct Case {
        std::string input, written;
        bool kept;
    };
    // With "a{color:red} b{top:f(}" a page applies red, then loses the rest. Writing b first lets
    // the parenthesis swallow a, so red is lost; the opposite move merely frees a rule and passes.
    // Freed text may still do harm: in "a{color:red;top:f(a;color:blue}" blue was swallowed, and
    // putting it before the group makes it override red. An added top:0 passes because it replaces
    // nothing that was applied. Among important values the later wins, so margin:7px after
    // margin-left:1px passes and the reverse does not.
    for (const Case& c : std::vector<Case>{
             {"a{color:red} b{top:f(}", "b{top:f(} a{color:red}", false},
             {"a{color:red} b{top:f(}", "a{color:red} b{top:f(}", true},
             {"b{top:f(} a{color:red}", "a{color:red} b{top:f(}", true},
             {"a{color:red} b{top:[x}", "b{top:[x} a{color:red}", false},
             {"a{color:red} b{top:f(x)}", "b{top:f(x)} a{color:red}", true},
             {"a{top:f(;color:red}", "a{top:f(;color:red}", true},
             {"a{color:red;top:f(}", "a{top:f(;color:red}", false},
             {"a{color:red;& b{top:f(} color:blue}", "a{& b{top:f(} color:red;color:blue}", false},
             // What the group took in may not come back in place of what a page applied.
             {"a{color:red;& b{top:f(} color:blue}", "a{color:red;color:blue;& b{top:f(}}", false},
             {"a{color:red;& b{top:f(} color:blue}", "a{color:red;& b{top:f(} color:blue}", true},
             {"a{color:red;top:f(a;color:blue}", "a{color:red;color:blue;top:f(a;}", false},
             {"a{color:red;top:f(a;color:blue}", "a{top:0;color:red;top:f(a;color:blue}", true},
             {"a{margin-left:5px;top:f(;margin:0}", "a{margin-left:5px;margin:0;top:f(}", false},
             {"a{color:red} b{top:f(a} a{color:blue}", "a{color:red;color:blue} b{top:f(a;}", false},
             {"a{color:red} b{top:f(a} a{color:blue}", "a{color:red} b{top:f(a;} a{color:blue}", true},
             {"a{color:red !important;top:f(;color:blue}", "a{color:red;top:f(;color:blue}", false},
             {"a{color:red;& b{top:f(}}", "a{color:red;& b{top:f(x)}}", false},
             {"@media print{a{top:f(}} p{top:0}", "p{top:0} @media print{a{top:f(}}", true},
             {"p{top:0} @media print{a{top:f(}}", "@media print{a{top:f(}} p{top:0}", false},
             {"@import url(x);@media (x{a{top:0}}", "@media (x{a{top:0}} @import url(x);", false},
             {"p{top:0} b[x{top:0}", "b[x{top:0} p{top:0}", false},
             // An "!important" shorthand or longhand keeps a later plain one of the same thing out.
             {"a{padding-left:3px}", "a{padding:0 !important;padding-left:3px}", false},
             {"a{padding-left:3px !important}", "a{padding-left:3px !important;padding:0}", true},
             {"a{margin:7px !important}", "a{margin-left:1px !important;margin:7px !important}", true},
             {"a{margin:7px !important}", "a{margin:7px !important;margin-left:1px !important}", false},
             {"a{font-family:x}", "a{font:12px y !important;font-family:x}", false},
             {"a{border-color:red !important}", "a{border-color:red !important;border-top-color:blue}", true},
             {"a{border-color:red}", "a{border:1px solid blue !important;border-color:red}", false},
         }) {
        // Names the pair in any failure, since all cases share one loop and the line number alone
        // would not tell them apart.
        SCOPED_TRACE(c.input + " / " + c.written);
        EXPECT_EQ(cssref::LostToOpenGroup(c.input, c.written).empty(), c.kept)
            << cssref::LostToOpenGroup(c.input, c.written);
    }
}

}  // namespace
