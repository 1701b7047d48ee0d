#include "common/NameComboBox.h"

#include "common/WrappedTip.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QStyleOptionComboBox>
#include <QStylePainter>

namespace {

// Room for the start and the end of a long name, and no more: the box never
// asks its form for the width of its longest name.
constexpr int kShownLetters = 20;

}  // namespace

NameComboBox::NameComboBox(QWidget* parent) : QComboBox(parent) {
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(kShownLetters);
    view()->setTextElideMode(Qt::ElideMiddle);
}

void NameComboBox::AddName(const QString& name) {
    addItem(name);
    setItemData(count() - 1, name, Qt::ToolTipRole);
}

QRect NameComboBox::TextRoom() const {
    QStyleOptionComboBox option;
    initStyleOption(&option);
    return style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
}

QString NameComboBox::ShownText() const {
    // The label is drawn one pixel in from each side of its room.
    return fontMetrics().elidedText(currentText(), Qt::ElideMiddle, TextRoom().width() - 2);
}

void NameComboBox::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    option.currentText = ShownText();
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

bool NameComboBox::event(QEvent* event) {
    // A shortened name shows whole where the mouse rests; a whole one leaves
    // the box its own tool tip.
    if (event->type() == QEvent::ToolTip && ShownText() != currentText()) {
        ShowWrappedTip(static_cast<QHelpEvent*>(event)->globalPos(), currentText(), this, QRect());
        return true;
    }
    return QComboBox::event(event);
}
