/*
 * Shows and edits the country, title and ratings of the players in one PGN source. The widgets
 * hold what the user sees, while rules_ holds the names, the chosen lines and the button states; a
 * click sends the fields to rules_, and SyncButtons then shows the new state. An empty project key
 * means the active project in a modal dialog, a given key a non-modal dialog tied to that project.
 * OpenDialog remembers the open dialog so that ShowModal and ShowSupply bring it forward instead
 * of making a second one. The syncing_ flag keeps the lists' signals from being taken for choices
 * of the user.
 */
#include "pgneditor/frmPlayers.h"

#include "core/KdError.h"
#include "core/SharedState.h"
#include "main/HelpAddress.h"
#include "main/MainDialogs.h"
#include "platform/QtPlatform.h"
#include "project/Countries.h"
#include "project/PgnFiles.h"
#include "project/Titles.h"
#include "project/WebPages.h"
#include "styles/Layouts.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The pointer is empty until a dialog is built. Being a QPointer, it also becomes null by itself
// when the dialog is destroyed.
QPointer<frmPlayers>& OpenDialog() {
    static QPointer<frmPlayers> dialog;
    return dialog;
}

// The active project's active source and the active style.
PlayerSource ActiveSource() {
    PlayerSource s;
    // The collections count from 1, so 0 or a number past the end means nothing is active. Fields
    // that cannot be filled keep their initial state, so source and style may be missing
    // independently of each other.
    if (!cWebPages || lActivePage < 1 || lActivePage > cWebPages->Count()) return s;
    WebPage& page = cWebPages->Item(lActivePage);
    if (page.PgnFiles() && lActivePgn >= 1 && lActivePgn <= page.PgnFiles()->Count())
        s.source = &page.PgnFiles()->Item(lActivePgn);
    if (cLayouts && lal >= 1 && lal <= cLayouts->Count()) s.style = &cLayouts->Item(lal);
    return s;
}

// The first source and the style of the project with this key.
PlayerSource SourceOfProject(const std::string& key) {
    PlayerSource s;
    if (!cWebPages) return s;
    for (WebPage& page : *cWebPages) {
        if (page.Key() != key) continue;
        // The result points into the project's own collection and owns nothing.
        if (page.PgnFiles() && page.PgnFiles()->Count() > 0) s.source = &page.PgnFiles()->Item(1);
        s.style = page.Layout();
        break;
    }
    return s;
}

QLabel* Caption(const char* text, QWidget* buddy, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

}  // namespace

