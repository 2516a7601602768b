/*
 * Builds the deck manager dialog and routes every user action to logic_. The dialog holds a deck
 * combo, token and card labels, two picture panes with their scroll bars, a page browser, sort and
 * deck buttons, and a menu bar. Clicks, menu items, combo picks, scrolls and Enter in a trait box
 * all go through Handle. Handle runs the handler through logic_.Presses() inside RunCommand, and
 * Apply then shows the returned page, controls and view and performs any close. Closing passes
 * through closeEvent, where a held press can defer it and logic_.Closing can refuse it.
 * RunDeckManager shows the window modally, while the card test and card view open it without
 * waiting and delete it on close.
 */
#include "ui/decks/deck_manager_window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPixmap>
#include <QPixmapCache>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <utility>

#include "engine/model/state.h"
#include "ui/common/engine_guard.h"
#include "ui/common/qt_dialogs.h"
#include "ui/common/qt_page_folders.h"
#include "ui/common/qt_plain_text.h"
#include "ui/decks/deck_manager_modes.h"
#include "ui/main/hand_picture_widget.h"
#include "viewer/ulk_browser.h"

namespace dv::ui {
namespace {

// Slot i sits at row i / 3 and column i % 3 of its pane, so slot 7 lands at row 2, column 1.
constexpr int kColumns = 3;
constexpr int kPictureSize = 64;
// The scroll bars' range until the first drawing sets it, and what the card pick leaves.
constexpr int kScrollRange = 32767;
// One arrow click moves the bar by a row of pictures, which is three slots.
constexpr int kScrollArrowStep = kColumns;
constexpr const char* kSortTip =
    "Click here to sort your cards by a particular trait (specified above).";
constexpr const char* kSortByNameTip = "Click here to sort all of your cards by name.";

// An empty location gives a null pixmap. A file that fails to load is cached as a null pixmap
// under its key, so it is tried again only when its time or size changes.
QPixmap Thumbnail(const std::string& location) {
    const QString path = ToQt(location);
    QPixmap pixmap;
    if (path.isEmpty()) return pixmap;
    // The designer writes a card's picture files anew under the same names: a picture is kept
    // by its file's time and size as well, so a rewritten file is read again.
    const QFileInfo file(path);
    const QString key = path + '|' + QString::number(file.lastModified().toMSecsSinceEpoch()) +
                        '|' + QString::number(file.size());
    if (!QPixmapCache::find(key, &pixmap)) {
        pixmap.load(path);
        QPixmapCache::insert(key, pixmap);
    }
    return pixmap;
}

// Keep leaves the label untouched. Otherwise a given picture replaces the pixmap, and the label is
// visible only for Show: any other change hides it and keeps its old pixmap.
void DrawSlot(QLabel* box, const SlotDraw& slot) {
    if (slot.change == SlotDraw::Change::Keep) return;
    if (slot.picture) box->setPixmap(Thumbnail(*slot.picture));
    box->setVisible(slot.change == SlotDraw::Change::Show);
}

// A wheel turned over a pane or one of its pictures moves the pane's scroll bar as a wheel over
// the bar itself would.
class WheelToBar : public QObject {
  public:
    WheelToBar(QScrollBar* bar, QObject* parent) : QObject(parent), bar_(bar) {}
    // Returning true consumes the wheel, so the pane or picture does not also act on it. Every
    // other event passes on.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::Wheel) return false;
        QCoreApplication::sendEvent(bar_, event);
        return true;
    }

  private:
    QScrollBar* bar_;
};

// The range starts at 1. The page step is one pane's worth of slots, so a click in the trough
// moves a whole pane.
QScrollBar* PaneScroll(const char* name, QWidget* parent) {
    auto* bar = new QScrollBar(Qt::Vertical, parent);
    bar->setObjectName(name);
    bar->setRange(1, kScrollRange);
    bar->setSingleStep(kScrollArrowStep);
    bar->setPageStep(kPaneSlots);
    return bar;
}

}  // namespace

