#pragma once

#include <QComboBox>

// A drop-down list of file or folder names that keeps to the width its form
// gives it, whatever the names: a name longer than that shows shortened in
// its middle, and whole in the tool tip (of the box, and of the name's line
// in the open list).
class NameComboBox : public QComboBox {
public:
    explicit NameComboBox(QWidget* parent = nullptr);

    // Adds a name at the end of the list.
    void AddName(const QString& name);
    // The chosen name as the box shows it now.
    QString ShownText() const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QRect TextRoom() const;
};
