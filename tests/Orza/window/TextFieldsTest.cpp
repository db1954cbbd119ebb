#include "Orza/actions/ActionRegistry.h"
#include "Orza/blends/BlendSheet.h"
#include "Orza/display/ShownTextEdit.h"
#include "Orza/document/BookDocument.h"
#include "Orza/materials/CustomMaterialEditor.h"
#include "Orza/models/WindowModel.h"
#include "Orza/recipe/RecipePane.h"
#include "Orza/testlog/TestTileEditor.h"
#include "Orza/widgets/FieldRefusal.h"
#include "Orza/widgets/LiveNumberField.h"
#include "Orza/widgets/MaterialSearchList.h"
#include "Orza/widgets/OneLineText.h"
#include "Orza/window/BookWindow.h"
#include "Orza/window/RenameRecipeDialog.h"
#include "support/TestEnvironment.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTest>
#include <QToolTip>
#include <QUndoStack>

#include <malloc.h>

#include <functional>
#include <memory>
#include <tuple>

using namespace Orza;

namespace {

/// Clipboard data that counts how often its text is fetched and its formats are asked, as another program
/// holding the clipboard would be asked.
class CountingData final : public QMimeData {
public:
    explicit CountingData(const QString& text) { setText(text); }
    mutable int fetches = 0;
    mutable int offerAsks = 0;

    QStringList formats() const override {
        ++offerAsks;
        return QMimeData::formats();
    }

protected:
    QVariant retrieveData(const QString& format, QMetaType type) const override {
        if (format == QLatin1String("text/plain")) ++fetches;
        return QMimeData::retrieveData(format, type);
    }
};

/// Puts counting data holding `text` on the clipboard, which owns it from then on.
CountingData* onClipboard(const QString& text) {
    auto* data = new CountingData(text);
    QGuiApplication::clipboard()->setMimeData(data);
    return data;
}

/// The Paste item of the context menu `field` opens, the menu closed as before its item runs: the item lasts until
/// events are next processed.
QAction* pasteItem(QWidget* field) {
    QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(5, 5), field->mapToGlobal(QPoint(5, 5)));
    QCoreApplication::sendEvent(field, &menu);
    QWidget* popup = QApplication::activePopupWidget();
    QAction* paste = nullptr;
    for (QAction* item : popup ? popup->actions() : QList<QAction*>())
        if (item->text().startsWith(QLatin1String("&Paste"))) paste = item;
    if (popup) popup->close();
    return paste;
}

GlazeCore::GlazeBook fullBook() {
    GlazeCore::GlazeBook book = OrzaTest::bookWithRecipes({"Celadon"});
    book.tests.push_back(OrzaTest::tile(book.recipes[0].id, "6", "T-1"));
    book.customMaterials.push_back({"custom-clay", "Clay", {{GlazeCore::Oxide::SiO2, 60}}, 10, "Pit"});
    return book;
}

/// The one-line fields of `root` that take a book's text: not those of numbers, steppers, dates and pickers,
/// nor one only read.
QList<QLineEdit*> textLines(const QWidget* root) {
    QList<QLineEdit*> lines;
    for (QLineEdit* line : root->findChildren<QLineEdit*>())
        if (!line->isReadOnly() && !qobject_cast<LiveNumberField*>(line) &&
            !qobject_cast<QAbstractSpinBox*>(line->parentWidget()) && !qobject_cast<QComboBox*>(line->parentWidget()))
            lines.append(line);
    return lines;
}

QString pasted(QLineEdit* line, const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    line->setFocus();
    QTest::keyClick(line, Qt::Key_V, Qt::ControlModifier);
    return line->text();
}

} // namespace

