/*
 * Qt Test suite for the help window: it checks that only one help window exists however it is
 * opened, that it closes on Escape and the Close key, and that it fits a small screen. It also
 * checks its ten topics, whose texts take the bundle name, the commands' shortcuts and locale
 * numbers, and its layout of wrapped, selectable and copyable texts under accessible headings. The
 * last tests cover keyboard focus and the support link. Every test reaches the window through
 * HelpWindow's static functions. PageRecorder stands in for the browser by taking https addresses,
 * and tearDown clears the bundle name so it does not leak into later tests.
 */
#include "Orza/help/HelpWindow.h"

#include "Orza/actions/CommandTable.h"
#include "Orza/app/Translations.h"
#include "Orza/platform/AccessibleHeading.h"
#include "Orza/platform/FitWindowToScreen.h"
#include "Orza/platform/GlazeMainApp.h"
#include "Orza/window/BookWindow.h"
#include "support/ChildRun.h"
#include "support/TestEnvironment.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTest>

#include <memory>

using namespace Orza;

/// Takes the addresses the application hands to the web browser.
class PageRecorder : public QObject {
    Q_OBJECT
public:
    // Every address received, in order; tests compare the whole list, so the number of openings
    // counts too.
    QList<QUrl> opened;
public slots:
    // Must be a slot, because QDesktopServices::setUrlHandler names it by the string "open" and
    // invokes it by name.
    void open(const QUrl& url) { opened << url; }
};

namespace {

// Counts top-level widgets that are HelpWindows, to prove that repeated requests reuse one window.
int helpWindowCount() {
    int count = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (qobject_cast<HelpWindow*>(widget)) ++count;
    return count;
}

// Finds the widget whose object name is the topic id and returns all its QLabel descendants; with
// no such group it returns an empty list, so the size check fails rather than dereferencing null.
QList<QLabel*> topicLabels(const HelpWindow& window, const QString& id) {
    QWidget* group = window.findChild<QWidget*>(id);
    return group ? group->findChildren<QLabel*>() : QList<QLabel*>();
}

} // namespace

class HelpWindowTest : public OrzaTest::WindowSuite {
    Q_OBJECT
private:
    // Clears the bundle name set by topicsNameTheApplication, so later tests see the default
    // "Orza" name.
    void tearDown() override { qApp->setProperty("orzaBundleName", QVariant()); }

private slots:
    void oneWindowHoweverOftenAskedFor() {
        // The Help menu command and Ctrl+? go through this opener, so both end in showHelp.
        GlazeMainApp::setHelpWindowOpener([] { HelpWindow::showHelp(); });
        const auto book = OrzaTest::makeWindowWithMenus();
        QVERIFY(OrzaTest::showActive(*book));

        QTest::keyClick(book.get(), Qt::Key_Question, Qt::ControlModifier);
        HelpWindow* help = HelpWindow::existing();
        QVERIFY(help && help->isVisible());
        QCOMPARE(help->objectName(), QStringLiteral("help"));
        // A reader lists it among the application's windows, by its title.
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(help);
        QCOMPARE(window->role(), QAccessible::Window);
        QCOMPARE(window->text(QAccessible::Name), QStringLiteral("Orza Help"));
        QVERIFY(window->childCount() > 0);

        QMenu* menu = nullptr;
        for (QAction* action : book->menuBar()->actions())
            if (action->text() == QLatin1String("&Help")) menu = action->menu();
        QVERIFY(menu);
        // The first entry of the Help menu.
        QAction* item = menu->actions().value(0);
        QCOMPARE(item->text(), QStringLiteral("Orza Help"));
        // Trigger, close, then trigger again: the reopened window must be the same object, so
        // showHelp returns the same pointer and the count stays at one.
        item->trigger();
        help->close();
        item->trigger();
        QCOMPARE(HelpWindow::showHelp(), help);
        QCOMPARE(helpWindowCount(), 1);
        QVERIFY(help->isVisible());
        // With WA_QuitOnClose off, Qt's quit-on-last-window-closed logic ignores the help window.
        QVERIFY(!help->testAttribute(Qt::WA_QuitOnClose));
        help->close();
    }