// Passes the rules a function instead of a found source, so the project can be looked up again
// whenever they need it. The key is copied into that function, which therefore does not depend on
// the caller's string.
frmPlayers::frmPlayers(const std::string& pageKey, QWidget* owner)
    : QDialog(owner),
      pageKey_(pageKey),
      rules_(!pageKey.empty(), [key = pageKey] { return key.empty() ? ActiveSource() : SourceOfProject(key); }) {
    setObjectName("frmPlayers");
    setWindowTitle("Player Information");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    cboPlayers = new QComboBox(this);
    cboPlayers->setObjectName("cboPlayers");
    lblPlayerNb = new QLabel(this);
    lblPlayerNb->setObjectName("lblPlayerNb");
    lblPlayerNb->setWordWrap(true);
    QPalette blue = lblPlayerNb->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    lblPlayerNb->setPalette(blue);
    lstSelected = new QListWidget(this);
    lstSelected->setObjectName("lstSelected");
    lstSelected->hide();

    auto* frame = new QGroupBox(this);
    cboCountryName = new QComboBox(frame);
    cboCountryName->setObjectName("cboCountryName");
    cboCountryName->setToolTip("Players Country");
    cboCountryCode = new QComboBox(frame);
    cboCountryCode->setObjectName("cboCountryCode");
    imgFlag = new QLabel(frame);
    imgFlag->setObjectName("imgFlag");
    imgFlag->setToolTip("Flag");
    // Keeps room for a flag while none is shown: with a font 16 pixels high, 32 by 16.
    imgFlag->setMinimumSize(QSize(2, 1) * imgFlag->fontMetrics().height());
    cboTitle = new QComboBox(frame);
    cboTitle->setObjectName("cboTitle");
    cboTitle->setToolTip("Title");
    // Titles outside the list can be typed. NoInsert keeps Enter from adding them to it.
    cboTitle->setEditable(true);
    cboTitle->setInsertPolicy(QComboBox::NoInsert);
    txtElo = new QLineEdit(frame);
    txtElo->setObjectName("txtElo");
    txtElo->setToolTip("ELO (rating)");
    txtPerfomanceElo = new QLineEdit(frame);
    txtPerfomanceElo->setObjectName("txtPerfomanceElo");
    txtPerfomanceElo->setToolTip("Performance Rating");
    lblPerformance = Caption("Performance ELO", txtPerfomanceElo, frame);
    lblPerformance->setObjectName("Label1_4");

    auto* grid = new QGridLayout(frame);
    grid->addWidget(Caption("Country", cboCountryName, frame), 0, 0);
    grid->addWidget(cboCountryName, 0, 1, 1, 3);
    grid->addWidget(Caption("Country Code", cboCountryCode, frame), 1, 0);
    grid->addWidget(cboCountryCode, 1, 1);
    grid->addWidget(imgFlag, 1, 2);
    grid->addWidget(Caption("Title", cboTitle, frame), 2, 0);
    grid->addWidget(cboTitle, 2, 1, 1, 3);
    grid->addWidget(Caption("ELO", txtElo, frame), 3, 0);
    grid->addWidget(txtElo, 3, 1, 1, 3);
    grid->addWidget(lblPerformance, 4, 0);
    grid->addWidget(txtPerfomanceElo, 4, 1, 1, 3);
    grid->setColumnStretch(3, 1);

    cmdAdd = new QPushButton("&Add", this);
    cmdAdd->setObjectName("cmdAdd");
    cmdAdd->setToolTip("Add Player Info To Ini File");
    // Enter adds the player. The other push buttons give up autoDefault below, so none of them
    // takes over Enter when it has the focus.
    cmdAdd->setDefault(true);
    cmdRemove = new QPushButton("&Remove", this);
    cmdRemove->setObjectName("cmdRemove");
    cmdRemove->setToolTip("Remove This Player Info");
    cmdUpdate = new QPushButton("&Update", this);
    cmdUpdate->setObjectName("cmdUpdate");
    cmdUpdate->setToolTip("Update Player Info");
    cmdUpdate->hide();
    cmdView = new QPushButton("&Show Selected Players", this);
    cmdView->setObjectName("cmdView");
    cmdView->setToolTip("Show list with selected players");
    cmdHelp = new QToolButton(this);
    cmdHelp->setObjectName("cmdHelp");
    cmdHelp->setText("?");
    cmdHelp->setToolTip("Vantrel Manual Help");
    cmdOK = new QPushButton("&Close", this);
    cmdOK->setObjectName("cmdOK");
    for (QPushButton* b : {cmdRemove, cmdUpdate, cmdView, cmdOK}) b->setAutoDefault(false);

    auto* left = new QVBoxLayout;
    left->addWidget(cboPlayers);
    left->addWidget(lblPlayerNb);
    left->addWidget(lstSelected, 1);
    left->addStretch();
    auto* top = new QHBoxLayout;
    top->addLayout(left, 1);
    top->addWidget(frame, 1);
    auto* buttons = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{cmdAdd, cmdRemove, cmdUpdate, cmdView, cmdHelp})
        buttons->addWidget(w);
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);

    // Key and mouse events go to the box that has them, not to the dialog, so F1 and clicks have
    // to be caught at each box.
    for (QWidget* w : std::initializer_list<QWidget*>{cboPlayers, lstSelected, cboCountryName, cboCountryCode,
                                                      cboTitle, txtElo, txtPerfomanceElo})
        w->installEventFilter(this);

    connect(cboPlayers, &QComboBox::currentIndexChanged, this, [this] {
        if (syncing_) return;
        HideSelected();
        // When Choose gives nothing, the fields keep what they show.
        if (auto shown = rules_.Choose(ChosenName())) ShowPlayer(*shown);
        SyncButtons();
    });
    // ChooseCountryRow tests syncing_ itself, so only hiding the list needs the test here.
    connect(cboCountryName, &QComboBox::currentIndexChanged, this, [this](int row) {
        if (!syncing_) HideSelected();
        ChooseCountryRow(row);
    });
    connect(cboCountryCode, &QComboBox::currentIndexChanged, this, [this](int row) {
        if (!syncing_) HideSelected();
        ChooseCountryRow(row);
    });
    // activated is sent for a user's choice only, not for changes made by the program, so no test
    // of syncing_ is needed.
    connect(cboTitle, &QComboBox::activated, this, [this] { HideSelected(); });
    connect(cmdAdd, &QPushButton::clicked, this, [this] { cmdAdd_Click(); });
    connect(cmdUpdate, &QPushButton::clicked, this, [this] { cmdUpdate_Click(); });
    connect(cmdRemove, &QPushButton::clicked, this, [this] { cmdRemove_Click(); });
    connect(cmdView, &QPushButton::clicked, this, [this] { cmdView_Click(); });
    connect(cmdHelp, &QToolButton::clicked, this, [this] { ShowHelpPage(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });

    OpenDialog() = this;
    // Comes last because loading fills the widgets built above and relies on their connections.
    Form_Load();
}

