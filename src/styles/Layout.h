#pragma once

#include "styles/Ini1.h"
#include "styles/Ini2.h"
#include "styles/Ini3.h"
#include "styles/StyleFiles.h"

#include <memory>
#include <string>

class StyleSheet;
class CrossStyle;
class Iframe;

// A style that is open for one web page project: its local paths, the
// caption of the project's window, its three stylesheets and the converter's
// settings. Setting a local path also writes the matching relative URL of
// Ini3, made from the HTML folder as it stands at that moment.
class Layout {
public:
    Layout();
    ~Layout();
    Layout(const Layout&) = delete;
    Layout& operator=(const Layout&) = delete;

    const std::string& Key() const { return key_; }
    void SetKey(const std::string& key) { key_ = key; }

    // Paths whose setters write a file URL into Ini3 (when not empty) and mark the layout.
    const std::string& PathFenImg() const { return pathFenImg_; }
    void SetPathFenImg(const std::string& path) { SetFileUrlPath(pathFenImg_, path, Ini3::kFenImg); }
    const std::string& PathMailtoImg() const { return pathMailtoImg_; }
    void SetPathMailtoImg(const std::string& path) { SetFileUrlPath(pathMailtoImg_, path, Ini3::kMailToImg); }
    const std::string& PathHelpUrl() const { return pathHelpUrl_; }
    void SetPathHelpUrl(const std::string& path) { SetFileUrlPath(pathHelpUrl_, path, Ini3::kHelpUrl); }
    const std::string& PathHelpImg() const { return pathHelpImg_; }
    void SetPathHelpImg(const std::string& path) { SetFileUrlPath(pathHelpImg_, path, Ini3::kHelpImg); }

    // Texts whose setters only store and mark the layout.
    const std::string& PathMagazineCss() const { return pathMagazineCss_; }
    void SetPathMagazineCss(const std::string& v) { StoreAndMark(pathMagazineCss_, v); }
    const std::string& PathIndexCss() const { return pathIndexCss_; }
    void SetPathIndexCss(const std::string& v) { StoreAndMark(pathIndexCss_, v); }
    const std::string& PathRedirect() const { return pathRedirect_; }
    void SetPathRedirect(const std::string& v) { StoreAndMark(pathRedirect_, v); }
    const std::string& PathBGIframeImage() const { return pathBGIframeImage_; }
    void SetPathBGIframeImage(const std::string& v) { StoreAndMark(pathBGIframeImage_, v); }
    const std::string& IframeCssName() const { return iframeCssName_; }
    void SetIframeCssName(const std::string& v) { StoreAndMark(iframeCssName_, v); }
    const std::string& PathIframeCssSource() const { return pathIframeCssSource_; }
    void SetPathIframeCssSource(const std::string& v) { StoreAndMark(pathIframeCssSource_, v); }
    const std::string& PathCrossSource() const { return pathCrossSource_; }
    void SetPathCrossSource(const std::string& v) { StoreAndMark(pathCrossSource_, v); }
    const std::string& PathBGCrossImage() const { return pathBGCrossImage_; }
    void SetPathBGCrossImage(const std::string& v) { StoreAndMark(pathBGCrossImage_, v); }
    const std::string& CrossStylesheetName() const { return crossStylesheetName_; }
    void SetCrossStylesheetName(const std::string& v) { StoreAndMark(crossStylesheetName_, v); }
    const std::string& Description() const { return description_; }
    void SetDescription(const std::string& v) { StoreAndMark(description_, v); }

    // Stylesheet folders: they write the stylesheet's URL into Ini3 and
    // re-base the sheet's background images against the new folder.
    const std::string& PathWebCss() const { return pathWebCss_; }
    void SetPathWebCss(const std::string& folder);
    const std::string& PathWebCrossCss() const { return pathWebCrossCss_; }
    void SetPathWebCrossCss(const std::string& folder);
    const std::string& PathWebIframeCss() const { return pathWebIframeCss_; }
    void SetPathWebIframeCss(const std::string& folder);