class TextFieldsTest : public OrzaTest::WindowSuite {
    Q_OBJECT
private slots:
    // Every one-line field that holds a book's text, on every page, sheet and dialog: a paste is kept whole up to
    // the limit; past it, a paste or a key is refused whole, with a word, never cut or dropped in silence. The word
    // goes with the next edit taken.
    void everyTextLineKeepsWhatIsPastedWhole() {
        auto window = OrzaTest::makeWindowWithMenus(fullBook());
        QVERIFY(OrzaTest::showActive(*window));
        BookDocument& document = *window->document();
        const auto recipeID = document.book().recipes[0].id;
        ActionRegistry& actions = *window->actions();
        QWidget* parent = window.get();
        const auto page = [&](SidebarItem item) {
            return [&, item] {
                window->model()->setSelection(item);
                return window->detail();
            };
        };
        const std::vector<std::pair<const char*, std::function<QWidget*()>>> places = {
            {"recipe", page(SidebarItem::recipe(recipeID))},
            {"materials", page(SidebarItem::materials())},
            {"tests", page(SidebarItem::tests())},
            {"custom material",
             [&] { return new CustomMaterialEditor(document, actions, "custom-clay", false, parent); }},
            {"tile", [&] { return new TestTileEditor(document, actions, document.book().tests[0].id, parent); }},
            {"material search", [&] { return new MaterialSearchList(document.library(), {}, parent); }},
            {"blend", [&] { return BlendSheet::open(window->paneContext(), recipeID, BlendMode::grid); }},
            {"rename",
             [&] {
                 window->beginRename(recipeID);
                 return window->findChild<RenameRecipeDialog*>();
             }},
        };
        const auto limit = qsizetype(OneLineText::maxCharacters);
        int walked = 0;
        for (const auto& [place, open] : places) {
            QWidget* root = open();
            QVERIFY2(root, place);
            root->show();
            const QList<QLineEdit*> lines = textLines(root);
            QVERIFY2(!lines.isEmpty(), place);
            for (QLineEdit* line : lines) {
                const QByteArray where = QByteArray(place) + ": " + line->accessibleName().toUtf8();
                line->clear();
                QVERIFY2(pasted(line, QString(limit - 1, QLatin1Char('x'))).size() == limit - 1, where);
                QToolTip::hideText();
                QTest::keyClick(line, 'Q');
                QVERIFY2(line->text().endsWith(QLatin1Char('Q')), where);
                QTest::keyClick(line, 'Z');
                QVERIFY2(line->text().size() == limit && QToolTip::isVisible(), where);
                QTest::keyClick(line, Qt::Key_Backspace); // an edit taken: the word goes
                QTRY_VERIFY2(!QToolTip::isVisible(), where);
                line->clear();
                QVERIFY2(pasted(line, QString(40'000, QLatin1Char('y'))).isEmpty(), where);
                QVERIFY2(QToolTip::text().contains(QLocale().toString(limit)), where);
                QVERIFY2(pasted(line, QStringLiteral("ok")) == QStringLiteral("ok"), where);
                QTRY_VERIFY2(!QToolTip::isVisible(), where);
                ++walked;
            }
            if (auto* dialog = qobject_cast<QDialog*>(root)) dialog->reject();
            OrzaTest::settle();
        }
        QVERIFY(walked >= 10);
    }

    // In every field that shows a huge text by its ends, Backspace just after the "…" and Delete just before it
    // take one character of the hidden middle each, not all of it; the field still shows the "…". Keys beside it
    // land on their side, even among characters that share its first bytes, and "…" typed after it lands after.
    void keysBesideTheCutTakeOneHiddenCharacter() {
        const std::string huge = QString(600, QChar(0x2019)).toStdString() + std::string(19'200, 'm') +
                                 QString(600, QChar(0x2013)).toStdString();
        GlazeCore::GlazeBook book = OrzaTest::bookWithRecipes({huge});
        book.customMaterials.push_back({"custom-clay", huge, {{GlazeCore::Oxide::SiO2, 60}}, 10, huge});
        auto window = OrzaTest::makeWindowWithMenus(book);
        QVERIFY(OrzaTest::showActive(*window));
        BookDocument& document = *window->document();
        const auto recipeID = document.book().recipes[0].id;
        window->model()->setSelection(SidebarItem::recipe(recipeID));
        auto* material = new CustomMaterialEditor(document, *window->actions(), "custom-clay", false, window.get());
        const auto& stored = document.book();
        const std::vector<std::tuple<QLineEdit*, std::function<std::string()>, std::string>> fields = {
            {qobject_cast<RecipePane*>(window->detail())->nameField(), [&] { return stored.recipes[0].name; }, huge},
            {material->nameField(), [&] { return stored.customMaterials[0].name; }, huge},
            {material->sourceField(), [&] { return stored.customMaterials[0].source; }, huge},
            {nullptr, [&] { return stored.recipes[0].name; }, {}}, // the rename dialog, of the name as it is then
        };
        for (auto [field, whole, before] : fields) {
            RenameRecipeDialog* rename = nullptr;
            if (!field) {
                before = whole();
                window->beginRename(recipeID);
                rename = window->findChild<RenameRecipeDialog*>();
                QVERIFY(rename);
                field = rename->nameField();
            }
            ShownTextEdit probe;
            QCOMPARE(probe.show(before), field->text());
            const qsizetype cut = *probe.cutInField();
            const std::size_t head = field->text().left(cut).toStdString().size();
            const std::size_t tail = field->text().mid(cut + 1).toStdString().size();
            field->setFocus();
            field->setCursorPosition(int(cut + 1));
            QTest::keyClick(field, Qt::Key_Backspace);
            field->setCursorPosition(int(cut));
            QTest::keyClick(field, Qt::Key_Delete);
            QTest::keyClick(field, Qt::Key_Backspace);
            QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QStringLiteral("\u2026"), Qt::NoModifier);
            QTest::keyClick(field, Qt::Key_Right);
            QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QStringLiteral("\u2019"), Qt::NoModifier);
            QCOMPARE(field->text().mid(cut - 1, 3), QStringLiteral("\u2026\u2026\u2019"));
            if (rename) rename->accept();
            // Each character beside the cut takes three bytes.
            std::string expected = before;
            expected.replace(expected.size() - tail - 3, 3, "\u2019");
            expected.erase(head, 3);
            expected.replace(head - 3, 3, "\u2026");
            QVERIFY2(whole() == expected, field->accessibleName().toUtf8());
        }
    }

    // With text on the clipboard, clicks, keys, focus changes and the fields' context menus ask it nothing: its
    // formats are asked once after it changes, not while the window reacts. A paste asks at most once and fetches
    // the text once.
    void typingFetchesNothingFromTheClipboard() {
        auto window = OrzaTest::makeWindowWithMenus(OrzaTest::bookWithRecipes({"Celadon"}));
        QVERIFY(OrzaTest::showActive(*window));
        window->model()->setSelection(SidebarItem::recipe(window->document()->book().recipes[0].id));
        auto* pane = qobject_cast<RecipePane*>(window->detail());
        QVERIFY(pane);
        CountingData* data = onClipboard(QString(5'000, QLatin1Char('x')));
        QAction* paste = window->actions()->action(Command::paste);
        OrzaTest::settle();
        const int asked = data->offerAsks;

        QTest::mouseClick(pane->nameField(), Qt::LeftButton);
        QVERIFY(paste->isEnabled());
        QTest::keyClick(pane->nameField(), Qt::Key_End);
        QTest::keyClicks(pane->nameField(), QStringLiteral("abc"));
        QTest::mouseClick(pane->notesField()->viewport(), Qt::LeftButton);
        QTest::keyClicks(pane->notesField(), QStringLiteral("abc"));
        QTest::keyClick(pane->notesField(), Qt::Key_Left, Qt::ShiftModifier);
        for (QWidget* field : {pane->notesField()->viewport(), static_cast<QWidget*>(pane->nameField())})
            QVERIFY(pasteItem(field) && pasteItem(field)->isEnabled());
        QTest::mouseClick(pane->nameField(), Qt::LeftButton);
        QCOMPARE(data->offerAsks, asked);
        QCOMPARE(data->fetches, 0);
        QVERIFY(paste->isEnabled());

        QTest::keyClick(pane->nameField(), Qt::Key_End);
        QTest::keyClick(pane->nameField(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(data->fetches, 1);
        QVERIFY(data->offerAsks <= asked + 1);
        QCOMPARE(window->document()->book().recipes[0].name.size(), std::size_t(5'000 + 10));
        pane->notesField()->setFocus();
        QTest::keyClick(pane->notesField(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(data->fetches, 2);
        paste->trigger();
        QCOMPARE(data->fetches, 3);
        QVERIFY(data->offerAsks <= asked + 3);
        QCOMPARE(window->document()->book().recipes[0].notes.size(), std::size_t(2 + 10'000)); // "c" was selected

        // A new clipboard is asked again; one without text turns Paste off.
        QGuiApplication::clipboard()->setMimeData(new QMimeData);
        QTRY_VERIFY(!paste->isEnabled());
    }

    // A paste far past what a field takes is refused with a word after one fetch, by every way to paste, before
    // any of it is put in the field: the field, the book and the memory in use stay as they were. The word
    // stands when the window takes the focus back from the menu that pasted.
    void aHugePasteIsRefusedBeforeItIsTaken() {
        auto window = OrzaTest::makeWindowWithMenus(OrzaTest::bookWithRecipes({"Celadon"}));
        QVERIFY(OrzaTest::showActive(*window));
        window->model()->setSelection(SidebarItem::recipe(window->document()->book().recipes[0].id));
        auto* pane = qobject_cast<RecipePane*>(window->detail());
        QVERIFY(pane);
        CountingData* data = onClipboard(QString(3'000'000, QLatin1Char('x')));
        const auto heapInUse = [] { return mallinfo2().uordblks + mallinfo2().hblkhd; };
        const std::vector<std::pair<const char*, std::function<void(QWidget*)>>> ways = {
            {"Ctrl+V", [](QWidget* field) { QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier); }},
            {"Shift+Insert", [](QWidget* field) { QTest::keyClick(field, Qt::Key_Insert, Qt::ShiftModifier); }},
            {"Edit menu", [&window](QWidget*) { window->actions()->action(Command::paste)->trigger(); }},
            {"context menu",
             [](QWidget* field) {
                 if (QAction* item = pasteItem(field)) item->trigger();
             }},
        };
        const std::vector<std::tuple<QWidget*, std::function<QString()>, int>> fields = {
            {pane->nameField(), [pane] { return pane->nameField()->text(); }, 10'000},
            {pane->notesField(), [pane] { return pane->notesField()->toPlainText(); }, 100'000},
        };
        for (const auto& [field, text, limit] : fields)
            for (const auto& [way, pasteBy] : ways) {
                const QString before = text();
                QVERIFY(OrzaTest::showActive(*window)); // offscreen, a closed menu leaves no window active
                field->setFocus();
                const int fetched = data->fetches;
                const std::size_t inUse = heapInUse();
                pasteBy(field);
                OrzaTest::settle(); // a menu that pasted goes, and the focus comes back after
                QVERIFY2(heapInUse() < inUse + 16'000'000, way); // Qt's own kept an undo record per character
                QVERIFY2(data->fetches == fetched + 1 && text() == before, way);
                QFocusEvent back(QEvent::FocusIn, Qt::PopupFocusReason);
                QCoreApplication::sendEvent(window->windowHandle(), &back);
                QTRY_VERIFY2(QToolTip::isVisible() && QToolTip::text().contains(QLocale().toString(limit)), way);
                QToolTip::hideText();
            }
        QCOMPARE(window->document()->undoStack()->count(), 0);
    }

    // Notes that run past what their pane shows have their refusal said under the part shown, not off the window.
    void aRefusalIsSaidUnderWhatIsShownOfTheField() {
        QScrollArea pane;
        auto* notes = new QPlainTextEdit;
        notes->setFixedSize(300, 3000);
        pane.setWidget(notes);
        pane.resize(320, 200);
        QVERIFY(OrzaTest::showActive(pane));
        FieldRefusal::show(notes, QStringLiteral("Refused"));
        const QWidgetList shown = QApplication::topLevelWidgets();
        const auto tip = std::find_if(shown.begin(), shown.end(),
                                      [](QWidget* w) { return w->inherits("QTipLabel") && w->isVisible(); });
        QVERIFY(tip != shown.end());
        QVERIFY((*tip)->geometry().top() <= pane.mapToGlobal(QPoint(0, pane.height())).y() + 32); // a tip's own offset
    }
};

QTEST_MAIN(TextFieldsTest)
#include "TextFieldsTest.moc"
