/*
 * Shows a help index as a tree and as a title search, and opens the chosen topic through
 * ShowHelpSubject. The constructor builds the widgets and then calls Form_Load, which reads
 * sDialogMode to decide which index to load; with another mode the window stays empty. Both tabs
 * end in cmdOK_Click, where TopicLink turns a topic into an address. Form_Unload releases the
 * index and resets the shared open flags and the menu item.
 */
#include "main/frmHelp.h"

#include "common/KeptChoice.h"
#include "core/Files.h"
#include "core/KdError.h"
#include "core/SharedState.h"
#include "main/frmHtmPreview.h"
#include "main/frmMain.h"

#include <QAction>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// Shared by all help windows: Form_Load sets the flag for its kind and Form_Unload clears it.
bool programHelpOpen = false;
bool converterHelpOpen = false;
}  // namespace

bool frmHelp::ProgramHelpOpen() { return programHelpOpen; }
bool frmHelp::ConverterHelpOpen() { return converterHelpOpen; }

frmHelp::frmHelp(frmMain& main) : main_(main) {
    setObjectName("frmHelp");
    setWindowTitle("Help");

    tab_ = new QTabWidget(this);
    tab_->setObjectName("SSTab1");
    tree_ = new QTreeWidget;
    tree_->setObjectName("tvwHelp1");
    tree_->setHeaderHidden(true);
    tab_->addTab(tree_, "Index");

    auto* searchPage = new QWidget;
    lblFind_ = new QLabel("Write search string");
    txtFind_ = new QLineEdit;
    txtFind_->setObjectName("txtFind");
    cmdSearch_ = new QPushButton("&Search");
    cmdSearch_->setObjectName("cmdSearch");
    cmdSearch_->setToolTip("Search");
    cmdSearch_->setEnabled(false);
    lboFound_ = new QListWidget;
    lboFound_->setObjectName("lboFound");
    // The list sorts itself by title, so its row numbers do not match positions in found_.
    lboFound_->setSortingEnabled(true);
    KeepOneRowChosen(lboFound_);
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(txtFind_);
    searchRow->addWidget(cmdSearch_);
    auto* searchLayout = new QVBoxLayout(searchPage);
    searchLayout->addWidget(lblFind_);
    searchLayout->addLayout(searchRow);
    searchLayout->addWidget(lboFound_);
    tab_->addTab(searchPage, "Search");

    cmdOK_ = new QPushButton("Sh&ow");
    cmdOK_->setObjectName("cmdOK");
    cmdOK_->setDefault(true);
    cmdClose_ = new QPushButton("Close");
    cmdClose_->setObjectName("cmdClose");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK_);
    buttons->addWidget(cmdClose_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tab_);
    layout->addLayout(buttons);

    connect(txtFind_, &QLineEdit::textChanged, this,
            [this](const QString& text) { cmdSearch_->setEnabled(!text.isEmpty()); });
    // Enter bypasses the button, so the rule that an empty box cannot be searched is checked again
    // here.
    connect(txtFind_, &QLineEdit::returnPressed, this, [this] {
        if (cmdSearch_->isEnabled()) cmdSearch_Click();
    });
    connect(cmdSearch_, &QPushButton::clicked, this, [this] { cmdSearch_Click(); });
    connect(cmdOK_, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    // Inside the main window the parent is an MDI frame, which must be closed itself or it would
    // remain without its content.
    connect(cmdClose_, &QPushButton::clicked, this, [this] {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
            sub->close();
        else
            close();
    });
    connect(tree_, &QTreeWidget::itemDoubleClicked, this, [this] { cmdOK_Click(); });

    // Must follow the creation of the widgets, because it fills tree_.
    Form_Load();
    // The tree has the keys from the start, with no topic under its cursor:
    // a topic shown under the cursor would look chosen to Enter and Show
    // before the user has chosen one.
    tree_->setCurrentItem(nullptr);
    tree_->setFocus();
}

// Covers a window destroyed without a close event; after a normal close the second call returns at
// once.
frmHelp::~frmHelp() { Form_Unload(); }