    // A German desktop and a program without German texts: Qt's own texts and key names are English as the
    // program's are, and only the numbers follow the desktop.
    void qtsTextsAndKeyNamesFollowTheProgramsLanguage() {
        // Runs in a child process under a German environment, so the locale change cannot affect
        // other tests in this process.
        ORZA_TEST_IN_CHILD_PROCESS_WITH((QStringList{
            QStringLiteral("LC_ALL=de_DE.UTF-8"), QStringLiteral("LANG=de_DE.UTF-8"), QStringLiteral("LANGUAGE=de")}));
        QCOMPARE(QLocale().language(), QLocale::German);
        // With no German texts, the text locale falls back to English even though the desktop is
        // German.
        QCOMPARE(Translations::textLocale().language(), QLocale::English);
        // A locale that is already English keeps its territory, here the United Kingdom.
        QCOMPARE(Translations::textLocale(QLocale(QLocale::English, QLocale::UnitedKingdom)).territory(),
                 QLocale::UnitedKingdom);
        QCOMPARE(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_T).toString(QKeySequence::NativeText),
                 QStringLiteral("Ctrl+Shift+T"));
        QVERIFY(HelpWindow::topics()[8].text.contains(QLatin1String("Ctrl+Alt+F")));
        QDialogButtonBox buttons(QDialogButtonBox::Save | QDialogButtonBox::Discard | QDialogButtonBox::Cancel);
        QCOMPARE(buttons.button(QDialogButtonBox::Save)->text(), QStringLiteral("Save"));
        QCOMPARE(buttons.button(QDialogButtonBox::Discard)->text(), QStringLiteral("Discard"));
        // Numbers still follow the desktop: German writes one and a half with a decimal comma.
        QCOMPARE(QLocale().toString(1.5), QStringLiteral("1,5"));
    }

    void escapeAndTheCloseKeyCloseIt() {
        // Each pass reopens with showHelp, because the previous pass hid the window.
        for (const QKeySequence& keys : {QKeySequence(Qt::Key_Escape), QKeySequence(QKeySequence::Close)}) {
            HelpWindow* help = HelpWindow::showHelp();
            QVERIFY(OrzaTest::showActive(*help));
            QTest::keySequence(help, keys);
            QVERIFY(!help->isVisible());
        }
        // It fits a small screen, frame and all, however large its usual size.
        const QSize fitted =
            FitWindowToScreen::fittingSize(HelpWindow::defaultSize, QRect(0, 0, 900, 600), HelpWindow::existing());
        QVERIFY(fitted.height() < 600 && fitted.width() == HelpWindow::defaultSize.width());
    }

    void topicsNameTheApplication() {
        const auto topics = HelpWindow::topics();
        // The order is fixed; the other tests index topics 2, 7, 8 and 9 by position.
        QCOMPARE(int(topics.size()), 10);
        QStringList ids;
        for (const auto& topic : topics)
            ids << topic.id;
        QCOMPARE(ids, (QStringList{"start", "recipes", "nudge", "replace", "stull", "blends", "batch", "tests",
                                   "tilecodes", "materials"}));
        QCOMPARE(topics[0].title, QStringLiteral("Getting started"));
        QCOMPARE(topics[8].title, QStringLiteral("Tile codes, labels and search"));

        // The bundle name replaces the application's name in the texts; topics() is called again
        // after setting it, so the name is read on each call.
        qApp->setProperty("orzaBundleName", QStringLiteral("Glaze Lab"));
        int named = 0;
        for (const auto& topic : HelpWindow::topics()) {
            named += topic.text.count(QStringLiteral("Glaze Lab"));
            QVERIFY2(!topic.text.contains(QLatin1String("Orza")), qPrintable(topic.id));
            QVERIFY2(!topic.text.contains(QLatin1String("Command")), qPrintable(topic.id)); // keys in Linux form
        }
        // Seven mentions of the bundle name across all topics together.
        QCOMPARE(named, 7);
        QVERIFY(HelpWindow::topics()[7].text.contains(QLatin1String("Ctrl+2")));
        QVERIFY(HelpWindow::topics()[8].text.contains(QLatin1String("Ctrl+Alt+F")));
        // The keys named are the commands' keys as the menus show them.
        for (const auto& [topic, command] : {std::pair{7, Command::showTests}, std::pair{8, Command::findTest},
                                             std::pair{9, Command::showMaterials}}) {
            // The shortcut as the menus show it; the non-empty check ensures each of these
            // commands has a key.
            const QString keys = CommandTable::shortcutText(command);
            QVERIFY(!keys.isEmpty());
            QVERIFY2(topics[topic].text.contains(keys), qPrintable(keys));
        }
    }

    // Numbers in the topics are written as the locale writes them.
    void numbersAsTheLocaleWritesThem() {
        // The default locale must be German while topics() builds the texts; it is reset to C at
        // once so other tests don't inherit it, and the copied vector keeps the German texts.
        QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
        const std::vector<HelpWindow::Topic> topics = HelpWindow::topics();
        QLocale::setDefault(QLocale::c());
        QVERIFY(topics[2].text.contains(QLatin1String("step the target up or down by 0,05.")));
        QVERIFY(topics[8].text.contains(QStringLiteral("an A4 sheet of 21 labels (63,5 \u00d7 38,1 mm)")));
    }

    void layoutKeepsItsLimitsAndShowsEveryText() {
        HelpWindow* help = HelpWindow::showHelp();
        QVERIFY(QTest::qWaitForWindowExposed(help));
        QCOMPARE(help->windowTitle(), QStringLiteral("Orza Help"));
        QCOMPARE(help->heading()->text(), QStringLiteral("Orza Help"));

        // Asking for a size below the minimum clamps the window to exactly minimumContentSize.
        help->resize(300, 200);
        QCOMPARE(help->size(), HelpWindow::minimumContentSize);
        // Lets the layout run before the labels are measured.
        QCoreApplication::processEvents();
        // At the narrowest, every paragraph gets the full height its wrapped lines need.
        for (const auto& topic : HelpWindow::topics()) {
            const QList<QLabel*> labels = topicLabels(*help, topic.id);
            // Each topic group holds exactly two labels: the title first, then the text.
            QCOMPARE(labels.size(), 2);
            QLabel* text = labels[1];
            QCOMPARE(text->text(), topic.text);
            QVERIFY(text->width() <= HelpWindow::minimumContentSize.width());
            // A height below heightForWidth would clip the last wrapped lines.
            QVERIFY2(text->height() >= text->heightForWidth(text->width()), qPrintable(topic.id));
            QVERIFY(text->textInteractionFlags() & Qt::TextSelectableByMouse);
            QVERIFY(isHeading(labels[0]));
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(labels[0]);
            QVERIFY(accessible);
            QCOMPARE(accessible->role(), QAccessible::Heading);
            QCOMPARE(accessible->text(QAccessible::Name), topic.title);
        }

        // In a wide window the column is capped at maximumColumnWidth and stays at the left edge,
        // x = 0.
        help->resize(1400, 700);
        QCoreApplication::processEvents();
        QCOMPARE(help->column()->width(), HelpWindow::maximumColumnWidth);
        QCOMPARE(help->column()->x(), 0);
        help->close();
    }

    // Each topic's title and text: selected and copied whole.
    void topicTitlesAndTextsCanBeCopied() {
        HelpWindow* help = HelpWindow::showHelp();
        QVERIFY(QTest::qWaitForWindowExposed(help));
        for (const auto& topic : HelpWindow::topics()) {
            for (QLabel* label : topicLabels(*help, topic.id)) {
                // Clearing first ensures that text left by the previous label cannot pass the
                // comparison.
                QApplication::clipboard()->clear();
                label->setSelection(0, int(label->text().size()));
                QCOMPARE(label->selectedText(), label->text());
                label->setFocus();
                // Copy goes through the focused label's own shortcut handling, not through the
                // clipboard directly.
                QTest::keySequence(label, QKeySequence::Copy);
                QCOMPARE(QApplication::clipboard()->text(), label->text());
            }
        }
        // The heading is an ordinary text.
        QVERIFY(!(help->heading()->textInteractionFlags() & Qt::TextSelectableByMouse));
        help->close();
    }

    // Tab and Shift+Tab each go round the help in two stops: the link, which Return opens, and the topics under
    // it, which the Page and arrow keys scroll. The title is read as a heading.
    void theKeyboardGoesRoundTheHelp() {
        PageRecorder recorder;
        // Routes https openings to the recorder instead of a browser; it is unset before the
        // result is compared.
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &recorder, "open");
        HelpWindow* help = HelpWindow::showHelp();
        QVERIFY(QTest::qWaitForWindowActive(help));
        // At the smallest size the topics overflow, so the scroll bar has a range and PageDown can
        // move it.
        help->resize(HelpWindow::minimumContentSize);
        OrzaTest::settle();
        QVERIFY(isHeading(help->heading()));
        QCOMPARE(QAccessible::queryAccessibleInterface(help->heading())->role(), QAccessible::Heading);

        QLabel* link = help->supportLink();
        // Tab forward and Shift+Backtab backward; both directions must cycle through the same two
        // stops.
        for (const auto& [key, modifiers] :
             {std::pair{Qt::Key_Tab, Qt::NoModifier}, std::pair{Qt::Key_Backtab, Qt::ShiftModifier}}) {
            link->setFocus(Qt::TabFocusReason);
            QTest::keyClick(link, key, modifiers);
            auto* topics = qobject_cast<QScrollArea*>(QApplication::focusWidget());
            QVERIFY(topics);
            QCOMPARE(topics->accessibleName(), QStringLiteral("Help topics"));
            QScrollBar* bar = topics->verticalScrollBar();
            // Starting from the top makes the increases after PageDown and Down measurable on each
            // pass.
            bar->setValue(0);
            QTest::keyClick(topics, Qt::Key_PageDown);
            QVERIFY(bar->value() > 0);
            const int paged = bar->value();
            QTest::keyClick(topics, Qt::Key_Down);
            QVERIFY(bar->value() > paged);
            // The same key leaves the topics straight back to the link, which proves there are
            // only two stops.
            QTest::keyClick(topics, key, modifiers);
            QCOMPARE(QApplication::focusWidget(), link);
        }
        // Return on the focused link opens the page once, so the recorder holds exactly one
        // address.
        QTest::keyClick(link, Qt::Key_Return);
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QCOMPARE(recorder.opened, QList<QUrl>{GlazeMainApp::supportPage()});
        help->close();
    }

    // A click opens the page, and so does a reader, which finds a link by its text and presses it.
    void supportLinkOpensTheSupportPage() {
        PageRecorder recorder;
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &recorder, "open");
        HelpWindow* help = HelpWindow::showHelp();
        // Emitting linkActivated stands in for a mouse click on the link.
        emit help->supportLink()->linkActivated(help->supportLink()->text());
        QAccessibleInterface* link = QAccessible::queryAccessibleInterface(help->supportLink());
        QCOMPARE(link->role(), QAccessible::Link);
        QCOMPARE(link->text(QAccessible::Name), QStringLiteral("Open the Support Page"));
        QVERIFY(link->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
        // The reader's press is the second opening, so two identical addresses are expected.
        link->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QCOMPARE(recorder.opened, QList<QUrl>(2, GlazeMainApp::supportPage()));
        help->close();
    }
};

// QTEST_MAIN creates the QApplication and runs each private slot as a test.
QTEST_MAIN(HelpWindowTest)
#include "HelpWindowTest.moc"