frmPlayers::~frmPlayers() {
    // Another dialog may have taken the entry since, and then it must stay. Cleared here already,
    // so that Open() cannot return a dialog whose base classes are being destroyed.
    if (OpenDialog() == this) OpenDialog() = nullptr;
}

frmPlayers* frmPlayers::Open() { return OpenDialog(); }

void frmPlayers::ShowModal(QWidget* owner) {
    // A dialog already open is only brought forward, whichever project it belongs to.
    if (frmPlayers* open = Open()) {
        open->raise();
        open->activateWindow();
        return;
    }
    // Lives on the stack, as exec returns only when the dialog has ended.
    frmPlayers dialog(std::string(), owner);
    dialog.exec();
    if (owner) owner->activateWindow();
}

void frmPlayers::ShowSupply(const std::string& pageKey, QWidget* owner) {
    if (frmPlayers* open = Open()) {
        open->raise();
        open->activateWindow();
        return;
    }
    // Must outlive this call because it is not modal, so it is created on the heap and deletes
    // itself on closing.
    auto* dialog = new frmPlayers(pageKey, owner);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setModal(false);
    dialog->show();
}

void frmPlayers::CloseForProject(const std::string& pageKey) {
    frmPlayers* open = Open();
    // The dialog for the active project has an empty key and is left open.
    if (open && !open->pageKey_.empty() && open->pageKey_ == pageKey) open->close();
}

void frmPlayers::Form_Load() {
    // The first item added to an empty list becomes current and sends currentIndexChanged, which
    // would otherwise count as a choice. Both lists are filled in one loop so that a row number
    // means the same country in each.
    syncing_ = true;
    for (const Country& c : CountryList()) {
        cboCountryName->addItem(QString::fromUtf8(c.name));
        cboCountryCode->addItem(QString::fromUtf8(c.code));
    }
    cboCountryName->setCurrentIndex(-1);
    cboCountryCode->setCurrentIndex(-1);
    syncing_ = false;

    std::optional<PlayerInfoRules::Shown> first = rules_.Load();
    // Rows follow the order of rules_.Names(), on which ChosenName depends. Adding the first name
    // makes row 0 current without a call to Choose; the player to show comes from Load instead.
    syncing_ = true;
    for (const std::string& name : rules_.Names()) cboPlayers->addItem(ToQt(rules_.NameText(name)));
    syncing_ = false;
    for (const char* title : PlayerTitles()) cboTitle->addItem(title);
    cboTitle->setCurrentIndex(-1);
    if (first) ShowPlayer(*first);
    lblPlayerNb->setText(ToQt(rules_.CountText()));
    // Supply mode has no performance rating. The box is only hidden, so Fields still reads it.
    if (rules_.Supply()) {
        txtPerfomanceElo->hide();
        lblPerformance->hide();
    }
    SyncButtons();
}

void frmPlayers::ShowPlayer(const PlayerInfoRules::Shown& shown) {
    // Has an effect only while syncing_ is false, so Form_Load lowers the flag before it shows a
    // player.
    ChooseCountryRow(shown.countryRow);
    cboTitle->setEditText(ToQt(shown.title));
    txtElo->setText(ToQt(shown.elo));
    txtPerfomanceElo->setText(ToQt(shown.performance));
}

void frmPlayers::ChooseCountryRow(int row) {
    // Setting the rows below makes both lists call back here. Choosing row 5 by name sets the code
    // list to row 5, and the call that this causes ends at this line.
    if (syncing_) return;
    syncing_ = true;
    cboCountryName->setCurrentIndex(row);
    cboCountryCode->setCurrentIndex(row);
    syncing_ = false;
    // Row -1 stands for no country: both lists are empty and the flag goes.
    if (row < 0) {
        imgFlag->clear();
        return;
    }
    const std::string flag = rules_.FlagPath(FromQt(cboCountryCode->currentText()));
    if (!flag.empty())
        imgFlag->setPixmap(QPixmap(ToQt(flag)).scaledToHeight(imgFlag->fontMetrics().height(),
                                                              Qt::SmoothTransformation));
}