// The menus are built first because the layout finds their bar by object name. Form_Load runs
// last, after every widget that an outcome may touch exists.
DeckManager::DeckManager(QWidget* parent) : QDialog(parent) {
    setObjectName("DeckManager");
    setWindowTitle("Deck Manager");
    auto* root = new QVBoxLayout(this);
    BuildMenus();
    root->setMenuBar(findChild<QMenuBar*>("DeckManagerMenus"));

    auto* top = new QHBoxLayout;
    combo_ = new QComboBox(this);
    combo_->setObjectName("Combo1");
    combo_->setMinimumWidth(220);
    // QComboBox::activated fires only on a user's choice, not on Draw's setCurrentIndex, so
    // refilling the combo never chooses a deck.
    connect(combo_, &QComboBox::activated, this, [this](int entry) {
        Handle("Combo1_Click", [=, this] { return logic_.ChooseDeck(entry); });
    });
    tokens_ = NewPlainLabel(this, "Tokens");
    tokens_->setObjectName("Label1");
    tokens_->setToolTip(
        "This is how many tokens you have.  Tokens are used to purchase and enhance new cards at "
        "the card shop.");
    cardCount_ = NewPlainLabel(this, "Cards:");
    cardCount_->setObjectName("Cardcount");
    top->addWidget(combo_);
    top->addWidget(tokens_);
    top->addWidget(cardCount_);
    top->addStretch();
    root->addLayout(top);

    auto* area = new QWidget(this);
    BuildPanes(area);
    root->addWidget(area, 1);
    auto* buttons = new QWidget(this);
    BuildButtons(buttons);
    root->addWidget(buttons);
    resize(1100, 640);

    Handle("Form_Load", [this] { return logic_.Open(); });
}

void DeckManager::BuildPanes(QWidget* area) {
    auto* row = new QHBoxLayout(area);
    row->setContentsMargins(0, 0, 0, 0);
    auto pane = [&](std::array<HandPictureWidget*, kPaneSlots>& pictures, const char* name,
                    bool deck) {
        auto* paneArea = new QWidget(area);
        paneArea->setObjectName(QString("%1Pane").arg(name));
        auto* grid = new QGridLayout(paneArea);
        grid->setContentsMargins(0, 0, 0, 0);
        grid->setSpacing(4);
        for (int i = 0; i < kPaneSlots; ++i) {
            auto* picture = new HandPictureWidget(paneArea);
            picture->setObjectName(QString("%1_%2").arg(name).arg(i));
            picture->setFixedSize(kPictureSize, kPictureSize);
            picture->setFrameShape(QFrame::Box);
            picture->hide();
            if (deck) {
                // Slot i is captured by value; DescribeDeckCard and DeckClick get the slot's place
                // in the pane, not a card index.
                connect(picture, &HandPictureWidget::Hovered, this, [this, i] {
                    Hover("DeckPic_MouseMove",
                          [this, i](const PageShow& show) { logic_.DescribeDeckCard(i, show); });
                });
                connect(picture, &HandPictureWidget::Released, this, [this, i] {
                    Handle("DeckPic_MouseUp", [=, this] { return logic_.DeckClick(i); });
                });
            } else {
                connect(picture, &HandPictureWidget::Hovered, this, [this, i] {
                    Hover("CollectPic_MouseMove", [this, i](const PageShow& show) {
                        logic_.DescribeCollectionCard(i, show);
                    });
                });
                connect(picture, &HandPictureWidget::Released, this, [this, i] {
                    Handle("CollectPic_MouseUp", [=, this] { return logic_.CollectionClick(i); });
                });
            }
            grid->addWidget(picture, i / kColumns, i % kColumns);
            pictures[i] = picture;
        }
        // Hidden pictures keep their room, so the grid never shifts.
        for (int r = 0; r < kPaneSlots / kColumns; ++r)
            grid->setRowMinimumHeight(r, kPictureSize);
        for (int c = 0; c < kColumns; ++c)
            grid->setColumnMinimumWidth(c, kPictureSize);
        row->addWidget(paneArea);
        auto* bar = PaneScroll(deck ? "VScroll1_0" : "VScroll1_1", area);
        // The filter is parented to the pane so it is deleted with it. It is installed on each
        // picture too, because a wheel over a picture reaches the picture before the pane.
        auto* wheel = new WheelToBar(bar, paneArea);
        paneArea->installEventFilter(wheel);
        for (HandPictureWidget* picture : pictures)
            picture->installEventFilter(wheel);
        row->addWidget(bar);
        return bar;
    };
    deckScroll_ = pane(deckPics_, "DeckPic", true);
    collectionScroll_ = pane(collectPics_, "CollectPic", false);
    // Bar 0 is the deck pane and bar 1 the collection pane; logic_.Scroll gets that number and the
    // new value. Draw's own setValue calls are blocked and never reach it.
    for (int bar = 0; bar < 2; ++bar) {
        connect(bar == 0 ? deckScroll_ : collectionScroll_, &QScrollBar::valueChanged, this,
                [this, bar](int value) {
                    Handle("VScroll1_Change", [=, this] { return logic_.Scroll(bar, value); });
                });
    }
    deckulk_ = new ulkBrowser(area);
    deckulk_->setObjectName("Deckulk");
    row->addWidget(deckulk_, 1);
}

