#include "AllFormsFixture.h"

#include "common/NameComboBox.h"
#include "ui/project/frmWebProject.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QScreen>
#include <QToolTip>

#include <string>
#include <vector>

namespace {

class LongTipsTest : public AllFormsTest {};

// The tool tip Qt shows when the mouse rests at point of widget.
QString TipAt(QWidget& widget, QPoint point) {
    QToolTip::hideText();
    QHelpEvent rest(QEvent::ToolTip, point, widget.mapToGlobal(point));
    QApplication::sendEvent(&widget, &rest);
    QApplication::processEvents();
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

// What keeps tip from showing name whole inside the screen's width.
std::vector<std::string> TipFaults(const QString& tip, const QString& name, const QWidget& widget) {
    std::vector<std::string> faults;
    if (QString(tip).remove('\n') != name) faults.push_back("the tip is not the whole name: " + tip.left(40).toStdString());
    const QFontMetrics metrics(QToolTip::font());
    for (const QString& line : tip.split('\n'))
        if (metrics.horizontalAdvance(line) > widget.screen()->geometry().width())
            faults.push_back("a line of the tip is wider than the screen");
    return faults;
}

}  // namespace

// In the running program the WebPage form's list of PGN files shortens a
// long name in its middle and shows it whole in its tool tip, of the box and
// of the name's line in the open list, in lines that fit the screen: the
// name has no blank, so only a break inside it keeps it on the screen.
TEST_F(LongTipsTest, ALongNameShowsWholeInLinesThatFitTheScreen) {
    const std::string longName = std::string(240, 'W') + ".pgn";
    AddSource(ActivePage(), WritePgn(dir.Path(), longName, Game(1)));
    frmWebProject form("WebPage 1");
    form.Load();
    form.show();
    QApplication::processEvents();
    auto* names = form.findChild<NameComboBox*>("cboPgnFiles");
    ASSERT_NE(names, nullptr);
    const QString name = QString::fromStdString(longName);
    const int at = names->findText(name);
    ASSERT_GE(at, 0);
    names->setCurrentIndex(at);
    ASSERT_NE(names->ShownText(), name) << "the box shows the long name whole";

    const std::vector<std::string> boxFaults = TipFaults(TipAt(*names, names->rect().center()), name, form);
    EXPECT_TRUE(boxFaults.empty()) << "the box: " << boxFaults.front();

    names->showPopup();
    QApplication::processEvents();
    QAbstractItemView& list = *names->view();
    ASSERT_TRUE(list.isVisible());
    const QRect line = list.visualRect(list.model()->index(at, 0));
    const std::vector<std::string> lineFaults = TipFaults(TipAt(*list.viewport(), line.center()), name, form);
    EXPECT_TRUE(lineFaults.empty()) << "the list's line: " << lineFaults.front();
    names->hidePopup();
    QToolTip::hideText();
}