// Copies the button states kept by rules_ to the buttons, so it has to follow each call that may
// change them. Update is shown or hidden, while the others stay in view and are greyed.
void frmPlayers::SyncButtons() {
    const PlayerInfoRules::Buttons& b = rules_.ButtonState();
    cmdAdd->setEnabled(b.add);
    cmdRemove->setEnabled(b.remove);
    cmdUpdate->setVisible(b.update);
    cmdView->setEnabled(b.showSelected);
}

void frmPlayers::HideSelected() {
    // The button's text records whether the list is open. It is tested as well because isVisible()
    // is also false while the dialog itself is not on screen.
    if (lstSelected->isVisible() || cmdView->text() != "&Show Selected Players") {
        lstSelected->hide();
        cmdView->setText("&Show Selected Players");
    }
}

// The name as the file writes it: the row's text is only its decoded form.
std::string frmPlayers::ChosenName() const {
    // The row serves as an index into Names(), so that list must keep the order it had when the
    // box was filled. With no row chosen the name is empty.
    const int row = cboPlayers->currentIndex();
    const std::vector<std::string>& names = rules_.Names();
    return row >= 0 && row < static_cast<int>(names.size()) ? names[static_cast<size_t>(row)] : std::string();
}

// Takes the fields as they stand, unchecked. A list without a chosen row gives an empty string,
// and the title may be one the user typed.
PlayerFields frmPlayers::Fields() const {
    PlayerFields f;
    f.countryCode = FromQt(cboCountryCode->currentText());
    f.countryName = FromQt(cboCountryName->currentText());
    f.title = FromQt(cboTitle->currentText());
    f.elo = FromQt(txtElo->text());
    f.performance = FromQt(txtPerfomanceElo->text());
    return f;
}

void frmPlayers::cmdAdd_Click() {
    HideSelected();
    rules_.Add(ChosenName(), Fields());
    SyncButtons();
}

void frmPlayers::cmdUpdate_Click() {
    rules_.Update(ChosenName(), Fields());
    SyncButtons();
}

void frmPlayers::cmdRemove_Click() {
    HideSelected();
    rules_.Remove(ChosenName());
    SyncButtons();
}

void frmPlayers::cmdView_Click() {
    // Any text other than the "show" caption means the list is open, so a second click closes it.
    // The caption must be the same wherever it is compared or set.
    if (cmdView->text().compare("&Show Selected Players", Qt::CaseInsensitive) != 0) {
        HideSelected();
        return;
    }
    const std::vector<std::string> names = rules_.SelectedNames();
    // With nobody selected the list stays closed and the button keeps its caption.
    if (names.empty()) return;
    // Filled anew at each opening, so players added or removed since then are taken into account.
    lstSelected->clear();
    for (const std::string& name : names) lstSelected->addItem(ToQt(name));
    lstSelected->show();
    cmdView->setText("&Hide Selected Players");
}

void frmPlayers::cmdOK_Click() {
    // Lets the rules finish before done() ends the dialog, because done() also deletes a dialog
    // that has WA_DeleteOnClose set.
    rules_.Close();
    done(QDialog::Accepted);
}

void frmPlayers::keyPressEvent(QKeyEvent* event) {
    // The dialog has no cancel button: Escape would leave it without the
    // player lines chosen so far, which only Close writes.
    if (event->key() == Qt::Key_Escape) return;
    // Other keys keep their usual effect, Enter pressing the default button among them.
    QDialog::keyPressEvent(event);
}

void frmPlayers::ShowHelpPage() {
    // The dialog stays on view under the help viewer: hiding a modal dialog would end it.
    try {
        ShowHelpSubject(ManualIniLink("player"));
    } catch (const std::exception& e) {
        ReportError(e.what(), "Error displaying help.");
    }
}

bool frmPlayers::eventFilter(QObject* watched, QEvent* event) {
    // Handled on release and reported as consumed, so the box does not see it.
    if (event->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
        ShowHelpPage();
        return true;
    }
    // The click itself still goes on to the box, which places its cursor as usual.
    if (event->type() == QEvent::MouseButtonPress && (watched == txtElo || watched == txtPerfomanceElo))
        HideSelected();
    return QDialog::eventFilter(watched, event);
}

// Both ways of making the dialog pass an empty key, so from the main window it works on the active
// project. The first runs it modally, the second hands it unshown to the caller.
void RegisterPlayersDialog() {
    RegisterMainDialog("frmPlayers", [](QWidget* owner) { frmPlayers::ShowModal(owner); },
                       [](QWidget* owner) -> std::unique_ptr<QWidget> {
                           return std::make_unique<frmPlayers>(std::string(), owner);
                       });
}