// With autoDefault off, the dialog has no default button, so Enter in a trait box presses nothing.
// The command name is the object name plus "_Click", for example "Command2_Click".
QPushButton* DeckManager::Button(const char* name, const char* caption, const char* tip,
                                 std::function<DeckOutcome()> handler) {
    auto* button = new QPushButton(caption, this);
    button->setObjectName(name);
    button->setAutoDefault(false);
    if (tip) button->setToolTip(tip);
    const std::string slot = std::string(name) + "_Click";
    connect(button, &QPushButton::clicked, this,
            [this, slot, handler = std::move(handler)] { Handle(slot.c_str(), handler); });
    return button;
}

void DeckManager::BuildButtons(QWidget* area) {
    auto* grid = new QGridLayout(area);
    grid->setContentsMargins(0, 0, 0, 0);
    for (int box = 0; box < 2; ++box) {
        auto* text = new QLineEdit(this);
        text->setObjectName(QString("Text1_%1").arg(box));
        text->setToolTip("Enter a trait name here for sorting.");
        // Enter in box 0 sorts as button 0 and Enter in box 1 as button 3, the "Sort by Trait:"
        // under each box. Both boxes' texts are passed every time.
        const int button = box == 0 ? 0 : 3;
        connect(text, &QLineEdit::returnPressed, this, [this, button] {
            Handle("Text1_KeyUp", [=, this] {
                return logic_.Sort(button, FromQt(traitBoxes_[0]->text()),
                                   FromQt(traitBoxes_[1]->text()));
            });
        });
        traitBoxes_[box] = text;
    }
    // These three arrays are parallel: entry i gives button i its caption, tip and object name,
    // and logic_.Sort receives i.
    static const char* const kSorts[] = {"Sort by Trait:", "Sort Deck by Name",
                                         "Sort Collection by Name",
                                         "Sort by Trait:", "Sort by Rarity"};
    static const char* const kSortTips[] = {kSortTip, kSortByNameTip, kSortByNameTip, kSortTip,
                                            kSortTip};
    static const char* const kSortNames[] = {"Command1_0", "Command1_1", "Command1_2", "Command1_3",
                                             "Command1_4"};
    std::array<QPushButton*, 5> sorts{};
    for (int i = 0; i < 5; ++i) {
        sorts[i] = Button(kSortNames[i], kSorts[i], kSortTips[i], [this, i] {
            return logic_.Sort(i, FromQt(traitBoxes_[0]->text()), FromQt(traitBoxes_[1]->text()));
        });
    }
    grid->addWidget(traitBoxes_[0], 0, 0);
    grid->addWidget(sorts[0], 1, 0);
    grid->addWidget(sorts[1], 1, 1);
    grid->addWidget(sorts[2], 1, 2);
    grid->addWidget(traitBoxes_[1], 0, 3);
    grid->addWidget(sorts[3], 1, 3);
    grid->addWidget(sorts[4], 1, 4);

    grid->addWidget(Button("ClearDeck", "Clear Deck",
                           "Click here to put all cards in this deck back in your collection.",
                           [this] { return logic_.ClearDeck(); }),
                    2, 0);
    grid->addWidget(Button("Command4", "Rename", "Click here to rename this deck.",
                           [this] { return logic_.RenameDeck(); }),
                    2, 1);
    grid->addWidget(Button("Command9", "New Deck", nullptr, [this] { return logic_.NewDeck(); }), 2,
                    2);
    grid->addWidget(
        Button("Command10", "Duplicate Deck", nullptr, [this] { return logic_.DuplicateDeck(); }),
        2, 3);
    // sell_, changeImage_ and done_ are kept so ShowControls can show or hide them per outcome.
    sell_ = Button("Command5", "Sell Cards", nullptr, [this] { return logic_.SellCards(); });
    grid->addWidget(sell_, 2, 4);
    changeImage_ = Button("Command3", "Change Card Image",
                          "Click here to change the image one of your cards uses.",
                          [this] { return logic_.ChangeCardImage(); });
    grid->addWidget(changeImage_, 0, 4);
    done_ = Button("Command2", "DONE", "Start the game with the currently selected deck.",
                   [this] { return logic_.Done(); });
    grid->addWidget(done_, 2, 5);

    // Offered by no operation of the window: they stay hidden.
    QPushButton* hidden[] = {
        Button("Command6", "UN-sort", nullptr, [this] { return logic_.UnSort(); }),
        Button("Command7", "Randomize", nullptr, [this] { return logic_.RandomizeDeck(); }),
        Button("Command8", "Un-Uniqueify", nullptr, [this] { return logic_.UnUniqueify(); })};
    // All three hidden buttons share cell (3, 0). They still exist, so their names and handlers
    // stay reachable.
    for (QPushButton* button : hidden) {
        button->hide();
        grid->addWidget(button, 3, 0);
    }
}

