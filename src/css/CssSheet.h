#pragma once

#include "core/Collection.h"
#include "css/CssBlock.h"
#include "css/SelectorKeys.h"

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

// A statement of a stylesheet file that is not a style rule (@media,
// @import, @font-face, ...), kept byte for byte. The writer puts it right
// after the rule whose selector is `after` (the same selector), before
// every rule when `after` is empty, and after everything when `atEnd`.
// One that leaves a "(" or "[" open, and every one after it, `waits`: it is
// written near the end (see WriteNewCss), by `rulesBefore`, the number of
// rule texts before it in the file read.
struct CssAtRule {
    std::string text;
    std::string after;
    bool atEnd = false;
    size_t rulesBefore = 0;
    bool waits = false;
};

// A stylesheet of an open style: its rules in order, each under its selector
// as key (compared as SelectorKeys says), with the state that its reader, its writer
// and the stylesheet window keep. StyleSheet, CrossStyle and Iframe are its
// three kinds; they differ in the owner tag of their rules and in their
// default selectors.
class CssSheet : public Collection<CssBlock, SelectorKeys> {
public:
    virtual ~CssSheet() = default;

    // The tag that Add gives every new rule.
    const std::string& OwnerTag() const { return ownerTag_; }

    // A new empty rule with the selector Key under the collection key sKey,
    // which must not be empty nor the same selector as an existing key (KdError).
    CssBlock& Add(const std::string& Key, const std::string& sKey = std::string());

    // Removes the rule with the texts of its selector kept apart after a
    // group left open (see RepeatsKeptApart): a page never applied them, and
    // with the rule gone they would come back as a rule of their own.
    void Remove(int index);
    void Remove(const std::string& key);

    // True also marks the current layout changed (a KdError when there is none).
    void SetChanged(bool changed);
    bool Changed() const { return changed_; }

    // Rule positions in the order of the stylesheet window's tree nodes.
    const std::vector<int>& TreeIndex() const { return treeIndex_; }
    void SetTreeIndex(std::vector<int> positions) { treeIndex_ = std::move(positions); }

    // Default selectors; none until the sheet is read.
    const std::optional<std::vector<std::string>>& DefaultSelectors() const { return defaultSelectors_; }
    virtual void CreateDefaultSelectorsCol() = 0;
    void AddDefaultClasses();
    void AddMissingSelectors();

    // The at-rules of the file read, in file order.
    const std::vector<CssAtRule>& AtRules() const { return atRules_; }
    // The file began with a UTF-8 byte order mark; the writer puts it back.
    bool ByteOrderMark() const { return byteOrderMark_; }
    // The comments of the file read that the writer puts at the top of the
    // sheet, in file order and byte for byte: those before the first rule
    // (a licence header) and every one opened with "/*!" (kept by custom).
    // The others are dropped, except those inside an at-rule, which keeps
    // its whole text.
    const std::vector<std::string>& KeptComments() const { return keptComments_; }
    // The rule texts of a selector read after a "(" or "[" that was left
    // open after the selector's first rule text, each as it stands (without
    // comments) with its place (see openPlaces_): the writer puts them among
    // what leaves a group open, in the order of the file read.
    const std::vector<std::pair<size_t, std::string>>& RepeatsKeptApart() const { return repeatsKeptApart_; }

    // Writing. WriteCssBlock appends the rule at lIndex to sText. WriteNewCss
    // puts the whole sheet into NewCss; on failure it shows why, empties
    // NewCss, sets bAbort and returns false, and the caller must stop.
    // A page reads all that follows a "(" or "[" left open into that group,
    // so what leaves one open is written after all it could take in: such a
    // declaration or nested block last in its rule, such a rule or at-rule
    // (and the at-rules after such an at-rule) at the end of the sheet, in
    // the order of the file read.
    void WriteCssBlock(int lIndex, std::string& sText) const;
    bool WriteNewCss();
    const std::string& NewCss() const { return newCss_; }
    void SetNewCss(const std::string& text) { newCss_ = text; }

    // Reading: HandleCss fills a new sheet from a CSS file; the other steps
    // are its parts. TakeDefaultRules fills it as from an empty file at
    // sPath: with its default rules alone, written out in full later.
    void HandleCss(const std::string& sPath);
    void TakeDefaultRules(const std::string& sPath);
    void LoadCss(const std::string& sPath);
    void ReadCss(const std::string& sText);
    void FindCssComments(const std::string& sText);
    void FindDefSimple(const std::string& sText);
    void FindDefAdvanced(const std::string& sText);
    // Reads the lIndex-th rule text into the rule at lClassIndex; true when
    // it leaves a "(" or "[" open.
    bool ParseCssDefinition(int lIndex, int lClassIndex);
    void SetLoadedProperties(int lIndex, const std::string& sProperty, const std::string& sValue);

