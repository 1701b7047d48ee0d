#pragma once

#include "styleeditor/rules/CssLength.h"

#include <QDialog>

#include <string>
#include <vector>

class QBoxLayout;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// The frame the CSS property dialogs share: caption, no minimise or maximise
// button, OK (Enter), Cancel (Esc and the close box) and the help button, and
// the controls they are built from. The help page opens over the dialog,
// which stays open under it.
class CssPropertyDialog : public QDialog {
    Q_OBJECT
protected:
    // helpFile: the page in the program's help folder.
    CssPropertyDialog(const char* formName, const char* caption, const char* helpFile, QWidget* owner);

    // Puts body above the button row; fixedSize: the dialog keeps the size of its contents.
    void Assemble(QLayout* body, bool fixedSize);

    // An editable combo box with the list; the typed text cannot break the stylesheet.
    QComboBox* Combo(const char* name, const std::vector<std::string>& items, const char* toolTip);
    // A unit box: an editable combo with the eight units and no entry selected.
    QComboBox* UnitBox(const char* name, const char* toolTip = "Unit of Measurement");
    // A text box whose text cannot break the stylesheet.
    QLineEdit* TextBox(const char* name, const char* toolTip);
    QLabel* Label(const char* text, QWidget* buddy = nullptr);
    // A small picture button.
    QToolButton* PictureButton(const char* name, const char* toolTip);

    // "," typed into the box becomes ".".
    static void CommaToPoint(QLineEdit* box);
    // Sets an editable combo's text without selecting a list entry.
    static void SetComboText(QComboBox* box, const std::string& text);
    static std::string Text(const QComboBox* box);
    static std::string Text(const QLineEdit* box);
    static LengthBoxes Boxes(const QLineEdit* number, const QComboBox* unit);
    static LengthBoxes Boxes(const QComboBox* number, const QComboBox* unit);
    static void Show(QLineEdit* number, QComboBox* unit, const LengthBoxes& boxes);
    static void Show(QComboBox* number, QComboBox* unit, const LengthBoxes& boxes);

    // OK calls this; true closes the dialog.
    virtual bool Ok() = 0;

    QPushButton* cmdOK_;
    QPushButton* cmdCancel_;
    QToolButton* cmdHelp_;

private:
    void cmdHelp_Click();

    std::string helpFile_;
};

// Runs a dialog modally; a dialog whose load failed has shown its error and is not shown.
template <class Dialog>
void ShowCssDialog(QWidget* owner) {
    Dialog dialog(owner);
    if (dialog.Loaded()) dialog.exec();
}