void DeckManager::BuildMenus() {
    auto* bar = new QMenuBar(this);
    bar->setObjectName("DeckManagerMenus");
    QMenu* file = bar->addMenu("File");
    file->setObjectName("filemen");
    auto item = [this](QMenu* menu, const char* name, const char* caption,
                       std::function<DeckOutcome()> handler) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(name);
        // An item given no handler gets no connection, so triggering it runs nothing.
        if (handler) {
            const std::string slot = std::string(name) + "_Click";
            connect(action, &QAction::triggered, this,
                    [this, slot, handler = std::move(handler)] { Handle(slot.c_str(), handler); });
        }
        return action;
    };
    item(file, "savedeckmen", "Save Player", [this] { return logic_.SavePlayerAs(); });
    item(file, "saveasopponent", "Save Current Deck as New Opponent",
         [this] { return logic_.SaveAsOpponent(); });
    // Kept so ShowControls can hide the action in modes where loading an opponent is not offered.
    loadOpponent_ = item(file, "loadoppmen", "Load Existing Opponent",
                         [this] { return logic_.LoadExistingOpponent(); });
    item(file, "savestarterdeckmen", "Save Current Deck as Starter Deck", nullptr);
    item(file, "loadplrmen", "Load Player", [this] { return logic_.LoadPlayer(); });
    item(file, "quitmen", "Quit", [this] { return logic_.Quit(); });
    QAction* help = bar->addAction("Help");
    help->setObjectName("helpmen");
    connect(help, &QAction::triggered, this,
            [this] { Handle("helpmen_Click", [this] { return logic_.Help(); }); });
}

// The name is copied into a std::string so it stays valid however long Presses() keeps the lambda.
// ran stays false when RunCommand does not finish the body, and then no outcome is applied.
void DeckManager::Handle(const char* name, const std::function<DeckOutcome()>& handler) {
    logic_.Presses().Run([this, name = std::string(name), handler] {
        DeckOutcome outcome;
        bool ran = false;
        RunCommand(name.c_str(), [&] {
            outcome = handler();
            ran = true;
        });
        if (ran) Apply(outcome);
    });
}

// A move over a picture made while a page loads is not held: the next move shows its card.
void DeckManager::Hover(const char* name, const std::function<void(const PageShow&)>& describe) {
    // A hover bypasses Presses() and runs at once. RunHeld afterwards lets any press that was held
    // up proceed.
    RunCommand(name,
               [&] { describe([this](const std::string& location) { ShowPage(location); }); });
    logic_.Presses().RunHeld();
}

// Page, controls and view are shown before the close. closeDecided_ is set just before close(), so
// closeEvent knows the logic itself asked to close.
void DeckManager::Apply(const DeckOutcome& outcome) {
    if (outcome.page)
        logic_.ShowOutcomePage(*outcome.page,
                               [this](const std::string& location) { ShowPage(location); });
    if (outcome.controls) ShowControls(*outcome.controls);
    if (outcome.view) Draw(*outcome.view);
    if (outcome.close) {
        closeDecided_ = true;
        close();
    }
}

