/*
 * Works out the names of the HTML pages for the active project, in one list for the whole page and
 * one for each PGN source. The names follow from the style's page type and the source's file path,
 * and for some types from the number of games, so a PGN file may be read on the way. An early
 * return leaves the names gathered so far in the lists.
 */
#include "project/WebPages.h"

#include "core/KdError.h"
#include "core/SharedState.h"
#include "core/Urls.h"
#include "project/PgnFiles.h"
#include "styles/Layouts.h"

namespace {
NameListPtr FreshList(const NameListPtr& list) {
    // A list that holds names is replaced, not emptied: whoever kept it keeps its names.
    return list && list->empty() ? list : std::make_shared<NameList>();
}

// Page names count from 0: three games give g0.htm, g1.htm and g2.htm.
void AddGamePages(NameList& list, const Pgn& pgn) {
    for (size_t i = 0; i < pgn.GameNumbers().size(); ++i) list.push_back("g" + std::to_string(i) + ".htm");
}
}  // namespace

void WebPages::BuildHtmlNameCollection() {
    try {
        WebPage& page = Item(lActivePage);
        if (!cLayouts) throw KdError("No style is open.");
        Layout& style = cLayouts->Item(lal);
        // Page kinds are compared exactly here and read afresh at each test:
        // a muliframe page of one game turns into an iframe page on the way.
        auto kind = [&style]() -> const std::string& { return style.Ini2().HtmlType(); };

        page.SetHtmlFileNames(FreshList(page.HtmlFileNames()));
        NameList& pageNames = *page.HtmlFileNames();
        // The viewer page comes first in the list, ahead of the sources' pages; without a name of
        // its own it takes the style's key.
        if (kind() == "magviewer") {
            const std::string& viewer = style.Ini3().ViewerName();
            pageNames.push_back(viewer.empty() ? style.Key() + ".htm" : viewer);
        }
        if (!page.PgnFiles()) return;
        for (Pgn& pgn : *page.PgnFiles()) {
            pgn.SetHtmlNames(FreshList(pgn.HtmlNames()));
            NameList& names = *pgn.HtmlNames();
            std::string first = MakeHtmlName(pgn.FilePath());
            if (first.empty()) return;   // reported, and bAbort set, by MakeHtmlName
            // Cuts four characters, the length of ".htm": "games.htm" leaves "games", from which
            // "gamesb.htm" and "gamesg.htm" are made.
            std::string stem = first.substr(0, first.size() - 4);
            auto add = [&](const std::string& name) {
                pageNames.push_back(name);
                names.push_back(name);
            };
            add(first);
            pgn.SetHtmlFirstPage(first);
            if (kind() == "frames") {
                add(stem + "b.htm");
                add(stem + "g.htm");
            }
            if (kind() == "muliframe") {
                if (!pgn.MakeGameList()) return;
                if (pgn.GameNumbers().size() == 1) {
                    // The iframe test further down sees the new type, so a source with a single
                    // game gets its first page and the stem's "g.htm" page instead of g0.htm.
                    style.Ini2().SetHtmlType("iframe");
                } else {
                    for (size_t i = 0; i < pgn.GameNumbers().size(); ++i)
                        add("g" + std::to_string(i) + ".htm");
                }
            }
            if (kind() == "iframe") add(stem + "g.htm");
            if (kind() == "batch" && style.Ini2().CrossLink() == "on") {
                Pgn& active = page.PgnFiles()->Item(lActivePgn);
                // A game list already there is used as it is, while the muliframe branch above has
                // the file read anew.
                if (!active.HasGameList() && !active.MakeGameList()) return;
                AddGamePages(pageNames, active);
                active.SetHtmlNames(page.HtmlFileNames());
            }
        }
    } catch (const std::exception& e) {
        bAbort = true;
        ReportError(e.what(), "Error building collection of html filenames to upload. Procedure "
                              "BuildHtmlNameCollection.");
    }
}