void frmHelp::Form_Load() {
    try {
        if (sDialogMode == "Kordane") {
            program_ = true;
            programHelpOpen = true;
            index_ = std::make_unique<HelpIndex>(platform().AppPath() + "/help", "/", false);
        } else if (sDialogMode == "Vantrel") {
            converter_ = true;
            converterHelpOpen = true;
            index_ = std::make_unique<HelpIndex>(sPathVanManual, sManualSep, true);
            // Keeps the manual's path from being changed from the menu while its help is open;
            // Form_Unload enables the item again.
            main_.SetItemEnabled("mnuFileVantrelManual", false);
        }
        if (index_) {
            std::string text;
            LoadTextFile(platform().AppPath() + (program_ ? "/help/kdhelp.lst" : "/help/vthelp.lst"), text);
            index_->Read(text);
            std::vector<QTreeWidgetItem*> items;
            for (const HelpNode& node : index_->BuildTree()) {
                auto* item = new QTreeWidgetItem(QStringList(QString::fromStdString(node.title)));
                // Stores the topic's number counted from 1, which cmdOK_Click turns back into an
                // index: the third node holds 3 and opens Topics().at(2). This needs BuildTree to
                // give the nodes in the order of Topics.
                item->setData(0, Qt::UserRole, int(items.size()) + 1);
                if (node.parent < 0)
                    tree_->addTopLevelItem(item);
                else
                    items[node.parent]->addChild(item);
                // Every node is kept, top-level or not, because node.parent is an index into this
                // list. A parent must therefore come before its children.
                items.push_back(item);
            }
        }
        sDialogMode.clear();
    } catch (const std::exception& e) {
        ReportError(e.what(), "Error loading help form.");
    }
}

void frmHelp::cmdSearch_Click() {
    try {
        // Old results go first, so a search that fails or has no index leaves an empty list, not
        // outdated titles.
        found_.clear();
        lboFound_->clear();
        if (!index_) return;
        found_ = index_->Search(txtFind_->text().toStdString());
        for (const HelpTopic& t : found_) lboFound_->addItem(QString::fromStdString(t.title));
    } catch (const std::exception& e) {
        ReportError(e.what(), "Error searching");
    }
}

// Program topics already carry their page. For the manual the link is a function, run when the
// page is shown, which reads the path as it is then; it holds its own copy of the topic, so it
// does not depend on found_ or the index.
HelpLink frmHelp::TopicLink(const HelpTopic& topic) const {
    if (!converter_) return topic.page;
    // The manual's path may be set only on the way to the page.
    return [topic] { return HelpIndex(sPathVanManual, sManualSep, true).PageAddress(topic.file, topic.subfolder); };
}

void frmHelp::cmdOK_Click() {
    try {
        // Asks for the selection, not the current item, as an item can be current without having
        // been chosen.
        if (tab_->currentIndex() == 0) {
            // No topic chosen yet: there is nothing to show.
            const QList<QTreeWidgetItem*> chosen = tree_->selectedItems();
            if (chosen.isEmpty() || !index_) return;
            int row = chosen.first()->data(0, Qt::UserRole).toInt();
            ShowHelpSubject(TopicLink(index_->Topics().at(row - 1)));
            return;
        }
        QListWidgetItem* selected = lboFound_->currentItem();
        if (lboFound_->count() == 0 || !selected) return;
        std::string title = selected->text().toStdString();
        // Looked up by title because the list is sorted and found_ is not.
        for (const HelpTopic& t : found_) {
            if (t.title == title) {
                ShowHelpSubject(TopicLink(t));
                return;
            }
        }
    } catch (const std::exception& e) {
        ReportError(e.what(), "Error showing helpfile.");
    }
}

void frmHelp::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        cmdClose_->click();
        return;
    }
    // Enter in the search box belongs to returnPressed. The line edit lets the key travel on to
    // this window, so without the focus test a search would also open a topic.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !txtFind_->hasFocus()) {
        cmdOK_Click();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Unloads at closing time, as the object itself may live on after the window is closed.
void frmHelp::closeEvent(QCloseEvent* event) {
    Form_Unload();
    QWidget::closeEvent(event);
}

void frmHelp::Form_Unload() {
    if (unloaded_) return;
    // Set before the count below, so that this window no longer counts itself as open.
    unloaded_ = true;
    found_.clear();
    index_.reset();
    // The manual's path stays locked while any help window is still open.
    QAction* manual = main_.Item("mnuFileVantrelManual");
    if (manual && !manual->isEnabled()) {
        // Counts help windows of both kinds. With the manual and the program help open, closing
        // the manual leaves one and the item stays disabled; closing the other leaves none and
        // enables it.
        int open = 0;
        for (QMdiSubWindow* sub : main_.MdiArea()->subWindowList())
            if (auto* help = qobject_cast<frmHelp*>(sub->widget()); help && !help->unloaded_) ++open;
        if (open == 0) manual->setEnabled(true);
    }
    if (program_) programHelpOpen = false;
    if (converter_) converterHelpOpen = false;
}