    // True after a reading that failed, was abandoned or left part of the
    // file out: the sheet then does not hold what its file holds, and
    // WriteNewCss refuses to write it.
    bool ReadFailed() const { return readFailed_; }

    bool bAbortCss() const { return bAbortCss_; }
    void SetbAbortCss(bool abort) { bAbortCss_ = abort; }
    const std::string& OldCss() const { return oldCss_; }
    bool CommentsInCss() const { return commentsInCss_; }
    // 1-based positions of every "/*" and every "*/" of the text read.
    const std::vector<int>& CommentStart() const { return commentStart_; }
    const std::vector<int>& CommentEnd() const { return commentEnd_; }
    // The selector and the definition of every rule of the text, repeats included.
    const std::vector<std::string>& Selectors() const { return selectors_; }
    const std::vector<std::string>& Definitions() const { return definitions_; }

protected:
    explicit CssSheet(const char* ownerTag) : ownerTag_(ownerTag) {}
    void SetDefaultSelectors(std::vector<std::string> selectors) {
        defaultSelectors_ = std::move(selectors);
    }

private:
    // An at-rule as cut: its text and how many selector texts came before it.
    struct CutAtRule {
        std::string text;
        size_t selectorsBefore;
        bool atEnd;
    };
    void Read(const std::string& sPath, bool fromFile);
    void CutRules(const std::string& text, bool refuseEmptySelectors);
    // The repeats kept apart and the at-rules waiting with them that no
    // group left open covers any more (an edit took out the one before them).
    struct Uncovered {
        std::vector<size_t> repeats;   // in repeatsKeptApart_
        std::vector<size_t> atRules;   // in atRules_
        bool Empty() const { return repeats.empty() && atRules.empty(); }
    };
    // How the writer writes those: the repeats merged into copies of their
    // rules, the at-rules before every rule.
    struct Mended {
        std::unordered_map<int, CssBlock> rules;   // by position
        // A merged rule that leaves a group open stands where the repeat that does stood.
        std::unordered_map<int, size_t> openPlaces;
        std::vector<bool> merged;                  // beside repeatsKeptApart_
        std::vector<bool> atRulesFirst;            // beside atRules_
    };
    // Writes the sheet, mended as `mended` says; tells `uncovered` what no
    // group covers.
    void WriteRulesAndAtRules(std::string& text, const Mended* mended, Uncovered* uncovered) const;
    Mended Mend(const Uncovered& uncovered);
    // WriteCssBlock; true when the text leaves a "(" or "[" open.
    bool WriteRule(const CssBlock& rule, std::string& sText) const;
    // Where the rule's first group left open stood in the file read, in
    // the places of WriteRulesAndAtRules; the largest place when it was
    // read without one.
    size_t OpenPlace(const CssBlock& rule) const;
    void ParseCssDefinitions();
    void PlaceAtRules();
    void KeepComments(std::string_view text, bool beforeFirstRule);
    // Reads a rule's body (its braces optional) into rule; true when the
    // rule leaves a "(" or "[" open.
    bool ReadBody(std::string_view body, CssBlock& rule);
    void StoreLoaded(CssBlock& rule, const std::string& sProperty, const std::string& sValue);
    void StoreUnknown(CssBlock& rule, const std::string& declaration, const std::string& name);
    void ShowReadNotices();
    void AbandonCutting();

    std::string ownerTag_;
    bool changed_ = false;
    std::vector<int> treeIndex_;
    std::optional<std::vector<std::string>> defaultSelectors_;
    std::string newCss_;
    std::string oldCss_;
    bool commentsInCss_ = false;
    std::vector<int> commentStart_;
    std::vector<int> commentEnd_;
    std::vector<std::string> selectors_;
    std::vector<std::string> definitions_;
    std::vector<CutAtRule> cutAtRules_;
    std::vector<CssAtRule> atRules_;
    std::vector<std::string> keptComments_;
    // The rules read with a group left open, by SelectorKey, with the place
    // of the first: 2 i + 1 for the i-th rule text (an at-rule after i rule
    // texts stands at 2 i).
    std::unordered_map<std::string, size_t> openPlaces_;
    std::vector<std::pair<size_t, std::string>> repeatsKeptApart_;
    bool byteOrderMark_ = false;
    // What a reading tells the user at its end, in one box: the names of the
    // unknown properties (each once) and the colour texts that are none.
    std::vector<std::string> unknownNames_;
    std::unordered_set<std::string> noticesSeen_;
    std::vector<std::string> colourNotices_;
    bool bAbortCss_ = false;
    // Set by the steps after which reading goes on with part of the file lost.
    bool partLost_ = false;
    bool readFailed_ = false;
    std::string readPath_;
};
