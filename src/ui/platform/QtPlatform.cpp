/*
 * Answers the program's platform calls with Qt: each call turns UTF-8 strings and 1-based indexes
 * into Qt's forms, runs the Qt object, and turns the answer back. Boxes and pickers are modal and
 * open over the window that Owner() picks at that moment. The message and input boxes are built in
 * QtBoxes, and this class runs them and reads their result. Command calls look up actions below
 * the main window, so they have no effect until SetMainWindow has been called. The busy cursor is
 * counted in busyDepth_, which RunAndWait shares with outside callers.
 */
#include "platform/QtPlatform.h"

#include "platform/FileDialogListing.h"
#include "platform/PosixProcess.h"
#include "platform/QtBoxes.h"

#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QInputDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QSet>
#include <QSettings>
#include <QWidget>

// The size is passed along, so a text with a zero byte inside is not cut short there.
QString ToQt(const std::string& text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }
std::string FromQt(const QString& text) { return text.toUtf8().toStdString(); }

namespace {

// A command is the QAction whose object name equals name, at any depth below the main window.
// Without a main window or a match the result is null, which the callers check.
QAction* FindCommand(QWidget* main, const std::string& name) {
    return main ? main->findChild<QAction*>(ToQt(name)) : nullptr;
}

}  // namespace

// For example, the description "Css files (*.css)" with the patterns "*.css;*.htm" becomes "Css
// files (*.css *.htm)". No filters give an empty text.
QString QtFilterText(const std::vector<FileFilter>& filters) {
    QStringList parts;
    for (const auto& f : filters) {
        QString patterns = ToQt(f.patterns);
        patterns.replace(';', ' ');
        // Qt reads the patterns from the last parentheses; a description that
        // already shows them ("Css files (*.css)") loses its own copy.
        QString description = ToQt(f.description).trimmed();
        qsizetype open = description.lastIndexOf(" (");
        if (description.endsWith(')') && open > 0) description.truncate(open);
        parts << description + " (" + patterns + ")";
    }
    return parts.join(";;");
}

namespace {

// The dialog opens on the last answer: in a folder that was answered, or on a file.
void StartWith(QFileDialog& dialog, const std::string& startName) {
    if (startName.empty()) return;
    QString start = ToQt(startName);
    // A name that is no existing folder is taken as a file name, whether or not the file exists.
    // An empty name leaves the dialog in the folder it was built with.
    if (QFileInfo(start).isDir())
        dialog.setDirectory(start);
    else
        dialog.selectFile(start);
}

}  // namespace

// A box opened from a dialog must belong to that dialog, or it could come up behind it. The result
// is null when no modal window is open and no main window is set.
QWidget* QtPlatform::Owner() const {
    QWidget* active = QApplication::activeModalWidget();
    return active ? active : mainWindow_;
}

MsgResult QtPlatform::ShowMsgBox(const std::string& text, MsgButtons buttons, MsgIcon icon,
                                 const std::string& title, int defaultButton) {
    std::unique_ptr<QMessageBox> box = MakeMessageBox(text, buttons, icon, title, defaultButton, Owner());
    // exec() returns the pressed standard button's value, and the same button set must be passed
    // here to translate it.
    return MessageBoxAnswer(buttons, box->exec());
}

std::string QtPlatform::InputBox(const std::string& prompt, const std::string& title,
                                 const std::string& defaultText) {
    std::unique_ptr<QInputDialog> box = MakeInputBox(prompt, title, defaultText, Owner());
    // Cancel and an empty text that was accepted both come back as an empty string, so the caller
    // cannot tell them apart.
    return box->exec() == QDialog::Accepted ? FromQt(box->textValue()) : std::string();
}

FileDialogAnswer QtPlatform::OpenFileDialog(const FileDialogRequest& request) {
    QFileDialog dialog(Owner(), ToQt(request.title), ToQt(request.initDir), QtFilterText(request.filters));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // multiSelect wins over mustExist, and ExistingFiles also demands that the files exist.
    dialog.setFileMode(request.multiSelect ? QFileDialog::ExistingFiles
                       : request.mustExist ? QFileDialog::ExistingFile
                                           : QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    QStringList names = dialog.nameFilters();
    // filterIndex counts from 1, so 2 selects names[1]. Zero or an index past the end leaves Qt's
    // own choice of filter.
    if (request.filterIndex >= 1 && request.filterIndex <= names.size())
        dialog.selectNameFilter(names[request.filterIndex - 1]);
    StartWith(dialog, request.startName);
    KeepListingInView(dialog);
    FileDialogAnswer answer;
    // A cancelled dialog returns the answer as it was constructed, with no paths added.
    if (dialog.exec() != QDialog::Accepted) return answer;
    for (const QString& f : dialog.selectedFiles()) answer.paths.push_back(FromQt(f));
    answer.chosen = !answer.paths.empty();
    // indexOf gives -1 for a filter that is not in the list, so an unknown filter is reported as 0
    // and the first one as 1.
    answer.filterIndex = int(names.indexOf(dialog.selectedNameFilter())) + 1;
    return answer;
}

FileDialogAnswer QtPlatform::SaveFileDialog(const FileDialogRequest& request) {
    QFileDialog dialog(Owner(), ToQt(request.title), ToQt(request.initDir), QtFilterText(request.filters));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    // The model asks before replacing, once the name is final.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    QStringList names = dialog.nameFilters();
    if (request.filterIndex >= 1 && request.filterIndex <= names.size())
        dialog.selectNameFilter(names[request.filterIndex - 1]);
    // This comes after the file mode and filter are set, so the start name meets a dialog that is
    // already configured.
    StartWith(dialog, request.startName);
    KeepListingInView(dialog);
    FileDialogAnswer answer;
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return answer;
    answer.chosen = true;
    answer.paths.push_back(FromQt(dialog.selectedFiles().first()));
    answer.filterIndex = int(names.indexOf(dialog.selectedNameFilter())) + 1;
    return answer;
}

std::optional<RgbColor> QtPlatform::ChooseColor(RgbColor start, std::array<RgbColor, 16>& customColors) {
    // An RgbColor holds red in its lowest byte, then green, then blue: 0x0000FF is pure red and
    // 0xFF0000 pure blue. QRgb has red and blue the other way round, so the value cannot be handed
    // to Qt as it is.
    auto toQColor = [](RgbColor c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); };
    auto fromQColor = [](const QColor& c) {
        return RgbColor(c.red()) | (RgbColor(c.green()) << 8) | (RgbColor(c.blue()) << 16);
    };
    // Qt keeps one set of custom colors for the whole process, so the caller's 16 are loaded
    // before the dialog opens. They are read back before the check for Cancel, so colors the user
    // defined are kept even when none is chosen.
    for (int i = 0; i < 16; ++i) QColorDialog::setCustomColor(i, toQColor(customColors[i]));
    QColor chosen = QColorDialog::getColor(toQColor(start), Owner());
    for (int i = 0; i < 16; ++i) customColors[i] = fromQColor(QColorDialog::customColor(i));
    if (!chosen.isValid()) return std::nullopt;
    return fromQColor(chosen);
}

