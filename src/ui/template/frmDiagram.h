#pragma once

#include "template/rules/DiagramPosition.h"

#include <QDialog>

#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class DiagramBoard;

// The position set-up editor. By the mode in sDialogMode it answers in
// sDialogResult the diagram command ("" or any other mode), the captioned
// diagram comment ("capdia") or the set-up tag lines ("fen"); empty after
// Cancel, Esc or the close box. The square size and the chosen palette entry
// are kept while the program runs.
class frmDiagram : public QDialog {
    Q_OBJECT
public:
    explicit frmDiagram(QWidget* owner = nullptr);

    const DiagramPosition& Position() const { return position_; }
    // A mouse button released over square picture v.
    void SquareClicked(int v, Qt::MouseButton button);
    void cmdPos_Click(int Index);
    void cmdOK_Click();
    void ChoosePiece(int entry);

    static int SquareSize() { return squareSize_; }
    // Forgets the kept square size and palette entry (a new program run).
    static void ForgetKeptValues();

protected:
    void reject() override;

private:
    void ShowPosition();
    StartFields Fields() const;

    DiagramPosition position_;
    std::string mode_;
    DiagramBoard* board_;
    QLineEdit* txtFen_;
    QLineEdit* txtCaption_;
    QLineEdit* txtMoveNumber_;
    QLineEdit* txtEnPassant_;
    std::vector<QRadioButton*> optDiagSize_;
    std::vector<QRadioButton*> optSideToMove_;
    std::vector<QCheckBox*> chkCastling_;
    std::vector<QToolButton*> imgPiece_;

    static inline int squareSize_ = 0;
    static inline int chosenPiece_ = 0;
};

// Registers frmDiagram with the main window.
void RegisterDiagramEditor();