void DeckManager::ShowPage(const std::string& location) {
    GivePageFolders();
    deckulk_->OpenURL(ToQt(location));
}

void DeckManager::ShowControls(const ShownControls& shown) {
    done_->setVisible(shown.done);
    sell_->setVisible(shown.sell);
    changeImage_->setVisible(shown.changeImage);
    loadOpponent_->setVisible(shown.loadOpponent);
}

// Signals are blocked while the combo is cleared and refilled, so nothing reaches logic_.
// chosenDeck indexes the new list of deckNames.
void DeckManager::Draw(const DeckView& view) {
    {
        const QSignalBlocker quiet(combo_);
        combo_->clear();
        for (const std::string& name : view.deckNames)
            combo_->addItem(ToQt(name));
        combo_->setCurrentIndex(view.chosenDeck);
    }
    for (int i = 0; i < kPaneSlots; ++i) {
        DrawSlot(deckPics_[i], view.deck[i]);
        DrawSlot(collectPics_[i], view.collection[i]);
    }
    // Each bar is paired with an optional maximum and a value. Without a maximum the bar keeps its
    // last one, which starts at kScrollRange. setValue is clamped by QScrollBar to the range and,
    // with signals blocked, does not call logic_.Scroll.
    const std::pair<QScrollBar*, std::pair<const std::optional<int>*, int>> bars[] = {
        {deckScroll_, {&view.deckScrollMax, view.deckScroll}},
        {collectionScroll_, {&view.collectionScrollMax, view.collectionScroll}}};
    for (const auto& [bar, range] : bars) {
        const QSignalBlocker quiet(bar);
        if (*range.first) bar->setMaximum(**range.first);
        bar->setValue(range.second);
    }
    if (view.tokens) tokens_->setText(ToQt(*view.tokens));
    if (view.cardCount) cardCount_->setText(ToQt(*view.cardCount));
}

// Escape is sent through close() so that closeEvent's checks run, instead of QDialog hiding the
// window directly.
void DeckManager::reject() {
    close();
}

// If Presses().Hold takes the close for later, this close is ignored and close() is requested
// again through that hold. std::exchange resets closeDecided_, so a later user close counts as
// undecided.
void DeckManager::closeEvent(QCloseEvent* event) {
    if (logic_.Presses().Hold([this] { close(); })) {
        event->ignore();
        return;
    }
    const bool decided = std::exchange(closeDecided_, false);
    bool mayClose = true;
    RunCommand("Form_QueryUnload", [&] { mayClose = logic_.Closing(decided); });
    if (!mayClose) {
        event->ignore();
        return;
    }
    event->accept();
    // Presses are dropped only once the close is accepted. done(Accepted) ends exec() for a modal
    // window and hides a modeless one.
    logic_.Presses().Drop();
    QDialog::done(QDialog::Accepted);
}

// Redrawing is skipped at zero width, while hidden, or when EngineGuard does not hold. Otherwise
// the view comes fresh from logic_.UpdateDecks.
void DeckManager::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    if (width() == 0 || !isVisible()) return;
    EngineGuard guard;
    if (!guard) return;
    RunCommand("Form_Resize", [this] { Draw(logic_.UpdateDecks()); });
}

// The window lives on the stack and is destroyed when exec() returns after the close.
void RunDeckManager(QWidget* parent) {
    DeckManager window(parent);
    window.exec();
}

// The mode is set before the window loads and reset only after the window is destroyed. ModalScope
// spans just the modal run.
void RunOpponentDeckManager(QWidget* parent) {
    PrepareOpponentDeck();
    {
        ModalScope scope;
        RunDeckManager(parent);
    }
    FinishOpponentDeck();
}

namespace {

// The window is heap-allocated and deleted on close, so the returned pointer is valid only until
// then. Its constructor, which runs Form_Load, runs inside the ModalScope.
DeckManager* OpenWithoutWaiting(QWidget* parent) {
    // The window's load is part of the designer's command that opens it.
    ModalScope scope;
    auto* window = new DeckManager(parent);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    return window;
}

}  // namespace

DeckManager* OpenCardTestDeckManager(QWidget* parent) {
    PrepareCardTest();
    return OpenWithoutWaiting(parent);
}

DeckManager* OpenCardViewDeckManager(QWidget* parent) {
    PrepareCardView();
    return OpenWithoutWaiting(parent);
}

}  // namespace dv::ui
