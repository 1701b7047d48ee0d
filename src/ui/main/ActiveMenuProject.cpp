/*
 * Gives the menu rules their values from the layout and the page that are active when the object
 * is made. The constructor binds a reference to each; the getters ask those objects anew at each
 * call and the setters hand their value straight on, so no setting is stored here.
 */
#include "main/ActiveMenuProject.h"

#include "core/SharedState.h"
#include "project/ProjectRoad.h"
#include "project/WebPages.h"
#include "styles/Layouts.h"

// A null collection counts as no layout. Pages are not looked at, so true does not promise that
// ActivePage() will succeed.
bool LayoutOpen() { return cLayouts && cLayouts->Count() > 0; }

// The references stay on these two objects when lal or lActivePage changes later, so make a new
// object after a switch and don't keep one beyond the life of either.
ActiveMenuProject::ActiveMenuProject() : layout_(ActiveStyle()), page_(ActivePage()) {}

std::string ActiveMenuProject::HtmlType() const { return layout_.Ini2().HtmlType(); }
std::string ActiveMenuProject::Ns4Comp() const { return layout_.Ini2().Ns4Comp(); }
void ActiveMenuProject::SetNs4Comp(const std::string& v) { layout_.Ini2().SetNs4Comp(v); }
std::string ActiveMenuProject::MultiLang() const { return layout_.Ini2().MultiLang(); }
void ActiveMenuProject::SetMultiLang(const std::string& v) { layout_.Ini2().SetMultiLang(v); }
std::string ActiveMenuProject::MovingPcs() const { return layout_.Ini2().MovingPcs(); }
std::string ActiveMenuProject::BoardValign() const { return layout_.Ini2().BoardValign(); }
void ActiveMenuProject::SetBoardValign(const std::string& v) { layout_.Ini2().SetBoardValign(v); }
std::string ActiveMenuProject::ToolTipBoard() const { return layout_.Ini2().ToolTipBoard(); }
std::string ActiveMenuProject::WriteMagLinks() const { return layout_.Ini2().WriteMagLinks(); }
int ActiveMenuProject::RefreshTime() const { return layout_.Ini1().RefreshTime(); }
int ActiveMenuProject::DiagramNo() const { return layout_.Ini1().DiagramNo(); }
std::string ActiveMenuProject::IframeCssName() const { return layout_.IframeCssName(); }
bool ActiveMenuProject::CrossLinkTable() const { return page_.CrossLinkTable(); }
bool ActiveMenuProject::CrossTableNoLinks() const { return page_.CrossTableNoLinks(); }
bool ActiveMenuProject::PgnEditorOpen() const { return page_.PgnEditorOpen(); }
