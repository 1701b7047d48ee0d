#pragma once

#include "main/MenuProject.h"

class Layout;
class WebPage;

// The active project (cWebPages item lActivePage) and the active layout
// (cLayouts item lal) as the menu rules read them.
class ActiveMenuProject : public MenuProject {
public:
    ActiveMenuProject();   // throws KdError when either is missing

    std::string HtmlType() const override;
    std::string Ns4Comp() const override;
    void SetNs4Comp(const std::string& value) override;
    std::string MultiLang() const override;
    void SetMultiLang(const std::string& value) override;
    std::string MovingPcs() const override;
    std::string BoardValign() const override;
    void SetBoardValign(const std::string& value) override;
    std::string ToolTipBoard() const override;
    std::string WriteMagLinks() const override;
    int RefreshTime() const override;
    int DiagramNo() const override;
    std::string IframeCssName() const override;
    bool CrossLinkTable() const override;
    bool CrossTableNoLinks() const override;
    bool PgnEditorOpen() const override;

private:
    Layout& layout_;
    WebPage& page_;
};

// True when a collection of open layouts exists and holds at least one.
bool LayoutOpen();
