#pragma once

#include "project/Pgn.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class Layout;
class Magazine;
class PgnFiles;

// One web page project: the page the converter is to make, with the open
// style that dresses it, its PGN sources, the magazine template record, the
// names of the files a run produces and how far the project has come.
class WebPage {
public:
    WebPage();
    ~WebPage();
    WebPage(const WebPage&) = delete;
    WebPage& operator=(const WebPage&) = delete;

    const std::string& Key() const { return key_; }
    void SetKey(const std::string& v) { key_ = v; }

    bool PgnEditorOpen() const { return pgnEditorOpen_; }
    void SetPgnEditorOpen(bool v) { pgnEditorOpen_ = v; }

    // Files a magazine run added to the first PGN source's folder.
    std::vector<std::string>& FilesToCopyAndKill() { return filesToCopyAndKill_; }
    void SetFilesToCopyAndKill(std::vector<std::string> v) { filesToCopyAndKill_ = std::move(v); }
    // Time of the newest file in that folder just before a magazine run.
    std::filesystem::file_time_type DatYongest() const { return datYongest_; }
    void SetDatYongest(std::filesystem::file_time_type v) { datYongest_ = v; }

    ::Magazine& Magazine() { return *magazine_; }

    const std::string& OldPageType() const { return oldPageType_; }
    void SetOldPageType(const std::string& v) { oldPageType_ = v; }

    // Gives the active style its separate I-frame stylesheet.
    void MakeIframeCss();
    // Fills PropertyList with the files to upload and the texts of the settings and stylesheets.
    void MakePropertyList();
    std::vector<std::string>& PropertyList() { return propertyList_; }
    void SetPropertyList(std::vector<std::string> v) { propertyList_ = std::move(v); }
    bool PropWindowVisible() const { return propWindowVisible_; }
    void SetPropWindowVisible(bool v) { propWindowVisible_ = v; }

    // "page", "cross", "iframe" or empty.
    const std::string& ActiveSheet() const { return activeSheet_; }
    void SetActiveSheet(const std::string& v) { activeSheet_ = v; }
    bool FormCreated() const { return formCreated_; }
    void SetFormCreated(bool v) { formCreated_ = v; }

    // Saves the active style and processes every PGN source of the active
    // project. False when the style's files could not be written (the box
    // said why): then nothing else was done.
    bool SavePage();

    bool Changed() const { return changed_; }
    // True also clears Saved.
    void SetChanged(bool changed);
    bool Saved() const { return saved_; }
    // True also clears Changed.
    void SetSaved(bool saved);

    bool CrossTableNoLinks() const { return crossTableNoLinks_; }
    void SetCrossTableNoLinks(bool v) { crossTableNoLinks_ = v; }
    bool CrossLinkTable() const { return crossLinkTable_; }
    // Refreshes the main window's menus whatever the value.
    void SetCrossLinkTable(bool v);
    // Turns the active project into a crosstable page.
    void ConvertToCrosstable();

    bool Previewed() const { return previewed_; }
    void SetPreviewed(bool v) { previewed_ = v; }

    // Null until the project is set up.
    const NameListPtr& HtmlFileNames() const { return htmlFileNames_; }
    void SetHtmlFileNames(NameListPtr v) { htmlFileNames_ = std::move(v); }

    // The output folders are those of the project's style once it has one, so
    // that the two never disagree after the project paths change.
    std::string PathWebCss() const;
    void SetPathWebCss(const std::string& v);
    std::string PathHtml() const;
    void SetPathHtml(const std::string& v);

    bool MultiplePgn() const { return multiplePgn_; }
    void SetMultiplePgn(bool v) { multiplePgn_ = v; }

    // Null until the project is set up.
    ::PgnFiles* PgnFiles() const { return pgnFiles_.get(); }
    void SetPgnFiles(std::unique_ptr<::PgnFiles> v);

    // The style of the project, owned by cLayouts; null until chosen.
    ::Layout* Layout() const { return layout_; }
    void SetLayout(::Layout* v) { layout_ = v; }

    int ClassDebugID() const { return classDebugID_; }

private:
    std::string key_;
    bool pgnEditorOpen_ = false;
    std::vector<std::string> filesToCopyAndKill_;
    std::filesystem::file_time_type datYongest_{};
    std::unique_ptr<::Magazine> magazine_;
    std::string oldPageType_;
    std::vector<std::string> propertyList_;
    bool propWindowVisible_ = false;
    std::string activeSheet_;
    bool formCreated_ = false;
    bool changed_ = false;
    bool saved_ = false;
    bool crossTableNoLinks_ = false;
    bool crossLinkTable_ = false;
    bool previewed_ = false;
    NameListPtr htmlFileNames_;
    std::string pathWebCss_;
    std::string pathHtml_;
    bool multiplePgn_ = false;
    std::unique_ptr<::PgnFiles> pgnFiles_;
    ::Layout* layout_ = nullptr;
    int classDebugID_;
};
