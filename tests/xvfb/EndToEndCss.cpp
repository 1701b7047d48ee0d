#include "EndToEndRoad.h"

#include "main/frmMain.h"
#include "project/ProjectRoad.h"
#include "styles/Layout.h"
#include "styleeditor/frmPgnText.h"

#include <QApplication>

#include <QComboBox>
#include <QMouseEvent>
#include <QTreeWidget>

namespace {

// A left click on the tree node with this text, as the mouse gives it.
void ClickNode(QTreeWidget& tree, const std::string& text) {
    QList<QTreeWidgetItem*> found = tree.findItems(QString::fromStdString(text), Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_FALSE(found.isEmpty()) << "no node " << text;
    tree.scrollToItem(found.front());
    const QPoint at = tree.visualItemRect(found.front()).center();
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, at, tree.viewport()->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(tree.viewport(), &event);
    }
}

}  // namespace

void EndToEndRoad::DressRule(const std::string& node, const std::string& size, const std::string& unit,
                             const std::string& colour) {
    // The active project's stylesheet window (a template editor may be the active child).
    auto* window = FindWindow<frmPgnText>(ActiveStyle().CaptionName());
    ASSERT_TRUE(window) << "no stylesheet window for the active project";
    ClickNode(*window->tvwSelectors, node);

    EndToEndDialogs dialogs;
    dialogs.When("frmCssFont", [size, unit](QWidget& d) {
        ControlOf<QComboBox>(d, "cboFontSize").setEditText(QString::fromStdString(size));
        ControlOf<QComboBox>(d, "cboUnit").setEditText(QString::fromStdString(unit));
        Click(d, "cmdOK");
    });
    program_->Command("mnuFormatFont").trigger();
    if (!colour.empty()) {
        dialogs.When("frmCssText", [](QWidget& d) {
            Click(d, "cmdTextColor");   // the colour dialog is answered meanwhile
            Click(d, "cmdOK");
        });
        dialogs.When("frmColor", [colour](QWidget& d) {
            ControlOf<QComboBox>(d, "cboColor").setEditText(QString::fromStdString(colour));
            Click(d, "cmdOK");
        });
        program_->Command("mnuFormatText").trigger();
    }
    EXPECT_TRUE(dialogs.Done()) << dialogs.Pending();
}
