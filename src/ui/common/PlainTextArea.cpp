#include "common/PlainTextArea.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextDocument>

namespace {

QString WithLineFeeds(QString text) {
    text.replace(QChar::ParagraphSeparator, QChar(u'\n'));
    return text;
}

}  // namespace

PlainTextArea::PlainTextArea(QWidget* parent) : QPlainTextEdit(parent) {
    setLineWrapMode(QPlainTextEdit::NoWrap);
}

QString PlainTextArea::PlainText() const { return WithLineFeeds(document()->toRawText()); }

void PlainTextArea::SetPlainTextQuietly(const QString& text) {
    const QSignalBlocker blocker(this);
    const QSignalBlocker documentBlocker(document());
    // The new text takes the caret's character format; a caret standing in a
    // coloured insertion would colour the whole text.
    setCurrentCharFormat(QTextCharFormat());
    setPlainText(text);
}

void PlainTextArea::ReplaceStretches(const std::vector<Stretch>& stretches) {
    QTextDocument* doc = document();
    doc->setUndoRedoEnabled(false);
    QTextCursor cursor(doc);
    // From the last one back, so that the positions of the others still hold.
    for (auto it = stretches.rbegin(); it != stretches.rend(); ++it) {
        cursor.setPosition(it->pos);
        cursor.setPosition(it->pos + it->removed, QTextCursor::KeepAnchor);
        cursor.insertText(it->inserted, QTextCharFormat());
    }
    doc->setUndoRedoEnabled(true);
}

QString PlainTextArea::SelectedText() const { return WithLineFeeds(textCursor().selectedText()); }

int PlainTextArea::SelStart() const { return textCursor().selectionStart(); }

int PlainTextArea::SelLength() const {
    const QTextCursor c = textCursor();
    return c.selectionEnd() - c.selectionStart();
}

void PlainTextArea::Select(int start, int length) {
    const int end = document()->characterCount() - 1;
    QTextCursor c = textCursor();
    c.setPosition(std::clamp(start, 0, end));
    c.setPosition(std::clamp(start + length, 0, end), QTextCursor::KeepAnchor);
    setTextCursor(c);
}

void PlainTextArea::ReplaceSelection(const QString& text) {
    QTextCursor c = textCursor();
    c.insertText(text);
    setTextCursor(c);
}

void PlainTextArea::CopyToClipboard() { QApplication::clipboard()->setText(SelectedText()); }

void PlainTextArea::CutToClipboard() {
    CopyToClipboard();
    ReplaceSelection(QString());
}

void PlainTextArea::PasteFromClipboard() { ReplaceSelection(QApplication::clipboard()->text()); }

int PlainTextArea::FindText(const QString& what, int from) {
    if (what.isEmpty() || from < 0) return -1;
    const int hit = int(PlainText().indexOf(what, from, Qt::CaseInsensitive));
    if (hit >= 0) Select(hit, int(what.size()));
    return hit;
}

QMimeData* PlainTextArea::createMimeDataFromSelection() const {
    auto* data = new QMimeData;
    data->setText(SelectedText());
    return data;
}

bool PlainTextArea::canInsertFromMimeData(const QMimeData* source) const { return source->hasText(); }

void PlainTextArea::insertFromMimeData(const QMimeData* source) {
    if (source->hasText()) ReplaceSelection(source->text());
}