QString FontFamilyName(const QString& listed) {
    // Qt lists a family that several foundries make as "Family [Foundry]";
    // a stylesheet names the family alone.
    if (listed.endsWith(']')) {
        const qsizetype open = listed.lastIndexOf(" [");
        if (open > 0) return listed.left(open);
    }
    return listed;
}

std::vector<std::string> QtPlatform::FontFamilies() {
    std::vector<std::string> names;
    QSet<QString> seen;
    for (const QString& listed : QFontDatabase::families()) {
        const QString family = FontFamilyName(listed);
        // Two foundries' entries for one family become the same name once the brackets are gone.
        // The first is kept, in the order Qt lists them.
        if (seen.contains(family)) continue;
        seen.insert(family);
        names.push_back(FromQt(family));
    }
    return names;
}

namespace {

// While the converter runs the windows repaint, but the user can neither type,
// click nor close a window: input waits in the queue until the run is over.
class ConverterWait : public QObject {
public:
    ConverterWait() { qApp->installEventFilter(this); }
    ~ConverterWait() override { qApp->removeEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        // A spontaneous close comes from the window system, as when the user clicks the close box.
        // A close() called by the program is not spontaneous and goes through.
        if (event->type() == QEvent::Close && event->spontaneous() && watched->isWidgetType()) {
            event->ignore();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

ProcessResult QtPlatform::RunAndWait(const std::string& program, const std::vector<std::string>& args,
                                     int timeoutMs) {
    SetBusyCursor(true);
    // The filter is in place before the run starts and is removed when this function returns.
    ConverterWait wait;
    ProcessResult result = RunProcessAndWait(program, args, timeoutMs, [] {
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    SetBusyCursor(false);
    return result;
}

std::string QtPlatform::ReadSetting(const std::string& section, const std::string& name,
                                    const std::string& defaultValue) {
    QSettings settings("Kordane", "Kordane");
    // The section is the group and the name a key in it, and the default is returned only when
    // that key is absent. WriteSetting must use the same organization, application and group, or
    // its values would not be found here.
    settings.beginGroup(ToQt(section));
    return FromQt(settings.value(ToQt(name), ToQt(defaultValue)).toString());
}

void QtPlatform::WriteSetting(const std::string& section, const std::string& name, const std::string& value) {
    QSettings settings("Kordane", "Kordane");
    settings.beginGroup(ToQt(section));
    settings.setValue(ToQt(name), ToQt(value));
}

std::vector<AppWindow*> QtPlatform::OpenWindows() {
    std::vector<AppWindow*> windows;
    for (QWidget* w : QApplication::allWidgets()) {
        // AppWindow is looked for with dynamic_cast because not every widget is one. allWidgets()
        // includes hidden widgets, so a window that is not on the screen is listed too.
        if (auto* app = dynamic_cast<AppWindow*>(w)) windows.push_back(app);
    }
    return windows;
}

// Qt stacks override cursors, so each true needs its own false: after two true calls and one false
// the wait cursor still shows. A false without a matching true is ignored, so it cannot take away
// a cursor that other code has set.
void QtPlatform::SetBusyCursor(bool busy) {
    if (busy) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        ++busyDepth_;
    } else if (busyDepth_ > 0) {
        QApplication::restoreOverrideCursor();
        --busyDepth_;
    }
}

// Unlike the loop in RunAndWait, this also handles typing and clicks, so a caller can be entered
// again before the call returns.
void QtPlatform::ProcessEvents() { QApplication::processEvents(); }

void QtPlatform::SetCommandEnabled(const std::string& name, bool enabled) {
    if (QAction* a = FindCommand(mainWindow_, name)) a->setEnabled(enabled);
}

bool QtPlatform::CommandEnabled(const std::string& name) {
    QAction* a = FindCommand(mainWindow_, name);
    // An unknown command counts as disabled.
    return a && a->isEnabled();
}

void QtPlatform::ShowMainWindow() {
    if (mainWindow_) mainWindow_->show();
}

// This is the folder of the executable, without the file's own name.
std::string QtPlatform::AppPath() { return FromQt(QCoreApplication::applicationDirPath()); }
