#pragma once

#include "common/EditedBytes.h"
#include "common/TextChanges.h"

#include <QPlainTextEdit>

#include <vector>

// The text area of the two editors: plain text only, in which a non-breaking
// space stays one (the widget's own plain-text export turns it into a blank),
// on the clipboard too. Offsets are characters of PlainText().
class PlainTextArea : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit PlainTextArea(QWidget* parent = nullptr);

    // The whole text with "\n" line ends, non-breaking spaces kept.
    QString PlainText() const;
    // Replaces the whole text without marking anything changed by the user:
    // the change signal does not fire. The lines that differ count as changed.
    void SetPlainTextQuietly(const QString& text);
    // Shows text quietly as the one that later changes are counted from.
    void SetUnchangedText(const QString& text);

    // What was changed since the text was last marked unchanged, in order:
    // each stretch of that text and what stands there now. The whole text
    // when the document changed without telling.
    std::vector<EditedBytes::Change> Changes() const;
    // The text as it stands is the one that later changes are counted from.
    void MarkUnchanged();

    // A stretch of the text to replace: removed characters from pos on.
    struct Replacement {
        int pos;
        int removed;
        QString inserted;
    };
    // Replaces stretches (positions of the text before any of them, in
    // ascending order, none overlapping) each as an edit of its own, so that
    // the document reports each change as it reports a user's edit, and all
    // the text around them stays as it is, its layout too. One undo takes
    // them all back together.
    void ReplaceStretches(const std::vector<Replacement>& stretches);

    QString SelectedText() const;
    int SelStart() const;
    int SelLength() const;
    void Select(int start, int length);
    // Replaces the selection; the caret stands behind the new text.
    void ReplaceSelection(const QString& text);

    // Plain-text clipboard commands of the Edit menu.
    void CopyToClipboard();
    void CutToClipboard();
    void PasteFromClipboard();

    // Case-blind search of what from position from (0-based); selects and
    // returns the hit, or -1.
    int FindText(const QString& what, int from);

protected:
    QMimeData* createMimeDataFromSelection() const override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    size_t Length() const;

    TextChanges changes_;
};