    // Image folders (an image file in the folder, or the folder): they write
    // the folder's URL into Ini3.
    const std::string& PathConpanel() const { return pathConpanel_; }
    void SetPathConpanel(const std::string& path) { SetFolderUrlPath(pathConpanel_, path, Ini3::kConpanUrl); }
    const std::string& Pathpieces() const { return pathpieces_; }
    void SetPathpieces(const std::string& path) { SetFolderUrlPath(pathpieces_, path, Ini3::kImgUrl); }
    const std::string& PathFlags() const { return pathFlags_; }
    void SetPathFlags(const std::string& path) { SetFolderUrlPath(pathFlags_, path, Ini3::kFlagUrl); }
    const std::string& PathSymbols() const { return pathSymbols_; }
    void SetPathSymbols(const std::string& path) { SetFolderUrlPath(pathSymbols_, path, Ini3::kSymUrl); }
    // The board image's URL follows it, an empty one included.
    const std::string& PathBoardImage() const { return pathBoardImage_; }
    void SetPathBoardImage(const std::string& path);

    // Plain values: storing them does nothing more. PathHtml is the base of
    // every URL; set it first, the other setters read it.
    const std::string& PathHtml() const { return pathHtml_; }
    void SetPathHtml(const std::string& path) { pathHtml_ = path; }
    const std::string& PathBGImage() const { return pathBGImage_; }
    void SetPathBGImage(const std::string& path) { pathBGImage_ = path; }
    const std::string& CssToRead() const { return cssToRead_; }
    void SetCssToRead(const std::string& path) { cssToRead_ = path; }
    const std::string& StyleSheetName() const { return styleSheetName_; }
    void SetStyleSheetName(const std::string& name) { styleSheetName_ = name; }
    const std::string& CaptionName() const { return captionName_; }
    void SetCaptionName(const std::string& caption) { captionName_ = caption; }
    bool Saved() const { return saved_; }
    void SetSaved(bool saved) { saved_ = saved; }

    ::StyleSheet* StyleSheet() const { return styleSheet_.get(); }
    ::CrossStyle* CrossStyle() const { return crossStyle_.get(); }
    ::Iframe* Iframe() const { return iframe_.get(); }
    void SetStyleSheet(std::unique_ptr<::StyleSheet> sheet);
    void SetCrossStyle(std::unique_ptr<::CrossStyle> sheet);
    void SetIframe(std::unique_ptr<::Iframe> sheet);
    // Hands a sheet over to another layout (saving under a new name).
    std::unique_ptr<::StyleSheet> TakeStyleSheet();
    std::unique_ptr<::CrossStyle> TakeCrossStyle();
    std::unique_ptr<::Iframe> TakeIframe();

    // The settings objects; a layout creates its own, and saving under a
    // new name hands the same objects to the new layout.
    ::Ini1& Ini1() const { return *ini1_; }
    ::Ini2& Ini2() const { return *ini2_; }
    ::Ini3& Ini3() const { return *ini3_; }
    std::shared_ptr<::Ini1> Ini1Object() const { return ini1_; }
    std::shared_ptr<::Ini2> Ini2Object() const { return ini2_; }
    std::shared_ptr<::Ini3> Ini3Object() const { return ini3_; }
    void SetIni1(std::shared_ptr<::Ini1> ini);
    void SetIni2(std::shared_ptr<::Ini2> ini);
    void SetIni3(std::shared_ptr<::Ini3> ini);

    bool Changed() const { return changed_; }
    // True also marks the active web page project changed.
    void SetChanged(bool changed);
    int ClassDebugID() const { return classDebugID_; }

    // The settings file text built by the last WriteNewIni.
    const std::string& NewIni() const { return newIni_; }
    void SetNewIni(const std::string& text) { newIni_ = text; }
    // Builds the whole settings file text from the key and the settings.
    void WriteNewIni();

