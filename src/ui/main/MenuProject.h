#pragma once

#include <string>

// The active project's settings as the menu rules see them; the rules also
// correct three of them.
class MenuProject {
public:
    virtual ~MenuProject() = default;
    virtual std::string HtmlType() const = 0;
    virtual std::string Ns4Comp() const = 0;
    virtual void SetNs4Comp(const std::string& value) = 0;
    virtual std::string MultiLang() const = 0;
    virtual void SetMultiLang(const std::string& value) = 0;
    virtual std::string MovingPcs() const = 0;
    virtual std::string BoardValign() const = 0;
    virtual void SetBoardValign(const std::string& value) = 0;
    virtual std::string ToolTipBoard() const = 0;
    virtual std::string WriteMagLinks() const = 0;
    virtual int RefreshTime() const = 0;
    virtual int DiagramNo() const = 0;
    virtual std::string IframeCssName() const = 0;
    virtual bool CrossLinkTable() const = 0;
    virtual bool CrossTableNoLinks() const = 0;
    virtual bool PgnEditorOpen() const = 0;
};

// Which of the three situations the menus are updated for.
enum class ProjectsState { NoCollection, NoProject, Active };
