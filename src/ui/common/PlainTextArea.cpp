#include "common/PlainTextArea.h"

#include "common/ChangedStretches.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <cstdint>

namespace {

std::u16string_view Units(const QString& text) {
    return std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), size_t(text.size()));
}

QString WithLineFeeds(QString text) {
    text.replace(QChar::ParagraphSeparator, QChar(u'\n'));
    return text;
}

}  // namespace

PlainTextArea::PlainTextArea(QWidget* parent) : QPlainTextEdit(parent) {
    setLineWrapMode(QPlainTextEdit::NoWrap);
    // The document reports each change of its text, typed or made by a command.
    connect(document(), &QTextDocument::contentsChange, this,
            [this](int at, int removed, int /*added*/) { changes_.Record(size_t(at), size_t(removed), Length()); });
}

size_t PlainTextArea::Length() const { return size_t(document()->characterCount() - 1); }

QString PlainTextArea::PlainText() const { return WithLineFeeds(document()->toRawText()); }

void PlainTextArea::SetPlainTextQuietly(const QString& text) {
    const QSignalBlocker blocker(this);
    const QSignalBlocker documentBlocker(document());
    // The new text takes the caret's character format; a caret standing in a
    // coloured insertion would colour the whole text.
    setCurrentCharFormat(QTextCharFormat());
    const QString before = PlainText();
    setPlainText(text);
    // Each stretch that differs counts as changed on its own, so that the
    // edits made before keep their places.
    const QString after = PlainText();
    size_t grown = 0, shrunk = 0;
    for (const Stretch& s : ChangedStretches(Units(before), Units(after))) {
        shrunk += s.oldTo - s.oldFrom;
        grown += s.newTo - s.newFrom;
        changes_.Record(s.newFrom, s.oldTo - s.oldFrom, size_t(before.size()) + grown - shrunk);
    }
}

void PlainTextArea::ReplaceStretches(const std::vector<Replacement>& stretches) {
    QTextCursor cursor(document());
    // From the last one back, so that the positions of the others still hold.
    // Each stretch is an edit block of its own, so that the document reports
    // it alone, and each joins the one before in the undo history: one undo
    // takes back the whole run.
    bool first = true;
    for (auto it = stretches.rbegin(); it != stretches.rend(); ++it) {
        if (first)
            cursor.beginEditBlock();
        else
            cursor.joinPreviousEditBlock();
        first = false;
        cursor.setPosition(it->pos);
        cursor.setPosition(it->pos + it->removed, QTextCursor::KeepAnchor);
        cursor.insertText(it->inserted, QTextCharFormat());
        cursor.endEditBlock();
    }
}

void PlainTextArea::SetUnchangedText(const QString& text) {
    const QSignalBlocker blocker(this);
    const QSignalBlocker documentBlocker(document());
    setCurrentCharFormat(QTextCharFormat());
    setPlainText(text);
    MarkUnchanged();
}

std::vector<EditedBytes::Change> PlainTextArea::Changes() const {
    auto units = [](const QString& text) { return std::u16string(Units(text)); };
    if (changes_.Length() != Length()) return {{0, SIZE_MAX, units(PlainText())}};
    QTextCursor cursor(document());
    return changes_.Edits([&](size_t at, size_t length) {
        cursor.setPosition(int(at));
        cursor.setPosition(int(at + length), QTextCursor::KeepAnchor);
        return units(WithLineFeeds(cursor.selectedText()));
    });
}

void PlainTextArea::MarkUnchanged() { changes_.Clear(Length()); }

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