    // Opens the style's settings file and page stylesheet for a new project
    // (lal must point at this layout). False, with bAbort set, when a
    // settings file exists but could not be read: nothing was taken from it.
    bool BuildLayout();
    void ReadIniValues(const std::string& sText);
    // Stores one key and value read from a settings file, after the rules
    // that correct values on the way in (sValue may be changed). quoted: the
    // value stood between double quotes and was taken exactly as written.
    void SetIniProperties(const std::string& sCommand, std::string& sValue, bool quoted = false);
    void SetDefaultValues();

    // The smaller save: the page stylesheet when changed, the settings file
    // and the catalogue record, only when the layout is marked changed.
    // False when a file could not be written; the marks then stay.
    bool SaveLayout();
    // Moves the backups back over the settings file and the page stylesheet,
    // so that the style is as it was opened or last saved; the style then
    // counts as not saved. False when nothing was restored (after a message).
    bool RestoreLayout();
    // Makes the style's files as they are now its backups (when a project
    // opens the style, and when the user saves it). False (after a message)
    // when a backup was not written; throws KdError without a settings file.
    bool BackUpStyleFiles() const;
    // The user's answer, the project going on, whether the style keeps what
    // the project's save wrote into its files: Yes saves what is left to save
    // and makes the files as they now are the backups a later No goes back
    // to; No puts the backups back and takes them again.
    void KeepProjectSave(bool keep);
    // For a style that ends without the user being asked about it: unless it
    // was saved, its files go back to the backups, without a word; a saved
    // one keeps its files, and its backups go.
    void RestoreIfUnsaved();
    // The style's project closes, the only one that uses it: the style is
    // what its files now hold, and its backups go.
    void DropBackups() const;
    // Writes this style's record into the catalogue file under sStyleName;
    // false (after a message) when the catalogue was not written.
    bool WriteNewLst(const std::string& sStyleName);

    // After a save: clears the marks of the layout, its settings, its page
    // stylesheet and that sheet's rules.
    void ClearSavedMarks();

    // Paths of the style's files in the Resource folder.
    std::string SettingsFilePath() const;
    std::string BackupFilePath() const;
    StyleFilePaths StyleFiles() const;

    // Called by Layouts::Add once the catalogue record is marked in use, so
    // that the layout's end gives the record free again.
    void SetHoldsCatalogueRecord(bool holds) { holdsRecord_ = holds; }

private:
    void StoreAndMark(std::string& field, const std::string& value);
    void SetFileUrlPath(std::string& field, const std::string& path, int ini3Index);
    void SetFolderUrlPath(std::string& field, const std::string& path, int ini3Index);
    // The URL of a stylesheet named name in folder, as the HTML page sees it.
    std::string StyleSheetUrl(const std::string& folder, const std::string& name) const;
    void Syncronize();
    void ClearSettingsMarks();
    void DeleteViewerCopies() const;
    // The style's files as they are now are what it was saved as: its backups.
    void KeepFilesAsSaved() const;

    std::string key_;
    std::string pathFenImg_, pathMailtoImg_, pathMagazineCss_, pathIndexCss_, pathHelpUrl_,
        pathHelpImg_, pathRedirect_, pathWebIframeCss_, pathBGIframeImage_, iframeCssName_,
        pathIframeCssSource_, pathCrossSource_, pathBGCrossImage_, crossStylesheetName_,
        pathWebCrossCss_, description_, styleSheetName_, newIni_, captionName_, pathConpanel_,
        pathpieces_, pathBGImage_, pathFlags_, pathSymbols_, pathBoardImage_, pathHtml_,
        pathWebCss_, cssToRead_;
    bool saved_ = false;
    bool changed_ = false;
    bool holdsRecord_ = false;
    std::unique_ptr<::StyleSheet> styleSheet_;
    std::unique_ptr<::CrossStyle> crossStyle_;
    std::unique_ptr<::Iframe> iframe_;
    std::shared_ptr<::Ini1> ini1_;
    std::shared_ptr<::Ini2> ini2_;
    std::shared_ptr<::Ini3> ini3_;
    int classDebugID_;
};
